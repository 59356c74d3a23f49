#pragma once
// The built-in spelling dialog "Check Spelling": a sheet on the document window that shows one
// misspelled word with its suggestions and hands the pressed button to the waiting pass.
#include "shell/UberWindow.h"
#include "spelling/SpellingSuggestion.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>

class BuiltInSpellingThread;
class MainWindow;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class SpellingWindow : public UberWindow {
  Q_OBJECT

 public:
  // The action codes: the index of each button.
  enum Action : int { Cancel = 0, Skip = 1, Ignore = 2, Learn = 3, Check = 4, Replace = 5 };

  explicit SpellingWindow(MainWindow& mainWindow);

  // The code of the button pressed last.
  int mAction = Cancel;
  // The pass that owns the dialog; it does not keep the pass alive.
  std::weak_ptr<BuiltInSpellingThread> mSpellingThread;

  // Puts a misspelled word and its suggestions (best first) before the user.
  void WordIncorrect(const QString& word, const QList<SpellingSuggestion>& suggestions);
  // Tells the user that the checked word is spelled correctly.
  void WordCorrect();
  QString GetReplacementWord() const;
  MainWindow* GetMainWindow() const;

  QLineEdit& MisspelledWordField() { return *mMisspelledWordField; }
  QListWidget& SuggestionsList() { return *mSuggestionsList; }
  QLabel& wordCorrectLabel() { return *mWordCorrectLabel; }
  QLabel& aLabel(int index) { return *mLabels.at(size_t(index)); }
  QPushButton& SpellButton(int index) { return *mSpellButtons.at(size_t(index)); }

  // The shared handler of the six buttons.
  void SpellButton_Action(int index);
  void SuggestionsList_Change();
  void SuggestionsList_DoubleClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateControls();
  void LoadSuggestionsList(const QList<SpellingSuggestion>& suggestions);
  void Layout();

  QPointer<MainWindow> mMainWindow;
  QLineEdit* mMisspelledWordField = nullptr;
  QListWidget* mSuggestionsList = nullptr;
  QLabel* mWordCorrectLabel = nullptr;
  std::array<QLabel*, 2> mLabels{};
  std::array<QPushButton*, 6> mSpellButtons{};
};
