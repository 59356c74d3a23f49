#include "framework/SystemThread.h"

#include "framework/CooperativeThread.h"
#include "framework/WorkInTurns.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>

namespace {

// The call's result and failure reach the caller alike whether it waits in turns or not.
TEST(SystemThread, TheCallersGetTheResultOrTheFailure) {
  for (const bool inTurns : {false, true}) {
    SCOPED_TRACE(inTurns ? "in turns" : "on the main thread");
    int result = 0;
    bool thrown = false;
    const auto run = [&] {
      result = SystemThread::Run([] { return 7; });
      try {
        SystemThread::Run([]() -> int { throw std::runtime_error("disk full"); });
      } catch (const std::runtime_error& failure) {
        thrown = std::string(failure.what()) == "disk full";
      }
    };
    if (inTurns)
      WorkInTurns::Run(nullptr, "Working", run);
    else
      run();
    EXPECT_EQ(result, 7);
    EXPECT_TRUE(thrown);
  }
}

// The call waits for what only the program's event loop gives it: it ends only if the program
// answers while it works.
TEST(SystemThread, TheProgramAnswersWhileTheCallWorks) {
  std::promise<void> answer;
  QTimer event;
  event.setSingleShot(true);
  QObject::connect(&event, &QTimer::timeout, [&answer] { answer.set_value(); });
  bool released = false;
  WorkInTurns::Run(nullptr, "Working", [&] {
    event.start(0);
    released = SystemThread::Run([heard = answer.get_future()] {
      // Bounded, so that a program that does not answer fails the test instead of hanging it.
      return heard.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    });
  });
  EXPECT_TRUE(released) << "the event loop ran while the call waited";
}

// A thread dropped while it waits (its document closed) is gone when the call ends: the call's
// wake-up finds nobody to wake instead of a thread that no longer exists. A sanitizer build
// reports the use of the freed thread otherwise.
TEST(SystemThread, AThreadAbandonedWhileItWaitsIsNotWokenWhenTheCallEnds) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> ended;
  std::future<void> callEnded = ended.get_future();
  auto thread = std::make_shared<CooperativeThread>([released, &ended] {
    SystemThread::Run([released, &ended] {
      released.wait();
      ended.set_value();
    });
  });
  thread->Run();
  for (int turn = 0; turn < 1000 && thread->GetState() != CooperativeThread::State::Suspended; ++turn)
    Threads::RunReadyThreads();
  ASSERT_EQ(thread->GetState(), CooperativeThread::State::Suspended);
  ASSERT_TRUE(thread->Abandon());
  thread.reset();
  release.set_value();
  ASSERT_EQ(callEnded.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  // The wake-up is queued just after the call returns; it runs here, finding no thread.
  for (int pass = 0; pass < 100; ++pass) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace
