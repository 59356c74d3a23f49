#include "framework/InputHold.h"

#include "framework/KeyState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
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

// An error report asked while the program works under the hold must be answerable.
TEST(InputHold, AModalWindowOpenedDuringTheHoldTakesItsInput) {
  QLineEdit field;
  field.show();
  const InputHold hold;
  QDialog question;
  auto* answer = new QLineEdit(&question);
  question.setWindowModality(Qt::ApplicationModal);
  question.show();
  QTest::keyClicks(answer, "ok");
  EXPECT_EQ(answer->text(), "ok");
  QTest::keyClicks(&field, "a");
  EXPECT_EQ(field.text(), QString()) << "the windows under the question stay held";
  QCloseEvent close;
  QSpontaneKeyEvent::setSpontaneous(&close);
  QApplication::instance()->notify(&question, &close);
  EXPECT_TRUE(close.isAccepted());

  question.hide();
  QTest::keyClicks(answer, "!");
  EXPECT_EQ(answer->text(), "ok") << "held again once no modal window is up";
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
