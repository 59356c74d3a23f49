#include "making/PollingTimer.h"

void QtPollingTimer::Start(int milliseconds, std::function<void()> tick) {
  mTick = std::move(tick);
  mTimer.disconnect();
  QObject::connect(&mTimer, &QTimer::timeout, [this] {
    if (mTick) mTick();
  });
  mTimer.start(milliseconds);
}
