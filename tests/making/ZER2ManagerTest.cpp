// Library runs against a scripted engine library: what is handed over, the polling, the
// results written back, cancel in every library state, and a second request during a run.
#include "MakingFakes.h"

#include "framework/KeyState.h"
#include "making/MakingGlobals.h"
#include "making/PuzzleMakingStatusWindow.h"
#include "making/ZER2Manager.h"
#include "model/GridClass.h"
#include "prefs/SettingsGlobals.h"
#include "undo/MakePuzzleAction.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Cell = X2PuzzleEngine::Cell;
using Word = X2PuzzleEngine::Word;

// The fixture switches the library engine on before any run is started. Tests then script the fake
// library's states, cells and words and fire the fake timer by hand, so each poll happens exactly
// where the test asks for it.
class ZER2ManagerTest : public ::testing::Test {
 protected:
  ZER2ManagerTest() { Globals::gUseNextGenPuzzleEngine = true; }

  // Starts a library make run for the window's clues.
  std::shared_ptr<MakePuzzleAction> Start(FakeMakingWindow& window) {
    // With the library present, DoAction returns while the run is still open: the library has its
    // words and the timer is polling, but no result is written yet. Tests therefore script the
    // result after this call and before the tick that finishes the run.
    auto action = std::make_shared<MakePuzzleAction>(window, 0);
    window.undoState.DoAction(action);
    EXPECT_FALSE(action->Failed());
    return action;
  }
  // The library's grid, row by row in its own frame, as cell records.
  static std::vector<Cell> Cells(const QStringList& rows) {
    // The cells are laid row by row, so column x of row y is at y * width + x. A dot becomes an
    // empty string, which is how a blank cell is given.
    std::vector<Cell> cells;
    for (const QString& row : rows)
      for (const QChar c : row) cells.push_back({c == '.' ? QString() : QString(c)});
    return cells;
  }
  // The words are sent in best-fit order, not in the order the clues were added, and the library's
  // results use the sent order. A test that must give a placement to a particular word looks up
  // its slot here. A word that was not sent yields the size of the list, which is no valid slot.
  static int Index(const FakeMakingWindow& window, const QString& word) {
    const auto& sent = window.library->wordsSent;
    return static_cast<int>(std::find(sent.begin(), sent.end(), word) - sent.begin());
  }
  static void TickUntilStopped(FakeMakingWindow& window) {
    for (int i = 0; i < 100 && window.timer->running; ++i) window.timer->Fire();
  }

  MakingTestEnvironment environment;
  ScriptedDialogs dialogs;
  NoPause noPause;
  RecordingErrorBox assertions;
};

TEST_F(ZER2ManagerTest, StartHandsTheLibraryTheSettingsAndTheAnswersInTheirOrder) {
  Globals::gPEStartingPositionType = "CORNERS+CENTER";
  // The governor is the opposite of this setting: full speed off must arrive as
  // performanceGovernorOn true.
  Globals::gIsPuzzleEngineFullSpeedOn = false;
  FakeMakingWindow window(7, 5);
  PuzzleSettings& settings = *window.State().mPuzzleSettings;
  settings.mAllowIslandsCW = true;
  settings.mMinAnswerCount = 2;
  settings.mMaxAnswerCount = 9;
  window.AddClue("CAT");
  window.AddClue("HORSE");
  window.AddClue("BONUS", ClueAndAnswer::Bonus);
  // The worst case has 64 bits but the progress bar's maximum does not. With 2^32 + 60 the upper
  // half is cut off and 60 remains, which is checked below.
  window.library->worstCase = (uint64_t{1} << 32) + 60;
  Start(window);

  const X2PuzzleEngine::Properties& p = window.library->properties;
  EXPECT_EQ(p.width, 7);
  EXPECT_EQ(p.height, 5);
  EXPECT_TRUE(p.allowIslands);
  EXPECT_FALSE(p.isLanguageRightToLeft);
  EXPECT_EQ(p.tryToFitMinCount, 2);
  EXPECT_EQ(p.tryToFitMaxCount, 9);
  EXPECT_EQ(p.startingPositionDescription, "CORNERS+CENTER");
  EXPECT_TRUE(p.tryToMakeDensePuzzles);
  EXPECT_FALSE(p.randomizePuzzleMaking);
  EXPECT_TRUE(p.performanceGovernorOn);
  EXPECT_FALSE(window.library->maskSent) << "a clear mask is not sent";
  // The expected list is built from the manager's own order of clue indices, so the check is that
  // words go out in that order and as their grid text, whatever order the fit chose.
  std::vector<QString> expected;
  for (const int32_t k : *window.Manager().mBestFitOrderClueIndices)
    expected.push_back(window.State().mMasterClues[static_cast<size_t>(k)]->answerPrepared4Grid.ToText());
  EXPECT_EQ(window.library->wordsSent, expected);
  EXPECT_EQ(window.library->typesSent[static_cast<size_t>(Index(window, "BONUS"))], ClueAndAnswer::Bonus);
  ASSERT_NE(window.Manager().StatusWindow(), nullptr);
  EXPECT_EQ(window.Manager().StatusWindow()->Progress()->maximum(), 60) << "the low 32 bits";
  EXPECT_TRUE(window.timer->running);
  EXPECT_EQ(window.timer->period, 200);
  EXPECT_TRUE(window.Manager().PuzzleMakingInProgress());
}

