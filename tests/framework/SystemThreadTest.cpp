#include "framework/SystemThread.h"

#include "framework/WorkInTurns.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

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

}  // namespace
