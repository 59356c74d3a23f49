#include "framework/CooperativeThread.h"

#include "framework/Allocator.h"
#include "framework/Clock.h"
#include "framework/SoleTurns.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QtDebug>

#include <boost/context/fiber.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <typeinfo>
#include <vector>

namespace context = boost::context;

namespace {

// A normal-priority thread runs this long before a yield switches.
constexpr qint64 kTimeSliceMicroseconds = 5000;
// Address space only; pages are taken as the stack grows, and a guard page stops an overflow.
constexpr std::size_t kStackBytes = 4 * 1024 * 1024;

// The framework thread whose stack executes now (innermost, when one hosts another's turn).
thread_local CooperativeThread* tOnStack = nullptr;
// How many Threads::ProcessPendingEvents passes are open on the stack.
int gProcessEventsDepth = 0;
// The thread that alone gets turns (Threads::SoleTurns), or null.
CooperativeThread* gSoleThread = nullptr;

// Event loops and event passes opened on the GUI thread. A thread may switch away only at the
// depth it was resumed at: deeper, its stack holds event-dispatch frames of a nested loop that
// must end before the code that resumed it goes on.
int EventDepth() { return QThread::currentThread()->loopLevel() + gProcessEventsDepth; }

void LogFailure(CooperativeThread&, std::exception_ptr failure) {
  qCritical().noquote() << "A framework thread ended by an exception:"
                        << Threads::DescribeFailure(failure);
}

Threads::ExceptionReporter& Reporter() {
  static Threads::ExceptionReporter reporter = LogFailure;
  return reporter;
}

}  // namespace

struct CooperativeThread::Fiber {
  context::fiber mSuspended;  // the thread's own continuation while it does not run
  context::fiber mResumer;    // while it runs: the continuation of whoever resumed it

  ~Fiber() {
    // A thread still parked when the program ends is abandoned, not unwound: the objects its
    // stack refers to are gone by then.
    if (mSuspended) new context::fiber(std::move(mSuspended));
  }
};

// Keeps the started threads and gives each ready one a turn from the event loop.
class CooperativeScheduler {
 public:
  static CooperativeScheduler& Instance() {
    static CooperativeScheduler scheduler;
    return scheduler;
  }

  void Start(const std::shared_ptr<CooperativeThread>& thread) {
    thread->mFailure = nullptr;
    thread->mStopRequested = false;
    thread->mFiber = std::make_unique<CooperativeThread::Fiber>();
    CooperativeThread* raw = thread.get();
    thread->mFiber->mSuspended = context::fiber(
        std::allocator_arg, context::protected_fixedsize_stack(kStackBytes),
        [raw](context::fiber&& resumer) {
          raw->mFiber->mResumer = std::move(resumer);
          try {
            raw->Event_Run();
          } catch (const context::detail::forced_unwind&) {
            throw;
          } catch (...) {
            raw->mFailure = std::current_exception();
          }
          return std::move(raw->mFiber->mResumer);
        });
    thread->mState = CooperativeThread::State::Running;
    mThreads.push_back(thread);
    Arm();
  }

  static CooperativeThread* Current() {
    CooperativeThread* thread = tOnStack;
    if (!thread || EventDepth() != thread->mEventDepthAtResume) return nullptr;
    return thread;
  }

  static void Yield() {
    CooperativeThread* thread = tOnStack;
    if (!thread) return;
    ThrowIfStopRequested(*thread);
    if (SwitchOutIfSliceUsed(*thread)) ThrowIfStopRequested(*thread);
  }

  static void YieldInCallback() {
    if (CooperativeThread* thread = tOnStack) SwitchOutIfSliceUsed(*thread);
  }

  // Gives the other threads their turn when the thread's time slice is used up (or it was
  // suspended meanwhile); true when it did.
  static bool SwitchOutIfSliceUsed(CooperativeThread& thread) {
    if (thread.mState == CooperativeThread::State::Running &&
        Clock::Microseconds() - thread.mSliceStart < kTimeSliceMicroseconds * thread.mPriority / 5)
      return false;
    if (Current() != &thread) return false;
    SwitchOut(thread);
    return true;
  }

  static void ThrowIfStopRequested(CooperativeThread& thread) {
    if (!thread.mStopRequested || Current() != &thread) return;
    thread.mStopRequested = false;
    throw Threads::StopRequested();
  }

  // Called on the thread's own stack: back to whoever resumed it, until resumed again.
  static void SwitchOut(CooperativeThread& thread) {
    thread.mFiber->mResumer = std::move(thread.mFiber->mResumer).resume();
  }

  void RunReadyThreads() {
    const qint64 now = Clock::Microseconds();
    for (const auto& thread : mThreads)
      if (thread->mState == CooperativeThread::State::Sleeping && thread->mWakeAt <= now)
        thread->mState = CooperativeThread::State::Running;
    // Armed before the turns, so that a thread that opens a modal dialog does not keep the
    // others waiting: the next pass then runs inside the dialog's event loop.
    Arm();
    const std::vector<std::shared_ptr<CooperativeThread>> turn = mThreads;
    for (const auto& thread : turn) {
      if (!IsReady(*thread)) continue;
      SwitchInto(*thread);
      // What the turn freed is merged now, a turn's worth at a time.
      Allocator::MergeFreedBlocks();
    }
    Arm();
  }