TEST_F(ZER2ManagerTest, ARightToLeftMaskIsSentMirrored) {
  FakeMakingWindow window(3, 2);
  window.rightToLeft = true;
  // Mirroring maps column x to width - 1 - x within the same row. With a width of 3, "1" goes from
  // column 0 to 2, "2" stays in column 1, and "3A" goes from column 2 of the second row to its
  // column 0, which is index 3.
  GridMask& mask = *window.State().mGridMask;
  mask.SetCoordValue(GridCoord(0, 0), "1");
  mask.SetCoordValue(GridCoord(1, 0), "2");
  mask.SetCoordValue(GridCoord(2, 1), "3A");
  window.AddClue("AB");
  Start(window);
  ASSERT_TRUE(window.library->maskSent);
  EXPECT_EQ(window.library->mask, (QStringList{"", "2", "1", "3A", "", ""}));
  EXPECT_TRUE(window.library->properties.isLanguageRightToLeft);
}

TEST_F(ZER2ManagerTest, ProgressIsShownEveryFifthTickAndOnTheFinishingTick) {
  Globals::gBuildPuzzlePreview = true;  // every shown report repaints: the count of reports
  FakeMakingWindow window(5, 5);
  window.AddClue("CAT");
  // One state is read at each tick: 1 is running, 0 is a busy lock and 2 is finished. The fifth
  // tick reports because it is the fifth, the sixth is silent, and the seventh reports because the
  // run has ended.
  window.library->states = {1, 1, 1, 1, 1, 0, 2};
  Start(window);
  for (int tick = 1; tick <= 4; ++tick) window.timer->Fire();
  EXPECT_EQ(window.Count("PaintPreviewNow"), 0);
  window.timer->Fire();
  EXPECT_EQ(window.Count("PaintPreviewNow"), 1);
  // Three clues cannot come from a window that holds one, so this text shows the figures as the
  // library reports them.
  EXPECT_EQ(window.Manager().StatusWindow()->BestMatch()->text(),
            "Best Match: (optimized for word count) 3 clues out of 1 and density = 0.500");
  EXPECT_EQ(window.Manager().StatusWindow()->Progress()->value(), 7);
  window.timer->Fire();  // the state lock was busy: not finished
  EXPECT_TRUE(window.timer->running);
  window.timer->Fire();
  EXPECT_EQ(window.Count("PaintPreviewNow"), 2);
  EXPECT_FALSE(window.timer->running);
  // The busy tick is counted too, so the count is 7 and not 6.
  EXPECT_EQ(window.Manager().mZER2Manager->TimerUpdateIter(), 7);
}

TEST_F(ZER2ManagerTest, ARunFinishedWithinASecondShowsOneReport) {
  Globals::gBuildPuzzlePreview = true;
  FakeMakingWindow window(5, 5);
  window.AddClue("CAT");
  // The first tick already sees the end. It is no fifth tick, so the one report comes from the
  // finishing rule alone.
  window.library->states = {2};
  Start(window);
  window.timer->Fire();
  EXPECT_EQ(window.Count("PaintPreviewNow"), 1);
  EXPECT_FALSE(window.timer->running);
}

