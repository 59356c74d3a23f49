// In-process runs: in line and on a framework thread, with the status window, progress reports,
// cancel with either choice and the common clean-up.
#include "MakingFakes.h"

#include "framework/Clock.h"
#include "framework/KeyState.h"
#include "making/MakePuzzleThread.h"
#include "making/MakingGlobals.h"
#include "making/PuzzleMakingStatusWindow.h"
#include "prefs/SettingsGlobals.h"
#include "undo/MakePuzzleAction.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The runs on a 13 by 13 grid are expected to place at least six of these eight, so a change to
// the list has to keep enough shared letters for crossings.
const QStringList kWords = {"PLANET", "ORANGE", "TIGER", "LEMON", "GARDEN", "ANCHOR", "PARROT", "WINTER"};

class InProcessRunTest : public ::testing::Test {
 protected:
  // Enters the words in list order, so PLANET is master clue 0, which the failing-run test relies
  // on.
  void AddWords(FakeMakingWindow& window) {
    for (const QString& word : kWords) window.AddClue(word);
  }
  // Gives turns until the thread has stopped and mDone is set as well. It asks the manager for the
  // worker afresh, so after a second request it waits for the second thread.
  static void RunThreadToItsEnd(FakeMakingWindow& window) {
    MakePuzzleThread* thread = window.Manager().WorkerThread();
    // A failed ASSERT leaves only this helper; the calling test goes on after it.
    ASSERT_NE(thread, nullptr);
    while (thread->GetState() != CooperativeThread::State::NotRunning || !thread->mDone) Threads::RunReadyThreads();
  }
  static int PlacedCount(FakeMakingWindow& window) {
    int placed = 0;
    for (const auto& clue : window.State().mMasterClues) placed += clue->Positioned() ? 1 : 0;
    return placed;
  }

  // Declared first and so destroyed last: the test's settings hold until the dialogs and the pause
  // are gone. A window local to a test body goes earlier still.
  MakingTestEnvironment environment;
  ScriptedDialogs dialogs;
  NoPause noPause;
};

// With no thread to wait for, DoAction returns only after the run and its clean-up, so the results
// are checked straight after it.
TEST_F(InProcessRunTest, AnInLineMakeWritesThePuzzleAndCompletesItsAction) {
  FakeMakingWindow window(13, 13);
  AddWords(window);
  auto action = std::make_shared<MakePuzzleAction>(window, 0);
  window.undoState.DoAction(action);
  ASSERT_FALSE(action->Failed());
  EXPECT_GE(PlacedCount(window), 6);
  EXPECT_TRUE(window.PlacementsAgreeWithGrid());
  EXPECT_FALSE(window.suppressDrawing);
  EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 1) << "one clean-up";
  EXPECT_EQ(window.Count("SetDirtyFlag"), 1);
  EXPECT_EQ(window.Count("QueueMakePuzzle"), 0);
  EXPECT_EQ(window.Manager().StatusWindow(), nullptr) << "the engine closed the status window";
  EXPECT_FALSE(window.Manager().PuzzleMakingInProgress());
  // The action took the result: undo blanks it, redo brings it back without a run.
  const QStringList made = window.Rows();
  window.undoState.UndoIt();
  EXPECT_NE(window.Rows(), made);
  window.undoState.RedoIt();
  EXPECT_EQ(window.Rows(), made);
}

// Nothing runs between the request and the first RunReadyThreads, which is why the clean-up count
// is 0 first and 1 after the loop.
TEST_F(InProcessRunTest, AThreadedMakeRunsOnItsThreadAndEndsWithOneCleanUp) {
  Globals::gThreaded = true;
  FakeMakingWindow window(13, 13);
  AddWords(window);
  auto action = std::make_shared<MakePuzzleAction>(window, 0);
  window.undoState.DoAction(action);
  ASSERT_FALSE(action->Failed());
  EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 0) << "the request returns before the run";
  EXPECT_TRUE(window.Manager().PuzzleMakingInProgress());
  RunThreadToItsEnd(window);
  EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 1);
  EXPECT_GE(PlacedCount(window), 6);
  EXPECT_TRUE(window.PlacementsAgreeWithGrid());
  EXPECT_FALSE(window.Manager().PuzzleMakingInProgress());
  // The finished thread still belongs to the manager here, so its priority can be read after the
  // run.
  EXPECT_EQ(window.Manager().WorkerThread()->Priority(), 10);
  // The next request releases the finished thread.
  window.undoState.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
  RunThreadToItsEnd(window);
  // The log is never cleared, so this total is the first run's clean-up plus the second's.
  EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 2);
}

