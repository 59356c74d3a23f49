#include "making/PollingTimer.h"

void QtPollingTimer::Start(int milliseconds, std::function<void()> tick) {
  mTick = std::move(tick);
  mTimer.disconnect();
  QObject::connect(&mTimer, &QTimer::timeout, [this] {
    if (mTick) mTick();
  });
  // Precise: the controller shows progress every fifth tick, which a coarse timer's few percent
  // of slack would stretch past a second.
  mTimer.setTimerType(Qt::PreciseTimer);
  mTimer.start(milliseconds);
}
