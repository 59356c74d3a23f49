#pragma once
// A repeating timer on the main thread, behind an interface so that tests fire its ticks by
// hand instead of waiting for them.
#include <QTimer>

#include <functional>
#include <memory>

class PollingTimer {
 public:
  virtual ~PollingTimer() = default;
  // Calls tick every period until Stop; a running timer starts over with the new period.
  virtual void Start(int milliseconds, std::function<void()> tick) = 0;
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;
};

// The real timer: a QTimer on the thread that starts it.
class QtPollingTimer : public PollingTimer {
 public:
  void Start(int milliseconds, std::function<void()> tick) override;
  void Stop() override { mTimer.stop(); }
  bool IsRunning() const override { return mTimer.isActive(); }

 private:
  QTimer mTimer;
  std::function<void()> mTick;
};

using PollingTimerFactory = std::function<std::unique_ptr<PollingTimer>()>;