TEST_F(ZER2ManagerTest, FinishWritesTheBestPuzzleIntoTheDocumentAndCompletesTheAction) {
  FakeMakingWindow window(5, 5);
  const auto cat = window.AddClue("CAT");
  const auto cow = window.AddClue("COW");
  auto action = Start(window);
  // Either word may have been sent first. Both begin with C, so the scripted crossing at the
  // corner fits whichever order was used, and the assertions below ask which word went across.
  const QString first = window.library->wordsSent[0];
  const QString second = window.library->wordsSent[1];
  // The first word across from the corner, the second down through its first letter.
  window.library->cells = Cells({first + "..", QString(second[1]) + "....", QString(second[2]) + "....", ".....", "....."});
  // A word record holds whether it was placed, its start column, its start row and its direction,
  // with 0 for across and 1 for down. The second word shares its start cell with the first.
  window.library->words = {{true, 0, 0, 0}, {true, 0, 0, 1}};
  window.library->states = {2};
  // A leftover value is put into every cell after the start, so that the zeros found afterwards
  // must come from writing the result and not from the blanking at the start.
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) window.State().mWordGrid.At(x, y)->dNum = 7;
  window.timer->Fire();

  EXPECT_TRUE(cat->Positioned());
  EXPECT_TRUE(cow->Positioned());
  const auto across = first == "CAT" ? cat : cow;
  EXPECT_EQ(across->mDirection, 0);
  EXPECT_EQ(across->mLastStartX, 0);
  EXPECT_TRUE(window.PlacementsAgreeWithGrid());
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) EXPECT_EQ(window.State().mWordGrid.At(x, y)->dNum, 0);
  // The corner belongs to both words, so it must list two clues.
  EXPECT_EQ(window.State().mWordGrid.At(0, 0)->nums.size(), 2);
  // A run that ends by itself is reset without any Cancel call.
  EXPECT_EQ(window.library->calls, (QStringList{"MakeBestCPuzzle", "ResetPuzzleEngine"}));
  EXPECT_EQ(window.Count("CenterPuzzleInGrid"), 1);
  EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 1);
  EXPECT_EQ(window.Manager().StatusWindow(), nullptr);
  EXPECT_FALSE(window.Manager().PuzzleMakingInProgress());
  EXPECT_TRUE(dialogs.Questions().empty()) << "nothing is missing";
  // The action recorded the result.
  const QStringList made = window.Rows();
  // Undo and redo must bring back the finished grid from what the action recorded. If redo started
  // a new run, a second library would be made and the grid would be blank at this point.
  window.undoState.UndoIt();
  window.undoState.RedoIt();
  EXPECT_EQ(window.Rows(), made);
  EXPECT_EQ(window.librariesMade, 1) << "redo needs no new run";
}

TEST_F(ZER2ManagerTest, RightToLeftResultsAreMirroredBack) {
  FakeMakingWindow window(10, 5);
  window.rightToLeft = true;
  const auto across = window.AddClue("ABCD");
  const auto down = window.AddClue("EFGH");
  Start(window);
  // In the library's frame: ABCD across from column 0 of row 0, EFGH down column 2 from row 1.
  window.library->cells = Cells({"ABCD......", "..E.......", "..F.......", "..G.......", "..H......."});
  // The slots are sized first and then filled by word, because the order in which the two words
  // were sent is not fixed here.
  window.library->words.resize(2);
  window.library->words[static_cast<size_t>(Index(window, "ABCD"))] = {true, 0, 0, 0};
  window.library->words[static_cast<size_t>(Index(window, "EFGH"))] = {true, 2, 1, 1};
  window.library->states = {2};
  window.timer->Fire();

  EXPECT_EQ(window.Rows()[0], "......DCBA");
  EXPECT_EQ(window.Rows()[1], ".......E..");
  // Column x of the library becomes 9 - x in a grid 10 wide. ABCD from columns 0 to 3 lands on 9
  // down to 6, so the start is the lowest column, 6, and the backwards flag says that the first
  // letter is at the far end.
  EXPECT_EQ(across->mXStartPos, 6);
  EXPECT_TRUE(across->mBackwards);
  EXPECT_EQ(across->mPositions.front(), GridCoord(9, 0)) << "the first letter in column 9";
  EXPECT_EQ(across->mPositions.back(), GridCoord(6, 0));
  // A word going down only changes its column, from 2 to 9 - 2 = 7. Its rows stay 1 to 4 and it is
  // not backwards.
  EXPECT_EQ(down->mXStartPos, 7);
  EXPECT_EQ(down->mYStartPos, 1);
  EXPECT_FALSE(down->mBackwards);
  EXPECT_EQ(down->mPositions.back(), GridCoord(7, 4));
  EXPECT_TRUE(window.State().mWordGrid.At(6, 0)->nums.contains(0));
}

