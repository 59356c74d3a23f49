// The run manager: enumerates a run's attempts, runs each on a worker slot's thread, at most one per
// processor at a time, keeps the best finished one, and stops when it is good enough, when
// every attempt was tried, or on request. The host's thread writes the input of the next run
// while no run goes; a run works on its own copy of it, taken when it starts (the words and the
// mask on the manager's thread).
#pragma once

#include "Gridwell/PuzzleCreationTask/PuzzleCreationTry.h"
#include "Gridwell/PuzzleCreationTask/SlotThread.h"
#include "Gridwell/PuzzleEngineCore/GridTypes.h"
#include "Gridwell/PuzzleEngineCore/PreparedRun.h"
#include "Gridwell/PuzzleEngineCore/XString.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/shared_mutex.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Gridwell {

class PuzzleCreationTask {
 public:
  enum RunState : int32_t { kIdle = -1, kRunning = 1, kFinished = 2 };

  // Where attempt i starts: direction fastest, then the code, then the word.
  struct AttemptStart {
    int32_t wordIndex;
    int32_t direction;
    GridCoord code;
  };

  // One worker slot per processor this process may run on.
  PuzzleCreationTask();
  explicit PuzzleCreationTask(int32_t slotCount);
  ~PuzzleCreationTask();
  PuzzleCreationTask(const PuzzleCreationTask&) = delete;
  PuzzleCreationTask& operator=(const PuzzleCreationTask&) = delete;

  static int32_t ProcessorCount();
  // The pause before each slot search while the governor is on.
  static int32_t GovernorPauseMilliseconds(int32_t slotCount);

  // Starts a run with the current words, mask and settings and returns at once; a run still
  // going is stopped first.
  void StartManagerThread();
  // Requests a stop and waits for the manager thread to end, at most kCancelWaitMilliseconds, so
  // that the host's thread never hangs on a run; true when the run has ended (state finished),
  // false when it is still ending, which it does by itself soon after. The strategy is the
  // host's business: the best attempt found so far stays readable either way.
  static constexpr int32_t kCancelWaitMilliseconds = 250;
  bool CancelPuzzleCreation(int32_t cancelStrategy);
  // Requests a stop and waits until the manager thread has ended, for what needs the run over
  // (the next run's input, a reset); the attempts stop within one step of their search.
  void StopManagerThread();
  // Stops a run still going, then forgets the best attempt and the mask: state idle.
  void ResetPuzzleCreation();
  // Replaces the mask while idle; false (nothing changes) in any other state.
  bool AssignPuzzleMask(std::vector<std::string> mask);

  // The state without waiting; false when the state lock is taken or wanted by another thread.
  bool TryGetState(int32_t& state);
  // Calls `read` with the best attempt when the run has finished with one, holding the best-try
  // and state locks so that the attempt is final while it is read.
  template <class Read>
  void ReadFinishedBest(Read&& read) {
    boost::shared_lock<boost::shared_mutex> bestLock(mBestTryLock);
    boost::shared_lock<boost::shared_mutex> stateLock(mStateLock);
    if (mState == kFinished && mBestTry) read(*mBestTry);
  }
  int32_t GetBestWordsPositioned();
  double GetBestDensityRatio();
  uint64_t GetNumberAttemptsStarted() const { return mAttemptsStarted.load(); }
  uint64_t GetNumberAttemptsCompleted();
  uint64_t GetWorstCaseMaxAttemptCount() const { return mMaxAttemptCount.load(); }
  int32_t SlotCount() const { return static_cast<int32_t>(mWorkerTries.size()); }
  // The slots a run of cores of that many bytes each uses: all of them, unless the cores running
  // side by side and the best one kept beside them would hold more than kCoreBytesOfARun; at
  // least one.
  static constexpr size_t kCoreBytesOfARun = size_t{128} << 20;
  static int32_t SlotsForCoreBytes(int32_t slotCount, size_t coreBytes);

