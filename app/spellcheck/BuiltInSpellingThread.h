#pragma once
// The spelling pass with the program's own checker: each misspelled word goes before the user in
// the built-in spelling dialog, and the pass waits for a button of that dialog.
#include "spellcheck/SpellingThread.h"
#include "spellcheck/SpellingWindow.h"

#include <QPointer>

#include <memory>


class BuiltInSpellingThread : public SpellingThread {
 public:
  // Makes the pass and its dialog, which stays hidden until the first misspelled word.
  static std::shared_ptr<BuiltInSpellingThread> Create(MainWindow& mainWindow);
  explicit BuiltInSpellingThread(MainWindow& mainWindow);
  ~BuiltInSpellingThread() override;

  // Null once the dialog is gone with its window.
  SpellingWindow* Window() const { return mSpellingWindow; }

 protected:
  bool CheckSpellingCore(TextObject& text, int which) override;
  // Hides the dialog.
  void RunFinished() override;

 private:
  // Suspends the pass until a button of the dialog resumes it; false when the pass was abandoned.
  bool WaitForButton();

  QPointer<SpellingWindow> mSpellingWindow;
};
