// One attempt of a run: a start word at a seed cell and direction, built into a whole puzzle by
// its own placement core on its slot's thread.
#pragma once

#include "Gridwell/PuzzleEngineCore/GridTypes.h"
#include "Gridwell/PuzzleEngineCore/PuzzleEngineCore.h"

#include <boost/thread/mutex.hpp>

#include <cstdint>
#include <functional>
#include <memory>

namespace Gridwell {

class PuzzleCreationTask;
class SlotThread;

class PuzzleCreationTry {
 public:
  // The only way attempts are made, so that an attempt can hand itself out as the best.
  static std::shared_ptr<PuzzleCreationTry> Construct(PuzzleCreationTask* task, uint64_t attemptIndex);
  ~PuzzleCreationTry();
  PuzzleCreationTry(const PuzzleCreationTry&) = delete;
  PuzzleCreationTry& operator=(const PuzzleCreationTry&) = delete;

  // The attempt itself: the job of its slot's thread.
  void operator()();
  // Runs the attempt on the slot's thread; with no thread, at once on the caller's.
  void Launch(SlotThread* thread);
  // Returns once the attempt has run.
  void Join();
  void Cancel();
  void ComputeStats();
  bool IsThisTryBetterThan(const PuzzleCreationTry* other) const;

  uint64_t mAttemptIndex;
  // Builds the attempt's core when the attempt starts to run; dropped once used.
  std::function<std::shared_ptr<PuzzleEngineCore>()> mMakeCore;
  std::shared_ptr<PuzzleEngineCore> mCore;  // set under mCoreMutex while the attempt runs
  GridWordVector mStartWord;  // start word index, seed cell and direction
  int32_t mWordsPositioned = 0;
  double mDensityRatio = 0.0;
  bool mFinished = false;  // under the task's mWorkerMutex
  bool mRandomizePuzzleMaking = false;  // a tie between equal attempts keeps the one stored first

 private:
  PuzzleCreationTry(PuzzleCreationTask* task, uint64_t attemptIndex);

  std::weak_ptr<PuzzleCreationTry> mSelf;
  PuzzleCreationTask* mTask;
  boost::mutex mCoreMutex;  // a cancel from the manager against the core being set
  bool mCancelled = false;  // under mCoreMutex
  SlotThread* mThread = nullptr;  // the slot's, owned by the task; null once joined
};

}  // namespace Gridwell