  AttemptStart GetAttemptStart(uint64_t attemptIndex) const;
  const std::vector<GridCoord>& StartingPositionCodes() const { return mStartingPositionCodes; }
  const std::vector<int32_t>& Directions() const { return mDirections; }

  // The input of the next run, written by the host's thread.
  std::vector<XString> mWords;
  std::vector<std::string> mPuzzleMask;
  bool mTryToMakeDensePuzzles = false;
  bool mRandomizePuzzleMaking = false;
  bool mPerformanceGovernorOn = false;
  std::string mStartingPositionDescription;
  int32_t mTryToFitMinCount = 0;
  int32_t mTryToFitMaxCount = 0;
  int32_t mCountableAnswers = 0;
  int32_t mWidth = 0;
  int32_t mHeight = 0;
  int32_t mAllowIslands = 0;
  int32_t mBonusAnswerIndex = -1;
  bool mIsLanguageRightToLeft = false;

 private:
  friend class PuzzleCreationTry;
  friend class PuzzleCreationTaskProbe;  // tests hold the locks to see the host's view of them

  void SetUpPuzzleMakingEnviron();
  // The prepared run for the attempts; false, with none, when a stop came while it was built.
  bool PrepareRun();
  void RequestStop();
  // The manager loop: the body of mManagerThread.
  void operator()();
  int32_t GetNextWorkerIndex();
  bool AnySlotFinished() const;  // under mWorkerMutex
  std::shared_ptr<PuzzleCreationTry> GetNextTry();
  GridWordVector GetStartGridWordVectorForIthPuzzle(uint64_t attemptIndex) const;
  void StartTryWithWorkerIndex(const std::shared_ptr<PuzzleCreationTry>& attempt, int32_t slot);
  bool FoundSuitableSolution();
  void CancelAllWork();
  void WaitForAllWorkersToJoin();
  uint64_t ComputeMaxAttemptCount() const;

  // What the manager and the workers read of the input during a run.
  struct RunSettings {
    int32_t width = 0;
    int32_t height = 0;
    bool allowIslands = false;
    bool tryToMakeDensePuzzles = false;
    bool randomizePuzzleMaking = false;
    bool performanceGovernorOn = false;
    int32_t tryToFitMaxCount = 0;
    int32_t countableAnswers = 0;
    int32_t bonusAnswerIndex = -1;
    bool isLanguageRightToLeft = false;
    size_t wordCount = 0;
  };

  boost::thread mManagerThread;
  RunSettings mRun;
  // Per slot, started by the manager when the slot first runs an attempt and kept for the
  // task's life; before the attempts, which join them when they go.
  std::vector<std::unique_ptr<SlotThread>> mSlotThreads;
  bool mSlotsHaveThreads = true;  // the run may use more than one processor
  int32_t mRunSlotCount = 1;       // the slots this run uses, the first ones
  std::vector<std::shared_ptr<PuzzleCreationTry>> mWorkerTries;
  std::vector<std::shared_ptr<CoreStorage>> mSlotStorage;  // per slot, for its next attempt
  std::vector<int32_t> mDirections;
  std::vector<GridCoord> mStartingPositionCodes;
  std::shared_ptr<const PreparedRun> mPreparedRun;
  int32_t mTargetWordCount = 0;
  std::atomic<uint64_t> mAttemptsStarted{0};
  uint64_t mAttemptsCompleted = 0;  // under mCompletedLock
  std::atomic<uint64_t> mMaxAttemptCount{0};
  std::shared_ptr<PuzzleCreationTry> mBestTry;
  boost::shared_mutex mBestTryLock;
  boost::shared_mutex mStateLock;
  boost::shared_mutex mCompletedLock;
  boost::mutex mWorkerMutex;
  boost::condition_variable mWorkerFinished;
  int32_t mState = kIdle;
  std::atomic<bool> mCancelRequested{false};
};

}  // namespace Gridwell
