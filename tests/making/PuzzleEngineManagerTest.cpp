// The controller's request: its checks, the answer order, the engine choice and its questions
// about the clue list.
#include "MakingFakes.h"

#include "engine/ClueOrdering.h"
#include "making/MakePuzzleThread.h"
#include "making/MakingGlobals.h"
#include "making/PuzzleMakingStatusWindow.h"
#include "prefs/SettingsGlobals.h"
#include "undo/MakePuzzleAction.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// The tests share one script of dialog answers. Where each case of a loop needs a script of its
// own, the loop declares a second ScriptedDialogs, which then receives the questions as long as it
// lives.
class PuzzleEngineManagerTest : public ::testing::Test {
 protected:
  MakingTestEnvironment environment;
  ScriptedDialogs dialogs;
};

TEST_F(PuzzleEngineManagerTest, TooShortAndTooLongFollowTheGridAndThePuzzleType) {
  struct Case {
    const char* name;
    QString answer;
    // The kind of clue, which decides whether the length is judged at all: bonus clues and decoys
    // get no flag, even with twelve letters or none.
    int type;
    // 0 is a crossword and 1 a word search, as the case names show. It is passed to the check as
    // an argument; the window's own puzzle type is left alone.
    int puzzleType;
    bool islands;
    // Too long is judged for each direction by itself. ABCDEFGH has 8 letters: 10 fit across but
    // only 5 down, so only the down flag is set. A single letter is too short just in a crossword
    // without islands, while an empty answer is too short even in a word search with islands.
    bool tooShort, tooLongAcross, tooLongDown;
  };
  // A 10 x 5 grid: largest indices 9 and 4.
  const std::vector<Case> cases = {
      {"eight letters fit across", "ABCDEFGH", ClueAndAnswer::Normal, 0, false, false, false, true},
      {"eleven letters fit nowhere", "ABCDEFGHIJK", ClueAndAnswer::Normal, 0, false, false, true, true},
      {"one letter in a crossword without islands", "A", ClueAndAnswer::Normal, 0, false, true, false, false},
      {"one letter with islands", "A", ClueAndAnswer::Normal, 0, true, false, false, false},
      {"one letter in a word search", "A", ClueAndAnswer::Normal, 1, false, false, false, false},
      {"an empty answer", "", ClueAndAnswer::Normal, 1, true, true, false, false},
      {"a bonus clue is never judged", "ABCDEFGHIJKL", ClueAndAnswer::Bonus, 0, false, false, false, false},
      {"nor a decoy", "", ClueAndAnswer::WordBankDecoy, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    FakeMakingWindow window(10, 5);
    window.State().mPuzzleSettings->mAllowIslandsCW = c.islands;
    window.Manager().SynchronizePuzzleEngineManager(0);
    const auto clue = window.AddClue(c.answer, c.type);
    window.Manager().FindTooLongAndTooShort(window.State().mMasterClues, c.puzzleType);
    EXPECT_EQ(clue->answerTooShort, c.tooShort) << c.name;
    EXPECT_EQ(clue->answerTooLongForHorizontal, c.tooLongAcross) << c.name;
    EXPECT_EQ(clue->answerTooLongForVertical, c.tooLongDown) << c.name;
  }
}

TEST_F(PuzzleEngineManagerTest, NonViableAnswersAreListedBeforeTheRun) {
  struct Case {
    const char* name;
    QStringList answers;
    QString listed;
  };
  // In a 6 x 6 grid TOOLONGWORD has 11 letters and can't fit, while CAT fits and is not listed. A
  // blank answer is listed without quotes, and "and" comes in only when more than one answer is
  // named.
  const std::vector<Case> cases = {
      {"one answer, no and", {"CAT", "TOOLONGWORD"}, "'\u2068TOOLONGWORD\u2069'"},
      {"three answers", {"TOOLONGONE", "", "TOOLONGTWO", "CAT"},
       "'\u2068TOOLONGONE\u2069', [blank answer], and '\u2068TOOLONGTWO\u2069'"},
  };
  for (const Case& c : cases) {
    // A script for this case alone, so that the question count below starts from zero each time.
    ScriptedDialogs answers;
    FakeMakingWindow window(6, 6);
    for (const QString& answer : c.answers) window.AddClue(answer);
    answers.WillPress("Cancel");
    // No action is passed: the request is refused at the question, before there is a result to
    // record.
    EXPECT_FALSE(window.Manager().MakeOrUpdatePuzzle(0, nullptr)) << c.name;
    ASSERT_EQ(answers.Questions().size(), 1u) << c.name;
    const MessageDialog& asked = answers.Questions()[0].Dialog;
    // This question is attached to the window as a sheet, unlike the one about left-over words
    // after a run.
    EXPECT_TRUE(answers.Questions()[0].AsSheet);
    EXPECT_EQ(asked.Message,
              "The following words are either too short or too long to fit in the puzzle: " + c.listed + ".");
    EXPECT_EQ(asked.Explanation,
              "You can continue to make the puzzle without these words, or cancel and adjust the words or the "
              "puzzle so that they will fit.");
    EXPECT_EQ(asked.ActionCaption, "Continue");
    EXPECT_EQ(asked.CancelCaption, "Cancel");
    EXPECT_EQ(window.Count("SetDirtyFlag"), 0) << "a refused request starts nothing";
  }
}

TEST_F(PuzzleEngineManagerTest, ALongNonViableListIsCutAtAThousandCharacters) {
  FakeMakingWindow window(3, 3);
  // Each entry takes at least 15 characters with its quotes, isolates and separator, so 200 of
  // them make some 3000 and are well over the limit.
  for (int i = 0; i < 200; ++i) window.AddClue(QString("LONGWORD%1").arg(i));
  dialogs.WillPress("Cancel");
  window.Manager().MakeOrUpdatePuzzle(0, nullptr);
  const QString message = dialogs.Questions().at(0).Dialog.Message;
  const QString prefix = "The following words are either too short or too long to fit in the puzzle: ";
  ASSERT_TRUE(message.startsWith(prefix));
  // The 1000 characters are those of the list alone, without the sentence before it. The 3 are the
  // dots, and no further full stop follows them.
  EXPECT_EQ(message.size(), prefix.size() + 1000 + 3);
  EXPECT_TRUE(message.endsWith("..."));
}

TEST_F(PuzzleEngineManagerTest, InLoggingModeTheNonViablesAreLoggedAndTheRunGoesOn) {
  FakeMakingWindow window(6, 6);
  window.logging = true;
  window.AddClue("CAT");
  window.AddClue("TOOLONGWORD");
  // The result is true although one word can't fit: without anyone to ask, the run carries on with
  // the words that do.
  EXPECT_TRUE(window.Manager().MakeOrUpdatePuzzle(0, nullptr));
  EXPECT_TRUE(dialogs.Questions().empty());
  ASSERT_FALSE(window.logged.isEmpty());
  // Only the first entry is compared, because the run that follows may log more.
  EXPECT_EQ(window.logged.front(),
            "The following words are either too short or too long to fit in the puzzle: '\u2068TOOLONGWORD\u2069'.");
}

TEST_F(PuzzleEngineManagerTest, AnEmptyClueListIsRefusedWithTheEditorPanesWarning) {
  FakeMakingWindow window(6, 6);
  EXPECT_FALSE(window.Manager().MakeOrUpdatePuzzle(0, nullptr));
  // The warning comes from the window itself, not as a scripted dialog question.
  EXPECT_EQ(window.Count("WarnUserNoPuzzleData"), 1);
  EXPECT_FALSE(window.Manager().PuzzleMakingInProgress()) << "a refused request leaves no run open";
}

TEST_F(PuzzleEngineManagerTest, ARefusedRequestLeavesThePuzzleExactlyAsItWasAndRecordsNoStep) {
  struct Case {
    const char* name;
    // 0 asks for a new puzzle, 1 for an update of the present one.
    int kind;
    bool noClues;
    bool catDirty;  // an update that takes CAT out has nothing left in place: it goes on as a make
  };
  const std::vector<Case> cases = {
      {"Cancel on the non-viable warning of a make", 0, false, false},
      {"Cancel on the warning of an update that goes on as a make", 1, false, true},
      {"an empty word list", 0, true, false},
  };
  for (const Case& c : cases) {
    ScriptedDialogs answers;
    FakeMakingWindow window(6, 6);
    std::shared_ptr<ClueAndAnswer> cat;
    if (c.noClues) {
      // With no clues there is no placement to compare, so a letter is put straight into a cell:
      // it would vanish if the refused request blanked the grid.
      window.State().mWordGrid.At(2, 3)->c = "Z";
    } else {
      cat = window.AddClue("CAT");
      window.AddClue("TOOLONGWORD");
      window.Place(*cat, 1, 1);
      // In the update case CAT's place is marked as out of date. Since CAT is the only placed
      // word, no word would stay in place.
      cat->SetPositionDirty(c.catDirty);
      answers.WillPress("Cancel");
    }
    // The size fields ask for another size, which a run would give the grid.
    window.State().mPuzzleSettings->mNextPuzzleWidth = 9;
    window.State().mPuzzleSettings->mNextPuzzleHeight = 8;
    const QStringList rows = window.Rows();
    // Setting up the window may have logged calls of its own; from here on the log holds only what
    // the request does.
    window.log.clear();

    auto action = std::make_shared<MakePuzzleAction>(window, c.kind);
    // The request goes through the undo state here, so the test also sees that an action which
    // fails during DoAction is not kept as a step.
    window.undoState.DoAction(action);

    EXPECT_TRUE(action->Failed()) << c.name;
    EXPECT_TRUE(window.undoState.UndoListEmpty()) << c.name;
    EXPECT_EQ(window.Rows(), rows) << c.name;
    // The largest index is one less than the width, so 5 means the grid is still 6 wide and did
    // not take the 9 asked for.
    EXPECT_EQ(window.State().mWordGrid.MaxX(), 5) << c.name;
    // The size asked for must survive as well, so that the next request can still use it.
    EXPECT_EQ(window.State().mPuzzleSettings->mNextPuzzleWidth, 9) << c.name;
    EXPECT_EQ(window.Count("InitGrid"), 0) << c.name;
    // The joined log is searched for the bare name, because entries can carry arguments after it,
    // as "UpdateGrid 1 1" does.
    EXPECT_FALSE(window.log.join(' ').contains("ResizePuzzle")) << c.name;
    EXPECT_FALSE(window.log.join(' ').contains("UpdateGrid")) << c.name;
    EXPECT_EQ(window.Count("SetDirtyFlag"), 0) << c.name;
    if (cat) {
      EXPECT_TRUE(cat->Positioned()) << c.name;
      // A full preparation would set the last place to -1, so a 1 shows that none was run, or that
      // its effect was taken back.
      EXPECT_EQ(cat->mLastStartX, 1) << c.name;
      EXPECT_TRUE(window.PlacementsAgreeWithGrid()) << c.name;
    }
    // An empty list is reported through the window's own warning, so no dialog question is
    // expected there.
    EXPECT_EQ(answers.Questions().size(), c.noClues ? 0u : 1u) << c.name;
  }
}

TEST_F(PuzzleEngineManagerTest, TheViabilityCheckJudgesTheSizeTheRunWillHave) {
  // The grid is 6 wide now, but the run will make it 9 wide: a 7-letter answer fits.
  FakeMakingWindow window(6, 6);
  // CAT fits either size; GIRAFFE with its 7 letters fits only the coming one. Judged by the
  // present width of 6 it would raise a question, which the test rules out below.
  window.AddClue("CAT");
  window.AddClue("GIRAFFE");
  window.State().mPuzzleSettings->mNextPuzzleWidth = 9;
  auto action = std::make_shared<MakePuzzleAction>(window, 0);
  window.undoState.DoAction(action);
  EXPECT_FALSE(action->Failed());
  EXPECT_TRUE(dialogs.Questions().empty());
  // A largest index of 8 means a width of 9: the run did take the size the check had assumed.
  EXPECT_EQ(window.State().mWordGrid.MaxX(), 8);
}

TEST_F(PuzzleEngineManagerTest, TheTargetCountTakesTheMinimumAndTheBonusClue) {
  struct Case {
    const char* name;
    int minimum;
    // The number of words that could be placed, passed in by the caller. A minimum above it can't
    // be reached, so the target falls back to it: 10 against 8 gives 8, also with a bonus clue.
    int practical;
    bool bonus;
    // With a bonus clue and the minimum met, the expected value is 13, which is one above the
    // practical count of 12 and not one above the minimum of 10.
    int target;
  };
  const std::vector<Case> cases = {
      {"no minimum", 0, 12, false, 12},      {"minimum met", 10, 12, false, 10},
      {"minimum met, bonus", 10, 12, true, 13}, {"minimum out of reach", 10, 8, true, 8},
  };
  for (const Case& c : cases) {
    FakeMakingWindow window(6, 6);
    window.State().mPuzzleSettings->mMinAnswerCount = c.minimum;
    window.AddClue("CAT");
    if (c.bonus) window.AddClue("BONUS", ClueAndAnswer::Bonus);
    EXPECT_EQ(window.Manager().GetTargetAnswerCount(c.practical), c.target) << c.name;
  }
}

TEST_F(PuzzleEngineManagerTest, TheAnswerOrderFollowsTheRequest) {
  struct Case {
    const char* name;
    int kind;
    int puzzleType;
    bool inQuorvel;
    // Indices into the clue list in the order in which the words are to be tried: 1, 2, 0 stands
    // for HORSE, GOAT, CAT.
    std::vector<int32_t> order;
  };
  // Answers of lengths 3, 5, 4: by length longest first is 1, 2, 0.
  const std::vector<Case> cases = {
      {"a new crossword: by length", 0, 0, false, {1, 2, 0}},
      {"a new word search: by length", 0, 1, false, {1, 2, 0}},
      {"the second client batch mode: list order", 0, 0, true, {0, 1, 2}},
      {"a word search keeps its order in that batch mode too", 0, 1, true, {1, 2, 0}},
  };
  for (const Case& c : cases) {
    FakeMakingWindow window(8, 8);
    window.State().mPuzzleType = c.puzzleType;
    // The switch is static and not part of the window, so each case sets it, also to false, or it
    // would keep the value of the case before.
    QuorvelBatch::mInQuorvel = c.inQuorvel;
    window.AddClue("CAT");
    window.AddClue("HORSE");
    window.AddClue("GOAT");
    window.Manager().SortClues(c.kind);
    EXPECT_EQ(*window.Manager().mBestFitOrderClueIndices, c.order) << c.name;
  }
}

TEST_F(PuzzleEngineManagerTest, ClueListQuestions) {
  FakeMakingWindow window(8, 8);
  const auto cat = window.AddClue("CAT");
  const auto dog = window.AddClue("DOG");
  const auto decoy = window.AddClue("EMU", ClueAndAnswer::WordBankDecoy);
  PuzzleEngineManager& manager = window.Manager();
  EXPECT_FALSE(manager.AreAnyCluesPositioned());
  EXPECT_TRUE(manager.DoesPuzzleNeedUpdate());
  // The three clues are all unplaced here, so the 1 is the decoy alone.
  EXPECT_EQ(manager.GetPositionedCount(), 1) << "a decoy always counts as in use";
  window.Place(*cat, 0, 0);
  window.Place(*dog, 0, 2);
  EXPECT_TRUE(manager.AreAnyCluesPositioned());
  // The two questions treat the decoy differently: it already counts as in use above, but as long
  // as it has no place the puzzle still needs an update.
  EXPECT_TRUE(manager.DoesPuzzleNeedUpdate()) << "the decoy is unplaced";
  window.Place(*decoy, 0, 4);
  EXPECT_FALSE(manager.DoesPuzzleNeedUpdate());
  EXPECT_FALSE(manager.AreAnyAnswerPositionsDirty());
  // A clue with an outdated place remains placed until an update runs. The puzzle needs an update
  // again, yet the count below stays at 3.
  dog->SetPositionDirty(true);
  EXPECT_TRUE(manager.AreAnyAnswerPositionsDirty());
  EXPECT_TRUE(manager.DoesPuzzleNeedUpdate());
  EXPECT_EQ(manager.GetPositionedCount(), 3);
}

TEST_F(PuzzleEngineManagerTest, ClueColumnListsForTheRenderer) {
  FakeMakingWindow window(8, 8);
  const auto across = window.AddClue("CAT");
  const auto down = window.AddClue("COW");
  window.AddClue("EMU");
  // The same three lists go into each call without being emptied in between, so the function has
  // to clear what an earlier call left in them.
  ClueList acrossList, downList, wordSearchList;
  window.Manager().SortCluesForGridOld(acrossList, downList, wordSearchList);
  // The single entry is a clue with an empty answer, so the caller can read the first element even
  // when nothing is placed.
  ASSERT_EQ(acrossList.size(), 1u) << "nothing placed: one empty entry each";
  ASSERT_EQ(downList.size(), 1u);
  EXPECT_TRUE(acrossList[0]->answer.isEmpty());
  EXPECT_TRUE(wordSearchList.empty());

  window.Place(*across, 0, 0, 0);
  // The last argument is the direction, 0 for across and 1 for down. Both words start at the same
  // cell and share its C.
  window.Place(*down, 0, 0, 1);
  window.Manager().SortCluesForGridOld(acrossList, downList, wordSearchList);
  // Once there is a real entry the empty one is gone, and EMU, which has no place, is not listed.
  EXPECT_EQ(acrossList, ClueList{across});
  EXPECT_EQ(downList, ClueList{down});

  window.State().mPuzzleType = PuzzleState::WordSearch;
  window.Manager().SortCluesForGridOld(acrossList, downList, wordSearchList);
  EXPECT_EQ(wordSearchList, (ClueList{across, down}));
  EXPECT_TRUE(acrossList.empty());
}

TEST_F(PuzzleEngineManagerTest, PreparingForAnUpdateUnplacesOnlyChangedAnswersAndKeepsTheirLastPlace) {
  FakeMakingWindow window(9, 9);
  const auto cat = window.AddClue("CAT");
  const auto dog = window.AddClue("DOG");
  window.Place(*cat, 0, 0);
  window.Place(*dog, 0, 2);
  dog->SetPositionDirty(true);
  // The answer changes while the letters of DOG are still in the grid, which is the state an edit
  // leaves behind. The preparation must take out the old letters and not look for the new ones.
  dog->answer = "DINGO";
  // True asks for the preparation of an update, which keeps CAT in place; the call with false
  // further down unplaces every clue.
  window.Manager().PrepareCluesForNewPuzzle(true);
  EXPECT_TRUE(cat->Positioned());
  EXPECT_FALSE(dog->Positioned());
  // The row of the last place survives although the clue is no longer placed. Only the full
  // preparation below resets it to -1.
  EXPECT_EQ(dog->mLastStartY, 2) << "an update keeps the last place";
  EXPECT_EQ(dog->answerPrepared4Grid.ToText(), "DINGO") << "every answer's grid form is rebuilt";
  EXPECT_EQ(window.Count("UpdateGrid 1 1"), 1);
  EXPECT_EQ(window.Rows()[2], ".........") << "the changed answer left the grid";
  EXPECT_EQ(window.Rows()[0], "CAT......");

  window.Manager().PrepareCluesForNewPuzzle(false);
  EXPECT_FALSE(cat->Positioned());
  EXPECT_EQ(cat->mLastStartX, -1) << "a full preparation forgets the last place";
}

TEST_F(PuzzleEngineManagerTest, AnUpdateWithNothingPlacedGoesOnAsAMakeOnAnUnblankedGrid) {
  FakeMakingWindow window(6, 6);
  window.AddClue("CAT");
  window.AddClue("TOOLONGWORD");
  dialogs.WillPress("Cancel");
  // The 1 asks for an update, but no clue has a place to keep. TOOLONGWORD then raises the
  // question that belongs to a make, and the scripted Cancel ends the request.
  EXPECT_FALSE(window.Manager().MakeOrUpdatePuzzle(1, nullptr));
  EXPECT_EQ(dialogs.Questions().size(), 1u) << "the make's viability check runs";
  EXPECT_EQ(window.Count("InitGrid"), 0) << "the update's synchronisation does not blank the grid";
}

TEST_F(PuzzleEngineManagerTest, AnUpdateRunsInLineAndCompletesItsOwnAction) {
  FakeMakingWindow window(9, 9);
  const auto cat = window.AddClue("CAT");
  const auto cow = window.AddClue("COW");
  // CAT runs across from column 2 in row 4. C is the only letter it shares with COW, so COW can
  // cross it just there, going down through rows 4 to 6 of the 9.
  window.Place(*cat, 2, 4, 0);
  cow->SetPositionDirty(true);
  auto action = std::make_shared<MakePuzzleAction>(window, 1);
  // The whole run ends inside this call, so its result can be checked at once, without giving
  // turns to a thread.
  window.undoState.DoAction(action);
  EXPECT_FALSE(action->Failed());
  EXPECT_TRUE(cat->Positioned()) << "an update keeps what is placed";
  EXPECT_TRUE(cow->Positioned()) << "and places the new answer across CAT";
  EXPECT_TRUE(window.PlacementsAgreeWithGrid());
  // Exactly one repaint and one refresh of the views for the whole run, not one for each word
  // placed.
  EXPECT_EQ(window.Count("RepaintPreview"), 1);
  EXPECT_EQ(window.Count("UpdateDataViews"), 1);
  EXPECT_FALSE(window.Manager().PuzzleMakingInProgress()) << "an update leaves no run open";
  // The action recorded the result: undo and redo need no new run.
  window.undoState.UndoIt();
  EXPECT_FALSE(cow->Positioned());
  window.undoState.RedoIt();
  EXPECT_TRUE(cow->Positioned());
}

TEST_F(PuzzleEngineManagerTest, AWordSearchRunsInLineWhateverTheSwitches) {
  // Both switches would lead a crossword to the library and to a thread. They are turned on to
  // show that the puzzle type outweighs them.
  Globals::gUseNextGenPuzzleEngine = true;
  Globals::gThreaded = true;
  FakeMakingWindow window(8, 8);
  window.State().mPuzzleType = PuzzleState::WordSearch;
  window.AddClue("CAT");
  window.AddClue("HORSE");
  auto action = std::make_shared<MakePuzzleAction>(window, 0);
  window.undoState.DoAction(action);
  EXPECT_EQ(window.librariesMade, 0);
  EXPECT_EQ(window.Manager().WorkerThread(), nullptr);
  EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 1) << "the run and its clean-up ended in line";
  EXPECT_TRUE(window.State().mMasterClues[0]->Positioned());
}