// Ends the document in the narrow gap where the run no longer counts as in progress but its thread
// is still alive. The thread must stop there without asking about the left-out words or queuing
// another run.
TEST_F(InProcessRunTest, ADocumentGoingWhileTheLeftOutWordsAreGatheredIsAskedNothing) {
  Globals::gThreaded = true;
  // Declared before the window, whose hook captures it by reference, so the clock is still there
  // when the window is destroyed.
  Clock::ManualClock clock;
  FakeMakingWindow window(9, 9);
  // No letter in common: the words cannot all cross, so some are left out.
  for (const char* word : {"CAT", "DOG", "EMU"}) window.AddClue(word);
  window.undoState.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
  // The clean-up's refresh uses up the thread's time slice: the run is closed, and the thread
  // gives the program a turn while it goes through the words left out.
  window.onDataViews = [&] { clock.AdvanceMilliseconds(100); };
  MakePuzzleThread* thread = window.Manager().WorkerThread();
  ASSERT_NE(thread, nullptr);
  while (window.Manager().PuzzleMakingInProgress()) Threads::RunReadyThreads();
  // Without this state the call below would find a finished thread and the test would prove
  // nothing.
  ASSERT_EQ(thread->GetState(), CooperativeThread::State::Running) << "the words are still being gathered";
  ASSERT_GT(window.Manager().GetMissingWordsCount(), 0);

  // The window's destructor makes the same call again, so it also has to cope with a thread that
  // has already ended.
  window.Manager().EndRunBeforeTheDocumentGoes();
  EXPECT_EQ(thread->GetState(), CooperativeThread::State::NotRunning);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(dialogs.Questions().empty()) << dialogs.Questions().front().Dialog.Message.toStdString();
  EXPECT_EQ(window.Count("QueueMakePuzzle"), 0);
}

// Strategy 0 belongs to the Cancel button and -1 to CancelUsePrevious. Each pass builds a new
// window, so the call counts start from zero.
TEST_F(InProcessRunTest, EitherStatusButtonStopsAThreadedRunAtItsNextReport) {
  for (const int strategy : {0, -1}) {
    Globals::gThreaded = true;
    FakeMakingWindow window(13, 13);
    AddWords(window);
    window.undoState.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
    // The button is pressed while the first attempt is measured, before it is reported.
    QPointer<PuzzleMakingStatusWindow> status;
    // Presses once: after the first press status is set and later measurements return early.
    // Measurements made before a status window exists are passed over too.
    window.onDensity = [&] {
      if (status || !window.Manager().StatusWindow()) return;
      // A QPointer turns null when the window is deleted, so the check after the run can tell
      // whether the labels may still be read.
      status = window.Manager().StatusWindow();
      // This button starts disabled and is enabled by a report, but none has come yet; click() on
      // a disabled button does nothing.
      status->CancelUsePrevious()->setEnabled(true);
      (strategy == 0 ? status->CancelButton() : status->CancelUsePrevious())->click();
      EXPECT_TRUE(window.Manager().WorkerThread()->mHalt);
      EXPECT_TRUE(window.Manager().PuzzleMakingInProgress()) << "open until its clean-up";
    };
    RunThreadToItsEnd(window);
    EXPECT_TRUE(window.Manager().mCancel);
    EXPECT_EQ(window.Manager().mCancelStrategy, strategy);
    EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), 1) << strategy;
    EXPECT_TRUE(window.PlacementsAgreeWithGrid()) << strategy;
    EXPECT_EQ(window.Manager().StatusWindow(), nullptr);
    // The first attempt's report saw the cancel; nothing after it was shown.
    if (status) {
      // A shown report would have added the optimization and the clue count after the colon, so
      // the bare label proves that none was shown.
      EXPECT_EQ(status->BestMatch()->text(), "Best Match: ") << strategy;
    }
  }
}

