#pragma once
// Pane delay timers that a test fires by hand, for the panes and the windows that hold them.
#include "panes/PaneTimer.h"

#include <memory>
#include <vector>

// A one-shot timer that a test fires by hand.
class ManualTimer : public PaneTimer {
 public:
  void StartSingleShot(int milliseconds) override {
    mArmed = true;
    mPeriod = milliseconds;
    ++starts;
  }
  void Stop() override { mArmed = false; }
  bool IsArmed() const override { return mArmed; }
  int Period() const override { return mPeriod; }
  // The period runs out.
  void Expire() {
    if (!mArmed) return;
    mArmed = false;
    RunAction();
  }
  int starts = 0;

 private:
  bool mArmed = false;
  int mPeriod = 0;
};

// Makes manual timers and keeps them in creation order.
struct ManualTimers {
  PaneTimerFactory Factory() {
    return [this] {
      auto timer = std::make_unique<ManualTimer>();
      made.push_back(timer.get());
      return timer;
    };
  }
  std::vector<ManualTimer*> made;
};
