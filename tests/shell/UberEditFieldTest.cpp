/*
 * Checks that an edit field selects its whole text on gaining the focus, whether by Tab, mouse or
 * another reason, so that typing replaces it. The focus event is sent directly, without a shown
 * window.
 */
#include "shell/UberEditField.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(UberEditFieldTest, GainingTheFocusSelectsTheWholeText) {
  for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason, Qt::OtherFocusReason}) {
    UberEditField field;
    field.setText("25");
    // Clears the selection so that the one found below can only come from the focus event.
    field.deselect();
    QFocusEvent focusIn(QEvent::FocusIn, reason);
    QCoreApplication::sendEvent(&field, &focusIn);
    EXPECT_EQ(field.selectedText(), "25") << reason;
    // Typing replaces the selected number.
    field.insert("7");
    EXPECT_EQ(field.text(), "7");
  }
}

}  // namespace
