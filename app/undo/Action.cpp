#include "undo/Action.h"

#include "core/Assertions.h"
#include "framework/Clock.h"
#include "framework/CooperativeThread.h"
#include "framework/InputHold.h"
#include "framework/Seam.h"
#include "undo/EmphasisPause.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

// The pause lets the program go on answering: repaints, the window manager's ping and the other
// framework threads' turns go on, while the user's input is held, so that no key or click lands
// in the middle of an undo or redo. Its length is counted in ticks, as before.
class TickCounterPause : public EmphasisPause {
 public:
  void Wait(int32_t ticks) override {
    const qint64 end = Clock::Ticks() + ticks;
    const InputHold hold(InputHold::Cursor::Unchanged);
    // A framework thread's yield already hands the event loop its turns.
    if (Threads::Current() || !QCoreApplication::instance()) {
      while (Clock::Ticks() < end) Threads::Yield();
      return;
    }
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
      if (Clock::Ticks() >= end) loop.quit();
    });
    check.start(1);
    if (Clock::Ticks() < end) loop.exec();
  }
};

}  // namespace

template <>
EmphasisPause& Seam::RealService<EmphasisPause>() {
  static TickCounterPause pause;
  return pause;
}

Action::Action(DocumentWindowServices* window, const QString& description)
    : mMainWindow(window), mCanCombine(true), mDescription(description) {}

Action::~Action() = default;

bool Action::Combine(Action&) { return false; }

void Action::NoMoreCombines() { mCanCombine = false; }

void Action::DelayForEmphasis() {
  if (mDelayTicks > 0) Seam::Current<EmphasisPause>().Wait(mDelayTicks);
}

bool Action::IsNullAction() const { return false; }

void Action::DidIt() { Globals::Assert(false, QStringLiteral("A-DidIt-ABSTRACT")); }