TEST_F(ZER2ManagerTest, AWordTheLibraryDidNotPlaceIsLeftUnplacedWithoutALastPosition) {
  FakeMakingWindow window(5, 5);
  const auto cat = window.AddClue("CAT");
  const auto dog = window.AddClue("DOG");
  Start(window);
  window.library->cells = Cells({"CAT..", ".....", ".....", ".....", "....."});
  // DOG's slot keeps the default record, which counts as not placed.
  window.library->words.resize(2);
  window.library->words[static_cast<size_t>(Index(window, "CAT"))] = {true, 0, 0, 0};
  window.library->states = {2};
  // A last position is planted after the start so that its replacement by -1 can be seen. The
  // answer to the missing-word question must be scripted before the tick, because the question is
  // asked within it.
  dog->mLastStartX = 3;
  dialogs.WillPress("&Do Nothing");
  window.timer->Fire();
  EXPECT_TRUE(cat->Positioned());
  EXPECT_FALSE(dog->Positioned());
  EXPECT_EQ(dog->mLastStartX, -1);
  ASSERT_EQ(dialogs.Questions().size(), 1u) << "the missing-word choices";
}

// Drawing the finished puzzle and laying out the question in one go held the window too long:
// what waits in the event queue, as the preview's repaint does, is handled before the question.
TEST_F(ZER2ManagerTest, WhatWaitsIsHandledBeforeTheMissingWordQuestion) {
  struct RecordingDialogs : DialogService {
    MessageButton ShowModal(const MessageDialog&) override {
      handledWhenAsked.push_back(*handled);
      return MessageButton::Cancel;
    }
    MessageButton ShowSheet(const MessageDialog& dialog, QWidget*) override { return ShowModal(dialog); }
    const bool* handled = nullptr;
    std::vector<bool> handledWhenAsked;
    Seam::StandIn<DialogService> installed{*this};
  };
  FakeMakingWindow window(5, 5);
  window.AddClue("CAT");
  window.AddClue("DOG");
  Start(window);
  window.library->cells = Cells({"CAT..", ".....", ".....", ".....", "....."});
  window.library->words = {{true, 0, 0, 0}, {false, 0, 0, 0}};
  window.library->states = {2};
  bool handled = false;
  RecordingDialogs asked;
  asked.handled = &handled;
  // A zero timer fires only when the event loop gets a pass. The flag can therefore be set during
  // the tick only if the tick lets waiting events run, and it must do so before it asks.
  QTimer::singleShot(0, [&] { handled = true; });
  window.timer->Fire();
  EXPECT_EQ(asked.handledWhenAsked, std::vector<bool>{true});
}

TEST_F(ZER2ManagerTest, AResultOfTheWrongSizeIsReportedAndTheCellsInsideTheGridAreWritten) {
  FakeMakingWindow window(5, 5);
  window.AddClue("CAT");
  Start(window);
  std::vector<Cell> cells = Cells({"CAT..", ".....", ".....", ".....", "....."});
  // A 5 by 5 grid needs 25 cells and now gets 24. The message gives the needed size first, and the
  // run carries on with the cells it has.
  cells.pop_back();
  window.library->cells = cells;
  window.library->words = {{true, 0, 0, 0}};
  window.library->states = {2};
  window.timer->Fire();
  ASSERT_EQ(assertions.messages.size(), 1);
  EXPECT_TRUE(assertions.messages[0].endsWith("Incorrect Result Set Size 25 != 24"));
  EXPECT_EQ(window.Rows()[0], "CAT..");
}

