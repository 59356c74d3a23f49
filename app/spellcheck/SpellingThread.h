#pragma once
// One spelling pass over a document: a framework thread that walks the document's titles, clues
// and answers in order and leaves the checking of each text to a subclass. The built-in pass
// asks the user in the program's spelling dialog, the system pass in the spelling panel.
#include "docwindow/MainWindow.h"
#include "framework/CooperativeThread.h"

#include <QPointer>
#include <QString>

class TextObject;

class SpellingThread : public CooperativeThread {
 public:
  explicit SpellingThread(MainWindow& mainWindow);

  // False when the subclass's checker cannot be used; the command then runs the built-in pass.
  bool mInitSuccessful = true;

  // The window is going away while the pass may wait: the pass ends at once, touching nothing.
  void Abandon();
  bool IsAbandoned() const { return mAbandoned; }
  // The misspellings put before the user in this pass.
  int MisspelledWordCount() const { return mMisspelledWordCount; }

  // Splices the replacement into the text in place of the word that ends just before the
  // 1-based position (positions count characters) and moves the position by the difference in
  // length, so that it points again just after the replaced word.
  static void ReplaceWord(QString& text, const QString& word, const QString& replacement, int& position);

 protected:
  // The thread's body: the walk, then the Run event, which also follows a walk that ended by an
  // exception (so the checker's user interface never stays up), before the exception goes on.
  void Event_Run() override;
  // Checks the words of one text; true goes on with the next text, false ends the pass.
  virtual bool CheckSpellingCore(TextObject& text, int which) = 0;
  // Raised once after the walk: the checker takes its user interface down.
  virtual void RunFinished() = 0;

  // Writes the checker's copy of a text back and catches up with a change that did not happen
  // (a puzzle-blanking answer change the user declined): the copy becomes the object's text
  // again and the position goes back to just after the original word.
  void WriteBack(TextObject& text, int which, QString& copy, const QString& before, int& position,
                 int positionBefore, bool warn);

  int mMisspelledWordCount = 0;
  // Null once the window is gone.
  QPointer<MainWindow> mMainWindow;

 private:
  void CheckSpelling();

  bool mAbandoned = false;
};
