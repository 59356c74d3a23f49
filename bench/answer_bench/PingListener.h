#pragma once
// The window manager's ping (_NET_WM_PING) sent every few milliseconds to a window of the
// program, on an X connection and a thread of its own; the program answers it from its event
// loop, to the root window, where the listener notes when each answer came.
#include <QWidget>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class PingListener {
 public:
  static constexpr int kPingMs = 5;
  // Milliseconds on the clock the answers are noted by.
  static double Now();

  // On the display DISPLAY names.
  PingListener();
  ~PingListener();
  PingListener(const PingListener&) = delete;
  PingListener& operator=(const PingListener&) = delete;

  bool Connected() const { return mX != nullptr; }
  // From now on the pings go to this window.
  void Ping(WId window) { mTarget = window; }
  // The times of every answer so far.
  std::vector<double> Answers();

 private:
  void Run();

  struct _XDisplay* mX;
  std::thread mThread;
  std::atomic<bool> mStop{false};
  std::atomic<WId> mTarget{0};
  std::mutex mMutex;
  std::vector<double> mAnswers;
};
