// The system-checker pass, its panel and the panel's hand-over between document windows.
#include "tests/spellcheck/SpellCheckFixture.h"

#include "cluelist/CluesTab.h"
#include "docwindow/DocumentApplication.h"
#include "prefs/Prefs.h"
#include "undo/UndoState.h"

#include <QComboBox>
#include <QLineEdit>

#include <stdexcept>

namespace {

// The application as far as the panel's hand-over asks it: which document window is in front.
class FrontWindow : public DocumentApplication {
 public:
  bool IsProjectAlreadyOpen(const QFileInfo&) override { return false; }
  void AddRecentItem(const QFileInfo&) override {}
  MainWindow* NewMainWindow(bool, bool) override { return nullptr; }
  void RemoveMainWindow(MainWindow&) override {}
  // The hand-over reads the front window here and gets whatever a test last put in top. The other
  // overrides do nothing or return a fixed value.
  MainWindow* GetTopMainWindow() override { return top; }
  QString FindUniqueWindowName() override { return QStringLiteral("Untitled"); }
  void WindowNameChanged(MainWindow&) override {}
  void HandleException(std::exception_ptr) override {}

  // Null until a test sets it, and not owned. The tests point it at the window coming to the front
  // before they send the deactivate and activate events, so both handlers already see the new
  // order.
  MainWindow* top = nullptr;

 private:
  // Built from *this, so it lives exactly as long as the FrontWindow a test declares. As the last
  // member it is destroyed first, while top still exists.
  Seam::StandIn<DocumentApplication> mInstalled{*this};
};

// Drives the system pass through the panel's buttons. The pass stops at a misspelled word and
// waits, so a test reads the panel, the text and the checker's record between two presses.
class SystemPassTest : public SpellCheckFixture {
 protected:
  // Only en_US gets a list. In fr_FR these words count as correct unless a test adds a French
  // list, and the language tests rely on that difference.
  SystemPassTest() { checker.misspelled["en_US"] = QStringList{"teh", "wrld", "wrongg", "othr", "fixd"}; }