TEST_F(PuzzleEngineManagerTest, MakePuzzleWhileAThreadedRunWorksBeepsAndChangesNothing) {
  Globals::gThreaded = true;
  FakeMakingWindow window(9, 9);
  window.AddClue("CAT");
  window.AddClue("COW");
  // Called on the manager directly, not through the undo state, because the test needs the
  // returned value and a run that stays open.
  ASSERT_TRUE(window.Manager().MakeOrUpdatePuzzle(0, std::make_shared<MakePuzzleAction>(window, 0)));
  ASSERT_NE(window.Manager().WorkerThread(), nullptr);
  EXPECT_TRUE(window.Manager().PuzzleMakingInProgress());
  // The first request may have prepared the grid already, so the refused one is measured against
  // this number and not against zero.
  const int resizes = window.Count("InitGrid");
  // A width of 4 would show in the grid if the second request got as far as resizing it.
  window.State().mPuzzleSettings->mNextPuzzleWidth = 4;
  EXPECT_FALSE(window.Manager().MakeOrUpdatePuzzle(0, nullptr));
  EXPECT_EQ(window.Count("InitGrid"), resizes);
  EXPECT_EQ(window.State().mWordGrid.MaxX(), 8) << "not even the grid changes";
  while (!window.Manager().WorkerThread()->mDone) Threads::RunReadyThreads();
  // The run gets its turns from the loop above. Without it the run would still be open here, and
  // the window would go away in the middle of it.
  EXPECT_FALSE(window.Manager().PuzzleMakingInProgress());
}

