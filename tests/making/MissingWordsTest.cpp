// The words a run left out: their list, the choices offered after a run, the log entries of the
// batch modes, and the new document made from the left-overs.
#include "MakingFakes.h"

#include "prefs/SettingsGlobals.h"
#include "undo/MakePuzzleAction.h"

#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture for each test, so no scripted answer or recorded question carries
// over to the next one. The windows are locals of the test bodies and are therefore destroyed
// before these members.
class MissingWordsTest : public ::testing::Test {
 protected:
  MakingTestEnvironment environment;
  ScriptedDialogs dialogs;
  NoPause noPause;
};

TEST_F(MissingWordsTest, TheMissingWordsText) {
  struct Case {
    const char* name;
    QStringList answers;
    // The expected text, where U+2068 opens and U+2069 closes the isolate around each word. A
    // blank answer appears as a bracketed note without isolates.
    QString text;
  };
  // Each word in a direction of its own, so that the list keeps its commas and its "and" in
  // their places also with right-to-left words.
  const std::vector<Case> cases = {
      {"three", {"CAT", "DOG", "EMU"}, "\u2068CAT\u2069, \u2068DOG\u2069, and \u2068EMU\u2069"},
      {"one", {"CAT"}, "\u2068CAT\u2069"},
      {"none", {}, ""},
      {"a blank answer", {"CAT", ""}, "\u2068CAT\u2069, and [blank answer]"},
      {"right to left", {"\u05E2\u05E5", "\u05D0\u05E8\u05E5"},
       "\u2068\u05E2\u05E5\u2069, and \u2068\u05D0\u05E8\u05E5\u2069"},
  };
  for (const Case& c : cases) {
    FakeMakingWindow window(5, 5);
    for (const QString& answer : c.answers) window.AddClue(answer);
    EXPECT_EQ(window.Manager().GetMissingWordsString(), c.text) << c.name;
    // Blank answers count too: CAT and an empty answer give 2.
    EXPECT_EQ(window.Manager().GetMissingWordsCount(), c.answers.size()) << c.name;
  }
}

TEST_F(MissingWordsTest, AHundredAndFiftyLeftOversListTheFirstHundred) {
  FakeMakingWindow window(5, 5);
  for (int i = 1; i <= 150; ++i) window.AddClue(QString("W%1").arg(i));
  // With 150 words the list stops after W100. An "and" before the last word would show up at the
  // start of the last item, because ", and " is split after its comma and space; a cut list ends
  // in "etc." instead.
  const QStringList items = window.Manager().GetMissingWordsString().split(", ");
  ASSERT_EQ(items.size(), 100);
  EXPECT_EQ(items.first(), "\u2068W1\u2069");
  EXPECT_EQ(items.last(), "\u2068W100\u2069 etc.");
  // Only the text is cut; the count still covers all 150 clues.
  EXPECT_EQ(window.Manager().GetMissingWordsCount(), 150);
}

TEST_F(MissingWordsTest, OnceTheMinimumIsMetOnlyAnUnplacedBonusClueIsMissing) {
  FakeMakingWindow window(9, 9);
  window.State().mPuzzleSettings->mMinAnswerCount = 1;
  const auto cat = window.AddClue("CAT");
  window.AddClue("DOG");
  window.AddClue("BONUS", ClueAndAnswer::Bonus);
  // One placed word meets the minimum of 1, so DOG, though unplaced, no longer counts as left out.
  window.Place(*cat, 0, 0);
  EXPECT_EQ(window.Manager().GetMissingWordsString(), "\u2068BONUS\u2069");
  EXPECT_EQ(window.Manager().GetMissingWordsCount(), 1);
}

