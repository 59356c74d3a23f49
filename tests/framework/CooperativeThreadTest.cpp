/*
 * Checks how cooperative threads take turns: a body given to CooperativeThread runs when
 * Threads::RunReadyThreads or Qt's event loop gives it a turn, and hands control back by yielding,
 * sleeping, suspending or ending. Most tests first create a Clock::ManualClock, so time slices and
 * sleeps pass only when the test or a body advances it. Bodies usually append to a log, and the
 * order of its entries is what the test compares. Bodies hold the test's locals by reference, so
 * each test lets its threads end or abandons them before those locals go.
 */
#include "framework/CooperativeThread.h"

#include "framework/Clock.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using State = CooperativeThread::State;

// Gives the threads turns until none of them runs, within a bound so a fault cannot hang.
void RunUntilEnded(const std::vector<std::shared_ptr<CooperativeThread>>& threads) {
  for (int pass = 0; pass < 1000; ++pass) {
    bool anyRunning = false;
    // Only Running counts, so a suspended or sleeping thread does not keep the loop going; tests
    // of those states give the turns by hand.
    for (const auto& thread : threads) anyRunning |= thread->GetState() == State::Running;
    if (!anyRunning) return;
    Threads::RunReadyThreads();
  }
}

// A thread body that records its steps and uses up its time slice after each one.
std::function<void()> Steps(const std::string& name, int count, std::vector<std::string>& log,
                            Clock::ManualClock& clock) {
  // The name and count are copied into the body, but the log and clock are references and must
  // outlive the thread's last turn.
  return [name, count, &log, &clock] {
    for (int i = 0; i < count; ++i) {
      log.push_back(name + std::to_string(i));
      // The clock must move before the yield: with an unspent slice Yield returns at once and the
      // body would run all its steps in one turn.
      clock.AdvanceMilliseconds(50);
      Threads::Yield();
    }
  };
}

TEST(CooperativeThread, TwoThreadsInterleaveThroughYield) {
  Clock::ManualClock clock;
  std::vector<std::string> log;
  auto a = std::make_shared<CooperativeThread>(Steps("a", 3, log, clock));
  auto b = std::make_shared<CooperativeThread>(Steps("b", 3, log, clock));
  a->Run();
  b->Run();
  EXPECT_TRUE(log.empty()) << "Run does not wait for the body";
  RunUntilEnded({a, b});
  // Each pass gives both threads one turn in the order they were started: a0 spends its slice and
  // yields, b0 does the same, then the next pass continues each body after its Yield.
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b1", "a2", "b2"}));
  EXPECT_EQ(a->GetState(), State::NotRunning);
  EXPECT_EQ(b->GetState(), State::NotRunning);
}

TEST(CooperativeThread, YieldSwitchesOnlyWhenTheTimeSliceIsSpent) {
  Clock::ManualClock clock;
  std::vector<std::string> log;
  auto a = std::make_shared<CooperativeThread>([&] {
    for (int i = 0; i < 100; ++i) Threads::Yield();  // the clock stands still: no switch
    log.push_back("a done");
  });
  auto b = std::make_shared<CooperativeThread>([&] { log.push_back("b"); });
  a->Run();
  b->Run();
  // A single pass is enough for both, because a keeps its turn through all hundred yields and ends
  // before b starts.
  Threads::RunReadyThreads();
  EXPECT_EQ(log, (std::vector<std::string>{"a done", "b"}));
}

TEST(CooperativeThread, YieldOnTheMainThreadDoesNothing) {
  EXPECT_EQ(Threads::Current(), nullptr);
  Clock::ManualClock clock;
  // A full second would spend a thread's slice; on the main thread, where Current is null, Yield
  // must still simply return.
  clock.AdvanceMilliseconds(1000);
  Threads::Yield();
  SUCCEED();
}