TEST_F(ZER2ManagerTest, NoResultChangesNoCellButTheRunStillEnds) {
  FakeMakingWindow window(5, 5);
  window.AddClue("CAT");
  Start(window);
  // The letter is put in after the start, which blanks the grid. It must survive, since without
  // cells from the library nothing is written over it.
  window.State().mWordGrid.At(1, 1)->c = "Z";
  window.library->states = {2};
  dialogs.WillPress("&Do Nothing");
  window.timer->Fire();
  EXPECT_EQ(window.Rows()[1], ".Z...");
  EXPECT_EQ(window.library->calls.back(), "ResetPuzzleEngine");
  EXPECT_EQ(window.Count("CenterPuzzleInGrid"), 1);
  EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 1);
}

TEST_F(ZER2ManagerTest, TheStatusButtonsEndARunningLibraryRunAtOnce) {
  for (const int strategy : {0, -1}) {
    FakeMakingWindow window(5, 5);
    window.AddClue("CAT");
    Start(window);
    // Cancel stops the timer and removes the status window before it returns, but the result is
    // still to be written in turns. WriteCancelledLibraryResult carries that to its end, and only
    // then are the reset and the clean-up expected.
    window.Manager().Cancel(strategy);
    EXPECT_TRUE(window.Manager().mCancel);
    EXPECT_FALSE(window.timer->running);
    EXPECT_EQ(window.Manager().StatusWindow(), nullptr);
    window.WriteCancelledLibraryResult();
    EXPECT_EQ(window.library->calls, (QStringList{"MakeBestCPuzzle", QString("Cancel %1").arg(strategy), "ResetPuzzleEngine"}));
    EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 1);
  }
}

// The document going (its window closed by the program, or reverted) while a cancelled run's
// result is still being written in turns: the writing ends first, so that nothing works on the
// document once it has gone, and nothing is asked on the way out.
TEST_F(ZER2ManagerTest, TheDocumentGoingWaitsForACancelledRunsResultToBeWritten) {
  FakeMakingWindow window(5, 5);
  const auto cat = window.AddClue("CAT");
  window.AddClue("QQQ");  // left out: a missing-word question would come, were it asked
  Start(window);
  window.library->cells = Cells({"CAT..", ".....", ".....", ".....", "....."});
  window.library->words = {{true, 0, 0, 0}, {false, 0, 0, 0}};
  window.Manager().Cancel(0);
  // The cancel has left the result half way: the thread that writes it exists, though the
  // library's run is over. The next call must run it to its end before returning, so that CAT is
  // placed and the thread is gone.
  ASSERT_NE(window.Manager().mZER2Manager->FinishingThread(), nullptr);
  window.Manager().EndRunBeforeTheDocumentGoes();
  EXPECT_EQ(window.Manager().mZER2Manager->FinishingThread(), nullptr);
  EXPECT_TRUE(cat->Positioned());
  EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 1) << "one clean-up";
  EXPECT_FALSE(window.Manager().PuzzleMakingInProgress());
  EXPECT_TRUE(dialogs.Questions().empty());
}

// The library waits only a moment for its run to end; a run still ending then is finished by the
// tick that sees it finished, its status window gone with the press.
TEST_F(ZER2ManagerTest, ACancelOfARunStillEndingIsFinishedByTheTickThatSeesItEnd) {
  FakeMakingWindow window(5, 5);
  window.AddClue("CAT");
  Start(window);
  window.library->cells = Cells({"CAT..", ".....", ".....", ".....", "....."});
  window.library->words = {{true, 0, 0, 0}};
  // The cancel itself sees the run still going, the first tick meets the busy lock and the second
  // tick sees the end. The library must not be reset before that last state, so the calls stop at
  // "Cancel 0" until then.
  window.library->statesAfterCancel = {X2PuzzleEngine::kRunning, X2PuzzleEngine::kBusy, X2PuzzleEngine::kFinished};
  window.Manager().StatusWindow()->CancelButton()->click();
  EXPECT_EQ(window.library->calls, (QStringList{"MakeBestCPuzzle", "Cancel 0"}));
  EXPECT_TRUE(window.timer->running);
  EXPECT_EQ(window.Manager().StatusWindow(), nullptr);
  EXPECT_TRUE(window.Manager().PuzzleMakingInProgress());
  window.timer->Fire();  // still ending: busy
  EXPECT_TRUE(window.timer->running);
  window.timer->Fire();  // ended
  EXPECT_FALSE(window.timer->running);
  EXPECT_EQ(window.Manager().StatusWindow(), nullptr);
  window.WriteCancelledLibraryResult();
  EXPECT_EQ(window.library->calls, (QStringList{"MakeBestCPuzzle", "Cancel 0", "ResetPuzzleEngine"}));
  EXPECT_FALSE(window.Manager().PuzzleMakingInProgress());
  EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 1);
  EXPECT_TRUE(window.State().mMasterClues[0]->Positioned()) << "the best match yet";
  EXPECT_TRUE(window.PlacementsAgreeWithGrid());
}