  // Null means either that the window has no spelling state or that its state holds no pass. The
  // raw pointer keeps nothing alive, so the tests ask again after each step instead of storing it.
  SystemSpellingThread* PassOf(MainWindow& of) {
    WindowSpelling* state = WindowSpelling::Find(of);
    return state ? state->mSystemSpellingThread.get() : nullptr;
  }
  // Gives -1 when no pass is attached, which keeps that apart from a pass that has counted no
  // word.
  int Count(MainWindow& of) { return PassOf(of) ? PassOf(of)->MisspelledWordCount() : -1; }
};

// Both cases end in the built-in dialog, but by different routes. With shift held and a dictionary
// at hand a system pass is attached to the window although its panel stays hidden; without a
// dictionary for the language none is attached.
TEST_F(SystemPassTest, ShiftOrAMissingDictionaryRunsTheBuiltInPass) {
  struct Case {
    const char* name;
    bool shift;
    QStringList languages;
    bool systemPassAttached;
  };
  const Case cases[] = {
      {"shift held", true, {"en_US"}, true},
      {"no dictionary for the document's language", false, {"fr_FR"}, false},
  };
  for (const Case& c : cases) {
    // The spelling state belongs to a window, so a fresh window keeps the pass of the first case
    // out of the second.
    window = std::make_unique<MainWindow>(timers.Factory());
    window->HandleNew(false);
    ClearTitles(*window);
    checker.languages = c.languages;
    SetTitle(0, "Wrongg");
    CheckSpelling(c.shift);
    EXPECT_TRUE(DialogUp()) << c.name;
    EXPECT_FALSE(SystemSpellingPanel::Visible()) << c.name;
    EXPECT_EQ(PassOf(*window) != nullptr, c.systemPassAttached) << c.name;
    // Ends the built-in dialog before the next round replaces the window it works on.
    Press(SpellingWindow::Cancel);
  }
  EXPECT_EQ(beeps.Beeps(), 0) << "the checker has dictionaries";
}

// Of the four words, "Blorp" is in the user dictionary and "zzt" on the ignore list, so only "teh"
// and "wrld" reach the checker and the panel.
TEST_F(SystemPassTest, ShowsEachMisspelledWordWithItsGuessesInTheDocumentsLanguage) {
  checker.guesses["teh"] = QStringList{"the", "ten"};
  DictionaryCore::mUserDictionary << "Blorp";
  DictionaryCore::mIgnoreWordList << "zzt";
  SetTitle(0, "teh Blorp zzt wrld");
  CheckSpelling();
  EXPECT_EQ(checker.language, "en_US");
  ASSERT_TRUE(SystemSpellingPanel::Visible());
  EXPECT_EQ(PanelWord(), "teh");
  EXPECT_EQ(SystemSpellingPanel::Window()->GuessesList().count(), 2);
  EXPECT_EQ(SystemSpellingPanel::Window()->LanguagePopup().currentText(), "en_US");
  EXPECT_EQ(Title(0).textCursor().selectedText(), "teh") << "the word is shown in its text";
  PressPanel(SpellingPanelWindow::FindNext);
  EXPECT_EQ(PanelWord(), "wrld");
  PressPanel(SpellingPanelWindow::FindNext);
  EXPECT_FALSE(SystemSpellingPanel::Visible()) << "the panel closes when the walk ends";
  EXPECT_EQ(checker.asked, (QStringList{"teh", "wrld"})) << "the user's lists are asked first";
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_EQ(PassOf(*window), nullptr) << "closing the panel detached the pass";
}

TEST_F(SystemPassTest, NothingMisspelledSaysSoWithoutThePanel) {
  SetTitle(0, "fine words");
  CheckSpelling();
  EXPECT_EQ(Messages(), QStringList{kNothingFound});
  EXPECT_FALSE(SystemSpellingPanel::Visible());
}

// Correct has two sources: the row chosen in the guesses list, and the text typed in the word
// field. The first word uses the row, the second the field.
TEST_F(SystemPassTest, CorrectWritesTheGuessOrTheTypedWordAsUndoableChanges) {
  checker.guesses["teh"] = QStringList{"the"};
  ClueAndAnswer& entry = AddEntry("teh wrld is", "");
  CheckSpelling();
  ASSERT_EQ(PanelWord(), "teh");
  SystemSpellingPanel::Window()->GuessesList().setCurrentRow(0);
  PressPanel(SpellingPanelWindow::Correct);
  EXPECT_EQ(entry.clue, "the wrld is");
  ASSERT_EQ(PanelWord(), "wrld");
  // A field edited only in letter case counts as typed.
  SystemSpellingPanel::Window()->WordField().setText("WRLD");
  PressPanel(SpellingPanelWindow::Correct);
  EXPECT_EQ(entry.clue, "the WRLD is");
  // One undo takes back one correction: "WRLD" becomes "wrld" again, while the earlier change of
  // "teh" to "the" stays.
  window->GetUndoState().UndoIt();
  EXPECT_EQ(entry.clue, "the wrld is");
}

TEST_F(SystemPassTest, ACorrectionMarksTheDocumentChangedAndClosingItAsks) {
  checker.guesses["teh"] = QStringList{"the"};
  AddEntry("teh end", "");
  // The last check, that the window is still visible, means something only if it was shown to
  // begin with.
  window->show();
  CheckSpelling();
  ASSERT_EQ(PanelWord(), "teh");
  SystemSpellingPanel::Window()->GuessesList().setCurrentRow(0);
  PressPanel(SpellingPanelWindow::Correct);
  SystemSpellingPanel::Window()->close();
  EXPECT_TRUE(window->GetDirtyFlag());
  EXPECT_TRUE(window->isWindowModified());
  // The answer is queued first because close() asks its question before it returns.
  dialogs.WillPress("Cancel");
  window->close();
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_TRUE(dialogs.Questions()[0].Dialog.Message.startsWith("Do you want to save changes"));
  EXPECT_TRUE(window->isVisible());
}

TEST_F(SystemPassTest, ADeclinedAnswerChangeIsAskedAndNotWrittenByTheNextCorrection) {
  ClueAndAnswer& entry = AddEntry("", "wrongg othr");
  // The entry has to count as placed in the puzzle, since changing the answer of a placed entry is
  // what brings up the question about blanking the puzzle.
  entry.SetPositioned(true, false);
  CheckSpelling();
  ASSERT_EQ(PanelWord(), "wrongg");
  SystemSpellingPanel::Window()->WordField().setText("right");
  dialogs.WillAnswer(MessageButton::Cancel);
  PressPanel(SpellingPanelWindow::Correct);
  // Declining leaves the answer as it was, yet the pass still moves on to "othr" instead of
  // showing "wrongg" again.
  EXPECT_EQ(entry.answer, "wrongg othr");
  ASSERT_EQ(PanelWord(), "othr");
  SystemSpellingPanel::Window()->WordField().setText("other");
  dialogs.WillAnswer(MessageButton::Action);
  PressPanel(SpellingPanelWindow::Correct);
  // The second correction is written into the unchanged answer. Had the declined "right" been kept
  // in the pass's copy of the text, this would read "right other".
  EXPECT_EQ(entry.answer, "wrongg other");
  ASSERT_EQ(dialogs.Questions().size(), 2u) << "the system pass asks before blanking the puzzle too";
}

TEST_F(SystemPassTest, IgnoreLearnAndForgetActOnTheProgramsOwnLists) {
  SetTitle(0, "teh wrld teh");
  CheckSpelling();
  ASSERT_EQ(PanelWord(), "teh");
  // Ignoring the first "teh" also covers the third word of the title, so the pass can end later
  // without showing "teh" again.
  PressPanel(SpellingPanelWindow::Ignore);
  ASSERT_EQ(PanelWord(), "wrld");
  EXPECT_EQ(DictionaryCore::mIgnoreWordList, QStringList{"teh"});

  // Learn of another word keeps the misspelled word before the user, and counts it again.
  SystemSpellingPanel::Window()->WordField().setText("Zorp");
  PressPanel(SpellingPanelWindow::Learn);
  EXPECT_EQ(PanelWord(), "wrld");
  // The count goes up each time a word is shown: one for "teh", one for "wrld", and one more for
  // "wrld" after "Zorp" was learned.
  EXPECT_EQ(Count(*window), 3);
  // Forget of a word the dictionary lacks beeps; of one it has, removes it.
  SystemSpellingPanel::Window()->WordField().setText("Absent");
  PressPanel(SpellingPanelWindow::Forget);
  EXPECT_EQ(beeps.Beeps(), 1);
  // The dictionary holds "Zorp" with a capital. Forget finds it by the lower-case spelling, so
  // letter case plays no part in the removal.
  SystemSpellingPanel::Window()->WordField().setText("zorp");
  PressPanel(SpellingPanelWindow::Forget);
  EXPECT_TRUE(DictionaryCore::mUserDictionary.isEmpty());
  EXPECT_EQ(PanelWord(), "wrld");
  // Learn of the word itself moves on; the last "teh" is ignored.
  PressPanel(SpellingPanelWindow::Learn);
  EXPECT_EQ(DictionaryCore::mUserDictionary, QStringList{"wrld"});
  EXPECT_FALSE(SystemSpellingPanel::Visible());
  // The record has one entry for each word: the second "teh" was settled by the ignore list, and
  // showing "wrld" again added nothing.
  EXPECT_EQ(checker.asked, (QStringList{"teh", "wrld"}));
}

TEST_F(SystemPassTest, TheLastWordShownStaysSelectedInItsFieldWhenThePassEnds) {
  // These three buttons each end the pass when pressed on its last misspelled word, and the
  // selection must come out the same for all of them.
  for (const int last : {SpellingPanelWindow::Learn, SpellingPanelWindow::Ignore, SpellingPanelWindow::FindNext}) {
    SCOPED_TRACE(last);
    // Learn and Ignore leave "wrld" in one of the shared lists, and the next round would then pass
    // over it.
    DictionaryCore::mUserDictionary.clear();
    DictionaryCore::mIgnoreWordList.clear();
    window = std::make_unique<MainWindow>(timers.Factory());
    window->HandleNew(false);
    ClearTitles(*window);
    AddEntry("teh wrld here", "");
    CheckSpelling();
    ASSERT_EQ(PanelWord(), "teh");
    PressPanel(SpellingPanelWindow::FindNext);
    ASSERT_EQ(PanelWord(), "wrld");
    PressPanel(last);
    ASSERT_FALSE(SystemSpellingPanel::Visible());
    const QTextCursor after = window->EditorPane().Clues().ClueEdit(0)->textCursor();
    EXPECT_EQ(after.selectedText(), "wrld") << "the pass leaves the field as it showed the word";
    // The position counts from zero: "teh" and the space fill 0 to 3, so "wrld" starts at 4.
    EXPECT_EQ(after.selectionStart(), 4);
  }
}

TEST_F(SystemPassTest, ALanguageChangeWhileWaitingChecksTheSameWordAgain) {
  // French flags "wrld" but not "teh", so after the change the panel must leave "teh" and stop at
  // "wrld".
  checker.misspelled["fr_FR"] = QStringList{"wrld"};
  const int french = Prefs::FindLangNum(QStringLiteral("French"));
  ASSERT_GE(french, 0);
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"the panel's language", [] {
         QComboBox& popup = SystemSpellingPanel::Window()->LanguagePopup();
         popup.setCurrentIndex(popup.findData("fr_FR"));
         // Setting the index in code does not emit activated, which Qt reserves for a choice by
         // the user, so the test emits it itself.
         emit popup.activated(popup.currentIndex());
       }},
      {"the document's language", [&] { window->SetActiveLanguage(french); }},
  };
  for (const Case& c : cases) {
    window = std::make_unique<MainWindow>(timers.Factory());
    window->HandleNew(false);
    ClearTitles(*window);
    // The first case leaves the checker in French. Without this reset the second would start there
    // and never stop at "teh".
    checker.SetLanguage("en_US");
    SetTitle(0, "teh wrld");
    CheckSpelling();
    ASSERT_EQ(PanelWord(), "teh") << c.name;
    c.change();
    // The waiting pass needs a turn to notice the new language and check its word again.
    RunPasses();
    EXPECT_EQ(checker.language, "fr_FR") << c.name;
    EXPECT_EQ(PanelWord(), "wrld") << c.name << ": correct in French, the pass moved on";
    PressPanel(SpellingPanelWindow::FindNext);
    EXPECT_FALSE(SystemSpellingPanel::Visible()) << c.name;
  }
}