TEST(CooperativeThread, SuspendedThreadResumesOnlyWhenResumed) {
  Clock::ManualClock clock;
  std::vector<std::string> log;
  // Declared before it is assigned because the body refers to its own thread. The body captures
  // the variable by reference, which is set by the time the first turn comes, and holds no owning
  // pointer to itself.
  std::shared_ptr<CooperativeThread> pass;
  pass = std::make_shared<CooperativeThread>([&] {
    log.push_back("before");
    EXPECT_EQ(Threads::Current(), pass.get());
    pass->Suspend();
    log.push_back("after");
  });
  pass->Run();
  Threads::RunReadyThreads();
  EXPECT_EQ(pass->GetState(), State::Suspended);
  // Neither five seconds of clock time, nor turns, nor Qt events may wake a suspended thread.
  for (int i = 0; i < 5; ++i) {
    clock.AdvanceMilliseconds(1000);
    Threads::RunReadyThreads();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"before"}));

  pass->Resume();  // as a button handler would
  // Resume only makes the thread ready again; the body goes on after its Suspend call at the next
  // turn, not inside Resume.
  EXPECT_EQ(pass->GetState(), State::Running);
  Threads::RunReadyThreads();
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(pass->GetState(), State::NotRunning);
}

TEST(CooperativeThread, AnAbandonedThreadNeverRunsAgainWhetherStartedOrNot) {
  Clock::ManualClock clock;
  std::vector<std::string> log;
  auto started = std::make_shared<CooperativeThread>(Steps("s", 3, log, clock));
  auto waiting = std::make_shared<CooperativeThread>(Steps("w", 3, log, clock));
  started->Run();
  Threads::RunReadyThreads();
  ASSERT_EQ(log, (std::vector<std::string>{"s0"}));
  // Started after the pass above, so this thread is waiting for its first turn when it is
  // abandoned, while the other one is stopped in the middle of its body.
  waiting->Run();
  EXPECT_TRUE(started->Abandon());
  EXPECT_TRUE(waiting->Abandon());
  for (const auto& thread : {started, waiting}) EXPECT_EQ(thread->GetState(), State::NotRunning);
  for (int i = 0; i < 5; ++i) Threads::RunReadyThreads();
  EXPECT_EQ(log, (std::vector<std::string>{"s0"}));
  // A thread cannot drop itself while its own stack runs.
  std::shared_ptr<CooperativeThread> self;
  // Starts as true so that the check below holds only if the body really ran and Abandon returned
  // false.
  bool dropped = true;
  self = std::make_shared<CooperativeThread>([&] { dropped = self->Abandon(); });
  self->Run();
  Threads::RunReadyThreads();
  EXPECT_FALSE(dropped);
  EXPECT_EQ(self->GetState(), State::NotRunning);
}

// A body that catches the stop, recording its steps: a request at a yield ends it there, one
// made before its first turn ends it at its first yield, and a thread never asked runs through.
TEST(CooperativeThread, AStopRequestEndsTheBodyAtItsNextYield) {
  Clock::ManualClock clock;
  struct Case {
    const char* name;
    int turnsBeforeRequest;  // -1: never asked
    std::vector<std::string> expected;
  };
  // Traced for the first case: turn one logs t0, turn two logs t1 and stops in Yield, then the
  // request makes that Yield throw on turn three. In the second case the body still starts, logs
  // t0 and is stopped at its first Yield.
  const Case cases[] = {{"at a yield", 2, {"t0", "t1", "stopped"}},
                        {"before its first turn", 0, {"t0", "stopped"}},
                        {"never asked", -1, {"t0", "t1", "t2", "t3"}}};
  for (const Case& c : cases) {
    std::vector<std::string> log;
    const std::function<void()> steps = Steps("t", 4, log, clock);
    auto thread = std::make_shared<CooperativeThread>([&] {
      try {
        steps();
      } catch (const Threads::StopRequested&) {
        log.push_back("stopped");
      }
    });
    thread->Run();
    for (int turn = 0; turn < c.turnsBeforeRequest; ++turn) Threads::RunReadyThreads();
    // Zero and -1 both skip the loop above; only this test tells a request before the first turn
    // from no request at all.
    if (c.turnsBeforeRequest >= 0) thread->RequestStop();
    RunUntilEnded({thread});
    EXPECT_EQ(log, c.expected) << c.name;
  }
  // No stop is pending for a thread run again.
  std::vector<std::string> log;
  auto again = std::make_shared<CooperativeThread>(Steps("a", 1, log, clock));
  again->Run();
  again->RequestStop();
  // The first run is dropped before it had a turn, so its body logged nothing; the second Run
  // starts the body from the beginning and a0 appears once.
  again->Abandon();
  again->Run();
  EXPECT_NO_THROW(RunUntilEnded({again}));
  EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
}