  void Arm() {
    if (!QCoreApplication::instance()) return;
    if (!mTimer) {
      mTimer = std::make_unique<QTimer>();
      mTimer->setSingleShot(true);
      QObject::connect(mTimer.get(), &QTimer::timeout, [this] { RunReadyThreads(); });
      qAddPostRoutine([] { Instance().mTimer.reset(); });
    }
    qint64 earliestWake = -1;
    for (const auto& thread : mThreads) {
      if (IsReady(*thread)) {
        mTimer->start(0);
        return;
      }
      if (thread->mState == CooperativeThread::State::Sleeping &&
          (earliestWake < 0 || thread->mWakeAt < earliestWake))
        earliestWake = thread->mWakeAt;
    }
    if (earliestWake < 0) {
      mTimer->stop();
      return;
    }
    const qint64 waitMicroseconds = std::max<qint64>(0, earliestWake - Clock::Microseconds());
    mTimer->start(int(std::min<qint64>((waitMicroseconds + 999) / 1000, 24 * 3600 * 1000)));
  }

  bool Abandon(CooperativeThread& thread) {
    if (thread.mOnStack) return false;
    const auto found = std::find_if(mThreads.begin(), mThreads.end(),
                                    [&](const auto& t) { return t.get() == &thread; });
    // Kept alive until its state is final, even if the list held its last owner.
    std::shared_ptr<CooperativeThread> keep;
    if (found != mThreads.end()) {
      keep = *found;
      mThreads.erase(found);
    }
    thread.mState = CooperativeThread::State::NotRunning;
    thread.mFiber.reset();
    Arm();
    return true;
  }

 private:
  static bool IsReady(const CooperativeThread& thread) {
    return thread.mState == CooperativeThread::State::Running && !thread.mOnStack && thread.mFiber &&
           thread.mFiber->mSuspended && (!gSoleThread || gSoleThread == &thread);
  }

  void SwitchInto(CooperativeThread& thread) {
    CooperativeThread* previous = tOnStack;
    tOnStack = &thread;
    thread.mOnStack = true;
    thread.mEventDepthAtResume = EventDepth();
    thread.mSliceStart = Clock::Microseconds();
    thread.mFiber->mSuspended = std::move(thread.mFiber->mSuspended).resume();
    thread.mOnStack = false;
    tOnStack = previous;
    if (!thread.mFiber->mSuspended) Finish(thread);
  }

  void Finish(CooperativeThread& thread) {
    thread.mState = CooperativeThread::State::NotRunning;
    // Keeps the thread alive while it is reported, even if the report drops the last other owner.
    std::shared_ptr<CooperativeThread> keep;
    const auto found = std::find_if(mThreads.begin(), mThreads.end(),
                                    [&](const auto& t) { return t.get() == &thread; });
    if (found != mThreads.end()) {
      keep = *found;
      mThreads.erase(found);
    }
    if (thread.mFailure) {
      const std::exception_ptr failure = thread.mFailure;
      thread.mFailure = nullptr;
      if (Reporter()) Reporter()(thread, failure);
    }
  }

  std::vector<std::shared_ptr<CooperativeThread>> mThreads;
  std::unique_ptr<QTimer> mTimer;
};

CooperativeThread::CooperativeThread(std::function<void()> body) : mBody(std::move(body)) {}

CooperativeThread::~CooperativeThread() = default;

void CooperativeThread::Event_Run() {
  if (mBody) mBody();
}

void CooperativeThread::Run() {
  if (mState != State::NotRunning) return;
  CooperativeScheduler::Instance().Start(shared_from_this());
}

void CooperativeThread::Suspend() {
  if (mState == State::NotRunning) return;
  mState = State::Suspended;
  if (Threads::Current() == this) CooperativeScheduler::SwitchOut(*this);
}

void CooperativeThread::Resume() {
  if (mState != State::Suspended && mState != State::Sleeping) return;
  mState = State::Running;
  CooperativeScheduler::Instance().Arm();
}

void CooperativeThread::Sleep(int milliseconds) {
  if (mState == State::NotRunning) return;
  mState = State::Sleeping;
  mWakeAt = Clock::Microseconds() + qint64(std::max(0, milliseconds)) * 1000;
  CooperativeScheduler::Instance().Arm();
  if (Threads::Current() == this) CooperativeScheduler::SwitchOut(*this);
}

void CooperativeThread::RequestStop() {
  if (mState != State::NotRunning) mStopRequested = true;
}

bool CooperativeThread::Abandon() {
  if (mState == State::NotRunning) return true;
  return CooperativeScheduler::Instance().Abandon(*this);
}

namespace Threads {

CooperativeThread* Current() { return CooperativeScheduler::Current(); }

void Yield() { CooperativeScheduler::Yield(); }

void YieldInCallback() { CooperativeScheduler::YieldInCallback(); }

void Sleep(int milliseconds) {
  if (CooperativeThread* thread = Current()) {
    thread->Sleep(milliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, milliseconds)));
}

void ProcessPendingEvents() {
  ++gProcessEventsDepth;
  QCoreApplication::processEvents();
  --gProcessEventsDepth;
}

void RunReadyThreads() { CooperativeScheduler::Instance().RunReadyThreads(); }

SoleTurns::SoleTurns(CooperativeThread& thread) : mPrevious(gSoleThread) {
  gSoleThread = &thread;
  CooperativeScheduler::Instance().Arm();
}

SoleTurns::~SoleTurns() {
  gSoleThread = mPrevious;
  // The threads that waited are ready again.
  CooperativeScheduler::Instance().Arm();
}

ExceptionReporter SetExceptionReporter(ExceptionReporter reporter) {
  ExceptionReporter previous = std::move(Reporter());
  Reporter() = std::move(reporter);
  return previous;
}

QString DescribeFailure(std::exception_ptr failure) {
  if (!failure) return QString();
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    const QString kind = QString::fromUtf8(status == 0 && demangled ? demangled : typeid(e).name());
    std::free(demangled);
    return kind + QStringLiteral(": ") + QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("an exception of unknown type");
  }
}

}  // namespace Threads
