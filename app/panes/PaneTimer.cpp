/*
 * Both expiry and an early firing run the action with the timer already idle, so the action may
 * start it again.
 */
#include "panes/PaneTimer.h"

void PaneTimer::FireIfArmed() {
  if (!IsArmed()) return;
  Stop();
  RunAction();
}

void PaneTimer::RunAction() {
  if (mAction) mAction();
}

QtPaneTimer::QtPaneTimer() {
  mTimer.setSingleShot(true);
  QObject::connect(&mTimer, &QTimer::timeout, [this] { RunAction(); });
}

PaneTimerFactory RealPaneTimers() {
  return [] { return std::make_unique<QtPaneTimer>(); };
}
