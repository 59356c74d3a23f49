#include "framework/InputHold.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

// A question the program asks while the hold lasts (an error report) comes in a modal window,
// which keeps the user from every other window by itself; held too, it could never be answered.
bool IsInModalWindow(QObject* target) {
  const QWindow* modal = QGuiApplication::modalWindow();
  if (!modal) return false;
  if (const auto* widget = qobject_cast<QWidget*>(target)) return widget->window()->windowHandle() == modal;
  return target == modal;
}

}  // namespace

InputHold::InputHold(Cursor cursor) {
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!application) return;
  // The last filter installed is asked first, before any of the program's own key watchers.
  application->installEventFilter(this);
  mBusyCursor = cursor == Cursor::Busy;
  if (mBusyCursor) QGuiApplication::setOverrideCursor(Qt::BusyCursor);
}

InputHold::~InputHold() {
  if (mBusyCursor) QGuiApplication::restoreOverrideCursor();
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    // Menu shortcuts and mnemonics reach their actions as events the program sends itself.
    case QEvent::Shortcut:
      return !IsInModalWindow(watched);
    // Only what the user does is held; the program's own events go on. Key and button releases
    // pass: without their press they do nothing, and the held-key record must see a key let go
    // (the Escape that cancelled a run must not cancel the next one).
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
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
