/*
 * Shows a table whose cells are edited in place, and turns what happens in the open cell editor
 * into calls with its row and column: CellGotFocus, CellKeyDown, CellTextChange and CellLostFocus.
 * The delegate creates the editor, filters its events and hands them to the list, which keeps the
 * editor in mEditor and its cell in mEditedIndex. EditorCreated sets both before it calls a
 * handler, and closeEditor clears mEditor before it reports the loss, so a null mEditor means that
 * no cell is being edited.
 */
#include "cluelist/uberListBox.h"

#include "framework/KeyCodes.h"
#include "framework/CooperativeThread.h"
#include "framework/ThemeColours.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

const QColor uberListBoxDelegate::kStripeColour = QColor(0xED, 0xF3, 0xFE);
const QColor uberListBoxDelegate::kSeparatorColour = QColor(0xD9, 0xD9, 0xD9);

uberListBoxDelegate::uberListBoxDelegate(uberListBox& list) : QStyledItemDelegate(&list), mList(list) {}

void uberListBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  const QRect cell = option.rect;
  // Rows count from 0, so the second, the fourth and so on are striped. Painted after the base
  // call, the stripe would cover the text.
  if (index.row() % 2 == 1) painter->fillRect(cell, ThemeColours::StripeUnder(kStripeColour, option.palette));
  // The selection highlight is the view's own, drawn over the stripe.
  QStyledItemDelegate::paint(painter, option, index);
  // The view paints its other cells with the same painter, so the pen is put back afterwards.
  painter->save();
  painter->setPen(kSeparatorColour);
  painter->drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
  painter->restore();
}

QWidget* uberListBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const {
  auto* editor = new CellLineEdit(parent);
  // The view fills the editor from the model only after this function returns, so CellGotFocus
  // runs before that.
  mList.EditorCreated(editor, index);
  return editor;
}

void uberListBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* line = qobject_cast<QLineEdit*>(editor);
  const QString text = index.data(Qt::EditRole).toString();
  // The model reports the cell changed after each keystroke; writing the same text back would
  // move the caret to the end.
  if (line && line->text() != text) line->setText(text);
}

