/*
 * Builds a modal "Clear" dialog of fixed size with two check boxes, both ticked at the start, and
 * a pair of buttons. It clears nothing itself: the button handlers record the outcome in mCanceled
 * and then end the dialog, so the flag and the two boxes are what its user reads afterwards.
 */
#include "maskeditor/ClearGridWindow.h"

#include "framework/ControlFit.h"
#include "shell/ActionCancelButtons.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

ClearGridWindow::ClearGridWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ClearGridWindow"));
  setWindowTitle(QStringLiteral("Clear"));
  setModal(true);
  setFixedSize(232, 142);
  mStaticText1 = new QLabel(QStringLiteral("What do you want to clear?"), this);
  mStaticText1->setGeometry(20, 14, 192, 20);
  mClearPuzzleBox = new QCheckBox(QStringLiteral("Clear Puzzle"), this);
  mClearPuzzleBox->setObjectName(QStringLiteral("ClearPuzzleBox"));
  mClearPuzzleBox->setGeometry(58, 42, 116, 20);
  mClearPuzzleBox->setChecked(true);
  mClearMaskBox = new QCheckBox(QStringLiteral("Clear Puzzle Mask"), this);
  mClearMaskBox->setObjectName(QStringLiteral("ClearMaskBox"));
  mClearMaskBox->setGeometry(58, 68, 174, 20);
  mClearMaskBox->setChecked(true);
  mOKCancelButtons = new ActionCancelButtons(this);
  mOKCancelButtons->setObjectName(QStringLiteral("OKCancelButtons"));
  mOKCancelButtons->ActionButton()->setText(QStringLiteral("Clear"));
  connect(mOKCancelButtons, &ActionCancelButtons::ActionButtonPressed, this,
          [this] { OKCancelButtons_ActionButtonPressed(); });
  connect(mOKCancelButtons, &ActionCancelButtons::CancelButtonPressed, this,
          [this] { OKCancelButtons_CancelButtonPressed(); });
  ControlFit::ScaleWindow(*this);
}

void ClearGridWindow::OKCancelButtons_ActionButtonPressed() {
  // The flag starts as true and becomes false here alone, so closing the window any other way
  // leaves it at cancelled. It is set before accept() so that code run by the closing already sees
  // it.
  mCanceled = false;
  accept();
}

void ClearGridWindow::OKCancelButtons_CancelButtonPressed() {
  mCanceled = true;
  reject();
}
