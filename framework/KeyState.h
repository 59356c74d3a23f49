#pragma once
// "Is this key held now": the keys held down in this application and the live modifier state,
// behind a seam with a stand-in that tests press and release by hand.
#include "framework/Seam.h"

#include <QObject>
#include <QSet>
#include <Qt>

#include <optional>

class KeyboardState {
 public:
  virtual ~KeyboardState() = default;
  // Whether the key is held down now. Shift, Control, Alt and Meta are answered from the
  // modifier state, so they are right even for a press that began before the program started.
  virtual bool IsKeyDown(Qt::Key key) const = 0;
  // The modifier keys held down now.
  virtual Qt::KeyboardModifiers Modifiers() const = 0;
  // Whether Caps Lock is engaged, where the platform tells it; nullopt where it does not.
  virtual std::optional<bool> CapsLockOn() const = 0;
};

template <>
KeyboardState& Seam::RealService<KeyboardState>();

namespace KeyState {

bool IsKeyDown(Qt::Key key);
Qt::KeyboardModifiers Modifiers();
bool IsShiftDown();
std::optional<bool> CapsLockOn();
// Starts watching key presses; call once the application object exists. Until then (and for a
// key pressed before it) only the modifier keys are known.
void StartTracking();

}  // namespace KeyState

// The real service: an application-wide event filter that keeps the set of keys pressed and not
// yet released, plus QGuiApplication::queryKeyboardModifiers for the modifier keys.
class PressedKeyTracker : public QObject, public KeyboardState {
 public:
  PressedKeyTracker();
  bool IsKeyDown(Qt::Key key) const override;
  Qt::KeyboardModifiers Modifiers() const override;
  // Read from the X11 keyboard extension's indicator state; nullopt on other platforms.
  std::optional<bool> CapsLockOn() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSet<int> mHeldKeys;
};

// The test stand-in, installed while it exists.
class FakeKeyboard : public KeyboardState {
 public:
  // Pressing a modifier key (Qt::Key_Shift ...) sets its modifier too.
  void Press(Qt::Key key);
  void Release(Qt::Key key);
  void SetModifiers(Qt::KeyboardModifiers modifiers) { mModifiers = modifiers; }
  // Unknown (nullopt) until set, as on a platform that does not tell it.
  void SetCapsLock(std::optional<bool> on) { mCapsLock = on; }

  bool IsKeyDown(Qt::Key key) const override;
  Qt::KeyboardModifiers Modifiers() const override { return mModifiers; }
  std::optional<bool> CapsLockOn() const override { return mCapsLock; }

 private:
  QSet<int> mHeldKeys;
  Qt::KeyboardModifiers mModifiers;
  std::optional<bool> mCapsLock;
  Seam::StandIn<KeyboardState> mInstalled{*this};
};
