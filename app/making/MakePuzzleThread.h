#pragma once
// The framework thread on which an in-process crossword is made when threading is on. It runs
// the controller's engine for one make action; the run ends, on this thread, with the
// controller's clean-up, which marks the thread done.
#include "framework/CooperativeThread.h"
#include "undo/Action.h"

class PuzzleMakingWindow;

class MakePuzzleThread : public CooperativeThread {
 public:
  MakePuzzleThread(PuzzleMakingWindow& mainWindow, ActionPtr makePuzzleAction);

  bool mDone = false;  // set by the clean-up of the thread's run
  bool mHalt = false;  // set by the controller's Cancel

 protected:
  void Event_Run() override;

 private:
  PuzzleMakingWindow& mMainWindow;
  ActionPtr mMakePuzzleAction;
};
