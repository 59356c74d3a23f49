#pragma once
// The program's clocks: ticks (60 a second) and microseconds since start, with a stand-in that
// tests set by hand so that no test has to wait.
#include <QtGlobal>

namespace Clock {

// Microseconds since the program started (monotonic).
qint64 Microseconds();
// Ticks since the program started: 60 a second, truncated.
qint64 Ticks();

// While one exists, both clocks read its time instead of the real one; it starts at the real
// time of its creation and moves only when told. Not nestable across overlapping lifetimes in
// any order other than last-made, first-gone.
class ManualClock {
 public:
  ManualClock();
  ~ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  void AdvanceMicroseconds(qint64 microseconds);
  void AdvanceMilliseconds(qint64 milliseconds) { AdvanceMicroseconds(milliseconds * 1000); }
  qint64 Now() const { return mNow; }

 private:
  qint64 mNow;
  ManualClock* mPrevious;
};

}  // namespace Clock
