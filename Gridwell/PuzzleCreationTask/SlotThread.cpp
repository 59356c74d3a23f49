#include "Gridwell/PuzzleCreationTask/SlotThread.h"

#include <utility>

namespace Gridwell {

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
  {
    boost::lock_guard<boost::mutex> lock(mMutex);
    mJob = std::move(job);
  }
  mChanged.notify_all();
}

void SlotThread::Join() {
  boost::unique_lock<boost::mutex> lock(mMutex);
  mChanged.wait(lock, [this] { return !mJob; });
}

void SlotThread::Serve() {
  boost::unique_lock<boost::mutex> lock(mMutex);
  for (;;) {
    mChanged.wait(lock, [this] { return mQuit || mJob; });
    if (!mJob) return;  // asked to quit with nothing in hand
    // The job runs unlocked, so that Join can wait and a new job is handed over only after it.
    const std::function<void()> job = mJob;
    lock.unlock();
    job();
    lock.lock();
    mJob = nullptr;
    mChanged.notify_all();
  }
}

}  // namespace Gridwell