bool uberListBoxDelegate::eventFilter(QObject* watched, QEvent* event) {
  // Once mEditor is cleared, late events of the old editor go straight to the base class and reach
  // no handler.
  if (watched == mList.mEditor) {
    switch (event->type()) {
      case QEvent::KeyPress:
        // True swallows the key: neither the line edit nor the base class, which acts on Tab,
        // Return and Escape, gets it.
        if (mList.EditorKeyPress(*static_cast<QKeyEvent*>(event))) return true;
        break;
      case QEvent::FocusOut:
        // Reported but not swallowed, since the base class uses the focus loss to commit and close
        // the editor.
        mList.EditorFocusOut();
        break;
      default:
        break;
    }
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}

uberListBox::uberListBox(QWidget* parent) : QTableView(parent) {
  setItemDelegate(new uberListBoxDelegate(*this));
  // The grid is off because the delegate draws its own separators, on the right edge of each cell
  // only.
  setShowGrid(false);
  // GetSelectedRows looks for wholly selected rows, which this setting provides.
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  verticalHeader()->hide();
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

uberListBox::~uberListBox() {
  // An open cell editor goes after the list, with its children; the focus it loses then must
  // not reach the list's handlers, which are gone.
  mEditor = nullptr;
}

bool uberListBox::AreRowAndColumnValid(int row, int column) const {
  // The model is tested first, as a view without one returns null. With 3 rows, 0 to 2 pass while
  // -1 and 3 fail.
  return model() && row >= 0 && row < model()->rowCount() && column >= 0 && column < model()->columnCount();
}

void uberListBox::EditCell(int row, int column) {
  if (!AreRowAndColumnValid(row, column)) return;
  const QModelIndex cell = model()->index(row, column);
  // An editor already open on this cell is kept, with the text typed so far, and only has its text
  // selected again.
  const bool open = mEditor && mEditedIndex == cell;
  if (!open) {
    setCurrentIndex(cell);
    edit(cell);
  }
  // Tested anew, because edit opens nothing when the cell can't be edited.
  if (mEditor && mEditedIndex == cell) mEditor->SelectAllFromStart();
}

std::vector<int> uberListBox::GetSelectedRows(bool descending) const {
  std::vector<int> rows;
  if (!model() || !selectionModel()) return rows;
  const int count = model()->rowCount();
  for (int i = 0; i < count; ++i) {
    // With 5 rows, descending visits 4, 3, 2, 1, 0; rows removed in that order don't shift the
    // ones still to come.
    const int row = descending ? count - 1 - i : i;
    if (selectionModel()->isRowSelected(row, QModelIndex())) rows.push_back(row);
    Threads::Yield();
  }
  return rows;
}

int uberListBox::EditedRow() const { return mEditor ? mEditedIndex.row() : -1; }

int uberListBox::EditedColumn() const { return mEditor ? mEditedIndex.column() : -1; }

// The default handlers do nothing, and false lets the key go on to the editor.
bool uberListBox::CellKeyDown(int, int, const QString&) { return false; }
void uberListBox::CellGotFocus(int, int) {}
void uberListBox::CellTextChange(int, int) {}
void uberListBox::CellLostFocus(int, int) {}

void uberListBox::EditorCreated(CellLineEdit* editor, const QModelIndex& index) {
  mEditor = editor;
  mEditedIndex = index;
  // textEdited reports the user's changes but not setText, so filling the editor in setEditorData
  // causes no CellTextChange.
  connect(editor, &QLineEdit::textEdited, this, &uberListBox::EditorTextEdited);
  // Opening a cell's editor is the cell getting the focus.
  mTextBeforeEdit = index.data(Qt::EditRole).toString();
  // Called last, so a handler can already ask for EditedRow, and a change it makes to the cell
  // does not alter the text kept for undo.
  CellGotFocus(index.row(), index.column());
}

void uberListBox::EditorTextEdited() {
  if (mEditor && mEditedIndex.isValid()) CellTextChange(mEditedIndex.row(), mEditedIndex.column());
}

bool uberListBox::EditorKeyPress(QKeyEvent& event) {
  if (!mEditedIndex.isValid()) return false;
  // Ctrl stands for the Command key; with Shift too it is the same undo of the cell's edit.
  if ((event.modifiers() & Qt::ControlModifier) && event.key() == Qt::Key_Z) {
    // Taken here before the line edit can run its own undo; the whole edit of the cell goes back
    // at once.
    UndoCellEdit();
    return true;
  }
  const auto key = KeyCodes::KeyDownText(*this, event);
  if (!key) return false;
  // Shift with Tab arrives as Key_Backtab, hence the second test. The flag is set before
  // CellKeyDown so that it is current while the handler runs.
  mKeyShiftHeld = (event.modifiers() & Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
  return CellKeyDown(mEditedIndex.row(), mEditedIndex.column(), *key);
}

void uberListBox::EditorFocusOut() {
  if (mEditedIndex.isValid()) CellLostFocus(mEditedIndex.row(), mEditedIndex.column());
}

void uberListBox::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (editor == mEditor) {
    const QPersistentModelIndex cell = mEditedIndex;
    // Cleared before the handler and the base call, so EditedRow gives -1 in the handler and a
    // focus loss during the closing is not reported as one of the open editor. The cell is copied
    // first for the call below.
    mEditor = nullptr;
    if (cell.isValid()) CellLostFocus(cell.row(), cell.column());
  }
  QTableView::closeEditor(editor, hint);
}

void uberListBox::UndoCellEdit() {
  if (!mEditor) return;
  // setText raises no textEdited, which is why the change is reported by hand below.
  mEditor->setText(mTextBeforeEdit);
  // Putting the text back is a change of the cell like typing.
  EditorTextEdited();
}