// Gives turns until the preparation thread has ended. The state is read once more after that, so
// the thread object has to outlive its own run. ASSERT_NE returns only from this helper, so
// without a thread the calling test goes on after the failure.
void RunUntilTheThreadEnds(FakeMakingWindow& window) {
  MakePuzzleThread* thread = window.Manager().WorkerThread();
  ASSERT_NE(thread, nullptr);
  while (thread->GetState() != CooperativeThread::State::NotRunning) Threads::RunReadyThreads();
}

// A large list takes long to prepare, so with threads on the preparation runs on the run's
// thread, behind the status window that keeps every window from input.
TEST_F(PuzzleEngineManagerTest, AThreadedMakeIsPreparedBehindTheStatusWindowThatTheRunKeeps) {
  Globals::gThreaded = true;
  Globals::gUseNextGenPuzzleEngine = true;
  FakeMakingWindow window(9, 9);
  window.AddClue("CAT");
  window.AddClue("HORSE");
  // The request is already accepted here although nothing has been prepared yet: true means that a
  // run was started, not that there is a puzzle.
  ASSERT_TRUE(window.Manager().MakeOrUpdatePuzzle(0, std::make_shared<MakePuzzleAction>(window, 0)));
  PuzzleMakingStatusWindow* status = window.Manager().StatusWindow();
  ASSERT_NE(status, nullptr) << "the status window comes with the request";
  EXPECT_TRUE(status->isModal());
  EXPECT_EQ(window.Count("InitGrid"), 0) << "the preparation waits for the thread's turn";
  EXPECT_TRUE(window.library->calls.isEmpty());
  EXPECT_TRUE(window.Manager().PuzzleMakingInProgress());
  // No step can be undone while the run is open, since its result isn't known yet.
  EXPECT_FALSE(window.undoState.CanUndo());

  RunUntilTheThreadEnds(window);
  // The end of the thread is the end of the preparation only. The library has been given its work
  // by then, and the run stays open while the timer runs.
  EXPECT_EQ(window.Count("InitGrid"), 1);
  EXPECT_EQ(window.library->calls, QStringList{"MakeBestCPuzzle"});
  EXPECT_EQ(window.library->wordsSent.size(), 2u);
  // The same pointer as before: the window opened for the preparation is used again for the run,
  // not closed and replaced.
  EXPECT_EQ(window.Manager().StatusWindow(), status) << "the run took the window over";
  EXPECT_EQ(status->Progress()->maximum(), 40);
  EXPECT_TRUE(window.timer->running);
  EXPECT_TRUE(window.Manager().PuzzleMakingInProgress());
}

