#include "Gridwell/PuzzleCreationTask/PuzzleCreationTask.h"

#include "Gridwell/PuzzleCreationTask/StartingPositions.h"
#include "Gridwell/PuzzleEngineCore/PuzzleEngineCore.h"
#include "Gridwell/PuzzleEngineCore/RandomNumbers.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <sched.h>

#include <algorithm>
#include <cstdint>

namespace Gridwell {

namespace {
const boost::posix_time::milliseconds kManagerWait(200);
}

PuzzleCreationTask::PuzzleCreationTask() : PuzzleCreationTask(ProcessorCount()) {}

PuzzleCreationTask::PuzzleCreationTask(int32_t slotCount)
    : mSlotThreads(static_cast<size_t>(std::max(1, slotCount))),
      mWorkerTries(mSlotThreads.size()),
      mSlotStorage(mSlotThreads.size()) {}

PuzzleCreationTask::~PuzzleCreationTask() { StopManagerThread(); }

// The processors this process may run on, so that a process confined to some of them (a
// container, taskset) starts no more workers than it has processors.
int32_t PuzzleCreationTask::ProcessorCount() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return count;
  }
  return std::max(1, static_cast<int32_t>(boost::thread::hardware_concurrency()));
}

int32_t PuzzleCreationTask::SlotsForCoreBytes(int32_t slotCount, size_t coreBytes) {
  const size_t cores = coreBytes == 0 ? SIZE_MAX : kCoreBytesOfARun / coreBytes;
  return static_cast<int32_t>(std::clamp<size_t>(cores == 0 ? 1 : cores - 1, 1, static_cast<size_t>(std::max(1, slotCount))));
}

int32_t PuzzleCreationTask::GovernorPauseMilliseconds(int32_t slotCount) {
  return std::max(1, 3500 - 150 * slotCount);
}

void PuzzleCreationTask::RequestStop() {
  mCancelRequested = true;
  {
    // Taking the mutex orders the request before the manager's next look at it.
    boost::lock_guard<boost::mutex> lock(mWorkerMutex);
  }
  mWorkerFinished.notify_all();
}

void PuzzleCreationTask::StopManagerThread() {
  if (!mManagerThread.joinable()) return;
  RequestStop();
  mManagerThread.join();
}

void PuzzleCreationTask::SetUpPuzzleMakingEnviron() {
  mCancelRequested = false;
  mRun.width = mWidth;
  mRun.height = mHeight;
  mRun.allowIslands = mAllowIslands != 0;
  mRun.tryToMakeDensePuzzles = mTryToMakeDensePuzzles;
  mRun.randomizePuzzleMaking = mRandomizePuzzleMaking;
  mRun.performanceGovernorOn = mPerformanceGovernorOn;
  mRun.tryToFitMaxCount = mTryToFitMaxCount;
  mRun.countableAnswers = mCountableAnswers;
  mRun.bonusAnswerIndex = mBonusAnswerIndex;
  mRun.isLanguageRightToLeft = mIsLanguageRightToLeft;
  mRun.wordCount = mWords.size();
  mSlotsHaveThreads = ProcessorCount() > 1;
  mDirections = {0, 1};
  if (mRandomizePuzzleMaking) shuffleVector(mDirections);
  mStartingPositionCodes = GetStartingPositionCodes(mStartingPositionDescription, mRandomizePuzzleMaking);
  mAttemptsStarted = 0;
  {
    boost::unique_lock<boost::shared_mutex> lock(mCompletedLock);
    mAttemptsCompleted = 0;
  }
  mMaxAttemptCount = ComputeMaxAttemptCount();
  const int32_t minimum = mTryToFitMinCount < 1 ? static_cast<int32_t>(mWords.size()) : mTryToFitMinCount;
  mTargetWordCount = std::min(mCountableAnswers, minimum);
  boost::unique_lock<boost::shared_mutex> lock(mBestTryLock);
  mBestTry.reset();
}

// On the manager's thread: on a long word list this takes a good part of a second, which the
// host's thread, waiting in StartManagerThread, would spend without answering its user, and a
// stop asked for meanwhile ends it within a thousand words. The host writes the words and the
// mask only once the run has ended.
bool PuzzleCreationTask::PrepareRun() {
  try {
    mPreparedRun = std::make_shared<const PreparedRun>(mWords, mPuzzleMask, mRun.width, mRun.height, &mCancelRequested);
  } catch (const PreparedRun::Stopped&) {
    mPreparedRun.reset();
    return false;
  }
  mRunSlotCount = SlotsForCoreBytes(SlotCount(), PuzzleEngineCore::GridBytes(*mPreparedRun));
  return true;
}

