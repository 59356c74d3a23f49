#pragma once
// Cooperative framework threads: fibers on the GUI thread that switch only where they yield,
// sleep or suspend, resumed by a scheduler that runs from the Qt event loop.
#include <QString>

#include <exception>
#include <functional>
#include <memory>

// One framework thread. Create it with std::make_shared (the scheduler keeps a started thread
// alive until its body ends) and start it with Run(); the caller does not wait. Code on the
// thread may touch widgets and documents like any main-thread code: nothing runs at the same
// time, and a switch happens only in Threads::Yield, Threads::Sleep, Suspend, or when the body
// ends. The thread may open a modal dialog; the other threads keep running meanwhile, and event
// handlers called inside that dialog's event loop count as main-thread code.
class CooperativeThread : public std::enable_shared_from_this<CooperativeThread> {
 public:
  enum class State {
    Running,    // running now, or ready to run at its next turn
    Suspended,  // waiting for Resume
    Sleeping,   // waiting for its wake-up time or Resume
    NotRunning  // not started yet, or its body has ended
  };

  // The body runs in Event_Run unless a subclass overrides it.
  explicit CooperativeThread(std::function<void()> body = {});
  virtual ~CooperativeThread();
  CooperativeThread(const CooperativeThread&) = delete;
  CooperativeThread& operator=(const CooperativeThread&) = delete;

  // Starts the body at the scheduler's next turn. Nothing happens while the thread is started
  // and its body has not ended; a thread whose body ended may be run again.
  void Run();
  // Called by the thread itself: it stops here until Resume. Called from elsewhere: the thread
  // stops at its next yield.
  void Suspend();
  // A suspended or sleeping thread becomes ready; for any other the call does nothing.
  void Resume();
  // Like Suspend, for the given time; Resume wakes it early.
  void Sleep(int milliseconds);
  // Asks the thread to give up its body: its next Threads::Yield (the one it waits in, or the
  // first of its next turn) throws Threads::StopRequested there, for the body to catch. Only a
  // body written to be stopped so may be asked; the request holds until that yield.
  void RequestStop();
  // A thread that did not end when asked is dropped: it never runs again, and its stack is left
  // as it stands, not unwound, since what it refers to is going away. False, and nothing done,
  // for a thread whose stack is executing now (it hosts the event loop the caller runs in).
  bool Abandon();

  State GetState() const { return mState; }
  // Priority scales the time slice: 5 is normal, 10 runs twice as long before a yield switches.
  int Priority() const { return mPriority; }
  void SetPriority(int priority) { mPriority = priority < 1 ? 1 : priority; }

 protected:
  // The thread's body: the framework thread's run event.
  virtual void Event_Run();

 private:
  friend class CooperativeScheduler;
  struct Fiber;

  std::function<void()> mBody;
  std::unique_ptr<Fiber> mFiber;
  State mState = State::NotRunning;
  int mPriority = 5;
  bool mOnStack = false;       // its stack is executing now (maybe hosting a nested event loop)
  bool mStopRequested = false;
  int mEventDepthAtResume = 0;
  qint64 mSliceStart = 0;
  qint64 mWakeAt = 0;
  std::exception_ptr mFailure;
};

namespace Threads {

// What Yield throws in a thread asked to stop (CooperativeThread::RequestStop).
struct StopRequested : std::exception {
  const char* what() const noexcept override { return "the framework thread was asked to stop"; }
};

// Called when a thread's body ends by an exception; the program goes on.
using ExceptionReporter = std::function<void(CooperativeThread& thread, std::exception_ptr failure)>;

// The framework thread whose code runs now, or nullptr on the main thread (and in event handlers
// that a thread's modal dialog calls).
CooperativeThread* Current();
// Gives the other threads a turn when the running thread's time slice (a few milliseconds) is
// used up or the thread was asked to stop; otherwise returns at once. Throws StopRequested in a
// thread asked to stop with CooperativeThread::RequestStop. Does nothing on the main
// thread. Cheap enough to call once per character.
void Yield();
// Yield for code that a library calls back while the thread runs in it: an exception must not
// cross the library, so a stop request is left for the thread's next Yield.
void YieldInCallback();
// The running thread sleeps; on the main thread the program waits that long.
void Sleep(int milliseconds);
// Runs one pass of the event loop; use it instead of QCoreApplication::processEvents so that a
// thread running the pass never switches away inside an event handler.
void ProcessPendingEvents();
// Gives every ready thread one turn now; the event loop does this by itself, tests call it.
void RunReadyThreads();
// Installs the hook that hears of threads ended by an exception and answers the previous one.
// The default writes the failure to the program's log.
ExceptionReporter SetExceptionReporter(ExceptionReporter reporter);
// A readable description of a failure ("std::runtime_error: disk full").
QString DescribeFailure(std::exception_ptr failure);

}  // namespace Threads
