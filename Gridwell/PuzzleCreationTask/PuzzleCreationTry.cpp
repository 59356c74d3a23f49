/*
 * Runs one attempt: builds its core, lets it make the puzzle, scores the result and offers it as
 * the task's best. Launch starts this on a slot's thread or the caller's, Join waits for it, and
 * Cancel may come from another thread meanwhile. mFinished is set last, even after a standard
 * exception, so that the manager can reuse the slot.
 */
#include "Gridwell/PuzzleCreationTask/PuzzleCreationTry.h"

#include "Gridwell/PuzzleCreationTask/PuzzleCreationTask.h"
#include "Gridwell/PuzzleCreationTask/SlotThread.h"

#include <exception>

namespace Gridwell {

std::shared_ptr<PuzzleCreationTry> PuzzleCreationTry::Construct(PuzzleCreationTask* task, uint64_t attemptIndex) {
  std::shared_ptr<PuzzleCreationTry> attempt(new PuzzleCreationTry(task, attemptIndex));
  // Kept weak, since a shared pointer to itself would keep the attempt alive forever.
  attempt->mSelf = attempt;
  return attempt;
}

PuzzleCreationTry::PuzzleCreationTry(PuzzleCreationTask* task, uint64_t attemptIndex)
    : mAttemptIndex(attemptIndex), mTask(task) {}

PuzzleCreationTry::~PuzzleCreationTry() { Join(); }

void PuzzleCreationTry::operator()() {
  try {
    if (mMakeCore) {
      std::shared_ptr<PuzzleEngineCore> core = mMakeCore();
      mMakeCore = nullptr;
      boost::lock_guard<boost::mutex> lock(mCoreMutex);
      mCore = std::move(core);
      // A cancel that came before the core was set left only the flag, so it is passed on here.
      if (mCancelled) mCore->Cancel();
    }
    mCore->MakeCPuzzle(mStartWord.start.x, mStartWord.start.y, mStartWord.clueIndex, mStartWord.direction);
    ComputeStats();
    // Comparing and replacing under one exclusive lock keeps two attempts that finish together
    // from overwriting the better one.
    boost::unique_lock<boost::shared_mutex> bestLock(mTask->mBestTryLock);
    if (IsThisTryBetterThan(mTask->mBestTry.get())) mTask->mBestTry = mSelf.lock();
  } catch (const std::exception&) {
    // An attempt that ran out of memory simply takes no part in the choice of the best.
  }
  {
    boost::lock_guard<boost::mutex> lock(mTask->mWorkerMutex);
    mFinished = true;
  }
  mTask->mWorkerFinished.notify_all();
}

void PuzzleCreationTry::Launch(SlotThread* thread) {
  if (!thread) {
    (*this)();
    return;
  }
  mThread = thread;
  thread->Run([this] { (*this)(); });
}

void PuzzleCreationTry::Join() {
  if (!mThread) return;
  mThread->Join();
  mThread = nullptr;
}

void PuzzleCreationTry::Cancel() {
  boost::lock_guard<boost::mutex> lock(mCoreMutex);
  mCancelled = true;
  if (mCore) mCore->Cancel();
}

void PuzzleCreationTry::ComputeStats() {
  mWordsPositioned = mCore->AnswersPositionedCount() + mCore->BonusAnswerPositioned();
  mDensityRatio = mCore->GetDensityRatio();
}

bool PuzzleCreationTry::IsThisTryBetterThan(const PuzzleCreationTry* other) const {
  if (!other) return true;
  // Word count decides first, then density: 12 words at 0.4 beat 11 words at 0.9.
  if (mWordsPositioned != other->mWordsPositioned) return mWordsPositioned > other->mWordsPositioned;
  if (mDensityRatio != other->mDensityRatio) return mDensityRatio > other->mDensityRatio;
  // Without randomizing, the best must not depend on which thread finished first.
  if (mRandomizePuzzleMaking) return false;
  return mAttemptIndex < other->mAttemptIndex;
}

}  // namespace Gridwell
