#pragma once
// An edit field that selects all of its text whenever it gains the focus, so that typing
// replaces the number it holds.
#include <QLineEdit>

class UberEditField : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override;
};
