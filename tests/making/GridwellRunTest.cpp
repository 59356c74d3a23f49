// Crosswords made by the real engine library, loaded through the plug-in interface as the
// application loads it, with the polling timer fired by hand.
#include "MakingFakes.h"

#include "making/GridwellLibrary.h"
#include "making/PuzzleMakingStatusWindow.h"
#include "making/ZER2Manager.h"
#include "prefs/SettingsGlobals.h"
#include "undo/MakePuzzleAction.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSet>

#include <chrono>
#include <random>
#include <thread>

namespace {

const QStringList kWords = {"PLANET", "ORANGE", "TIGER",  "LEMON",  "GARDEN",
                            "ANCHOR", "PARROT", "WINTER", "TOMATO", "CAFE\u0301"};

class GridwellRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QString error;
    // A place where no library lies is passed over for the next one.
    ASSERT_TRUE(GridwellLibrary::Load({"/nonexistent/libGridwell.so", GRIDWELL_LIBRARY_PATH}, error))
        << error.toStdString();
  }

  GridwellRunTest() {
    Globals::gUseNextGenPuzzleEngine = true;
    Globals::gIsPuzzleEngineFullSpeedOn = true;
    Globals::gPEStartingPositionType = "CORNERS+CENTER";
  }

  std::unique_ptr<FakeMakingWindow> MakeWindow(int columns, int rows) {
    return std::make_unique<FakeMakingWindow>(
        columns, rows,
        ::PuzzleEngineManager::LibrarySupport{[] { return GridwellLibrary::NewX2PuzzleEngine(); },
                                              [this]() -> std::unique_ptr<PollingTimer> {
                                                auto made = std::make_unique<ManualTimer>();
                                                timer = made.get();
                                                return made;
                                              }});
  }
  // The library works on its own threads; the test only fires the ticks the timer would.
  void PollUntilFinished() {
    ASSERT_NE(timer, nullptr);
    while (timer->running) {
      timer->Fire();
      std::this_thread::yield();
    }
  }

  MakingTestEnvironment environment;
  ScriptedDialogs dialogs;
  NoPause noPause;
  ManualTimer* timer = nullptr;
};

TEST_F(GridwellRunTest, ACrosswordFromTheLibraryIsWrittenIntoTheDocument) {
  auto window = MakeWindow(13, 11);
  for (const QString& word : kWords) window->AddClue(word);
  dialogs.WillPress("&Do Nothing");
  auto action = std::make_shared<MakePuzzleAction>(*window, 0);
  window->undoState.DoAction(action);
  ASSERT_FALSE(action->Failed());
  EXPECT_TRUE(window->Manager().PuzzleMakingInProgress());
  PollUntilFinished();

  int placed = 0;
  for (const auto& clue : window->State().mMasterClues) {
    if (!clue->Positioned()) continue;
    ++placed;
    EXPECT_EQ(static_cast<int>(clue->mPositions.size()), clue->answerPrepared4Grid.Len()) << clue->answer.toStdString();
  }
  EXPECT_GE(placed, 7);
  EXPECT_TRUE(window->PlacementsAgreeWithGrid());
  EXPECT_FALSE(window->Manager().PuzzleMakingInProgress());
  EXPECT_EQ(window->Manager().StatusWindow(), nullptr);
  EXPECT_EQ(window->Count("UpdatePuzzleInfoWindow"), 1);
  // The library is idle again for the next run.
  EXPECT_EQ(GridwellLibrary::NewX2PuzzleEngine()->GetPuzzleMakingState(), X2PuzzleEngine::kIdle);
  // The action recorded the result.
  const QStringList made = window->Rows();
  window->undoState.UndoIt();
  EXPECT_NE(window->Rows(), made);
  window->undoState.RedoIt();
  EXPECT_EQ(window->Rows(), made);
}

TEST_F(GridwellRunTest, ARightToLeftCrosswordComesBackMirrored) {
  auto window = MakeWindow(13, 11);
  window->rightToLeft = true;
  for (const QString& word : kWords) window->AddClue(word);
  dialogs.WillPress("&Do Nothing");
  window->undoState.DoAction(std::make_shared<MakePuzzleAction>(*window, 0));
  PollUntilFinished();
  int across = 0;
  for (const auto& clue : window->State().mMasterClues) {
    if (!clue->Positioned() || clue->mDirection != 0) continue;
    ++across;
    EXPECT_TRUE(clue->mBackwards) << clue->answer.toStdString();
    EXPECT_GT(clue->mPositions.front().mX, clue->mPositions.back().mX) << "read from right to left";
  }
  EXPECT_GT(across, 0);
  EXPECT_TRUE(window->PlacementsAgreeWithGrid());
}

