#pragma once
// The guided tour: a new document window titled "Wordloom Tour" whose editor pane the step
// timer drives the way a user would, one step a tick, typing four sample clues, making the
// puzzle, filling in the titles, turning the backdrop off, showing the word bank and changing
// the language, each stage announced aloud. The controller is a plain object: nothing of it is
// ever shown, it only holds the start/stop operation, the timer and the toured window.
#include "docwindow/MainWindow.h"

#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

// One script step per tick on the window it was given.
class DemoTimer : public QTimer {
  Q_OBJECT

 public:
  static constexpr int kFirstPeriod = 1000;
  static constexpr int kLaterPeriod = 2000;
  // The end step; every number from it on ends the tour.
  static constexpr int32_t kEndStep = 23;

  // What the end step does to the controller that owns the timer.
  explicit DemoTimer(std::function<void()> tourEnded, QObject* parent = nullptr);

  // The timer's action: one step of the script, then on to the next.
  void Event_Action();
  void resetDemo() { demoTask = 0; }
  void SetMainWindow(MainWindow* window) { mMainWindow = window; }
  MainWindow* GetMainWindow() const { return mMainWindow; }
  int32_t DemoTask() const { return demoTask; }

 private:
  void PerformStep(MainWindow& window, int32_t step);

  int32_t demoTask = 0;
  QPointer<MainWindow> mMainWindow;
  std::function<void()> mTourEnded;
};

class DemoWindow {
 public:
  // Makes the toured document window: a new one, visible, without the starting-point document.
  using NewWindow = std::function<MainWindow*()>;

  explicit DemoWindow(NewWindow newWindow);

  // The tour's one start/stop operation: starts a tour, or stops the one running.
  void StartStopButton_Action();
  // A document window closes: the tour playing in it stops.
  void WIndowClosing(const MainWindow* window);

  bool IsRunning() const { return dTimer().isActive(); }
  // "Start" while idle, "Stop" while the tour runs.
  const QString& StartStopCaption() const { return mCaption; }
  MainWindow* ToursWindow() const { return mMainWindow; }
  DemoTimer& dTimer() { return mTimer; }
  const DemoTimer& dTimer() const { return mTimer; }

 private:
  void TourEnded();
  // A stopped tour leaves nothing behind: the controller is as new, its timer at the first
  // period again.
  void Close();

  QPointer<MainWindow> mMainWindow;
  // The toured window, still known while it is being destroyed; only to compare with.
  const MainWindow* mTourTag = nullptr;
  QString mCaption = QStringLiteral("Start");
  NewWindow mNewWindow;
  DemoTimer mTimer;
};
