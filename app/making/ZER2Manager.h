#pragma once
// Drives one crossword run of the engine library: hands it the settings, the mask and the
// answers, polls it every 200 ms from the main thread, feeds the controller's status window and
// copies the best puzzle found into the document before the controller's common clean-up.
#include "making/PollingTimer.h"
#include "making/X2PuzzleEngine.h"
#include "model/ClueAndAnswer.h"
#include "undo/Action.h"

#include <cstdint>
#include <memory>
#include <vector>

class CooperativeThread;
class PuzzleEngineManager;
class PuzzleMakingWindow;
class PuzzleState;

class ZER2Manager {
 public:
  static constexpr int kPollingPeriodMilliseconds = 200;

  ZER2Manager(PuzzleEngineManager& manager, X2PuzzleEngineFactory newEngine, std::unique_ptr<PollingTimer> timer);

  // Starts a run for the action on a new library object; false, with nothing changed, when no
  // library object can be made.
  bool Start(ActionPtr action);
  // The timer's tick.
  void Event_Action();
  // Ends a running library run early and finishes it, at once or, when the library's run is
  // still ending, at the tick that sees it finished; a cancel that finds the library's state
  // lock held is kept and applied at the next tick.
  void Cancel(int32_t cancelStrategy);
  // Ends whatever run is being polled now and finishes it, without polling the library's state;
  // used before another request changes the document.
  void EndRun();
  // Drops a run that failed: the polling stops and the library is stopped and reset, its
  // result unused.
  void Abandon();
  // Reads the results back into the document and ends the run through the controller's clean-up.
  // After the user's cancel this is done in turns on a framework thread (FinishingThread), the
  // status window gone at once and the user's input held by the controller until its clean-up;
  // otherwise before the call returns.
  void Finish();
  void StopUpdatingUI();
  // Lays one word the library placed into its entry and the grid; startX, startY and direction
  // are in the library's frame.
  void StoreAnswerPositions(int32_t clueIndex, int32_t startX, int32_t startY, int32_t direction);

  bool IsPolling() const { return mPolling; }
  // The framework thread that writes a cancelled run's result, while it does; nullptr otherwise.
  CooperativeThread* FinishingThread() const;
  int32_t TimerUpdateIter() const { return mTimerUpdateIter; }
  int32_t TargetAnswerCount() const { return mTargetAnswerCount; }

 private:
  // Asks the running library run to stop and finishes it if it has ended.
  void CancelRunning(int32_t cancelStrategy);
  // Finish once the polling has stopped: the results written, the library reset, the clean-up.
  void PutResultInPlace();
  // The document's puzzle, as the window holds it now.
  PuzzleState& State() const;
  // Where the entry that each result word was sent for stands in the document's list now; -1
  // when it is no longer there. Found in one pass: a list of 100,000 entries searched once a word
  // kept the window from answering for seconds.
  std::vector<int32_t> CurrentIndicesOfRunWords() const;

  std::unique_ptr<X2PuzzleEngine> mX2PuzzleEngine;
  ActionPtr mMakePuzzleAction;
  PuzzleMakingWindow& mMainWindow;
  PuzzleEngineManager& mManager;
  int32_t mTargetAnswerCount = 0;
  int32_t mTimerUpdateIter = 0;

  X2PuzzleEngineFactory mNewEngine;
  std::unique_ptr<PollingTimer> mTimer;
  bool mPolling = false;
  bool mLibraryRunHeld = false;  // from Start until the library is reset
  bool mCancelPending = false;
  int32_t mPendingCancelStrategy = 0;
  bool mCancelledByUser = false;  // the library was asked to stop for the user's cancel
  std::shared_ptr<CooperativeThread> mFinishing;
  // The entries and answers sent, in the order sent: the results are matched to them, never to
  // whatever the document's order or list has become meanwhile.
  ClueList mRunClues;
  std::vector<xString> mRunWords;
};
