#include "framework/KeyState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// The modifier flag a modifier key stands for, or NoModifier for any other key.
Qt::KeyboardModifier ModifierOfKey(Qt::Key key) {
  switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_Meta: return Qt::MetaModifier;
    default: return Qt::NoModifier;
  }
}

}  // namespace

PressedKeyTracker::PressedKeyTracker() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool PressedKeyTracker::IsKeyDown(Qt::Key key) const {
  const Qt::KeyboardModifier modifier = ModifierOfKey(key);
  if (modifier != Qt::NoModifier) return Modifiers().testFlag(modifier);
  return mHeldKeys.contains(key);
}

Qt::KeyboardModifiers PressedKeyTracker::Modifiers() const {
  return QGuiApplication::queryKeyboardModifiers();
}

bool PressedKeyTracker::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    // A key that triggers a shortcut arrives only as ShortcutOverride; it is held all the same.
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
      mHeldKeys.insert(static_cast<QKeyEvent*>(event)->key());
      break;
    case QEvent::KeyRelease:
      if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
        mHeldKeys.remove(static_cast<QKeyEvent*>(event)->key());
      break;
    // Releases made while another application is active never reach us.
    case QEvent::ApplicationDeactivate:
      mHeldKeys.clear();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void FakeKeyboard::Press(Qt::Key key) {
  mHeldKeys.insert(key);
  mModifiers |= ModifierOfKey(key);
}

void FakeKeyboard::Release(Qt::Key key) {
  mHeldKeys.remove(key);
  mModifiers &= ~Qt::KeyboardModifiers(ModifierOfKey(key));
}

bool FakeKeyboard::IsKeyDown(Qt::Key key) const {
  const Qt::KeyboardModifier modifier = ModifierOfKey(key);
  if (modifier != Qt::NoModifier) return mModifiers.testFlag(modifier);
  return mHeldKeys.contains(key);
}

template <>
KeyboardState& Seam::RealService<KeyboardState>() {
  static PressedKeyTracker tracker;
  return tracker;
}

namespace KeyState {

bool IsKeyDown(Qt::Key key) { return Seam::Current<KeyboardState>().IsKeyDown(key); }
Qt::KeyboardModifiers Modifiers() { return Seam::Current<KeyboardState>().Modifiers(); }
bool IsShiftDown() { return Modifiers().testFlag(Qt::ShiftModifier); }
std::optional<bool> CapsLockOn() { return Seam::Current<KeyboardState>().CapsLockOn(); }
void StartTracking() { Seam::RealService<KeyboardState>(); }

}  // namespace KeyState

// Last in the file: the X11 headers define macros (KeyPress, None, Status ...) that would clash
// with Qt's names above.
#include <X11/XKBlib.h>

std::optional<bool> PressedKeyTracker::CapsLockOn() const {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (display == nullptr) return std::nullopt;
  unsigned int indicators = 0;
  if (XkbGetIndicatorState(display, XkbUseCoreKbd, &indicators) != Success) return std::nullopt;
  // Indicator 0 is Caps Lock in every standard keyboard description.
  return (indicators & 1u) != 0;
}