// The replaced word is shorter, so "othr" moves from position 7 to 5. The pass reads the new text
// from where "wrongg" stood, finds "fixd" there, and then reaches "othr" at its new place.
TEST_F(SystemPassTest, AChangedTextWhileWaitingIsReadAgainFromTheShownWord) {
  SetTitle(0, "wrongg othr");
  CheckSpelling();
  ASSERT_EQ(PanelWord(), "wrongg");
  Title(0).SetText("fixd othr", 0, false);  // typed by the user while the pass waits
  PressPanel(SpellingPanelWindow::FindNext);
  EXPECT_EQ(PanelWord(), "fixd");
  PressPanel(SpellingPanelWindow::FindNext);
  EXPECT_EQ(PanelWord(), "othr");
  PressPanel(SpellingPanelWindow::FindNext);
  EXPECT_FALSE(SystemSpellingPanel::Visible());
}

TEST_F(SystemPassTest, ThePanelFollowsTheFrontWindowsPass) {
  FrontWindow front;
  MainWindow& a = *window;
  auto bOwner = std::make_unique<MainWindow>(timers.Factory());
  MainWindow& b = *bOwner;
  b.HandleNew(false);
  ClearTitles(b);
  SetTitle(0, "teh");
  // SetTitle works on the fixture's own window, so the title of B is written directly.
  b.EditorPane().TitleEdit(0).SetTextNoTextChange("wrld", 0);

  front.top = &a;
  CheckSpellingIn(a);
  ASSERT_EQ(PanelWord(), "teh");
  // A goes behind B, which has no pass: A gives the panel up and the panel closes.
  front.top = &b;
  a.Event_Deactivate();
  b.Event_Activate();
  EXPECT_EQ(SystemSpellingPanel::CurrentPass(), nullptr);
  EXPECT_FALSE(SystemSpellingPanel::Visible());
  // A panel button now reaches no pass: nothing changes and nothing sounds.
  SystemSpellingPanel::Show();
  PressPanel(SpellingPanelWindow::FindNext);
  EXPECT_EQ(beeps.Beeps(), 0);
  // Losing the panel only parks the pass of A. It stays attached and suspended at "teh", ready to
  // be shown again.
  EXPECT_EQ(PassOf(a)->GetState(), CooperativeThread::State::Suspended);

  CheckSpellingIn(b);
  ASSERT_EQ(PanelWord(), "wrld");
  checker.SetLanguage("fr_FR");  // B's pass ends up with another language
  // Back to A, whose pass takes the panel, its language and shows its word again.
  front.top = &a;
  b.Event_Deactivate();
  EXPECT_TRUE(SystemSpellingPanel::Visible()) << "the front window has a pass of its own";
  a.Event_Activate();
  RunPasses();
  EXPECT_EQ(SystemSpellingPanel::CurrentPass().get(), PassOf(a));
  EXPECT_EQ(PanelWord(), "teh");
  EXPECT_EQ(checker.language, "en_US");
  // "teh" was counted when first shown and again when A took the panel back. B's word was shown
  // once, so its count stays at 1.
  EXPECT_EQ(Count(a), 2);
  PressPanel(SpellingPanelWindow::FindNext);
  EXPECT_EQ(PassOf(b)->GetState(), CooperativeThread::State::Suspended) << "only A's pass went on";
  EXPECT_EQ(Count(b), 1);
  EXPECT_EQ(PassOf(a), nullptr) << "A's pass ended and closed the panel";

  // B's pass goes with its window.
  std::weak_ptr<CooperativeThread> bPass = WindowSpelling::Find(b)->mSystemSpellingThread;
  Track(bPass.lock());
  bOwner.reset();
  // The pass outlives its window until it gets a turn to finish, so the passes run once before the
  // check.
  RunPasses();
  EXPECT_TRUE(bPass.expired());
}

