/*
 * Checks that a text link can be worked without a mouse: it accepts the Tab focus, follows on
 * Space and Return, and offers a press action to accessibility tools, with one counter on its
 * signal for all three routes.
 */
#include "shell/ActionText.h"

#include "tests/model/QtPrinters.h"
#include "tests/support/AccessibleControlsCheck.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ActionTextTest, TheLinkTakesTheFocusAndSpaceReturnOrAReaderFollowIt) {
  QWidget window;
  auto* link = new ActionText(QStringLiteral("Usage Help"), &window);
  int actions = 0;
  QObject::connect(link, &ActionText::Action, [&] { ++actions; });
  window.show();
  QApplication::setActiveWindow(&window);
  EXPECT_TRUE(link->focusPolicy() & Qt::TabFocus);
  link->setFocus(Qt::TabFocusReason);
  QTest::keyClick(link, Qt::Key_Space);
  QTest::keyClick(link, Qt::Key_Return);
  // An ordinary letter must not follow the link, so three keys make two actions.
  QTest::keyClick(link, Qt::Key_U);
  EXPECT_EQ(actions, 2);
  EXPECT_EQ(AccessibleControlsCheck::Reading(link), "Link: Usage Help");
  QAccessible::queryAccessibleInterface(link)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(actions, 3);
}

}  // namespace
