/*
 * Routes alert beeps through whichever service the seam currently holds.
 */
#include "framework/AlertSound.h"

#include <QApplication>

void SystemAlertSound::Beep() { QApplication::beep(); }

template <>
AlertSound& Seam::RealService<AlertSound>() {
  // Static, so the returned reference outlives the call.
  static SystemAlertSound sound;
  return sound;
}

namespace Alert {

void Beep() { Seam::Current<AlertSound>().Beep(); }

}  // namespace Alert