// The window that comes to the front may hear of it before the one behind hears that it went.
TEST_F(SystemPassTest, APassThatLosesThePanelUnannouncedKeepsItsLanguage) {
  MainWindow& a = *window;
  auto bOwner = std::make_unique<MainWindow>(timers.Factory());
  MainWindow& b = *bOwner;
  b.HandleNew(false);
  ClearTitles(b);
  checker.misspelled["fr_FR"] = QStringList{"wrld"};
  SetTitle(0, "teh");
  b.EditorPane().TitleEdit(0).SetTextNoTextChange("wrld", 0);
  CheckSpellingIn(a);
  // B takes the panel without any deactivate event for A, which is the unannounced loss this test
  // is about.
  CheckSpellingIn(b);
  ASSERT_EQ(PanelWord(), "wrld");
  QComboBox& popup = SystemSpellingPanel::Window()->LanguagePopup();
  popup.setCurrentIndex(popup.findData("fr_FR"));
  emit popup.activated(popup.currentIndex());
  // "wrld" is listed in both languages, so the pass of B checks it again in French and stays on
  // it.
  RunPasses();
  ASSERT_EQ(PanelWord(), "wrld") << "misspelled in French too";

  // Again only the window coming forward gets an event. A must bring back en_US, and B later
  // fr_FR, from what each pass kept for itself, because the checker has a single language at a
  // time.
  a.Event_Activate();
  RunPasses();
  EXPECT_EQ(PanelWord(), "teh");
  EXPECT_EQ(checker.language, "en_US");
  b.Event_Activate();
  RunPasses();
  EXPECT_EQ(PanelWord(), "wrld");
  EXPECT_EQ(checker.language, "fr_FR");
}