TEST_F(GridwellRunTest, CancelWithEitherChoiceEndsTheRunWithWhatTheLibraryHas) {
  for (const int strategy : {0, -1}) {
    auto window = MakeWindow(15, 15);
    for (const QString& word : kWords) window->AddClue(word);
    dialogs.WillPress("&Do Nothing");
    window->undoState.DoAction(std::make_shared<MakePuzzleAction>(*window, 0));
    window->Manager().Cancel(strategy);
    if (timer->running) PollUntilFinished();  // the run had already finished: the next tick takes it
    window->WriteCancelledLibraryResult();
    EXPECT_FALSE(window->Manager().PuzzleMakingInProgress()) << strategy;
    EXPECT_EQ(window->Count("UpdatePuzzleInfoWindow"), 1) << strategy;
    EXPECT_TRUE(window->PlacementsAgreeWithGrid()) << strategy;
    EXPECT_EQ(GridwellLibrary::NewX2PuzzleEngine()->GetPuzzleMakingState(), X2PuzzleEngine::kIdle);
  }
}

// Answers over six letters share so many letters that one search of an attempt runs for
// minutes; pressing the status window's button ends the searches under way, and the run keeps
// the best match yet, whole.
TEST_F(GridwellRunTest, TheStatusButtonEndsALongRunWithTheBestMatchYet) {
  auto window = MakeWindow(30, 30);
  std::mt19937 draw(7);
  QSet<QString> answers;
  while (answers.size() < 300) {
    QString answer;
    for (int length = 3 + static_cast<int>(draw() % 6); length > 0; --length) answer += QChar("AEIRST"[draw() % 6]);
    if (!answers.contains(answer)) window->AddClue(answer);
    answers.insert(answer);
  }
  dialogs.WillPress("&Do Nothing");
  window->undoState.DoAction(std::make_shared<MakePuzzleAction>(*window, 0));
  // The attempts' searches grow long only as their grids fill, which takes real time on the
  // library's own threads.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  window->Manager().StatusWindow()->CancelButton()->click();
  // A sanity bound only: the run ends within a step of its searches.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (timer->running && std::chrono::steady_clock::now() < deadline) {
    timer->Fire();
    std::this_thread::yield();
  }
  ASSERT_FALSE(timer->running);
  window->WriteCancelledLibraryResult();
  EXPECT_FALSE(window->Manager().PuzzleMakingInProgress());
  EXPECT_GE(window->Manager().GetPositionedCount(), 1) << "the attempts cut short still count";
  EXPECT_TRUE(window->PlacementsAgreeWithGrid());
  EXPECT_EQ(GridwellLibrary::NewX2PuzzleEngine()->GetPuzzleMakingState(), X2PuzzleEngine::kIdle);
}

TEST_F(GridwellRunTest, ASecondRequestEndsTheRunningOneAndStartsItsOwn) {
  Globals::gIsPuzzleEngineFullSpeedOn = false;  // the governor's pause keeps the first run going
  auto window = MakeWindow(15, 15);
  for (const QString& word : kWords) window->AddClue(word);
  dialogs.WillPress("&Do Nothing");
  window->undoState.DoAction(std::make_shared<MakePuzzleAction>(*window, 0));
  auto second = std::make_shared<MakePuzzleAction>(*window, 0);
  window->undoState.DoAction(second);
  ASSERT_FALSE(second->Failed());
  EXPECT_EQ(window->Count("UpdatePuzzleInfoWindow"), 1) << "the first run ended before the second began";
  EXPECT_TRUE(window->Manager().PuzzleMakingInProgress());
  Globals::gIsPuzzleEngineFullSpeedOn = true;
  window->Manager().Cancel(0);
  if (timer->running) PollUntilFinished();
  window->WriteCancelledLibraryResult();
  EXPECT_EQ(window->Count("UpdatePuzzleInfoWindow"), 2);
  EXPECT_TRUE(window->PlacementsAgreeWithGrid());
  EXPECT_EQ(GridwellLibrary::NewX2PuzzleEngine()->GetPuzzleMakingState(), X2PuzzleEngine::kIdle);
}

}  // namespace