TEST_F(MissingWordsTest, TheChoicesAfterARunThatLeftOneWordOut) {
  FakeMakingWindow window(9, 9);
  const auto cat = window.AddClue("CAT");
  window.AddClue("DOG");
  window.Place(*cat, 0, 0);
  // The 150 ticks appear below as 2 seconds, and 90 ticks in the time test as 1 second. Both fit
  // 60 ticks a second with the fraction dropped (2.5 and 1.5).
  window.Manager().mTimeTicksCompletion = 150;
  // The answer is scripted first, because the question is asked and answered inside the call that
  // follows.
  dialogs.WillPress("&Do Nothing");
  window.Manager().DisplayMissingWordOptions();
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  const MessageDialog& asked = dialogs.Questions()[0].Dialog;
  EXPECT_FALSE(dialogs.Questions()[0].AsSheet);
  EXPECT_EQ(asked.Message,
            "Wordloom was unable to place 1 word(s) in the puzzle. Would you like Wordloom to try again to fit the "
            "words in, create an additional puzzle with the left over words, or do nothing?");
  EXPECT_EQ(asked.Explanation,
            "Time Spent in Previous Puzzle Making Attempt: 2 seconds \nUnplaced Word(s): \n\u2068DOG\u2069.");
  EXPECT_EQ(asked.ActionCaption, "&Try Again");
  EXPECT_EQ(asked.CancelCaption, "&Do Nothing");
  EXPECT_TRUE(asked.AlternateVisible);
  EXPECT_EQ(asked.AlternateCaption, "&New Puzzle With Left Overs");
  EXPECT_EQ(window.Count("QueueMakePuzzle"), 0);
  EXPECT_EQ(window.Count("NewMainWindow"), 0);
  EXPECT_TRUE(window.undoState.UndoListEmpty()) << "doing nothing changes nothing";
  EXPECT_TRUE(cat->Positioned());
}

TEST_F(MissingWordsTest, TryAgainAsksForANewMakeOnceThisRunHasEnded) {
  FakeMakingWindow window(9, 9);
  window.AddClue("CAT");
  dialogs.WillPress("&Try Again");
  window.Manager().DisplayMissingWordOptions();
  // The call only queues the new make with the window; it does not run one itself.
  EXPECT_EQ(window.Count("QueueMakePuzzle"), 1);
}

TEST_F(MissingWordsTest, InLoggingModeTheShortfallIsLoggedInsteadOfAsked) {
  FakeMakingWindow window(9, 9);
  window.logging = true;
  window.State().mPuzzleSettings->mMinAnswerCount = 3;
  const auto cat = window.AddClue("CAT");
  window.AddClue("DOG");
  window.AddClue("EMU");
  window.AddClue("GNU");
  window.Place(*cat, 0, 0);
  window.Manager().DisplayMissingWordOptions();
  EXPECT_TRUE(dialogs.Questions().empty());
  // Target 3 (the minimum), 3 missing of 4 available: the puzzle is 2 words short.
  EXPECT_EQ(window.logged, QStringList{"Missing Word Count = 2\nTarget Word Count = 3\nAvailable Word Count = 4\n"
                                       "Words Not in Puzzle = \u2068DOG\u2069, \u2068EMU\u2069, and \u2068GNU\u2069"});
}

TEST_F(MissingWordsTest, AHardWordSearchIsLoggedInBatchMode) {
  struct Case {
    int lastTries;
    bool logged;
  };
  // With a maximum of 50 tries, 38 is reported and 37 is not, so the pair pins the limit from both
  // sides. The window has no clues, so no left-over word can add an entry of its own.
  for (const Case& c : {Case{38, true}, Case{37, false}}) {
    FakeMakingWindow window(9, 9);
    window.logging = true;
    window.State().mPuzzleType = PuzzleState::WordSearch;
    window.lastWSTryCount = c.lastTries;
    window.Manager().DisplayMissingWordOptions();
    if (c.logged) {
      EXPECT_EQ(window.logged,
                QStringList{QString("Had difficulty fitting in all of the words -- tryCount = %1maxTryCount = 50").arg(c.lastTries)});
    } else {
      EXPECT_TRUE(window.logged.isEmpty());
    }
  }
}

TEST_F(MissingWordsTest, TheTimeToCompleteIsShownWhenAskedForAndNotInBatchMode) {
  Globals::gDisplayTimeToComplete = true;
  FakeMakingWindow window(9, 9);
  window.Manager().mTimeTicksCompletion = 90;
  // Without clues nothing is left out, so the time is all this call has to show.
  window.Manager().DisplayMissingWordOptions();
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, "Time: 1 second \nTicks: 90");
  window.logging = true;
  window.Manager().DisplayMissingWordOptions();
  // The 1 is still the question of the first call: in logging mode the second call added none.
  EXPECT_EQ(dialogs.Questions().size(), 1u);
}