// Follows a failure from the density measure through the restored grid to a second, successful
// request, in line and on a thread.
TEST_F(InProcessRunTest, AFailingRunIsReportedPutsThePuzzleBackAndLeavesNoStep) {
  for (const bool threaded : {false, true}) {
    SCOPED_TRACE(threaded ? "on its thread" : "in line");
    Globals::gThreaded = threaded;
    FakeMakingWindow window(13, 13);
    AddWords(window);
    const auto planet = window.State().mMasterClues[0];
    // Gives the run a placement to put back: PLANET across from (2, 3). An empty grid could not
    // show that the restore works.
    window.Place(*planet, 2, 3);
    const QStringList before = window.Rows();
    // The first density measure now throws, so the run breaks off inside the engine and not before
    // it starts.
    window.failDensity = true;
    // The entries are put back with drawing still suppressed: the preview is not to show a
    // puzzle partly put back.
    std::vector<bool> drawingSuppressed;
    // Only refreshes made before the failure is reported are recorded; once failures has an entry
    // the hook does nothing.
    window.onDataViews = [&] {
      if (window.failures.isEmpty()) drawingSuppressed.push_back(window.suppressDrawing);
    };
    auto failing = std::make_shared<MakePuzzleAction>(window, 0);
    window.undoState.DoAction(failing);
    if (threaded) RunThreadToItsEnd(window);
    // The hook captures locals of this pass and belongs to the failing run only, so it is taken
    // off before the second request.
    window.onDataViews = nullptr;
    // Demands exactly one refresh before the report, with drawing suppressed; no refresh at all
    // would fail here too.
    EXPECT_EQ(drawingSuppressed, std::vector<bool>{true});

    ASSERT_EQ(window.failures.size(), 1);
    EXPECT_TRUE(window.failures[0].contains("density out of reach"));
    EXPECT_EQ(window.Rows(), before) << "the grid as it was before the run";
    EXPECT_TRUE(planet->Positioned());
    EXPECT_EQ(planet->mLastStartX, 2);
    EXPECT_TRUE(window.PlacementsAgreeWithGrid());
    EXPECT_TRUE(window.undoState.UndoListEmpty()) << "no half-done step";
    EXPECT_FALSE(window.undoState.RunOpen());
    EXPECT_FALSE(window.suppressDrawing) << "drawing is not left suppressed";
    EXPECT_EQ(window.Manager().StatusWindow(), nullptr);
    EXPECT_FALSE(window.Manager().PuzzleMakingInProgress());

    window.failDensity = false;
    // Counted afresh because the failed run may have logged refreshes of its own; only the
    // increase of one matters.
    const int cleanUps = window.Count("UpdatePuzzleInfoWindow");
    auto again = std::make_shared<MakePuzzleAction>(window, 0);
    window.undoState.DoAction(again);
    EXPECT_FALSE(again->Failed()) << "the failed run does not refuse the next request";
    if (threaded) RunThreadToItsEnd(window);
    EXPECT_EQ(window.Count("UpdatePuzzleInfoWindow"), cleanUps + 1);
    EXPECT_EQ(window.undoState.GetNextUndoText(), "&Undo Make Puzzle");
    window.undoState.UndoIt();
    // One undo returns to the grid with PLANET placed by hand, the state before both runs.
    EXPECT_EQ(window.Rows(), before);
    EXPECT_TRUE(window.undoState.UndoListEmpty());
  }
}

