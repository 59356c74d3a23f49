#pragma once
// The system spelling panel: one floating, non-modal window for the whole program with the
// misspelled word, the checker's guesses, the buttons Correct, Find Next, Ignore, Learn and
// Forget, and the checker's language. The pass that currently owns the panel hears its buttons;
// the passes of the document windows hand the panel over as the windows take turns in front.
#include "shell/SpellingPanel.h"

#include <QDialog>
#include <QString>

#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class SystemSpellingThread;

// The panel's window.
class SpellingPanelWindow : public QDialog {
  Q_OBJECT

 public:
  // The buttons, by the action code each hands to the pass.
  enum Action : int { Correct = 0, FindNext = 1, Ignore = 2, Learn = 3, Forget = 4 };

  SpellingPanelWindow();

  QLineEdit& WordField() { return *mWordField; }
  QListWidget& GuessesList() { return *mGuesses; }
  QComboBox& LanguagePopup() { return *mLanguages; }
  QPushButton& Button(int action);

  // Shows the word, the checker's guesses for it and the checker's language.
  void ShowWord(const QString& word);
  // The languages of the pop-up follow the checker's dictionaries, its current one chosen.
  void LoadLanguages();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLineEdit* mWordField = nullptr;
  QListWidget* mGuesses = nullptr;
  QComboBox* mLanguages = nullptr;
  QPushButton* mButtons[5] = {};
};

namespace SystemSpellingPanel {

// Whether the panel can be used: the checker has a dictionary at all. Once true it stays so.
bool IsInitialized();
// Makes the panel usable when the checker has a dictionary; sounds the alert when it has none.
bool Initialize();
// Forgets the panel's window, its owner and its installation (tests start afresh).
void Reset();

// The pass that owns the panel now, or null.
std::shared_ptr<SystemSpellingThread> CurrentPass();
// A pass takes the panel; null leaves it to nobody. A pass that loses the panel and no longer
// belongs to a window can never be resumed again, so it is ended.
void SetCurrentPass(std::shared_ptr<SystemSpellingThread> pass);

// The panel's window, made at the first use; null before Initialize succeeded.
SpellingPanelWindow* Window();
void Show();
void Close();
bool Visible();
// Puts the word into the panel and shows the panel when it is hidden.
void Update(const QString& word);
// The word the user chose: the word field when edited (letter case counts), else the selected
// guess, else the word itself.
QString GetReplacementWord(const QString& word);

// The panel's callbacks, on the main thread.
void SpellButtonPushed(int action);
void DictionaryChanged();
void WillClose();
// Resumes the owning pass; beeps, logs and closes the panel when there is none or it does not run.
void ResumeSpellingThread();

}  // namespace SystemSpellingPanel

// The panel as the shell's sheets and the application see it.
class SystemSpellingPanelService : public SpellingPanel {
 public:
  bool Visible() override { return SystemSpellingPanel::Visible(); }
  void Close() override { SystemSpellingPanel::Close(); }
  void Show() override { SystemSpellingPanel::Show(); }
};
