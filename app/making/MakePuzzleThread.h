#pragma once
// The framework thread on which an in-process crossword is made when threading is on. It runs
// the controller's engine for one make action; the run ends, on this thread, with the
// controller's clean-up, which marks the thread done. A thread made for a request still to be
// prepared prepares it first, giving the program its turns; a crossword for the engine library
// is then handed to the library, and the thread's part ends there.
#include "framework/CooperativeThread.h"
#include "undo/Action.h"

#include <cstdint>
#include <optional>

class PuzzleMakingWindow;

class MakePuzzleThread : public CooperativeThread {
 public:
  // The run of a prepared request.
  MakePuzzleThread(PuzzleMakingWindow& mainWindow, ActionPtr makePuzzleAction);
  // The run of a request of the given kind (as the controller's MakeOrUpdatePuzzle takes it),
  // prepared on the thread.
  MakePuzzleThread(PuzzleMakingWindow& mainWindow, ActionPtr makePuzzleAction, int32_t requestKindToPrepare);

  bool mDone = false;  // set by the clean-up of the thread's run, or when the library took the run over
  bool mHalt = false;  // set by the controller's Cancel

 protected:
  void Event_Run() override;

 private:
  PuzzleMakingWindow& mMainWindow;
  ActionPtr mMakePuzzleAction;
  std::optional<int32_t> mRequestKindToPrepare;
};