TEST_F(PuzzleEngineManagerTest, ACancelWhileTheRequestIsPreparedLeavesTheDocumentAsItWas) {
  Globals::gThreaded = true;
  struct Case {
    const char* name;
    bool library;
    bool midway;  // the cancel comes once the preparation has blanked the grid, else before its first turn
  };
  // A long list takes the preparation many turns: the cancel meets it deep in one of its steps,
  // with the grid already blanked.
  const Case cases[] = {{"library, before the first turn", true, false},
                        {"library, midway", true, true},
                        {"in-process, before the first turn", false, false},
                        {"in-process, midway", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Globals::gUseNextGenPuzzleEngine = c.library;
    FakeMakingWindow window(9, 9);
    const auto cat = window.AddClue("CAT");
    window.AddClue("HORSE");
    // The 20000 further words are added only where the cancel has to come midway; the other cases
    // stay quick.
    for (int i = 0; c.midway && i < 20000; ++i) window.AddClue(QString("WORD%1").arg(i));
    // CAT is put in place before the request, so that a grid blanked by the preparation and not
    // restored shows in the rows.
    window.Place(*cat, 2, 4, 0);
    const QStringList rows = window.Rows();
    window.changed = false;  // just saved
    window.undoState.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
    ASSERT_NE(window.Manager().StatusWindow(), nullptr);
    const MakePuzzleThread& thread = *window.Manager().WorkerThread();
    // InitGrid in the log is the sign that the grid has been blanked. The loop also stops when the
    // thread ends, so a preparation that was too quick fails at the check below instead of looping
    // for ever.
    while (c.midway && window.Count("InitGrid") == 0 && thread.GetState() != CooperativeThread::State::NotRunning)
      Threads::RunReadyThreads();
    ASSERT_NE(thread.GetState(), CooperativeThread::State::NotRunning) << "the preparation was still going";
    window.Manager().StatusWindow()->CancelButton()->click();
    // The click only asks for the stop. The thread needs further turns to leave its work and put
    // the document back.
    RunUntilTheThreadEnds(window);

    EXPECT_EQ(window.Manager().StatusWindow(), nullptr);
    EXPECT_FALSE(window.Manager().PuzzleMakingInProgress());
    EXPECT_TRUE(window.library->calls.isEmpty()) << "nothing reached the library";
    EXPECT_EQ(window.Rows(), rows);
    EXPECT_TRUE(cat->Positioned());
    EXPECT_TRUE(window.undoState.UndoListEmpty()) << "no step that would undo into nothing";
    EXPECT_FALSE(window.changed) << "nothing to save either";
    EXPECT_TRUE(window.failures.isEmpty()) << "a stop is no failure";

    // The document makes puzzles again (a short list, for a quick run).
    if (c.midway) continue;
    window.undoState.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
    RunUntilTheThreadEnds(window);
    // With the library the end of the thread leaves the run open, while in-process the thread
    // makes the puzzle itself and its end is the end of the run.
    if (c.library) {
      EXPECT_EQ(window.library->calls, QStringList{"MakeBestCPuzzle"});
    } else {
      EXPECT_FALSE(window.Manager().PuzzleMakingInProgress()) << "the in-process run ended";
      EXPECT_TRUE(window.PlacementsAgreeWithGrid());
    }
    EXPECT_FALSE(window.undoState.UndoListEmpty());
    // In the library case the run is still open here. It has to be closed before the window is
    // destroyed at the end of the loop body.
    window.Manager().EndRunBeforeTheDocumentGoes();
  }
}

// The library reads a long word list in many turns of the run's thread, never thrown through:
// a cancel then closes the status window at once, and the run is abandoned once the library
// has the words.
TEST_F(PuzzleEngineManagerTest, ACancelWhileTheLibraryReadsTheWordsClosesTheWindowAtOnce) {
  Globals::gThreaded = true;
  Globals::gUseNextGenPuzzleEngine = true;
  FakeMakingWindow window(9, 9);
  const auto cat = window.AddClue("CAT");
  window.AddClue("HORSE");
  window.Place(*cat, 2, 4, 0);
  const QStringList rows = window.Rows();
  bool reading = false;
  bool released = false;
  // Holds the run's thread inside the library call until the test lets go, yielding on each round
  // so that the test can act in the meantime. The flags are captured by reference: one tells the
  // test that the call was reached, the other ends the wait.
  window.library->onMake = [&] {
    reading = true;
    while (!released) Threads::YieldInCallback();
    reading = false;
  };
  window.undoState.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
  const MakePuzzleThread& thread = *window.Manager().WorkerThread();
  while (!reading && thread.GetState() != CooperativeThread::State::NotRunning) Threads::RunReadyThreads();
  // The loop above also ends if the thread finishes without ever reaching the library, in which
  // case the cancel below would prove nothing.
  ASSERT_TRUE(reading);
  window.Manager().StatusWindow()->CancelButton()->click();
  EXPECT_EQ(window.Manager().StatusWindow(), nullptr) << "the window goes with the press";
  EXPECT_TRUE(window.Manager().PuzzleMakingInProgress()) << "the run stays open until the library has the words";
  Threads::RunReadyThreads();
  EXPECT_TRUE(reading) << "no stop is thrown into the library";
  // From here the library call can return, and the run gets its first chance to notice the cancel.
  released = true;
  RunUntilTheThreadEnds(window);

  EXPECT_EQ(window.Manager().StatusWindow(), nullptr);
  EXPECT_FALSE(window.Manager().PuzzleMakingInProgress());
  EXPECT_FALSE(window.timer->running) << "the run is never polled";
  // The library had received the words by then, so it has to be reset; the run is given up without
  // waiting for a puzzle.
  EXPECT_TRUE(window.library->calls.contains("ResetPuzzleEngine")) << window.library->calls.join(' ').toStdString();
  EXPECT_EQ(window.Rows(), rows);
  EXPECT_TRUE(cat->Positioned());
  EXPECT_TRUE(window.undoState.UndoListEmpty());
  EXPECT_TRUE(window.failures.isEmpty()) << "a stop is no failure";
}

// What the user tries at a document while its puzzle is put in place: typing into it, a click,
// a menu command's shortcut, and a close from the window manager.
class UserAtTheDocument {
 public:
  // Field, button and command are plain members with the window as their parent. An object of this
  // class must therefore be destroyed before the window, or the window would try to delete
  // children that were never allocated on their own. The button and the command add to one
  // counter.
  explicit UserAtTheDocument(QWidget& window) : mWindow(window), mField(&window), mButton(&window), mCommand(&window) {
    mCommand.setShortcut(mKey);
    QObject::connect(&mButton, &QPushButton::clicked, [this] { ++mCommands; });
    QObject::connect(&mCommand, &QAction::triggered, [this] { ++mCommands; });
  }
  void TypesClicksAndGivesTheCommand() {
    QTest::keyClicks(&mField, "dog");
    QTest::mouseClick(&mButton, Qt::LeftButton);
    // The shortcut event is sent straight to the action, which is triggered as if its keys had
    // been matched. This doesn't depend on which window has the focus. A full round that gets
    // through adds three letters and two commands.
    QShortcutEvent shortcut(mKey, 0);
    QApplication::sendEvent(&mCommand, &shortcut);
  }
  // Whether the window manager hears the close accepted.
  bool ClosesTheWindow() {
    QCloseEvent close;
    // Marks the event as coming from the window system, as a close from a title bar does, and not
    // from the program's own code.
    QSpontaneKeyEvent::setSpontaneous(&close);
    // Handed to notify directly, because sendEvent would clear the mark just set.
    QApplication::instance()->notify(&mWindow, &close);
    // An event starts out accepted, so a close that is merely swallowed would still read as
    // accepted. Refusing it takes an explicit ignore.
    return close.isAccepted();
  }
  QString Typed() const { return mField.text(); }
  int Commands() const { return mCommands; }

 private:
  QWidget& mWindow;
  QLineEdit mField;
  QPushButton mButton;
  QAction mCommand;
  const QKeySequence mKey{Qt::CTRL | Qt::Key_M};
  int mCommands = 0;
};

// After a cancel the status window goes at once, while putting the puzzle in place still takes
// many turns on a long list or the largest grid: the puzzle before the request after a cancelled
// preparation, the library's best puzzle after a cancelled library run, the kept attempt after a
// cancelled in-process run. Until the puzzle is whole the user can neither type into the
// document, nor reach a menu command, nor close it, nor start another make; the keys and the
// command wait for it.
TEST_F(PuzzleEngineManagerTest, AfterACancelTheStatusWindowGoesAtOnceAndInputWaitsUntilThePuzzleIsWhole) {
  Globals::gThreaded = true;
  // What is being put in place when the user tries to get in. Each kind needs its own setup, its
  // own moment for the cancel and its own expected result.
  enum class Work { PreparationPutBack, LibraryResultWritten, KeptAttemptPutBack };
  struct Case {
    const char* name;
    Work work;
    bool library;
  };
  const Case cases[] = {{"a cancelled preparation put back, library", Work::PreparationPutBack, true},
                        {"a cancelled preparation put back, in-process", Work::PreparationPutBack, false},
                        {"a cancelled library run's result written", Work::LibraryResultWritten, true},
                        {"a cancelled in-process run's kept attempt put back", Work::KeptAttemptPutBack, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Globals::gUseNextGenPuzzleEngine = c.library;
    FakeMakingWindow window(13, 13);
    const auto cat = window.AddClue("CAT");
    switch (c.work) {
      case Work::PreparationPutBack:
        // With this many clues the putting back takes many turns, so there is a middle in which to
        // stop it.
        for (int i = 0; i < 20000; ++i) window.AddClue(QString("WORD%1").arg(i));
        window.Place(*cat, 2, 4, 0);
        break;
      case Work::LibraryResultWritten:
        // The library's answer cell by cell, row after row: CAT in the first three cells of the
        // top row, then empty strings for the other 166 of the 169 cells.
        for (int y = 0; y < 13; ++y)
          for (int x = 0; x < 13; ++x) window.library->cells.push_back({y == 0 && x < 3 ? QString("CAT"[x]) : QString()});
        window.library->words = {{true, 0, 0, 0}};
        break;
      case Work::KeptAttemptPutBack:
        for (const char* word : {"PLANET", "ORANGE", "TIGER", "LEMON", "GARDEN"}) window.AddClue(word);
        window.AddClue("QQQ");  // crosses nothing: every attempt leaves it out, so the best one is put back
        // QQQ is left out of the kept attempt, so the question about left-over words follows and
        // needs an answer.
        dialogs.WillPress("&Do Nothing");
        break;
    }
    // Declared after the window, so that its widgets are destroyed first.
    UserAtTheDocument user(window.widget);
    window.widget.show();
    const QStringList before = window.Rows();

    window.undoState.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
    const MakePuzzleThread& thread = *window.Manager().WorkerThread();
    const auto preparing = [&] { return thread.GetState() != CooperativeThread::State::NotRunning; };
    // The putting in place stops on its framework thread, with the rest of it still to come.
    CooperativeThread* paused = nullptr;
    // Called from the window's or the library's hooks. It does nothing once a thread has been
    // stopped, outside a thread, where there is nothing to suspend, or while the status window is
    // still up, which means the cancel hasn't come yet. So it stops the first hook call after the
    // cancel, and that call stays unfinished until Resume.
    const auto pause = [&] {
      if (paused || !Threads::Current() || window.Manager().StatusWindow()) return;
      paused = Threads::Current();
      paused->Suspend();
    };
    QStringList kept;  // the rows of the attempt the cancel came in
    switch (c.work) {
      case Work::PreparationPutBack:
        while (window.Count("InitGrid") == 0 && preparing()) Threads::RunReadyThreads();
        // Set only once the grid has been blanked and just before the cancel, so that it catches
        // the putting back.
        window.onDataViews = pause;
        window.Manager().StatusWindow()->CancelButton()->click();
        break;
      case Work::LibraryResultWritten:
        while (!window.timer && preparing()) Threads::RunReadyThreads();
        // The timer exists only after the preparation has handed over to the library, so the
        // cancel here meets a run and not a preparation.
        ASSERT_TRUE(window.timer && window.timer->running) << "the library run is polled";
        window.library->onWordResults = pause;
        window.Manager().StatusWindow()->CancelButton()->click();
        break;
      case Work::KeptAttemptPutBack:
        // The cancel comes from inside an attempt, and the rows of that moment are noted first.
        // The filled list then serves as the sign that later calls have nothing to do, so the
        // button is pressed once.
        window.onDensity = [&] {
          if (!kept.isEmpty()) return;
          kept = window.Rows();
          window.Manager().StatusWindow()->CancelButton()->click();
        };
        window.onDataViews = pause;
        break;
    }
    // The number of turns is limited, so if the putting in place never reaches a hook the test
    // fails at the next check instead of hanging.
    for (int turn = 0; !paused && turn < 100000; ++turn) Threads::RunReadyThreads();
    ASSERT_NE(paused, nullptr);

    EXPECT_EQ(window.Manager().StatusWindow(), nullptr) << "the status window went with the cancel";
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    // First round of input, while the puzzle is half in place. None of it may reach the document
    // until the thread has finished.
    user.TypesClicksAndGivesTheCommand();
    EXPECT_FALSE(user.ClosesTheWindow()) << "the window manager hears the close refused";
    EXPECT_FALSE(window.Manager().MakeOrUpdatePuzzle(0, std::make_shared<MakePuzzleAction>(window, 0)))
        << "a second make waits for the first to end";
    EXPECT_TRUE(window.Manager().PuzzleMakingInProgress());

    // Lets the stopped hook call return, and the loop after it gives the thread turns until it has
    // ended.
    paused->Resume();
    while (paused->GetState() != CooperativeThread::State::NotRunning) Threads::RunReadyThreads();
    // The thread has ended, but the events held back have not been delivered yet: that takes the
    // event loop, which first runs further down.
    EXPECT_EQ(user.Typed(), QString());
    EXPECT_EQ(user.Commands(), 0);
    EXPECT_FALSE(window.Manager().PuzzleMakingInProgress());
    EXPECT_TRUE(window.PlacementsAgreeWithGrid());
    switch (c.work) {
      case Work::PreparationPutBack:
        EXPECT_EQ(window.Rows(), before);
        EXPECT_TRUE(cat->Positioned());
        // The 20000 added words and CAT, with none lost or doubled by the putting back.
        EXPECT_EQ(window.State().mMasterClues.size(), 20001u);
        // A cancelled preparation leaves no step, while the two cases below do, because a
        // cancelled run still leaves a puzzle that can be undone.
        EXPECT_TRUE(window.undoState.UndoListEmpty());
        break;
      case Work::LibraryResultWritten:
        EXPECT_EQ(window.Rows()[0], "CAT..........");
        EXPECT_TRUE(cat->Positioned());
        EXPECT_EQ(window.undoState.GetNextUndoText(), "&Undo Make Puzzle");
        break;
      case Work::KeptAttemptPutBack:
        // The grid shows the attempt during which the cancel came, which is the one whose rows
        // were noted.
        EXPECT_EQ(window.Rows(), kept);
        EXPECT_EQ(window.undoState.GetNextUndoText(), "&Undo Make Puzzle");
        break;
    }

    // Whole again, the document takes the user's input: first what was typed and the command
    // given meanwhile (the click, aimed at a screen that has changed since, is not kept), then
    // what comes now.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Delivers the input that was held back during the putting in place.
    QCoreApplication::processEvents();
    EXPECT_EQ(user.Typed(), "dog");
    // Just the shortcut's command from the first round. The second round then adds its click and
    // its command, which makes 3.
    EXPECT_EQ(user.Commands(), 1);
    user.TypesClicksAndGivesTheCommand();
    EXPECT_EQ(user.Typed(), "dogdog");
    EXPECT_EQ(user.Commands(), 3);
  }
}

}  // namespace
