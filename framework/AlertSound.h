#pragma once
// The system alert sound, which tells the user that a command was refused, with a counting
// stand-in so that tests hear every refusal.
#include "framework/Seam.h"

class AlertSound {
 public:
  virtual ~AlertSound() = default;
  virtual void Beep() = 0;
};

template <>
AlertSound& Seam::RealService<AlertSound>();

namespace Alert {

void Beep();

}  // namespace Alert

// The real service: the desktop's alert sound.
class SystemAlertSound : public AlertSound {
 public:
  void Beep() override;
};

// The test stand-in, installed while it exists: counts the beeps, sounds none.
class CountingAlertSound : public AlertSound {
 public:
  void Beep() override { ++mBeeps; }
  int Beeps() const { return mBeeps; }

 private:
  int mBeeps = 0;
  Seam::StandIn<AlertSound> mInstalled{*this};
};
