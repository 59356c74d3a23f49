/*
 * Passes the combo box's index changes on as Change, except those made while the public
 * mInternalChange flag is set.
 */
#include "panes/GuardedPopup.h"

GuardedPopup::GuardedPopup(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::currentIndexChanged, this, &GuardedPopup::Event_Change);
}

void GuardedPopup::SetIndex(int32_t index) {
  mInternalChange = true;
  setCurrentIndex(index);
  mInternalChange = false;
}

void GuardedPopup::Event_Change() {
  if (!mInternalChange) emit Change();
}
