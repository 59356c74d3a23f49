// The thread of one worker slot, kept from one attempt to the next: starting and joining a
// thread for every attempt costs about as much as a short attempt's own set-up, and the
// manager would pay it for every slot in turn while the other slots wait for it. Slots have
// threads of their own only while the manager can run beside them, on another processor.
#pragma once

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <functional>

namespace Gridwell {

class SlotThread {
 public:
  // Throws boost::thread_resource_error when no thread can be had.
  SlotThread();
  // Waits for the job in hand, then ends the thread.
  ~SlotThread();
  SlotThread(const SlotThread&) = delete;
  SlotThread& operator=(const SlotThread&) = delete;

  // Hands the thread its next job; the one before must have been joined.
  void Run(std::function<void()> job);
  // Returns once the job handed over last has returned.
  void Join();

 private:
  void Serve();
  // Right after a job the next one usually follows within microseconds; watching for it a
  // moment saves the wake-up of a sleeping thread, which on a virtual machine costs the manager
  // as much as the rest of an attempt's hand-over. It yields while it watches, so that the
  // manager, woken by the job's end, may run on this processor when all others are busy.
  void WatchForNextJob() const;

  boost::mutex mMutex;
  boost::condition_variable mChanged;
  std::function<void()> mJob;  // the job handed over and not yet returned; empty when idle
  std::atomic<bool> mJobWaiting{false};  // a job handed over and not yet taken up
  bool mAsleep = false;  // the thread waits on mChanged for a job
  bool mQuit = false;
  boost::thread mThread;  // last, so that it starts once the members it reads exist
};

}  // namespace Gridwell
