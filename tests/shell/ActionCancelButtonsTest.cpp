/*
 * Pins down the layout and signals of a strip that holds an action button and a cancel button.
 * Each test gives the strip a parent, shows the window, then compares geometry in the parent's
 * coordinates or counts the strip's signals. The strip goes by its parent's bottom right corner
 * and the buttons by the strip's right edge, so a change of either size moves them.
 */
#include "shell/ActionCancelButtons.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(ActionCancelButtonsTest, SitsInTheBottomRightCornerOfItsWindowWhereverItWasPlaced) {
  QWidget window;
  window.resize(400, 200);
  auto* buttons = new ActionCancelButtons(&window);
  buttons->setGeometry(7, 3, 300, 40);
  window.show();
  // x = 400 - 300 and y = 200 - 50. The position 7, 3 and the height 40 set above are both
  // overridden.
  EXPECT_EQ(buttons->geometry(), QRect(100, 150, 300, 50));
  // The action button leaves 20 to the right edge: 300 - 90 - 20 = 190. The cancel button ends 12
  // before it: 190 - 12 - 90 = 88.
  EXPECT_EQ(buttons->ActionButton()->geometry(), QRect(190, 10, 90, 20));
  EXPECT_EQ(buttons->CancelButton()->geometry(), QRect(88, 10, 90, 20));
}

TEST(ActionCancelButtonsTest, FollowsTheCornerWhenTheWindowIsResized) {
  QWidget window;
  window.resize(400, 200);
  auto* buttons = new ActionCancelButtons(&window);
  window.show();
  window.resize(640, 480);
  EXPECT_EQ(buttons->geometry(), QRect(340, 430, 300, 50));
}

TEST(ActionCancelButtonsTest, WiderStripKeepsTheActionButtonRightmost) {
  QWidget window;
  window.resize(500, 300);
  auto* buttons = new ActionCancelButtons(&window);
  buttons->resize(360, 50);
  window.show();
  EXPECT_EQ(buttons->ActionButton()->x(), 360 - 90 - 20);
  EXPECT_EQ(buttons->CancelButton()->x(), 360 - 90 - 20 - 90 - 12);
  EXPECT_EQ(buttons->geometry(), QRect(140, 250, 360, 50));
}

TEST(ActionCancelButtonsTest, InAWindowNarrowerThanTheStripTheStripKeepsInsideIt) {
  QWidget window;
  window.resize(232, 200);
  auto* buttons = new ActionCancelButtons(&window);
  window.show();
  // 232 is 20 + 90 + 12 + 90 + 20, so the narrowed strip still has room for both buttons and their
  // margins.
  EXPECT_EQ(buttons->geometry(), QRect(0, 150, 232, 50));
  // The buttons keep their places from the right edge.
  EXPECT_EQ(buttons->ActionButton()->geometry(), QRect(122, 10, 90, 20));
  EXPECT_EQ(buttons->CancelButton()->geometry(), QRect(20, 10, 90, 20));
}

TEST(ActionCancelButtonsTest, InsideAnotherControlItSitsInThatControlsCorner) {
  QWidget window;
  window.resize(600, 400);
  auto* panel = new QWidget(&window);
  panel->setGeometry(20, 20, 450, 300);
  auto* buttons = new ActionCancelButtons(panel);
  window.show();
  // Measured inside the panel: 450 - 300 and 300 - 50. The panel's own offset of 20, 20 plays no
  // part.
  EXPECT_EQ(buttons->geometry(), QRect(150, 250, 300, 50));
}

TEST(ActionCancelButtonsTest, ButtonsReportTheirClicksOnly) {
  QDialog window;
  window.resize(400, 200);
  auto* buttons = new ActionCancelButtons(&window);
  int actions = 0;
  int cancels = 0;
  QObject::connect(buttons, &ActionCancelButtons::ActionButtonPressed, [&] { ++actions; });
  QObject::connect(buttons, &ActionCancelButtons::CancelButtonPressed, [&] { ++cancels; });
  window.show();
  EXPECT_EQ(buttons->ActionButton()->text(), "OK");
  EXPECT_EQ(buttons->CancelButton()->text(), "Cancel");
  buttons->ActionButton()->click();
  EXPECT_EQ(actions, 1);
  buttons->CancelButton()->click();
  EXPECT_EQ(cancels, 1);
  // The window is the owner's to close.
  EXPECT_TRUE(window.isVisible());
}

TEST(ActionCancelButtonsTest, ReturnPressesTheActionButton) {
  QDialog window;
  window.resize(400, 200);
  auto* buttons = new ActionCancelButtons(&window);
  int actions = 0;
  QObject::connect(buttons, &ActionCancelButtons::ActionButtonPressed, [&] { ++actions; });
  window.show();
  EXPECT_TRUE(buttons->ActionButton()->isDefault());
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // Sent straight to the dialog, so the result doesn't depend on which widget has the focus;
  // QDialog turns Return into a click on its default button.
  QCoreApplication::sendEvent(&window, &enter);
  EXPECT_EQ(actions, 1);
}

}  // namespace
