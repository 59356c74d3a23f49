#include "framework/InputHold.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <deque>
#include <memory>
#include <utility>

namespace {

// The window on the screen that an event's target belongs to.
QWindow* WindowOf(QObject* target) {
  if (auto* widget = qobject_cast<QWidget*>(target)) {
    QWidget* top = widget->window();
    // A popup of a window (a menu, a list) has no handle of its own before it is shown.
    return top->windowHandle() ? top->windowHandle() : (top->parentWidget() ? WindowOf(top->parentWidget()) : nullptr);
  }
  return qobject_cast<QWindow*>(target);
}

// A question the program asks while the hold lasts (an error report) comes in a modal window,
// which keeps the user from the windows under it by itself; held too, it could never be
// answered. Its popups (a list it drops) are part of it.
bool IsInModalWindow(QObject* target) {
  for (QWindow* window = WindowOf(target); window;
       window = window->parent() ? window->parent() : window->transientParent())
    if (window->isModal() && window->isVisible()) return true;
  return false;
}

// The control that has the keyboard in the window a key event is aimed at: the key goes there
// however the keyboard moves before it is delivered.
QObject* KeyTarget(QObject* watched) {
  if (auto* window = qobject_cast<QWindow*>(watched))
    if (QObject* focus = window->focusObject()) return focus;
  return watched;
}

// The application's one filter for every hold, so that what is kept keeps one order across
// holds that follow each other (an undo after an undo, the two steps of an open).
class HeldInput : public QObject {
 public:
  static HeldInput* Of(QGuiApplication& application) {
    static QPointer<HeldInput> instance;
    if (!instance) instance = new HeldInput(application);
    return instance;
  }

  void Begin() {
    // The last filter installed is asked first, before any of the program's own key watchers.
    QCoreApplication::instance()->removeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
    ++mHolds;
  }

  void End() {
    if (--mHolds == 0 && !mKept.empty())
      // Delivered from the event loop, not from inside the work that held them: a kept Undo must
      // not run inside the undo whose pause it waited for.
      QTimer::singleShot(0, this, [this] { Deliver(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event == mDelivering || (mHolds == 0 && mKept.empty())) return false;
    switch (event->type()) {
      // Menu shortcuts and mnemonics reach their actions as events the program sends itself.
      case QEvent::Shortcut:
        if (IsInModalWindow(watched)) return false;
        Keep(watched, *event);
        return true;
      // Only what the user does is held; the program's own events go on.
      case QEvent::KeyPress: {
        if (!event->spontaneous() || IsInModalWindow(watched)) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.key() != Qt::Key_Escape) {
          mKeptKeys.insert(key.key());
          Keep(KeyTarget(watched), *event);
        }
        return true;
      }
      // A key let go whose press was kept goes after it. Any other release passes: without its
      // press it does nothing, and the held-key record must see a key let go (the Escape that
      // cancelled a run must not cancel the next one).
      case QEvent::KeyRelease: {
        if (!event->spontaneous() || IsInModalWindow(watched)) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!mKeptKeys.contains(key.key())) return false;
        if (!key.isAutoRepeat()) mKeptKeys.remove(key.key());
        Keep(KeyTarget(watched), *event);
        return true;
      }
      case QEvent::InputMethod:
        if (!event->spontaneous() || IsInModalWindow(watched)) return false;
        Keep(watched, *event);
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TabletPress:
        return event->spontaneous() && !IsInModalWindow(watched);
      // Refused, so that the window manager and a drag's source hear that nothing happened.
      case QEvent::Close:
      case QEvent::Drop:
        if (!event->spontaneous() || IsInModalWindow(watched)) return false;
        event->ignore();
        return true;
      default:
        return false;
    }
  }

 private:
  struct Kept {
    QPointer<QObject> target;
    std::unique_ptr<QEvent> event;
  };

  explicit HeldInput(QGuiApplication& application) : QObject(&application) {}

  void Keep(QObject* target, const QEvent& event) { mKept.push_back({target, std::unique_ptr<QEvent>(event.clone())}); }

  // Each kept event in its turn, for as long as no new hold begins; a kept key that opens a
  // dialog has the rest wait until it is answered.
  void Deliver() {
    if (mDelivering) return;
    while (mHolds == 0 && !mKept.empty()) {
      const Kept next = std::move(mKept.front());
      mKept.pop_front();
      if (!next.target) continue;
      mDelivering = next.event.get();
      QCoreApplication::sendEvent(next.target, next.event.get());
      mDelivering = nullptr;
    }
    if (mHolds == 0 && mKept.empty()) mKeptKeys.clear();
  }

  int mHolds = 0;
  std::deque<Kept> mKept;
  // The keys whose presses wait: their releases wait with them.
  QSet<int> mKeptKeys;
  // The kept event being delivered, which passes.
  const QEvent* mDelivering = nullptr;
};

}  // namespace

InputHold::InputHold(Cursor cursor) {
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!application) return;
  HeldInput::Of(*application)->Begin();
  mHolding = true;
  mBusyCursor = cursor == Cursor::Busy;
  if (mBusyCursor) QGuiApplication::setOverrideCursor(Qt::BusyCursor);
}

InputHold::~InputHold() {
  if (mBusyCursor) QGuiApplication::restoreOverrideCursor();
  if (!mHolding) return;
  if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    HeldInput::Of(*application)->End();
}
