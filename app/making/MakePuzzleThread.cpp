#include "making/MakePuzzleThread.h"

#include "making/PuzzleEngineManager.h"
#include "making/PuzzleMakingWindow.h"

MakePuzzleThread::MakePuzzleThread(PuzzleMakingWindow& mainWindow, ActionPtr makePuzzleAction)
    : mMainWindow(mainWindow), mMakePuzzleAction(std::move(makePuzzleAction)) {
  SetPriority(10);
}

MakePuzzleThread::MakePuzzleThread(PuzzleMakingWindow& mainWindow, ActionPtr makePuzzleAction,
                                   int32_t requestKindToPrepare)
    : MakePuzzleThread(mainWindow, std::move(makePuzzleAction)) {
  mRequestKindToPrepare = requestKindToPrepare;
}

void MakePuzzleThread::Event_Run() {
  PuzzleEngineManager& manager = mMainWindow.GetPuzzleEngineManager();
  try {
    if (mRequestKindToPrepare) {
      switch (manager.PrepareRunOnThread(*mRequestKindToPrepare, mMakePuzzleAction)) {
        case PuzzleEngineManager::ThreadedStart::Stopped:  // the run is closed already
          return;
        case PuzzleEngineManager::ThreadedStart::ByLibrary:
          mDone = true;
          return;
        case PuzzleEngineManager::ThreadedStart::InProcess:
          break;
      }
    }
    manager.mPuzzleEngine->MakeBestPuzzle(mMakePuzzleAction.get());
  } catch (...) {
    // Nobody waits for this thread, so its failure is reported here, and the run is closed so
    // that the document can make puzzles again.
    manager.AbandonRun();
    mDone = true;
    mMainWindow.HandleException(std::current_exception());
  }
}
