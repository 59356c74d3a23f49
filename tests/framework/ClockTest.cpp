/*
 * Checks tick and microsecond readings through a ManualClock, which takes the place of real time
 * while it lives, so a test moves time by exact steps.
 */
#include "framework/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, ManualClockDrivesTicksAndMicroseconds) {
  Clock::ManualClock clock;
  const qint64 startTicks = Clock::Ticks();
  const qint64 startMicroseconds = Clock::Microseconds();
  clock.AdvanceMicroseconds(1);
  EXPECT_EQ(Clock::Microseconds(), startMicroseconds + 1);
  clock.AdvanceMilliseconds(1000);
  // Sixty ticks a second, whatever fraction of a tick the start was at.
  EXPECT_GE(Clock::Ticks() - startTicks, 60);
  EXPECT_LE(Clock::Ticks() - startTicks, 61);
}

TEST(Clock, TicksAreSixtiethsOfASecond) {
  Clock::ManualClock clock;
  clock.AdvanceMicroseconds(-clock.Now());  // back to the program's start
  EXPECT_EQ(Clock::Ticks(), 0);
  // One tick is 1000000 / 60 microseconds: 16666 * 60 = 999960 is still tick 0, 16667 * 60 =
  // 1000020 is tick 1.
  clock.AdvanceMicroseconds(16666);
  EXPECT_EQ(Clock::Ticks(), 0);
  clock.AdvanceMicroseconds(1);
  EXPECT_EQ(Clock::Ticks(), 1);
  clock.AdvanceMilliseconds(1000);
  EXPECT_EQ(Clock::Ticks(), 61);
}

TEST(Clock, RealClockMovesForwardWhenTheManualOneIsGone) {
  qint64 manual = 0;
  {
    // The inner scope destroys the manual clock before the last reading.
    Clock::ManualClock clock;
    manual = Clock::Microseconds();
  }
  EXPECT_GE(Clock::Microseconds(), manual);
}

}  // namespace