void PuzzleCreationTask::StartManagerThread() {
  StopManagerThread();
  SetUpPuzzleMakingEnviron();
  {
    boost::unique_lock<boost::shared_mutex> lock(mStateLock);
    mState = kRunning;
  }
  try {
    mManagerThread = boost::thread([this] { (*this)(); });
  } catch (const boost::thread_resource_error&) {
    // No manager thread to be had: the run ends at once without a result.
    boost::unique_lock<boost::shared_mutex> lock(mStateLock);
    mState = kFinished;
  }
}

bool PuzzleCreationTask::CancelPuzzleCreation(int32_t) {
  if (!mManagerThread.joinable()) return true;
  RequestStop();
  return mManagerThread.timed_join(boost::posix_time::milliseconds(kCancelWaitMilliseconds));
}

void PuzzleCreationTask::ResetPuzzleCreation() {
  // Workers are built from the mask on the manager thread, so a run still going ends first.
  StopManagerThread();
  boost::unique_lock<boost::shared_mutex> bestLock(mBestTryLock);
  boost::unique_lock<boost::shared_mutex> stateLock(mStateLock);
  mBestTry.reset();
  mPuzzleMask.clear();
  mState = kIdle;
}

bool PuzzleCreationTask::AssignPuzzleMask(std::vector<std::string> mask) {
  boost::unique_lock<boost::shared_mutex> lock(mStateLock);
  if (mState != kIdle) return false;
  mPuzzleMask = std::move(mask);
  return true;
}

bool PuzzleCreationTask::TryGetState(int32_t& state) {
  boost::shared_lock<boost::shared_mutex> lock(mStateLock, boost::try_to_lock);
  if (!lock.owns_lock()) return false;
  state = mState;
  return true;
}

int32_t PuzzleCreationTask::GetBestWordsPositioned() {
  boost::shared_lock<boost::shared_mutex> lock(mBestTryLock);
  return mBestTry ? mBestTry->mWordsPositioned : 0;
}

double PuzzleCreationTask::GetBestDensityRatio() {
  boost::shared_lock<boost::shared_mutex> lock(mBestTryLock);
  return mBestTry ? mBestTry->mDensityRatio : 0.0;
}

uint64_t PuzzleCreationTask::GetNumberAttemptsCompleted() {
  boost::shared_lock<boost::shared_mutex> lock(mCompletedLock);
  return mAttemptsCompleted;
}

uint64_t PuzzleCreationTask::ComputeMaxAttemptCount() const {
  return static_cast<uint64_t>(mRun.wordCount) * mDirections.size() * mStartingPositionCodes.size();
}

PuzzleCreationTask::AttemptStart PuzzleCreationTask::GetAttemptStart(uint64_t i) const {
  const uint64_t nD = mDirections.size();
  const uint64_t nC = mStartingPositionCodes.size();
  const uint64_t nW = mRun.wordCount;
  return {static_cast<int32_t>((i / (nD * nC)) % nW), mDirections[i % nD], mStartingPositionCodes[(i / nD) % nC]};
}

GridWordVector PuzzleCreationTask::GetStartGridWordVectorForIthPuzzle(uint64_t attemptIndex) const {
  const AttemptStart start = GetAttemptStart(attemptIndex);
  const int32_t length = mPreparedRun->Words()[static_cast<size_t>(start.wordIndex)].letterCount;
  const GridCoord seed = GetStartingPositionFromCode(start.code, start.direction, length, mRun.width, mRun.height);
  return GridWordVector::Construct(start.wordIndex, seed, start.direction);
}

std::shared_ptr<PuzzleCreationTry> PuzzleCreationTask::GetNextTry() {
  const uint64_t index = mAttemptsStarted.load();
  if (index >= mMaxAttemptCount.load()) return {};
  std::shared_ptr<PuzzleCreationTry> attempt = PuzzleCreationTry::Construct(this, index);
  attempt->mStartWord = GetStartGridWordVectorForIthPuzzle(index);
  attempt->mRandomizePuzzleMaking = mRun.randomizePuzzleMaking;
  mAttemptsStarted = index + 1;
  return attempt;
}

