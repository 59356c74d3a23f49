#include "Gridwell/PuzzleCreationTask/SlotThread.h"

#include <sched.h>

#include <chrono>
#include <utility>

namespace Gridwell {

namespace {
constexpr std::chrono::microseconds kWatchTime(200);
}

SlotThread::SlotThread() : mThread([this] { Serve(); }) {}

SlotThread::~SlotThread() {
  {
    boost::unique_lock<boost::mutex> lock(mMutex);
    mChanged.wait(lock, [this] { return !mJob; });
    mQuit = true;
  }
  mChanged.notify_all();
  mThread.join();
}

void SlotThread::Run(std::function<void()> job) {
  bool wake = false;
  {
    boost::lock_guard<boost::mutex> lock(mMutex);
    mJob = std::move(job);
    mJobWaiting.store(true, std::memory_order_release);
    wake = mAsleep;
  }
  if (wake) mChanged.notify_all();
}

void SlotThread::Join() {
  boost::unique_lock<boost::mutex> lock(mMutex);
  mChanged.wait(lock, [this] { return !mJob; });
}

void SlotThread::WatchForNextJob() const {
  const auto until = std::chrono::steady_clock::now() + kWatchTime;
  while (!mJobWaiting.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until) sched_yield();
}

void SlotThread::Serve() {
  boost::unique_lock<boost::mutex> lock(mMutex);
  for (;;) {
    mAsleep = true;
    mChanged.wait(lock, [this] { return mQuit || mJob; });
    mAsleep = false;
    if (!mJob) return;  // asked to quit with nothing in hand
    // The job runs unlocked, so that Join can wait and a new job is handed over only after it.
    while (mJob) {
      mJobWaiting.store(false, std::memory_order_relaxed);
      const std::function<void()> job = mJob;
      lock.unlock();
      job();
      lock.lock();
      mJob = nullptr;
      lock.unlock();
      // Signalled unlocked, so that a joiner woken at once does not block on the mutex again.
      mChanged.notify_all();
      WatchForNextJob();
      lock.lock();
    }
  }
}

}  // namespace Gridwell
