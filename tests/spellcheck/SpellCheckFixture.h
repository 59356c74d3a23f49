#pragma once
// A real document window with the program's spell checking installed, a system spell checker
// that flags the words a test names, and the spelling engine's shared lists emptied before and
// after each test. Passes run by RunPasses(), which gives the framework threads turns until
// every pass waits or has ended.
#include "tests/docwindow/DocWindowFixture.h"

#include "framework/AlertSound.h"
#include "framework/CooperativeThread.h"
#include "framework/KeyState.h"
#include "framework/Menus.h"
#include "framework/SystemLog.h"
#include "model/ClueAndAnswer.h"
#include "model/PuzzleState.h"
#include "panes/EditorPaneControl.h"
#include "spellcheck/BuiltInSpellingThread.h"
#include "spellcheck/SpellCheckService.h"
#include "spellcheck/SpellingWindow.h"
#include "spellcheck/SystemSpellChecker.h"
#include "spellcheck/SystemSpellingPanel.h"
#include "spellcheck/SystemSpellingThread.h"
#include "spellcheck/WindowSpelling.h"
#include "spelling/DictionaryCore.h"
#include "spelling/DictionarySpellPhon.h"
#include "cluelist/LineBasedEditField.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <memory>
#include <vector>

// Flags the words listed for its current language, letter case ignored.
class FakeSpellChecker : public SystemSpellCheckerService {
 public:
  bool HasDictionary(const QString& code) override { return languages.contains(code); }
  void SetLanguage(const QString& code) override {
    languageCalls << code;
    language = languages.contains(code) ? code : QString();
  }
  QString Language() override { return language; }
  QStringList Languages() override { return languages; }
  bool IsMisspelled(const QString& word) override {
    asked << word;
    if (onCheck) onCheck(word);
    return misspelled.value(language).contains(word, Qt::CaseInsensitive);
  }
  QStringList Guesses(const QString& word) override { return guesses.value(word); }

  QStringList languages{QStringLiteral("en_US"), QStringLiteral("fr_FR")};
  QString language;
  QMap<QString, QStringList> misspelled;
  QMap<QString, QStringList> guesses;
  QStringList asked;
  QStringList languageCalls;
  std::function<void(const QString&)> onCheck;

 private:
  Seam::StandIn<SystemSpellCheckerService> mInstalled{*this};
};

class SpellCheckFixture : public DocWindowFixture {
 protected:
  // A new document comes with titles of its own; the tests write theirs.
  SpellCheckFixture() {
    ClearEngineLists();
    ClearTitles(*window);
  }
  static void ClearTitles(MainWindow& of) {
    for (int index = 0; index < 2; ++index) of.EditorPane().TitleEdit(index).SetTextNoTextChange(QString(), 0);
  }
  ~SpellCheckFixture() override {
    // Passes still waiting end with their windows.
    window.reset();
    RunPasses();
    ClearEngineLists();
    DictionarySpellPhon::UnloadPhonDictionary();
  }

  static void ClearEngineLists() {
    DictionaryCore::mUserDictionary.clear();
    DictionaryCore::mIgnoreWordList.clear();
    DictionarySpellPhon::mSuggestions.clear();
  }

  // The built-in checker knows these words, each listed under its own code.
  static void KnowWords(const QStringList& words) {
    QMap<QString, QStringList> byCode;
    for (const QString& word : words) {
      QString primary;
      QString secondary;
      DictionaryCore::Metaphone(word, primary, secondary);
      byCode[primary] << word;
    }
    QByteArray text;
    for (auto it = byCode.cbegin(); it != byCode.cend(); ++it)
      text += (it.key() + u'/' + it.value().join(u' ')).toUtf8() + '\r';
    DictionarySpellPhon::LoadPhonDictionary(text);
  }

  LineBasedEditField& Title(int index) { return window->EditorPane().TitleEdit(index); }
  void SetTitle(int index, const QString& text) { Title(index).SetTextNoTextChange(text, 0); }
  ClueAndAnswer& AddEntry(const QString& clue, const QString& answer) {
    return AddEntryTo(*window, clue, answer);
  }
  static ClueAndAnswer& AddEntryTo(MainWindow& to, const QString& clue, const QString& answer) {
    auto entry = std::make_shared<ClueAndAnswer>(&to.ActionWindow());
    entry->clue = clue;
    entry->answer = answer;
    to.GetPuzzleState()->mMasterClues.push_back(entry);
    to.EditorPane().UpdateDataViews();
    return *entry;
  }

  // Chooses "Check Spelling..." in the window, with Shift held or not, and runs the pass.
  void CheckSpelling(bool shift = false) { CheckSpellingIn(*window, shift); }
  void CheckSpellingIn(MainWindow& in, bool shift = false) {
    FakeKeyboard keyboard;
    if (shift) keyboard.Press(Qt::Key_Shift);
    EXPECT_TRUE(MenuHandlers::Of(&in).Handle(QStringLiteral("EditCheckSpelling")));
    for (SpellingWindow* dialog : in.findChildren<SpellingWindow*>()) Track(dialog->mSpellingThread.lock());
    Track(SystemSpellingPanel::CurrentPass());
    RunPasses();
  }
  void Track(const std::shared_ptr<CooperativeThread>& pass) {
    if (pass) mPasses.push_back(pass);
  }
  // Turns for the framework threads until no pass is ready to run.
  void RunPasses() {
    for (int turn = 0; turn < 100000; ++turn) {
      Threads::RunReadyThreads();
      bool ready = false;
      for (const std::weak_ptr<CooperativeThread>& weak : mPasses) {
        const std::shared_ptr<CooperativeThread> pass = weak.lock();
        if (pass && pass->GetState() == CooperativeThread::State::Running) ready = true;
      }
      if (!ready) return;
    }
    ADD_FAILURE() << "a spelling pass never stopped";
  }

  // The newest built-in dialog of the window.
  SpellingWindow* Dialog() {
    const QList<SpellingWindow*> dialogs = window->findChildren<SpellingWindow*>();
    return dialogs.isEmpty() ? nullptr : dialogs.last();
  }
  void Press(int button) {
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->SpellButton(button).click();
    RunPasses();
  }
  QString DialogWord() { return Dialog() ? Dialog()->MisspelledWordField().text() : QString(); }
  bool DialogUp() { return Dialog() && Dialog()->isVisible(); }

  void PressPanel(int action) {
    ASSERT_NE(SystemSpellingPanel::Window(), nullptr);
    SystemSpellingPanel::Window()->Button(action).click();
    RunPasses();
  }
  QString PanelWord() {
    return SystemSpellingPanel::Window() ? SystemSpellingPanel::Window()->WordField().text() : QString();
  }
  QStringList Messages() const {
    QStringList messages;
    for (const ScriptedDialogs::Question& question : dialogs.Questions()) messages << question.Dialog.Message;
    return messages;
  }

  static inline const QString kNothingFound = QStringLiteral("Wordloom was unable to find any misspelled words.");

  FakeSpellChecker checker;
  CountingAlertSound beeps;
  RecordingSystemLog systemLog;
  SpellCheckSubsystem spellCheck;
  std::vector<std::weak_ptr<CooperativeThread>> mPasses;
};
