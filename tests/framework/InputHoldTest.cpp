#include "framework/InputHold.h"

#include "framework/KeyState.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Typed as the keyboard types: through the window, to whatever control has its keyboard.
void Type(QWidget& window, const char* letters) {
  for (const char* letter = letters; *letter; ++letter) QTest::keyClick(window.windowHandle(), *letter);
}

TEST(InputHold, HoldsWhatTheUserDoesAndLetsWhatTheProgramDoesThrough) {
  QLineEdit field;
  field.show();
  {
    const InputHold hold;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QTest::keyClicks(&field, "a");
    EXPECT_EQ(field.text(), QString()) << "the user's key waits";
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
  QCoreApplication::processEvents();
  EXPECT_EQ(field.text(), "ba") << "the held key came once the hold ended";
  QTest::keyClicks(&field, "c");
  EXPECT_EQ(field.text(), "bac");
}

// Keys and menu shortcuts typed meanwhile come in their order once the last of the holds that
// follow each other has ended, each to the control that had the keyboard when it was pressed,
// and keys typed before they have all come wait behind them. Escape is for the work under way.
TEST(InputHold, HeldKeysComeInTheirOrderToTheControlThatHadTheKeyboard) {
  QWidget window;
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(first);
  layout->addWidget(second);
  QString undone;
  // A menu command's shortcut that the fields leave alone.
  auto* undo = new QAction(&window);
  undo->setShortcut(Qt::Key_F7);
  window.addAction(undo);
  QObject::connect(undo, &QAction::triggered, [&] { undone += first->text() + second->text() + "|"; });
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  first->setFocus();
  {
    const InputHold opening;
    Type(window, "ab");
    QTest::keyClick(window.windowHandle(), Qt::Key_F7);
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    second->setFocus();
  }
  {
    const InputHold preparing;
    Type(window, "c");
    QTest::keyClick(window.windowHandle(), Qt::Key_F7);
  }
  EXPECT_EQ(first->text() + second->text(), QString()) << "nothing came before the holds ended";
  Type(window, "d");
  QCoreApplication::processEvents();
  EXPECT_EQ(first->text(), "ab");
  EXPECT_EQ(second->text(), "cd");
  EXPECT_EQ(undone, "ab|abc|") << "each Undo came between the keys typed around it";
}

// An error report asked while the program works under the hold must be answerable.
TEST(InputHold, AModalWindowOpenedDuringTheHoldTakesItsInput) {
  QLineEdit field;
  field.show();
  QDialog question;
  auto* answer = new QLineEdit(&question);
  {
    const InputHold hold;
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
  QCoreApplication::processEvents();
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