// A second request needs the first run's result before it changes the document: it asks again
// until the library's run has ended, also when the user's cancel had asked first (whose result
// would otherwise be written in turns).
TEST_F(ZER2ManagerTest, ASecondRequestWaitsForARunStillEndingAndTakesItsResult) {
  for (const bool cancelledFirst : {false, true}) {
    SCOPED_TRACE(cancelledFirst ? "cancelled by the user first" : "still running");
    FakeMakingWindow window(5, 5);
    window.AddClue("CAT");
    Start(window);
    window.library->cells = Cells({"CAT..", ".....", ".....", ".....", "....."});
    window.library->words = {{true, 0, 0, 0}};
    window.library->states = {X2PuzzleEngine::kRunning};
    window.library->statesAfterCancel = {X2PuzzleEngine::kRunning};
    // The run ends at the third request to cancel. When the user has cancelled first, one of the
    // three is the user's and the second request adds two; otherwise it makes all three. The list
    // of calls is therefore the same in both passes.
    window.library->onCancel = [&window] {
      if (window.library->calls.count("Cancel 0") == 3) window.library->statesAfterCancel = {X2PuzzleEngine::kFinished};
    };
    if (cancelledFirst) window.Manager().Cancel(0);
    window.undoState.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
    EXPECT_EQ(window.library->calls,
              (QStringList{"MakeBestCPuzzle", "Cancel 0", "Cancel 0", "Cancel 0", "ResetPuzzleEngine", "MakeBestCPuzzle"}));
    EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 1) << "the first run was finished with its result";
  }
}

TEST_F(ZER2ManagerTest, UseBestMatchYetInTheStatusWindowEndsTheRun) {
  FakeMakingWindow window(5, 5);
  window.AddClue("CAT");
  Start(window);
  window.Manager().StatusWindow()->CancelButton()->click();
  EXPECT_TRUE(window.library->calls.contains("Cancel 0"));
  window.WriteCancelledLibraryResult();
  EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 1);
}

TEST_F(ZER2ManagerTest, CancelOutsideARunningStateChangesNothingAndTheNextTickFinishes) {
  FakeMakingWindow window(5, 5);
  window.AddClue("CAT");
  Start(window);
  window.library->states = {2};
  // This calls the library manager directly, past the controller. The run has already finished, so
  // the library gets no Cancel and the timer must stay on: the next tick is what writes the
  // result.
  window.Manager().mZER2Manager->Cancel(0);
  EXPECT_EQ(window.library->calls, QStringList{"MakeBestCPuzzle"});
  EXPECT_TRUE(window.timer->running);
  window.timer->Fire();
  EXPECT_FALSE(window.timer->running);
  EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 1);
}

TEST_F(ZER2ManagerTest, ACancelThatMeetsTheBusyStateLockIsCarriedOutAtTheNextTick) {
  FakeMakingWindow window(5, 5);
  window.AddClue("CAT");
  Start(window);
  // The lock is busy at the press and the run is still going at the next tick. The strategy has to
  // be kept in between, so that the late call is still "Cancel -1" and not the default 0.
  window.library->states = {0, 1};
  window.Manager().Cancel(-1);
  EXPECT_EQ(window.library->calls, QStringList{"MakeBestCPuzzle"});
  EXPECT_EQ(window.Manager().StatusWindow(), nullptr) << "gone with the press";
  window.timer->Fire();
  EXPECT_FALSE(window.timer->running);
  window.WriteCancelledLibraryResult();
  EXPECT_EQ(window.library->calls, (QStringList{"MakeBestCPuzzle", "Cancel -1", "ResetPuzzleEngine"}));
}

