#pragma once
// A table with what an editable list needs: striped rows with thin column separators, a cell
// opened for editing with its text selected, Ctrl-Z that puts back the text the open cell held
// when it got the focus, a check of row and column indices and the indices of the selected rows.
// Its cells are edited in a line edit that reports every change of its text at once.
#include "shell/CellLineEdit.h"

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <cstdint>
#include <vector>

class uberListBox;

// Paints the stripes and separators and gives cell editors their per-keystroke reporting.
class uberListBoxDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit uberListBoxDelegate(uberListBox& list);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  // Every keystroke is handed on while typing; closing the editor has nothing left to store.
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

  static const QColor kStripeColour;
  static const QColor kSeparatorColour;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  uberListBox& mList;
};

class uberListBox : public QTableView {
  Q_OBJECT

 public:
  explicit uberListBox(QWidget* parent = nullptr);
  ~uberListBox() override;

  // Opens the cell for editing with all its text selected, shown from its start; invalid indices
  // are ignored.
  void EditCell(int row, int column);
  bool AreRowAndColumnValid(int row, int column) const;
  // The selected rows, ascending, or descending when asked.
  std::vector<int> GetSelectedRows(bool descending) const;

  // The open cell editor and its cell; none while no cell is being edited.
  QLineEdit* ActiveCell() const { return mEditor; }
  int EditedRow() const;
  int EditedColumn() const;

  // The text the cell that last got the focus held at that moment.
  const QString& TextBeforeEdit() const { return mTextBeforeEdit; }

 protected:
  // The subclass's events. A key in an open cell editor: true consumes it.
  virtual bool CellKeyDown(int row, int column, const QString& key);
  virtual void CellGotFocus(int row, int column);
  // The open cell's text changed, by typing or by UndoCellEdit.
  virtual void CellTextChange(int row, int column);
  virtual void CellLostFocus(int row, int column);
  // Whether Shift was held for the key CellKeyDown is handling.
  bool KeyShiftHeld() const { return mKeyShiftHeld; }

  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  friend class uberListBoxDelegate;

  void UndoCellEdit();
  void EditorCreated(CellLineEdit* editor, const QModelIndex& index);
  void EditorTextEdited();
  bool EditorKeyPress(QKeyEvent& event);
  void EditorFocusOut();

  QString mTextBeforeEdit;
  QPointer<CellLineEdit> mEditor;
  QPersistentModelIndex mEditedIndex;
  bool mKeyShiftHeld = false;
};
