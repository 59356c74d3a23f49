// A window that goes while its puzzle is being made: the run is cancelled and waited for, so
// that nothing of it touches the window afterwards. Built with the address checks (the fuzzing
// build), a run that outlived its window is reported as a use after free.
#include "DocWindowFixture.h"

#include "core/SaveDialogs.h"
#include "docfile/DocumentFile.h"
#include "framework/CooperativeThread.h"
#include "making/GridwellLibrary.h"
#include "making/MakePuzzleThread.h"
#include "making/PuzzleEngineManager.h"
#include "model/PuzzleState.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Enough clues for a real run. The revert test compares the clue count with the size of this
// array, so words can be added or removed freely.
const char* const kWords[] = {"ALGORITHM", "BINARY",   "COMPILER", "DEBUGGER", "ELEMENT",  "FUNCTION",
                              "GRAPHICS",  "HARDWARE", "INTEGER",  "KEYBOARD", "LIBRARY",  "MEMORY",
                              "NETWORK",   "OPERATOR", "PROGRAM",  "QUERY",    "SOFTWARE", "TERMINAL",
                              "UNICODE",   "VARIABLE", "WINDOW",   "YIELD",    "ARRAY",    "BOOLEAN",
                              "CURSOR",    "DATA",     "PLANET",   "ORANGE",   "TIGER",    "LEMON"};

enum class Engine { InProcess, Library };
// How far the run has got when the window goes: started but without a turn, after one turn, or
// finished.
enum class Moment { BeforeTheRunStarts, DuringTheRun, AtTheRunsEnd };

// Runs each test with a pair of engine and moment. The constructor sets the engine up from the
// first, and the test passes the second to ReachTheMoment after MakePuzzle.
class ClosingTest : public DocWindowFixture, public ::testing::WithParamInterface<std::tuple<Engine, Moment>> {
 protected:
  // Loads the engine library once for the suite, before the first window is built; the in-process
  // runs do not use it.
  static void SetUpTestSuite() {
    QString error;
    ASSERT_TRUE(GridwellLibrary::Load({GRIDWELL_LIBRARY_PATH}, error)) << error.toStdString();
  }

  ClosingTest() {
    // With threading on, MakePuzzle returns while the run is still pending, which the three
    // moments depend on. These globals have to be set before a test calls MakePuzzle.
    Globals::gThreaded = true;
    Globals::gUseNextGenPuzzleEngine = std::get<0>(GetParam()) == Engine::Library;
    Globals::gIsPuzzleEngineFullSpeedOn = true;
    for (const char* word : kWords) {
      auto entry = std::make_shared<ClueAndAnswer>(&window->ActionWindow());
      entry->clue = QStringLiteral("A clue for %1").arg(word);
      entry->answer = word;
      window->GetPuzzleState()->mMasterClues.push_back(entry);
    }
  }
  // The globals outlive the fixture, so threading and the library engine are switched off again
  // for the tests that follow.
  ~ClosingTest() override {
    Globals::gThreaded = false;
    Globals::gUseNextGenPuzzleEngine = false;
  }

  // The texts of the questions asked from the given one on, for a failure's message.
  std::string QuestionsFrom(size_t first) const {
    QStringList texts;
    for (size_t i = first; i < dialogs.Questions().size(); ++i) texts << dialogs.Questions()[i].Dialog.Message;
    return texts.join(QStringLiteral(" | ")).toStdString();
  }
  PuzzleEngineManager& Manager() { return window->GetPuzzleEngineManager(); }
  // What the program does next, had the window lived on: the threads' turns and the events.
  static void CarryOn() {
    for (int i = 0; i < 50; ++i) {
      Threads::RunReadyThreads();
      QCoreApplication::processEvents();
    }
  }
  void ReachTheMoment(Moment moment) {
    switch (moment) {
      case Moment::BeforeTheRunStarts:
        // Nothing to do: the run has been asked for, but this helper has given its thread no turn.
        break;
      case Moment::DuringTheRun:
        Threads::RunReadyThreads();  // one turn of the making thread
        break;
      case Moment::AtTheRunsEnd:
        // Each poll gives the making thread a turn, and qWaitFor handles events in between, until
        // the manager reports no run or a minute has passed. A failing ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
              Threads::RunReadyThreads();
              return !Manager().PuzzleMakingInProgress();
            },
            60000));
        break;
    }
  }
};

TEST_P(ClosingTest, TheRunEndsBeforeItsWindowGoes) {
  window->MakePuzzle();
  ReachTheMoment(std::get<1>(GetParam()));
  // Counted after the moment is reached, because a finished run may have asked something itself;
  // what matters is what the close adds.
  const size_t questionsBefore = dialogs.Questions().size();
  DocumentFile::Close(*window);
  EXPECT_FALSE(Manager().PuzzleMakingInProgress());
  // There may be no worker thread at all, so its state is checked only when there is one.
  if (MakePuzzleThread* thread = Manager().WorkerThread()) {
    EXPECT_EQ(thread->GetState(), CooperativeThread::State::NotRunning);
  }
  EXPECT_EQ(dialogs.Questions().size(), questionsBefore)
      << "a closing window's run asks nothing; it asked: " << QuestionsFrom(questionsBefore);
  // Closing leaves the window object alive, so it is destroyed here. The turns that follow then
  // give anything left of the run its chance to show itself.
  window.reset();
  CarryOn();
}

// Skips DocumentFile::Close, so the destructor alone has to end the run. With the window gone
// there is nothing left to ask, and a leftover would show only while CarryOn runs.
TEST_P(ClosingTest, AWindowDestroyedWithoutClosingEndsItsRunToo) {
  window->MakePuzzle();
  ReachTheMoment(std::get<1>(GetParam()));
  window.reset();
  CarryOn();
}

TEST_P(ClosingTest, ARevertEndsTheRunBeforeTheDocumentIsReplaced) {
  QTemporaryDir folder;
  const QString path = folder.filePath("Saved.wlz");
  ScriptedSaveDialogs saves(folder.path());
  saves.WillChoose(path);
  // Reverting needs a file to go back to, so the document is saved before the run starts.
  ASSERT_TRUE(DocumentFile::HandleSave(*window, std::nullopt, false));
  window->MakePuzzle();
  ReachTheMoment(std::get<1>(GetParam()));
  // Queued once the moment is reached, so that it answers the question Revert asks.
  dialogs.WillPress("Revert");
  EXPECT_EQ(DocumentFile::Revert(*window), DocumentFile::RevertResult::Reverted);
  EXPECT_FALSE(Manager().PuzzleMakingInProgress());
  CarryOn();
  // The clues read back from the file number the same as those saved; the run has neither added
  // nor removed any.
  EXPECT_EQ(window->GetPuzzleState()->mMasterClues.size(), std::size(kWords));
}

// Two engines times three moments give six runs of each of the three tests.
INSTANTIATE_TEST_SUITE_P(EveryEngineAndMoment, ClosingTest,
                         ::testing::Combine(::testing::Values(Engine::InProcess, Engine::Library),
                                            ::testing::Values(Moment::BeforeTheRunStarts, Moment::DuringTheRun,
                                                              Moment::AtTheRunsEnd)));

}  // namespace
