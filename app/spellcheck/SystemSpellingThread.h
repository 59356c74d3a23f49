#pragma once
// The spelling pass with the system spell checker: each misspelled word goes into the system
// spelling panel, and the pass waits until a panel button, the panel's language, the document's
// language or its window coming back to the front resumes it.
#include "spellcheck/SpellingThread.h"

#include <QString>

#include <memory>

class SystemSpellingThread : public SpellingThread {
 public:
  // Makes the pass for the window. It makes the panel usable at its first use, takes the panel
  // and becomes the window's pass; when the checker has no dictionary for the document's language
  // mInitSuccessful is false and the pass is attached to nothing.
  static std::shared_ptr<SystemSpellingThread> Create(MainWindow& mainWindow);
  // The language a new pass of the window checks in: the one it used last, else its document's.
  static QString FirstLanguage(MainWindow& mainWindow);
  explicit SystemSpellingThread(MainWindow& mainWindow);

  // Whether the pass is still its window's pass.
  bool IsAttached() const;

  // The window came to the front: the pass takes the panel back and shows its word again.
  void ReCommandeerPanel();
  // The window went behind another: the pass gives the panel up and keeps waiting.
  void ResignAsPanelBoss();
  // The text under check changed while the pass waited.
  void TextChanged();
  // The panel closed: the pass leaves its window, which keeps the checker's language.
  void DisconnectFromMainWindow();
  // The document's language changed to the language set at the index.
  void PanelReloadDictionary(int language);
  // The panel's language changed the checker's language.
  void DictionaryChanged();
  void SetAction(int action) { mAction = action; }

  bool mIsPanelBoss = false;
  QString mReloadDictionaryLanguage;
  bool mTextChanged = false;
  bool mDictionaryChanged = false;
  int mAction = 0;

 protected:
  bool CheckSpellingCore(TextObject& text, int which) override;
  // Closes the panel when the pass still owns it (or nobody does).
  void RunFinished() override;
};