TEST_F(MissingWordsTest, TheLeftOversTitleCountsOn) {
  struct Case {
    QString title;
    QString next;
  };
  // A number in the title goes up by one, otherwise " 2" is added. A 0 is not counted on from, so
  // "Part 0" becomes "Part 0 2"; text after the number is dropped, so "Day 3rd" becomes "Day 4";
  // an empty title gives "2" without a leading space.
  const std::vector<Case> cases = {
      {"My Puzzle", "My Puzzle 2"}, {"My Puzzle 2", "My Puzzle 3"}, {"Part 9", "Part 10"},
      {"Part 0", "Part 0 2"},       {"Day 3rd", "Day 4"},          {"", "2"},
  };
  for (const Case& c : cases) EXPECT_EQ(PuzzleEngineManager::NextPuzzleTitle(c.title), c.next) << c.title.toStdString();
}

TEST_F(MissingWordsTest, NewPuzzleWithLeftOversMovesThemToANewDocumentAsOneUndoStep) {
  FakeMakingWindow window(9, 9);
  window.projectFile = QFileInfo("/tmp/puzzles/Animals.wlz");
  const auto cat = window.AddClue("CAT");
  const auto dog = window.AddClue("DOG");
  const auto emu = window.AddClue("EMU");
  const auto decoy = window.AddClue("GNU", ClueAndAnswer::WordBankDecoy);
  window.Place(*cat, 0, 0);
  window.Place(*emu, 0, 2);
  dialogs.WillPress("&New Puzzle With Left Overs");
  window.Manager().DisplayMissingWordOptions();

  ASSERT_EQ(window.newWindows.size(), 1u);
  FakeMakingWindow& made = *window.newWindows[0];
  // The decoy has no place in the grid either, yet it stays: of the two unplaced clues only DOG
  // moves, and the others keep their order.
  EXPECT_EQ(window.State().mMasterClues, (ClueList{cat, emu, decoy})) << "this document keeps what its puzzle uses";
  ASSERT_EQ(made.State().mMasterClues.size(), 1u);
  EXPECT_EQ(made.State().mMasterClues[0]->answer, "DOG");
  EXPECT_TRUE(made.State().mMasterClues[0]->Positioned()) << "the new document made its puzzle";
  // The test sets no title itself, so this counts on from the title the fake window starts with.
  EXPECT_EQ(made.title, "My Puzzle 2");
  ASSERT_TRUE(made.openedWithFolder);
  EXPECT_EQ(made.openedWithFolder->absoluteFilePath(), "/tmp/puzzles");
  EXPECT_TRUE(made.undoState.UndoListEmpty()) << "the new document starts without history";
  EXPECT_TRUE(made.undoState.RedoListEmpty());

  // One undo in this window brings every clue back.
  window.undoState.UndoIt();
  // DOG comes back at its old index between CAT and EMU, not at the end. The undo list being empty
  // after a single undo shows that the whole move was one step.
  EXPECT_EQ(window.State().mMasterClues, (ClueList{cat, dog, emu, decoy}));
  EXPECT_TRUE(window.undoState.UndoListEmpty());
}

TEST_F(MissingWordsTest, ClueListsOfDifferentLengthAreReportedAndNothingMoves) {
  // Declared before the call under test, so that it is in place to record the error message
  // instead of a real box appearing.
  RecordingErrorBox assertions;
  FakeMakingWindow window(9, 9);
  const auto cat = window.AddClue("CAT");
  const auto dog = window.AddClue("DOG");
  window.Place(*cat, 0, 0);
  // The new window ends up with 1 clue against the 2 in this document, so the two lists can't be
  // matched clue by clue.
  window.newWindowReadsFewer = 1;
  window.Manager().ExtractUnusedWordsAndMakeNewPuzzle();
  ASSERT_EQ(assertions.messages.size(), 1);
  EXPECT_TRUE(assertions.messages[0].endsWith("Clue Arrays Differ in Size"));
  ASSERT_EQ(window.newWindows.size(), 1u);
  FakeMakingWindow& made = *window.newWindows[0];
  EXPECT_EQ(window.State().mMasterClues, (ClueList{cat, dog}));
  EXPECT_EQ(made.State().mMasterClues.size(), 1u);
  // The new window has its title already, although the move of the clues was given up.
  EXPECT_EQ(made.title, "My Puzzle 2");
  EXPECT_FALSE(made.State().mMasterClues[0]->Positioned()) << "no puzzle is made";
  EXPECT_TRUE(made.undoState.UndoListEmpty());
}

}  // namespace