// A library's callback gives turns as Yield does, but a stop asked for meanwhile is thrown only
// at the thread's next Yield, outside the library.
TEST(CooperativeThread, AYieldInACallbackLeavesTheStopForTheNextYield) {
  Clock::ManualClock clock;
  std::vector<std::string> log;
  auto thread = std::make_shared<CooperativeThread>([&] {
    try {
      for (int i = 0; i < 3; ++i) {
        log.push_back("callback" + std::to_string(i));
        clock.AdvanceMilliseconds(50);
        Threads::YieldInCallback();
      }
      log.push_back("library returned");
      // The request arrives while the body waits in the first callback, and the two later
      // callbacks still return normally. This Yield throws although no clock time has passed since
      // the last turn began, so a pending stop does not wait for the slice to be spent.
      Threads::Yield();
      log.push_back("not stopped");
    } catch (const Threads::StopRequested&) {
      log.push_back("stopped");
    }
  });
  thread->Run();
  Threads::RunReadyThreads();
  ASSERT_EQ(log, (std::vector<std::string>{"callback0"}));
  thread->RequestStop();
  RunUntilEnded({thread});
  EXPECT_EQ(log, (std::vector<std::string>{"callback0", "callback1", "callback2", "library returned", "stopped"}));
}

TEST(CooperativeThread, SleepingThreadWakesWhenItsTimeHasCome) {
  Clock::ManualClock clock;
  int steps = 0;
  auto sleeper = std::make_shared<CooperativeThread>([&] {
    ++steps;
    Threads::Sleep(100);
    ++steps;
  });
  sleeper->Run();
  Threads::RunReadyThreads();
  EXPECT_EQ(sleeper->GetState(), State::Sleeping);
  // The wake time is inclusive: at 99 of 100 milliseconds the sleeper gets no turn, at exactly 100
  // it does.
  clock.AdvanceMilliseconds(99);
  Threads::RunReadyThreads();
  EXPECT_EQ(steps, 1);
  clock.AdvanceMilliseconds(1);
  Threads::RunReadyThreads();
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(sleeper->GetState(), State::NotRunning);
}

TEST(CooperativeThread, ResumeWakesASleeperEarly) {
  Clock::ManualClock clock;
  bool woke = false;
  auto sleeper = std::make_shared<CooperativeThread>([&] {
    Threads::Sleep(60000);
    woke = true;
  });
  sleeper->Run();
  Threads::RunReadyThreads();
  // The clock has not moved, so only Resume can end the minute of sleep.
  sleeper->Resume();
  Threads::RunReadyThreads();
  EXPECT_TRUE(woke);
}

TEST(CooperativeThread, TheEventLoopRunsTheThreadsByItself) {
  int steps = 0;
  auto thread = std::make_shared<CooperativeThread>([&] { ++steps; });
  thread->Run();
  // Nothing here calls RunReadyThreads, so the turn must come from Qt's event processing; the
  // bound keeps a thread that never runs from hanging the test.
  for (int i = 0; i < 100 && thread->GetState() != State::NotRunning; ++i)
    QCoreApplication::processEvents();
  EXPECT_EQ(steps, 1);
}

TEST(CooperativeThread, AnExceptionIsReportedAndTheProgramGoesOn) {
  Clock::ManualClock clock;
  std::vector<QString> reports;
  CooperativeThread* reportedThread = nullptr;
  // The reporter refers to locals of this test, so the previous one is kept and put back as soon
  // as the threads have ended.
  const auto previous = Threads::SetExceptionReporter(
      [&](CooperativeThread& thread, std::exception_ptr failure) {
        reportedThread = &thread;
        reports.push_back(Threads::DescribeFailure(failure));
      });
  std::vector<std::string> log;
  auto failing = std::make_shared<CooperativeThread>([&] {
    log.push_back("failing starts");
    clock.AdvanceMilliseconds(50);
    // Yielding first makes the exception leave the body on a later turn, after the other thread
    // has started; the other must still reach its last step.
    Threads::Yield();
    throw std::runtime_error("disk full");
  });
  auto other = std::make_shared<CooperativeThread>(Steps("other", 3, log, clock));
  failing->Run();
  other->Run();
  RunUntilEnded({failing, other});
  Threads::SetExceptionReporter(previous);

  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "std::runtime_error: disk full");
  EXPECT_EQ(reportedThread, failing.get());
  EXPECT_EQ(failing->GetState(), State::NotRunning);
  EXPECT_EQ(log.back(), "other2");

  // The thread can be run again after its failure.
  failing->Run();
  EXPECT_EQ(failing->GetState(), State::Running);
  // The body throws again on this second run, so a reporter that ignores the failure is set
  // meanwhile; quiet holds the one it replaced.
  const auto quiet = Threads::SetExceptionReporter([](CooperativeThread&, std::exception_ptr) {});
  RunUntilEnded({failing});
  Threads::SetExceptionReporter(quiet);
}

