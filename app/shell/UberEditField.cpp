/*
 * Selects the text after the base class has handled the focus.
 */
#include "shell/UberEditField.h"

void UberEditField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  selectAll();
}