TEST_F(SystemPassTest, ClosingThePanelDetachesThePassAndKeepsItsLanguageForTheNextPass) {
  SetTitle(0, "teh");
  CheckSpelling();
  ASSERT_TRUE(SystemSpellingPanel::Visible());
  // Changes the checker directly while the panel is open. Closing the panel must copy that
  // language into the window's state, where the next pass looks for it.
  checker.SetLanguage("fr_FR");
  SystemSpellingPanel::Window()->close();
  EXPECT_EQ(PassOf(*window), nullptr);
  EXPECT_EQ(WindowSpelling::Find(*window)->mSpellCheckerLanguage, "fr_FR");

  // The abandoned pass is gone once the next pass takes the panel; that pass starts in French.
  std::weak_ptr<CooperativeThread> abandoned = SystemSpellingPanel::CurrentPass();
  // Moves the checker away from French, so the fr_FR expected below can only come from the
  // window's saved language.
  checker.SetLanguage("en_US");
  CheckSpelling();
  EXPECT_EQ(checker.language, "fr_FR");
  EXPECT_EQ(Messages(), QStringList{kNothingFound}) << "\"teh\" is no French misspelling";
  RunPasses();
  EXPECT_TRUE(abandoned.expired());

  // A button pressed for a pass that has ended beeps, logs and closes the panel.
  SystemSpellingPanel::Show();
  PressPanel(SpellingPanelWindow::FindNext);
  EXPECT_EQ(beeps.Beeps(), 1);
  ASSERT_FALSE(systemLog.Entries().empty());
  EXPECT_EQ(systemLog.Entries().back().Line, "Thread didn't resume");
  EXPECT_FALSE(SystemSpellingPanel::Visible());
}

