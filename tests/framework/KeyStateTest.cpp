/*
 * Checks two sources of key state. PressedKeyTracker learns it from events passing through the
 * application, so those tests create the tracker before sending a press. FakeKeyboard instead
 * supplies the answers of the static KeyState queries while it is in scope.
 */
#include "framework/KeyState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(KeyState, TrackerFollowsPressesAndReleasesSentToTheApplication) {
  PressedKeyTracker tracker;
  QWidget target;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&target, &press);
  EXPECT_TRUE(tracker.IsKeyDown(Qt::Key_Escape));
  EXPECT_FALSE(tracker.IsKeyDown(Qt::Key_Left));

  // The last argument marks the event as auto-repeat, which is all that sets it apart from the
  // real release below.
  QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(&target, &repeatRelease);
  EXPECT_TRUE(tracker.IsKeyDown(Qt::Key_Escape)) << "an auto-repeat release is not a release";

  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&target, &release);
  EXPECT_FALSE(tracker.IsKeyDown(Qt::Key_Escape));
}

TEST(KeyState, TrackerForgetsHeldKeysWhenTheApplicationIsLeft) {
  PressedKeyTracker tracker;
  QWidget target;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(&target, &press);
  // No release is sent for the key here, so leaving the application must itself clear it.
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QApplication::sendEvent(qApp, &deactivate);
  EXPECT_FALSE(tracker.IsKeyDown(Qt::Key_Up));
}

TEST(KeyState, StandInAnswersWhatTheTestPressed) {
  FakeKeyboard keyboard;
  keyboard.Press(Qt::Key_Down);
  keyboard.Press(Qt::Key_Shift);
  EXPECT_TRUE(KeyState::IsKeyDown(Qt::Key_Down));
  EXPECT_TRUE(KeyState::IsShiftDown());
  EXPECT_TRUE(KeyState::IsKeyDown(Qt::Key_Shift));
  keyboard.Release(Qt::Key_Shift);
  EXPECT_FALSE(KeyState::IsShiftDown());
  // A modifier set as a flag also answers as a key, just as the pressed Shift key answered as a
  // modifier above.
  keyboard.SetModifiers(Qt::AltModifier);
  EXPECT_TRUE(KeyState::IsKeyDown(Qt::Key_Alt));
  EXPECT_EQ(KeyState::Modifiers(), Qt::AltModifier);
}

}  // namespace