// Both lists are tried while the run is open: the redo list holds an earlier puzzle, so a refusal
// to redo cannot come from an empty list.
TEST_F(InProcessRunTest, UndoAndRedoAreRefusedWhileARunIsOpen) {
  for (const bool threaded : {false, true}) {
    SCOPED_TRACE(threaded ? "on its thread" : "in line");
    // The first puzzle is made in line in both passes, so it is finished and can be undone at
    // once.
    Globals::gThreaded = false;
    FakeMakingWindow window(13, 13);
    AddWords(window);
    window.undoState.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
    window.undoState.UndoIt();  // the first puzzle waits on the redo list
    ASSERT_TRUE(window.undoState.CanRedo());

    Globals::gThreaded = threaded;
    // The expectations in the hook count for nothing if it is never called; this flag proves that
    // it was.
    bool askedDuringRun = false;
    window.onDensity = [&] {
      askedDuringRun = true;
      EXPECT_FALSE(window.undoState.CanUndo());
      EXPECT_FALSE(window.undoState.CanRedo());
      // What the shortcut path would do: nothing.
      const QStringList rows = window.Rows();
      // Called without asking CanUndo or CanRedo first, so the refusal has to come from the undo
      // state itself.
      window.undoState.UndoIt();
      window.undoState.RedoIt();
      EXPECT_EQ(window.Rows(), rows);
    };
    window.undoState.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
    if (threaded) {
      EXPECT_FALSE(window.undoState.CanUndo()) << "open after the request has returned";
      RunThreadToItsEnd(window);
    }
    window.onDensity = nullptr;
    EXPECT_TRUE(askedDuringRun);
    EXPECT_TRUE(window.undoState.CanUndo()) << "available again once the run has ended";
    const QStringList made = window.Rows();
    window.undoState.UndoIt();
    // The earlier puzzle was undone before this run, so a single undo empties the list: a run
    // leaves one step.
    EXPECT_TRUE(window.undoState.UndoListEmpty());
    window.undoState.RedoIt();
    EXPECT_EQ(window.Rows(), made);
  }
}

// --- progress reports against an open status window

class ProgressReportTest : public InProcessRunTest {
 protected:
  // Opens the display with a maximum of 20 but starts no run, so the tests alone decide which
  // reports arrive. None of the three words is placed.
  ProgressReportTest() : window(9, 9) {
    window.AddClue("CAT");
    window.AddClue("DOG");
    window.AddClue("EMU");
    window.Manager().SetupStatusWindow(20);
    status = window.Manager().StatusWindow();
  }
  // Passes 3 as the clue total. A result of 1 means go on; a stop returns the cancel strategy, 0
  // or -1.
  int32_t Report(int32_t progress, int32_t last, int32_t best, float density, float bestDensity) {
    return window.Manager().UpdateStatusWindowAndContinue(progress, last, best, 3, density, bestDensity);
  }

  Clock::ManualClock clock;
  FakeKeyboard keyboard;
  // Comes after the clock and the keyboard, so it is destroyed before them.
  FakeMakingWindow window;
  QPointer<PuzzleMakingStatusWindow> status;
};

TEST_F(ProgressReportTest, OpeningTheDisplay) {
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->Progress()->maximum(), 20);
  EXPECT_FALSE(status->CancelUsePrevious()->isEnabled());
  EXPECT_TRUE(status->MissingWdz()->text().isEmpty());
}

// The best match takes the third and fifth arguments, the previous match the second and fourth.
// Densities show three decimals, so 0.25f becomes 0.250.
TEST_F(ProgressReportTest, AReportShowsBothMatchesAndTheMissingWords) {
  EXPECT_EQ(Report(4, 2, 3, 0.25f, 0.5f), 1);
  EXPECT_TRUE(status->CancelUsePrevious()->isEnabled());
  EXPECT_EQ(status->Progress()->value(), 4);
  EXPECT_EQ(status->BestMatch()->text(), "Best Match: (optimized for word count) 3 clues out of 3 and density = 0.500");
  EXPECT_EQ(status->CurrentMatchText()->text(), "Previous Match: 2 clues out of 3 and density = 0.250");
  // Each word stands between Unicode isolate marks (U+2068 and U+2069), which keep its writing
  // direction from disturbing the list around it.
  EXPECT_EQ(status->MissingWdz()->text(), "\u2068CAT\u2069, \u2068DOG\u2069, and \u2068EMU\u2069");
  EXPECT_EQ(window.Count("PaintPreviewNow"), 0) << "no live preview asked for";

  window.Manager().mPreferDensityToWordCount = true;
  // A density of -1 leaves out the density part, while the 0.0f reported next is printed as 0.000:
  // zero counts as a measured value.
  Report(5, 1, 3, -1, -1);
  EXPECT_EQ(status->BestMatch()->text(), "Best Match: (optimized for density) 3 clues out of 3")
      << "a word search shows no density";
  EXPECT_EQ(status->CurrentMatchText()->text(), "Previous Match: 1 clues out of 3");
  Report(6, -1, 3, 0.0f, 0.5f);
  EXPECT_EQ(status->CurrentMatchText()->text(), "Previous Match: -1 clues out of 3 and density = 0.000")
      << "the library's last density of 0 still shows";
}

