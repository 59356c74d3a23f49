/*
 * Both clocks read the newest ManualClock while one exists, else a monotonic timer.
 */
#include "framework/Clock.h"

#include <QElapsedTimer>

namespace Clock {

namespace {

ManualClock* gManualClock = nullptr;

qint64 RealMicroseconds() {
  static const QElapsedTimer sinceStart = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
  }();
  return sinceStart.nsecsElapsed() / 1000;
}

}  // namespace

qint64 Microseconds() { return gManualClock ? gManualClock->Now() : RealMicroseconds(); }

// Multiplying first keeps parts of a second: 50000 microseconds give 3 ticks, not 0.
qint64 Ticks() { return Microseconds() * 60 / 1000000; }

// The time is read before this clock is installed, so a nested one starts at the outer clock's
// time.
ManualClock::ManualClock() : mNow(Microseconds()), mPrevious(gManualClock) {
  gManualClock = this;
}

ManualClock::~ManualClock() { gManualClock = mPrevious; }

void ManualClock::AdvanceMicroseconds(qint64 microseconds) { mNow += microseconds; }

}  // namespace Clock
