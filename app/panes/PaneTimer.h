#pragma once
// The one-shot timers of the editor and style panes, behind an interface so that tests fire
// them by hand instead of waiting.
#include <QTimer>

#include <functional>
#include <memory>

class PaneTimer {
 public:
  virtual ~PaneTimer() = default;
  // What the timer runs when it fires.
  void SetAction(std::function<void()> action) { mAction = std::move(action); }
  // (Re)starts one single run of the period; the countdown starts anew.
  virtual void StartSingleShot(int milliseconds) = 0;
  virtual void Stop() = 0;
  // In its single run: started and neither fired nor stopped yet.
  virtual bool IsArmed() const = 0;
  // The period of the last start.
  virtual int Period() const = 0;
  // An armed timer is switched off and its action runs at once; an idle one is left alone, so
  // this is safe to call at any time.
  void FireIfArmed();

 protected:
  void RunAction();

 private:
  std::function<void()> mAction;
};

// The real timer: a QTimer on the main thread.
class QtPaneTimer : public PaneTimer {
 public:
  QtPaneTimer();
  void StartSingleShot(int milliseconds) override { mTimer.start(milliseconds); }
  void Stop() override { mTimer.stop(); }
  bool IsArmed() const override { return mTimer.isActive(); }
  int Period() const override { return mTimer.interval(); }

 private:
  QTimer mTimer;
};

using PaneTimerFactory = std::function<std::unique_ptr<PaneTimer>()>;

// Makes QtPaneTimers.
PaneTimerFactory RealPaneTimers();