// With last 0 and best 3 the report returns before it looks at the keyboard or the controls, so
// progress stays 0 although 4 was passed.
TEST_F(ProgressReportTest, AnAttemptThatPlacedNothingBesideABestMatchShowsNothingAndGoesOn) {
  keyboard.Press(Qt::Key_Escape);
  EXPECT_EQ(Report(4, 0, 3, 0.1f, 0.2f), 1);
  EXPECT_EQ(status->Progress()->value(), 0);
  EXPECT_FALSE(status->CancelUsePrevious()->isEnabled());
}

TEST_F(ProgressReportTest, EscapeStopsWithTheLastCancelStrategy) {
  keyboard.Press(Qt::Key_Escape);
  EXPECT_EQ(Report(1, 2, 2, 0.1f, 0.1f), 0) << "never cancelled: keep the best";
  keyboard.Release(Qt::Key_Escape);
  // Cancel(-1) stops the next report with no key held. Clearing mCancel afterwards leaves
  // mCancelStrategy at -1, which the last Escape then returns.
  window.Manager().Cancel(-1);
  EXPECT_EQ(Report(1, 2, 2, 0.1f, 0.1f), -1);
  window.Manager().mCancel = false;  // as the next request clears it
  keyboard.Press(Qt::Key_Escape);
  EXPECT_EQ(Report(1, 2, 2, 0.1f, 0.1f), -1) << "the strategy of an earlier cancel stands";
}

// Either switch is enough by itself: the first report repaints for gBuildPuzzlePreview, the second
// for the language set's animatePuzzleSolving.
TEST_F(ProgressReportTest, ThePreviewIsRedrawnWhenAskedFor) {
  Globals::gBuildPuzzlePreview = true;
  Report(1, 2, 2, 0.1f, 0.1f);
  EXPECT_EQ(window.Count("PaintPreviewNow"), 1);
  Globals::gBuildPuzzlePreview = false;
  Prefs::gLangSet[0]->animatePuzzleSolving = true;
  Report(2, 2, 2, 0.1f, 0.1f);
  EXPECT_EQ(window.Count("PaintPreviewNow"), 2);
}

// With no window open, neither the held Escape nor the earlier Cancel(-1) stops the run: the
// report still returns 1.
TEST_F(ProgressReportTest, WithoutTheStatusWindowEveryReportRepaintsAndGoesOn) {
  window.Manager().CloseStatusWindow();
  Globals::gShowPuzzleStatusWindow = false;
  keyboard.Press(Qt::Key_Escape);
  window.Manager().Cancel(-1);
  EXPECT_EQ(Report(1, 2, 2, 0.1f, 0.1f), 1);
  EXPECT_EQ(window.Count("PaintPreviewNow"), 1);
  window.Manager().SetupStatusWindow(10);
  EXPECT_EQ(window.Manager().StatusWindow(), nullptr);
}

TEST_F(ProgressReportTest, FillingAndClosingTheDisplay) {
  window.Manager().UpdateProgressMaximum();
  // No report has moved the bar, so the 20 comes from the maximum given at opening.
  EXPECT_EQ(status->Progress()->value(), 20);
  window.Manager().CloseStatusWindow();
  EXPECT_EQ(window.Manager().StatusWindow(), nullptr);
  // Closing may delete the window or only hide it; a null QPointer covers the first case.
  EXPECT_TRUE(!status || !status->isVisible());
}

TEST_F(ProgressReportTest, ANewDisplayClosesOneLeftFromAnEarlierRun) {
  window.Manager().SetupStatusWindow(5);
  EXPECT_TRUE(!status || !status->isVisible());
  // Holds whether the old window is gone or merely hidden: a null status then means that some
  // window is open, otherwise that it is another one.
  EXPECT_NE(window.Manager().StatusWindow(), status);
}

}  // namespace
