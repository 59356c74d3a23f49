/*
 * On every show, selects the text backwards from its length to 0, which leaves the caret at 0.
 */
#include "shell/CellLineEdit.h"

CellLineEdit::CellLineEdit(QWidget* parent) : QLineEdit(parent) { setFrame(false); }

void CellLineEdit::SelectAllFromStart() {
  const int length = int(text().size());
  setSelection(length, -length);
}

void CellLineEdit::showEvent(QShowEvent* event) {
  QLineEdit::showEvent(event);
  SelectAllFromStart();
}