void PuzzleCreationTask::StartTryWithWorkerIndex(const std::shared_ptr<PuzzleCreationTry>& attempt, int32_t slot) {
  // A finished core never reads its search storage again, so the slot hands it on even while the
  // attempt it served lives on as the best: a new best then costs no fresh blocks to fault in.
  std::shared_ptr<CoreStorage>& storage = mSlotStorage[static_cast<size_t>(slot)];
  if (!storage) storage = std::make_shared<CoreStorage>();
  // The core is built on the slot's thread: its memory then comes from that thread's own heap,
  // away from the cores of the other slots, and the manager hands the next slot on sooner.
  attempt->mMakeCore = [run = mPreparedRun, settings = mRun, storage, stop = &mCancelRequested] {
    auto core = std::make_shared<PuzzleEngineCore>(run, settings.allowIslands, storage);
    core->mRunStopRequested = stop;
    core->mTryToMakeDensePuzzle = settings.tryToMakeDensePuzzles;
    core->mRandomizePuzzleMaking = settings.randomizePuzzleMaking;
    core->mTryToFitMaxCount = settings.tryToFitMaxCount;
    core->mBonusAnswerIndex = settings.bonusAnswerIndex;
    core->mTextIsRightToLeft = settings.isLanguageRightToLeft;
    core->mCountableAnswers = settings.countableAnswers;
    return core;
  };
  mWorkerTries[static_cast<size_t>(slot)] = attempt;
  // On a single processor a thread of the slot's own would only add two thread switches to every
  // attempt, so the attempt runs on the manager's thread; it stops as soon as a stop is asked for.
  std::unique_ptr<SlotThread>& thread = mSlotThreads[static_cast<size_t>(slot)];
  if (!thread && mSlotsHaveThreads) {
    try {
      thread = std::make_unique<SlotThread>();
    } catch (const boost::thread_resource_error&) {
      // No thread to be had: the attempt still runs, on the manager's thread.
    }
  }
  attempt->Launch(thread.get());
}

bool PuzzleCreationTask::AnySlotFinished() const {
  return std::any_of(mWorkerTries.begin(), mWorkerTries.end(),
                     [](const std::shared_ptr<PuzzleCreationTry>& attempt) { return attempt && attempt->mFinished; });
}

int32_t PuzzleCreationTask::GetNextWorkerIndex() {
  auto slots = mRunSlotCount;
  if (mRun.performanceGovernorOn) {
    // The pause ends early on a stop request, so that a cancel never waits it out.
    boost::unique_lock<boost::mutex> lock(mWorkerMutex);
    mWorkerFinished.timed_wait(lock, boost::posix_time::milliseconds(GovernorPauseMilliseconds(slots)),
                             [this] { return mCancelRequested.load(); });
    if (mCancelRequested) return -1;  // no new attempt once a stop is asked for
    slots = 1;
  }
  for (int32_t i = 0; i < slots; ++i) {
    std::shared_ptr<PuzzleCreationTry>& attempt = mWorkerTries[static_cast<size_t>(i)];
    if (!attempt) return i;
    boost::lock_guard<boost::mutex> lock(mWorkerMutex);
    if (attempt->mFinished) {
      attempt->Join();
      {
        boost::unique_lock<boost::shared_mutex> completedLock(mCompletedLock);
        ++mAttemptsCompleted;
      }
      attempt.reset();
      return i;
    }
  }
  return -1;
}

bool PuzzleCreationTask::FoundSuitableSolution() {
  boost::shared_lock<boost::shared_mutex> lock(mBestTryLock);
  return mBestTry && mBestTry->mWordsPositioned >= mTargetWordCount;
}

void PuzzleCreationTask::CancelAllWork() {
  for (std::shared_ptr<PuzzleCreationTry>& attempt : mWorkerTries) {
    if (!attempt) continue;
    attempt->Cancel();
    attempt->Join();
  }
}

void PuzzleCreationTask::WaitForAllWorkersToJoin() {
  for (std::shared_ptr<PuzzleCreationTry>& attempt : mWorkerTries) {
    if (!attempt) continue;
    attempt->Join();
    attempt.reset();
  }
}

void PuzzleCreationTask::operator()() {
  // A stop asked for while the run is prepared ends it with no attempt made.
  const bool prepared = PrepareRun();
  while (prepared && !mCancelRequested) {
    const int32_t slot = GetNextWorkerIndex();
    if (slot < 0) {
      // Waiting for the condition itself (not only the signal) means a worker that finished
      // just before the wait began still wakes the manager at once.
      boost::unique_lock<boost::mutex> lock(mWorkerMutex);
      mWorkerFinished.timed_wait(lock, kManagerWait, [this] { return mCancelRequested.load() || AnySlotFinished(); });
    } else {
      std::shared_ptr<PuzzleCreationTry> attempt = GetNextTry();
      if (!attempt) {
        WaitForAllWorkersToJoin();
        break;
      }
      StartTryWithWorkerIndex(attempt, slot);
    }
    if (FoundSuitableSolution()) break;
    if (mCancelRequested) break;
  }
  CancelAllWork();
  {
    boost::unique_lock<boost::shared_mutex> lock(mStateLock);
    mState = kFinished;
  }
  // The attempts go once the run reads finished, which the host waits for: on the largest grids
  // giving their memory back takes a tenth of a second. The next run waits for this thread first.
  for (std::shared_ptr<PuzzleCreationTry>& attempt : mWorkerTries) attempt.reset();
}

}  // namespace Gridwell