TEST_F(ZER2ManagerTest, EscapeDoesNotStopALibraryRun) {
  FakeKeyboard keyboard;
  keyboard.Press(Qt::Key_Escape);
  FakeMakingWindow window(5, 5);
  window.AddClue("CAT");
  Start(window);
  // Ten ticks cover two shown reports, so the held key is down both on silent ticks and on
  // reporting ones.
  for (int tick = 0; tick < 10; ++tick) window.timer->Fire();
  EXPECT_TRUE(window.timer->running);
  EXPECT_EQ(window.library->calls, QStringList{"MakeBestCPuzzle"});
}

TEST_F(ZER2ManagerTest, ASecondRequestEndsTheRunningOneFirstWithItsOwnResult) {
  FakeMakingWindow window(5, 5);
  const auto cat = window.AddClue("CAT");
  Start(window);
  window.library->cells = Cells({"CAT..", ".....", ".....", ".....", "....."});
  window.library->words = {{true, 0, 0, 0}};
  // The run is still going when the second request arrives, so it has to be cancelled, its result
  // written and its library reset before the new run may begin. The order of the calls below fixes
  // this.
  window.library->states = {1};
  auto second = std::make_shared<MakePuzzleAction>(window, 0);
  window.undoState.DoAction(second);
  EXPECT_FALSE(second->Failed());
  EXPECT_EQ(window.library->calls,
            (QStringList{"MakeBestCPuzzle", "Cancel 0", "ResetPuzzleEngine", "MakeBestCPuzzle"}));
  EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 1);
  EXPECT_TRUE(dialogs.Questions().empty()) << "the ended run offers no missing-word choices";
  // CAT was placed by the first run's result, which the single clean-up shows was written, and was
  // then cleared by the second start.
  EXPECT_FALSE(cat->Positioned()) << "the second request blanked the grid for its own run";
  EXPECT_TRUE(window.timer->running);
  EXPECT_EQ(window.librariesMade, 2);
}

TEST_F(ZER2ManagerTest, ASecondRequestWhileTheStateLockIsHeldEndsTheRunWithoutWaitingOnTheState) {
  FakeMakingWindow window(5, 5);
  window.AddClue("CAT");
  Start(window);
  window.library->cells = Cells({"CAT..", ".....", ".....", ".....", "....."});
  window.library->words = {{true, 0, 0, 0}};
  window.library->states = {X2PuzzleEngine::kBusy};  // held for as long as anyone asks
  auto second = std::make_shared<MakePuzzleAction>(window, 0);
  window.undoState.DoAction(second);
  EXPECT_TRUE(window.failures.isEmpty()) << window.failures.join('\n').toStdString();
  EXPECT_FALSE(second->Failed());
  // The state stays busy, so a loop that waited for a readable state would not end. One Cancel has
  // to be enough to finish the first run and start the second.
  EXPECT_EQ(window.library->calls,
            (QStringList{"MakeBestCPuzzle", "Cancel 0", "ResetPuzzleEngine", "MakeBestCPuzzle"}));
  EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 1) << "the first run was finished";
  // The open run already gives the undo text its name, but it cannot be undone until it has ended.
  EXPECT_EQ(window.undoState.GetNextUndoText(), "&Undo Make Puzzle");
  EXPECT_FALSE(window.undoState.CanUndo()) << "the second run is open";
}

TEST_F(ZER2ManagerTest, UndoAndRedoAreRefusedWhileALibraryRunIsPolled) {
  FakeMakingWindow window(5, 5);
  window.AddClue("CAT");
  Start(window);
  EXPECT_FALSE(window.undoState.CanUndo());
  // Undo is called although CanUndo is false, as a caller might do. It must leave the run alone:
  // the timer goes on and the step keeps its name.
  window.undoState.UndoIt();
  EXPECT_TRUE(window.timer->running);
  EXPECT_EQ(window.undoState.GetNextUndoText(), "&Undo Make Puzzle");
  window.library->states = {2};
  dialogs.WillPress("&Do Nothing");
  window.timer->Fire();
  EXPECT_TRUE(window.undoState.CanUndo());
}

