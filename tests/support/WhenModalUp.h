#pragma once
// Acts on a modal window of a test's command once it is up. The command may give the event loop
// many turns before its window comes (work done in turns does), so a timer that fires once at
// the first turn could look too early; this one looks on every turn until the window is there.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

template <typename Window>
class WhenModalUp {
 public:
  // From now on, the first modal window of the type that comes up is handed to act, once.
  explicit WhenModalUp(std::function<void(Window&)> act) : mAct(std::move(act)) {
    QObject::connect(&mLook, &QTimer::timeout, [this] {
      auto* shown = qobject_cast<Window*>(QApplication::activeModalWidget());
      if (!shown || !shown->isVisible()) return;
      mLook.stop();
      mSeen = true;
      mAct(*shown);
    });
    mLook.start(kLookMilliseconds);
  }
  WhenModalUp(const WhenModalUp&) = delete;
  WhenModalUp& operator=(const WhenModalUp&) = delete;

  // Whether such a window came up and was acted on.
  bool Seen() const { return mSeen; }

 private:
  static constexpr int kLookMilliseconds = 5;
  std::function<void(Window&)> mAct;
  QTimer mLook;
  bool mSeen = false;
};