// A thread that opens a modal dialog runs the dialog's event loop on its own stack; the other
// threads must keep running inside it, and close the dialog in the end.
TEST(CooperativeThread, AThreadInsideAModalDialogDoesNotBlockTheOthers) {
  Clock::ManualClock clock;
  std::vector<std::string> log;
  // The dialog lives on the asking thread's stack. The QPointer turns null when it is destroyed,
  // so the other thread can check it before use.
  QPointer<QDialog> openDialog;
  auto asking = std::make_shared<CooperativeThread>([&] {
    QDialog dialog;
    openDialog = &dialog;
    log.push_back("asks");
    const int result = dialog.exec();
    log.push_back(result == QDialog::Accepted ? "answered" : "rejected");
    EXPECT_NE(Threads::Current(), nullptr) << "back on the thread after the dialog";
  });
  auto working = std::make_shared<CooperativeThread>([&] {
    for (int i = 0; i < 3; ++i) {
      log.push_back("works" + std::to_string(i));
      clock.AdvanceMilliseconds(50);
      Threads::Yield();
    }
    ASSERT_FALSE(openDialog.isNull());
    // Accepting only ends the dialog's event loop; exec returns once the asking thread's stack
    // continues, which is why "answered" comes last in the log.
    openDialog->accept();
  });
  asking->Run();
  working->Run();
  for (int i = 0; i < 1000 && (asking->GetState() != State::NotRunning ||
                               working->GetState() != State::NotRunning);
       ++i)
    QCoreApplication::processEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"asks", "works0", "works1", "works2", "answered"}));
}

// Handlers running in the dialog's event loop are main-thread code: a yield there must not
// switch the asking thread away in the middle of event dispatch.
TEST(CooperativeThread, HandlersInsideAThreadsDialogCountAsMainThreadCode) {
  Clock::ManualClock clock;
  // A non-null marker that is never dereferenced: finding null at the end proves that the handler
  // ran and saw no current thread.
  CooperativeThread* currentInHandler = reinterpret_cast<CooperativeThread*>(1);
  auto asking = std::make_shared<CooperativeThread>([&] {
    QDialog dialog;
    // The zero timer fires once exec processes events, so the handler runs on top of the asking
    // thread's stack.
    QTimer::singleShot(0, &dialog, [&] {
      currentInHandler = Threads::Current();
      // Spends any slice, so the yield would switch if the handler counted as the thread's own
      // code.
      clock.AdvanceMilliseconds(1000);
      Threads::Yield();
      dialog.accept();
    });
    dialog.exec();
  });
  asking->Run();
  for (int i = 0; i < 1000 && asking->GetState() != State::NotRunning; ++i)
    QCoreApplication::processEvents();
  EXPECT_EQ(currentInHandler, nullptr);
  EXPECT_EQ(asking->GetState(), State::NotRunning);
}

TEST(CooperativeThread, PriorityLengthensTheTimeSlice) {
  Clock::ManualClock clock;
  std::vector<std::string> log;
  auto step = [&](const std::string& name) {
    // The name is copied because the parameter is gone once step returns; the log and clock stay
    // references.
    return [&, name] {
      for (int i = 0; i < 2; ++i) {
        log.push_back(name);
        clock.AdvanceMilliseconds(6);  // more than a normal slice, less than a doubled one
        Threads::Yield();
      }
    };
  };
  auto high = std::make_shared<CooperativeThread>(step("high"));
  high->SetPriority(10);
  auto normal = std::make_shared<CooperativeThread>(step("normal"));
  high->Run();
  normal->Run();
  RunUntilEnded({high, normal});
  // With a normal slice, 6 milliseconds would end each turn and give high, normal, high, normal.
  // The raised priority lets the first thread's yield at 6 return at once, so it logs both steps
  // in one turn.
  EXPECT_EQ(log, (std::vector<std::string>{"high", "high", "normal", "normal"}));
}

}  // namespace
