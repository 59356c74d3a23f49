#include "Gridwell/PuzzleCreationTask/SlotThread.h"

#include <chrono>
#include <utility>

namespace Gridwell {

namespace {
constexpr std::chrono::microseconds kWatchTime(200);
}

SlotThread::SlotThread(bool watch) : mWatch(watch), mThread([this] { Serve(); }) {}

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
  while (!mJobWaiting.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
}

void SlotThread::Serve() {
  boost::unique_lock<boost::mutex> lock(mMutex);
  for (;;) {
    mAsleep = true;
    mChanged.wait(lock, [this] { return mQuit || mJob; });
    mAsleep = false;
    if (!mJob) return;  // asked to quit with nothing in hand
    // The job runs unlocked, so that Join can wait and a new job is handed over only after it.
    for (;;) {
      mJobWaiting.store(false, std::memory_order_relaxed);
      const std::function<void()> job = mJob;
      lock.unlock();
      job();
      lock.lock();
      mJob = nullptr;
      mChanged.notify_all();
      if (mWatch) {
        lock.unlock();
        WatchForNextJob();
        lock.lock();
      }
      if (!mJob) break;
    }
  }
}

}  // namespace Gridwell
