#include "core/TimeUtils.h"

#include "framework/Clock.h"
#include "framework/CooperativeThread.h"

#include <gtest/gtest.h>

#include <memory>

using namespace TimeUtils;

namespace {

TEST(TimeUtilsTest, DurationTexts) {
  struct Case {
    int seconds;
    bool approximate;
    const char* text;
  };
  const Case cases[] = {
      {0, false, ""},
      {1, false, "1 second "},
      {59, false, "59 seconds "},
      {60, false, "1 minute "},
      {61, false, "1 minute 1 second "},
      {3600, false, "1 hour "},
      {3725, false, "1 hour 2 minutes 5 seconds "},
      {7322, false, "2 hours 2 minutes 2 seconds "},
      {3725, true, "about 1 hour 2 minutes "},
      {3600, true, "about 1 hour "},
      {50, true, "about 45 seconds "},
      {15, true, "about 15 seconds "},
      {14, true, "about 10 seconds "},
      {4, true, ""},
      {-5, false, "-5 seconds "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetTimeString(c.seconds, c.approximate), c.text)
        << c.seconds << (c.approximate ? " about" : "");
  }
  EXPECT_EQ(GetTimeStringFromTicks(3599), "59 seconds ");
  EXPECT_EQ(GetTimeStringFromTicks(600), "10 seconds ");
  EXPECT_EQ(GetTimeStringSeconds(0), "0 seconds ");
  EXPECT_EQ(GetTimeStringHours(0), "");
  EXPECT_EQ(GetTimeStringMinutes(-1), "");
  EXPECT_EQ(GetTimeStringUnits(1, " day"), "1 day ");
}

TEST(TimeUtilsTest, DelayWaitsItsTicksWhileOtherThreadsRun) {
  Clock::ManualClock clock;  // frozen unless the test moves it
  Globals::Delay(0);          // a delay that waited at all would never end on a frozen clock
  Globals::Delay(-3);

  bool done = false;
  auto waiter = std::make_shared<CooperativeThread>([&done] {
    Globals::Delay(3);
    done = true;
  });
  waiter->Run();
  Threads::RunReadyThreads();
  EXPECT_FALSE(done);
  EXPECT_EQ(waiter->GetState(), CooperativeThread::State::Sleeping) << "it lets the others run";
  clock.AdvanceMilliseconds(17);  // one or two ticks, never three
  Threads::RunReadyThreads();
  EXPECT_FALSE(done);
  for (int step = 0; step < 4 && !done; ++step) {
    clock.AdvanceMilliseconds(17);
    Threads::RunReadyThreads();
  }
  EXPECT_TRUE(done);
}

}  // namespace
