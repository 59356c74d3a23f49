/*
 * Cycles a button through states 0, 1 and 2; clicks and SetTriValue both end in HandleAction,
 * which emits the state's signal even when nothing changed, so a slot that calls SetTriValue must
 * stop the recursion itself.
 */
#include "wordideas/TriStateButton.h"

TriStateButton::TriStateButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setCheckable(true);
  connect(this, &QPushButton::clicked, this, [this] { Event_Action(); });
}

void TriStateButton::Event_Action() {
  mState = (mState + 1) % 3;
  HandleAction();
}

void TriStateButton::SetTriValue(int32_t state) {
  mState = state;
  HandleAction();
}

void TriStateButton::HandleAction() {
  switch (mState) {
    case 0:
      setChecked(false);
      emit ButtonOff();
      break;
    case 1:
      setChecked(true);
      emit ButtonOn1();
      break;
    case 2:
      setChecked(true);
      emit ButtonOn2();
      break;
    default:
      break;
  }
}
