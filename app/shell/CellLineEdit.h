#pragma once
// The editor of a list cell: a frameless line edit that keeps to its cell, and shows the text it
// opens with from its start.
#include <QLineEdit>

class CellLineEdit : public QLineEdit {
 public:
  explicit CellLineEdit(QWidget* parent);

  // Selects all of the text with the caret at its start. A line edit keeps its caret in view, so
  // with the caret at the end a text wider than the cell would show only its end.
  void SelectAllFromStart();

 protected:
  // The view has selected the text by now, and shows the editor before it hands on the key or
  // click that opened it.
  void showEvent(QShowEvent* event) override;
};