TEST_F(SystemPassTest, AnExceptionInThePassClosesThePanel) {
  std::vector<QString> failures;
  // The reporter holds a reference to the local vector, so the previous one is kept for the last
  // line to put back.
  const Threads::ExceptionReporter previous = Threads::SetExceptionReporter(
      [&](CooperativeThread&, std::exception_ptr failure) { failures.push_back(Threads::DescribeFailure(failure)); });
  // Only the second word throws. The panel is therefore already up for "teh" when the failure
  // comes, and has something to close.
  checker.onCheck = [](const QString& word) {
    if (word == "wrld") throw std::runtime_error("checker failed");
  };
  SetTitle(0, "teh wrld");
  CheckSpelling();
  ASSERT_TRUE(SystemSpellingPanel::Visible());
  PressPanel(SpellingPanelWindow::FindNext);
  EXPECT_FALSE(SystemSpellingPanel::Visible());
  EXPECT_EQ(failures, std::vector<QString>{"std::runtime_error: checker failed"});
  Threads::SetExceptionReporter(previous);
}

TEST_F(SystemPassTest, ClosingTheWindowEndsItsWaitingPassAndClosesThePanel) {
  SetTitle(0, "teh");
  CheckSpelling();
  ASSERT_TRUE(SystemSpellingPanel::Visible());
  std::weak_ptr<CooperativeThread> pass = SystemSpellingPanel::CurrentPass();
  // Destroys the window while its pass waits at "teh". The pass needs the following turn to end,
  // after which neither the panel nor its current pass may refer to it.
  window.reset();
  RunPasses();
  EXPECT_TRUE(pass.expired());
  EXPECT_FALSE(SystemSpellingPanel::Visible());
  EXPECT_EQ(SystemSpellingPanel::CurrentPass(), nullptr);
}

}  // namespace
