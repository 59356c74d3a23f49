#include "undo/Action.h"

#include "core/Assertions.h"
#include "framework/Clock.h"
#include "framework/CooperativeThread.h"
#include "framework/Seam.h"
#include "undo/EmphasisPause.h"

namespace {

class TickCounterPause : public EmphasisPause {
 public:
  void Wait(int32_t ticks) override {
    const qint64 start = Clock::Ticks();
    while (Clock::Ticks() < start + ticks) Threads::Yield();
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