TEST_F(ZER2ManagerTest, AFailingTickIsReportedStopsThePollingAndPutsThePuzzleBack) {
  FakeMakingWindow window(5, 5);
  const auto cat = window.AddClue("CAT");
  window.Place(*cat, 1, 2);
  // The grid is noted with CAT in place, since the start blanks it. A failed run has to bring back
  // both the letters and the clue's position.
  const QStringList before = window.Rows();
  Start(window);
  EXPECT_NE(window.Rows(), before) << "the run began on a blank grid";
  window.library->failProgress = true;
  // Progress is read for the fifth tick's report, so five ticks are needed to reach the failure.
  // It is reported once, and the library is cancelled before it is reset.
  for (int tick = 0; tick < 5; ++tick) window.timer->Fire();
  ASSERT_EQ(window.failures.size(), 1);
  EXPECT_FALSE(window.timer->running);
  EXPECT_EQ(window.library->calls, (QStringList{"MakeBestCPuzzle", "Cancel 0", "ResetPuzzleEngine"}));
  EXPECT_EQ(window.Manager().StatusWindow(), nullptr);
  EXPECT_FALSE(window.Manager().PuzzleMakingInProgress());
  EXPECT_EQ(window.Rows(), before);
  EXPECT_TRUE(cat->Positioned());
  EXPECT_TRUE(window.undoState.UndoListEmpty()) << "the failed run leaves no step";
  EXPECT_FALSE(window.undoState.RunOpen());
  // A new run must be able to start after the failure, which it could not if the failed one were
  // still open or the timer still held.
  window.library->failProgress = false;
  window.library->states = {1};
  auto again = std::make_shared<MakePuzzleAction>(window, 0);
  window.undoState.DoAction(again);
  EXPECT_FALSE(again->Failed());
  EXPECT_TRUE(window.timer->running);
}

TEST_F(ZER2ManagerTest, WithoutTheLibraryTheCrosswordIsMadeInProcess) {
  FakeMakingWindow window(9, 9);
  // This is set before the start, where the engine is chosen. No tick is fired: the built-in
  // engine has finished by the time Start returns, so the clean-up is already counted.
  window.libraryMissing = true;
  window.AddClue("CAT");
  window.AddClue("COW");
  Start(window);
  EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 1) << "made in line";
  EXPECT_TRUE(window.State().mMasterClues[0]->Positioned());
  ASSERT_FALSE(window.logged.isEmpty());
  EXPECT_EQ(window.logged.back(), "The engine library is not available; the crossword is made by the built-in engine.");
}

TEST_F(ZER2ManagerTest, AnAnswerChangedDuringTheRunIsNotLaidWithTheLibrarysLetters) {
  Globals::gShowPuzzleStatusWindow = false;  // nothing blocks the document while the library works
  FakeMakingWindow window(5, 5);
  const auto cat = window.AddClue("CAT");
  const auto dog = window.AddClue("DOG");
  Start(window);
  window.library->cells = Cells({"CAT..", "....D", "....O", "....G", "....."});
  window.library->words.resize(2);
  // The slots are looked up before the list changes, since they belong to the words as they were
  // sent.
  window.library->words[static_cast<size_t>(Index(window, "CAT"))] = {true, 0, 0, 0};
  window.library->words[static_cast<size_t>(Index(window, "DOG"))] = {true, 4, 1, 1};
  // Meanwhile the list changes: CAT goes, DOG becomes DINGO.
  window.State().mMasterClues.erase(window.State().mMasterClues.begin());
  // With CAT gone, DOG moves from index 1 to index 0, so an index remembered from the start no
  // longer names the same clue. Its text changes as well, and the grid form has to be synced
  // because that is the form the library was sent.
  dog->answer = "DINGO";
  dog->SyncAnswerPrepared4Grid();
  window.library->states = {2};
  dialogs.WillPress("&Do Nothing");
  window.timer->Fire();
  EXPECT_FALSE(dog->Positioned());
  EXPECT_FALSE(cat->Positioned());
  // No cell may refer to a clue, as such a reference would tie the library's old letters to an
  // answer that has changed.
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) EXPECT_TRUE(window.State().mWordGrid.At(x, y)->nums.isEmpty());
}

}  // namespace
