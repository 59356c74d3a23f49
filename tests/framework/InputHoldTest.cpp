#include "framework/InputHold.h"

#include "framework/KeyState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(InputHold, HoldsWhatTheUserDoesAndLetsWhatTheProgramDoesThrough) {
  QLineEdit field;
  field.show();
  {
    const InputHold hold;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QTest::keyClicks(&field, "a");
    QKeyEvent own(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QApplication::sendEvent(&field, &own);
    EXPECT_EQ(field.text(), "b");

    QCloseEvent userClose;
    QSpontaneKeyEvent::setSpontaneous(&userClose);
    QApplication::instance()->notify(&field, &userClose);
    EXPECT_FALSE(userClose.isAccepted()) << "the window manager hears the close refused";
    QCloseEvent ownClose;
    QApplication::sendEvent(&field, &ownClose);
    EXPECT_TRUE(ownClose.isAccepted());
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  QTest::keyClicks(&field, "a");
  EXPECT_EQ(field.text(), "ba");
}

// Escape pressed to cancel, and let go once the hold has begun.
TEST(InputHold, AKeyLetGoDuringTheHoldIsNoLongerHeld) {
  PressedKeyTracker tracker;
  QLineEdit field;
  field.show();
  QTest::keyPress(&field, Qt::Key_Escape);
  ASSERT_TRUE(tracker.IsKeyDown(Qt::Key_Escape));
  {
    const InputHold hold;
    QTest::keyRelease(&field, Qt::Key_Escape);
  }
  EXPECT_FALSE(tracker.IsKeyDown(Qt::Key_Escape));
}

}  // namespace
