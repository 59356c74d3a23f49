/*
 * Shows the clue list as an editable table and turns typing, pasting, deleting and dragging into
 * undoable steps. UpdateList keeps a pointer to the caller's list and rebuilds the model's rows
 * from it. Sorting moves only rows, so a row knows its clue by the object it carries and the
 * clue's place by its number cell. Typing runs through DataChanged, which holds rebuilds back
 * while a cell's editor is at work. Deleting is left to the receivers of DeleteSelectedClues;
 * inserting and reordering are actions on the window's undo state.
 */
#include "cluelist/ClueListbox.h"

#include "cluelist/ClueClipboardText.h"
#include "cluelist/ClueListWindow.h"
#include "framework/KeyCodes.h"
#include "core/Assertions.h"
#include "framework/CooperativeThread.h"
#include "framework/Dialogs.h"
#include "framework/MenuItemNames.h"
#include "framework/Menus.h"
#include "framework/Text.h"
#include "model/PuzzleState.h"
#include "model/InputLimits.h"
#include "undo/ChangeClueOrderAction.h"
#include "undo/ClueActions.h"
#include "undo/MacroActionSentry.h"
#include "undo/UndoState.h"
#include "undo/MakePuzzleAction.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace {

QString DirectionArrow(int direction) {
  switch (direction) {
    case 0: return QStringLiteral("→");
    case 1: return QStringLiteral("↓");
    case 2: return QStringLiteral("➘");
    case 3: return QStringLiteral("➚");
    default: return QString();
  }
}

// Disables the menu items of that name wherever the program's menus hold them.
const QString kRefusedDragMessage = QStringLiteral(
    "Wordloom can only re-order clues if the clue list is sorted by ascending clue numbers.  To affect a "
    "numbering change, you will need to sort the list by ascending clue numbers and then re-drag the clue.");

}  // namespace

ClueListbox::ClueListbox(QWidget* parent) : uberListBox(parent), mModel(new ClueListModel(this)) {
  setModel(mModel);
  setAccessibleName(QStringLiteral("Clue List"));
  QHeaderView* header = horizontalHeader();
  header->setSectionResizeMode(ClueListModel::NumberColumn, QHeaderView::Fixed);
  header->setSectionResizeMode(ClueListModel::ClueColumn, QHeaderView::Interactive);
  header->setSectionResizeMode(ClueListModel::AnswerColumn, QHeaderView::Stretch);
  header->setSectionResizeMode(ClueListModel::PositionColumn, QHeaderView::Fixed);
  // The widths 30 and 40 are used again in resizeEvent, which shares out the rest of the viewport;
  // they have to change together.
  header->resizeSection(ClueListModel::NumberColumn, 30);
  header->resizeSection(ClueListModel::PositionColumn, 40);
  // Enabling sorting sorts at once by the header's indicator. With section -1 the model stays
  // unsorted and the rows keep the order of the clue list.
  header->setSortIndicator(-1, Qt::AscendingOrder);
  setSortingEnabled(true);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::MoveAction);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit Change(); });

  MenuHandlers& menus = MenuHandlers::Of(this);
  menus.Add(MenuItemNames::kEditCopy, [this] { return HandleCopy(); });
  menus.Add(MenuItemNames::kEditCut, [this] { return HandleCut(); });
  menus.Add(MenuItemNames::kEditClear, [this] { return HandleDelete(QStringLiteral("Clear")); });
  menus.Add(MenuItemNames::kEditPaste, [this] { return HandlePaste(); });
  menus.SetEnableMenuItems([this] { EnableMenuItems(); });
}

// --- Rows

QString ClueListbox::GetPosition(int index) const {
  // The index is a place in the clue list, not a row. An index out of range or a clue that isn't
  // in use has no position text.
  if (index < 0 || index >= int(mListClues->size())) return QString();
  const ClueAndAnswer& clue = *(*mListClues)[size_t(index)];
  if (!clue.InUse(true)) return QString();
  switch (clue.mClueType) {
    case ClueAndAnswer::Bonus: return QStringLiteral("★");
    case ClueAndAnswer::WordBankDecoy: return QStringLiteral("WB");
    case ClueAndAnswer::Normal: {
      const PuzzleState* state = mMainWindow ? mMainWindow->GetPuzzleState() : nullptr;
      const bool crossword = state && state->mPuzzleType == PuzzleState::Crossword;
      // A crossword entry shows its number with the arrow, so number 12 with direction 1 reads
      // "12↓"; other puzzles, and entries without a number, show the arrow alone.
      if (crossword && clue.number > 0) return QString::number(clue.number) + DirectionArrow(clue.mDirection);
      return DirectionArrow(clue.mDirection);
    }
    default: return QString();
  }
}

ClueListModel::Row ClueListbox::RowFor(int index) const {
  ClueListModel::Row row;
  row.clue = (*mListClues)[size_t(index)];
  // The number cell is the list index plus 1. RefreshPositions reads it back to find the clue's
  // place when the rows are sorted differently.
  row.cells = {QString::number(index + 1), row.clue->clue, row.clue->answer, GetPosition(index)};
  return row;
}

// Only the address is kept, so the list has to live as long as the box uses it.
void ClueListbox::UpdateList(ClueList& clues) {
  mListClues = &clues;
  if (mInCellChange) {
    // The cell's editor is handling its own text change now: it must not be deleted under it.
    if (!mRebuildPending) {
      mRebuildPending = true;
      // The zero timer fires once control is back in the event loop, when DataChanged has
      // returned. mRebuildPending lets several updates during one change end in a single rebuild,
      // which reads the list as it is by then.
      QTimer::singleShot(0, this, [this] {
        mRebuildPending = false;
        if (QLineEdit* editor = ActiveCell()) closeEditor(editor, QAbstractItemDelegate::NoHint);
        RebuildRows();
      });
    }
    return;
  }
  RebuildRows();
}

void ClueListbox::RebuildRows() {
  setUpdatesEnabled(false);
  // The selection is remembered as clue objects, because the reset in ReplaceRows clears it and
  // row numbers may mean other clues afterwards. Clues that have left the list find no row and are
  // simply not selected again.
  const ClueList selected = GetSelectedClues();
  if (QLineEdit* editor = ActiveCell()) closeEditor(editor, QAbstractItemDelegate::NoHint);
  try {
    std::vector<ClueListModel::Row> rows;
    for (int i = 0; i < int(mListClues->size()); ++i) {
      rows.push_back(RowFor(i));
      Threads::Yield();
    }
    mModel->ReplaceRows(std::move(rows));
    // The empty row is added before the sorting, so that it is put in its place with the others.
    EnsureListHasEmptyRow();
    mModel->Resort();
    if (isVisible()) setFocus(Qt::OtherFocusReason);
    SetSelectedClues(selected);
  } catch (...) {
    // Painting is switched on again before the exception goes on; otherwise the list would stay
    // frozen on the screen.
    setUpdatesEnabled(true);
    throw;
  }
  setUpdatesEnabled(true);
}

// Adds the row for typing a new clue unless there is one already. With 3 clues and 3 rows the
// second test is 2 < 2, and a row numbered 4 is added; on the next call it is 2 < 3, and nothing
// happens. An empty list gets row 1 the same way.
void ClueListbox::EnsureListHasEmptyRow() {
  const int n = mModel->Count();
  if (n > 0 && IsRowEmpty(n - 1)) return;
  if (int(mListClues->size()) - 1 < n - 1) return;
  ClueListModel::Row empty;
  empty.cells[ClueListModel::NumberColumn] = QString::number(n + 1);
  mModel->AppendRow(std::move(empty));
  mModel->Resort();
}

// True only for a row that has a clue with both texts blank. The row without a clue gives false;
// EnsureListHasEmptyRow recognises that one by the row count.
bool ClueListbox::IsRowEmpty(int row) const {
  if (!GetClueFromListIndex(row)) return false;
  return Cell(row, ClueListModel::ClueColumn).isEmpty() && Cell(row, ClueListModel::AnswerColumn).isEmpty();
}

QString ClueListbox::Cell(int row, int column) const {
  if (row < 0 || row >= mModel->Count() || column < 0 || column >= ClueListModel::ColumnCount) return QString();
  return mModel->RowAt(row).cells[size_t(column)];
}

void ClueListbox::RefreshPositions() {
  // The rows may be sorted, so the list index comes from the number cell: the row showing 7 asks
  // for index 6. The row without a clue is passed over.
  for (int row = 0; row < mModel->Count(); ++row)
    if (mModel->RowAt(row).clue)
      mModel->SetCellText(row, ClueListModel::PositionColumn,
                          GetPosition(int(Text::LeadingReal(Cell(row, ClueListModel::NumberColumn))) - 1));
}

// --- Typing

std::shared_ptr<ClueAndAnswer> ClueListbox::AddNewClueToList(int row) {
  auto clue = std::make_shared<ClueAndAnswer>(mMainWindow);
  // The clue goes to the end of the list, which is the place the empty row's number already shows.
  mListClues->push_back(clue);
  mModel->SetRowClue(row, clue);
  emit NewRecordCreated();
  return clue;
}

// Takes one change of a clue or answer cell into the clue list. The open editor's text counts
// before the model's, because the model may not have the typed text yet; it is written to the cell
// first.
void ClueListbox::DataChanged(int row, int column) {
  if (!mMainWindow || (column != ClueListModel::ClueColumn && column != ClueListModel::AnswerColumn)) return;
  const QString text = ActiveCell() && EditedRow() == row ? ActiveCell()->text() : Cell(row, column);
  mModel->SetCellText(row, column, text);
  // While this is set, UpdateList only schedules its rebuild, so an action run by Submit can't
  // delete the editor whose change is being handled. The flag goes back on every way out,
  // exceptions included.
  const QScopedValueRollback inCellChange(mInCellChange, true);
  std::shared_ptr<ClueAndAnswer> clue = GetClueFromListIndex(row);
  // Typing in the empty row creates its clue. Submit is told so, since such a clue may have to be
  // taken back.
  const bool appended = !clue;
  if (appended) clue = AddNewClueToList(row);
  const int which = column == ClueListModel::AnswerColumn ? ChangeClueAction::AnswerText : ChangeClueAction::ClueText;
  auto change = std::make_shared<ChangeClueAction>(*mMainWindow, *clue, which, text, true);
  switch (mTypedChange.Submit(*mMainWindow, change, clue, appended)) {
    case TypedClueChange::Outcome::Recorded:
      mMainWindow->SetDirtyFlag();
      RefreshPositions();
      break;
    // The clue is removed only while it is still the last of the list, so no other clue can be
    // taken off in its place.
    case TypedClueChange::Outcome::EntryUnused:
      // The row goes back to being the empty row.
      if (!mListClues->empty() && mListClues->back() == clue) mListClues->pop_back();
      mModel->SetRowClue(row, nullptr);
      break;
    case TypedClueChange::Outcome::Declined:
      break;
  }
}

void ClueListbox::CellTextChange(int row, int column) { DataChanged(row, column); }

void ClueListbox::CellGotFocus(int, int column) { mFocusColumn = column; }

// Typing is merged into one undo step only within a cell; leaving the cell closes the step.
void ClueListbox::CellLostFocus(int, int) { EndCombining(); }

void ClueListbox::EndCombining() {
  if (mMainWindow) mMainWindow->GetUndoState().LastActionNoMoreCombines();
}

bool ClueListbox::CellKeyDown(int row, int column, const QString& key) {
  // Tab goes from Clue to Answer and on to the Clue cell of the next row; Shift+Tab goes the same
  // way back. The result true tells that the key is used up.
  if (key == KeyCodes::KeyString(KeyCodes::Tab)) {
    const bool shift = KeyShiftHeld();
    int targetRow = row;
    int targetColumn;
    if (!shift) {
      targetColumn = column == ClueListModel::ClueColumn ? ClueListModel::AnswerColumn : ClueListModel::ClueColumn;
      if (column == ClueListModel::AnswerColumn) ++targetRow;
    } else {
      targetColumn = column == ClueListModel::AnswerColumn ? ClueListModel::ClueColumn : ClueListModel::AnswerColumn;
      if (column == ClueListModel::ClueColumn) --targetRow;
    }
    // Past either end the empty row is provided first. With 5 rows, Tab from the last Answer cell
    // aims at row 5: if a row was added, that is the new one, otherwise the target wraps to row 0.
    // Shift+Tab from the first row goes to the last.
    if (targetRow < 0 || targetRow >= mModel->Count()) EnsureListHasEmptyRow();
    const int count = mModel->Count();
    if (targetRow >= count) targetRow = 0;
    if (targetRow < 0) targetRow = count - 1;
    EditCell(targetRow, targetColumn);
    return true;
  }
  // Such a key ends the merging of typed changes but isn't used up, so the cell still gets it.
  if (KeyCodes::EndsUndoMerge(key)) EndCombining();
  return false;
}

// --- Selection

ClueList ClueListbox::GetSelectedClues() const {
  ClueList clues;
  for (int row : GetSelectedRows(false)) {
    // The empty row has no clue and drops out, so the result may be shorter than the selection, or
    // empty.
    if (auto clue = GetClueFromListIndex(row)) clues.push_back(clue);
    Threads::Yield();
  }
  return clues;
}

std::shared_ptr<ClueAndAnswer> ClueListbox::GetClueFromListIndex(int row) const {
  if (row < 0 || row >= mModel->Count()) return nullptr;
  return mModel->RowAt(row).clue;
}

// Adds to the selection and clears nothing; a caller who wants just these clues selected clears it
// first, as DropRowsOn does.
void ClueListbox::SetSelectedClues(const ClueList& clues) {
  for (int row = 0; row < mModel->Count(); ++row) {
    const auto& clue = mModel->RowAt(row).clue;
    if (clue && std::find(clues.begin(), clues.end(), clue) != clues.end())
      selectionModel()->select(mModel->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Threads::Yield();
  }
}

// A clue that no row carries gives 0, the same answer as for the first row.
int ClueListbox::GetIndexForClue(const ClueAndAnswer* clue) const {
  for (int row = 0; row < mModel->Count(); ++row) {
    if (mModel->RowAt(row).clue.get() == clue) return row;
    Threads::Yield();
  }
  return 0;
}

// The first selected row, or -1 when none is selected; the menu handlers use it as their test for
// a selection.
int ClueListbox::ListIndex() const {
  const std::vector<int> rows = GetSelectedRows(false);
  return rows.empty() ? -1 : rows.front();
}

void ClueListbox::SetListIndex(int row) {
  // Any row out of range, -1 included, clears the selection.
  if (row < 0 || row >= mModel->Count()) {
    clearSelection();
    return;
  }
  setCurrentIndex(mModel->index(row, 0));
  selectionModel()->select(mModel->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// --- Clipboard, delete, paste

void ClueListbox::DeleteSelected(const QString& description) {
  if (!mMainWindow) return;
  const QString name = description.isEmpty() ? DeleteClueAction::GetDefaultDescription() : description;
  // The sentry lives until the signal has been handled, so that the receivers' work falls within
  // one named undo step. The box removes no clue itself.
  MacroActionSentry step(mMainWindow->GetUndoState(), name, nullptr);
  emit DeleteSelectedClues(GetSelectedClues(), name);
}

QString ClueListbox::GetSelected() {
  QString text;
  for (const auto& clue : GetSelectedClues()) {
    // A line holds at least its two TABs, even for a blank clue, so the text is empty only before
    // the first line, and no line end is left at the end.
    if (!text.isEmpty()) text += ClueClipboardText::kLineEnd;
    text += ClueClipboardText::LineOf(*clue);
    Threads::Yield();
  }
  return text;
}

std::shared_ptr<ClueAndAnswer> ClueListbox::ConvertTextToClue(const QString& line, bool answerOnly) {
  const ClueClipboardText::Line parsed = ClueClipboardText::ParseLine(line, answerOnly);
  auto clue = std::make_shared<ClueAndAnswer>(mMainWindow);
  clue->clue = parsed.clue;
  clue->answer = parsed.answer;
  clue->mClueType = parsed.clueType;
  return clue;
}

// Inserts the lines as clues from index on, as one undo step together with the deletion before it.
// False, with nothing changed, for an empty text or without a window.
bool ClueListbox::PutSelected(const QString& text, int index, bool deleteSelectionFirst) {
  const QString uniform = ClueClipboardText::UniformLineEnds(text);
  // Decided once for the whole text: a single TAB anywhere makes every line read as clue and
  // answer, so a line without one becomes a clue with no answer.
  const bool answerOnly = !uniform.contains(QLatin1Char('\t'));
  if (uniform.isEmpty() || !mMainWindow) return false;
  const QStringList lines = ClueClipboardText::SplitLines(uniform);
  MacroActionSentry step(mMainWindow->GetUndoState(), QStringLiteral("&Paste"), nullptr);
  // Only reached when there is something to insert, so pasting an empty text never deletes the
  // selection.
  if (deleteSelectionFirst) DeleteSelected(QString());
  QStringList shortened;
  int lineNumber = 0;
  for (const QString& line : lines) {
    std::shared_ptr<ClueAndAnswer> clue = ConvertTextToClue(line, answerOnly);
    InputLimits::LimitEntry(*clue, QStringLiteral("line %1").arg(++lineNumber), shortened);
    // The index moves on with each line to keep their order: three lines pasted at 3 are inserted
    // at 3, 4 and 5.
    auto insert = std::make_shared<InsertClueAction>(*mMainWindow, std::move(clue), index);
    mMainWindow->GetUndoState().DoAction(insert);
    if (!insert->Failed()) mMainWindow->SetDirtyFlag();
    Threads::Yield();
    ++index;
  }
  // One message for the whole paste, after the last line, instead of one for each shortened entry.
  InputLimits::ShowShortened(shortened, QStringLiteral("the pasted text"), dynamic_cast<QWidget*>(mMainWindow));
  return true;
}

bool ClueListbox::ClipboardHasText() const {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && data->hasText() && !data->text().isEmpty();
}

bool ClueListbox::HandleCopy() {
  QApplication::clipboard()->setText(GetSelected());
  return true;
}

bool ClueListbox::HandleCut() {
  if (ListIndex() < 0) return false;
  // The copy must come first, since it reads the selection that is then deleted.
  HandleCopy();
  DeleteSelected(QStringLiteral("Cu&t"));
  return true;
}

bool ClueListbox::HandleDelete(const QString& description) {
  if (ListIndex() < 0) return false;
  DeleteSelected(description);
  return true;
}

bool ClueListbox::HandlePaste() {
  // Read before the paste deletes the selection. With just the empty row selected there is no clue
  // to delete, and the lines are inserted at its place.
  const int index = ListIndex();
  if (index < 0) return false;
  PutSelected(QApplication::clipboard()->text(), index, true);
  return true;
}

bool ClueListbox::HandleUpdatePuzzleIncludeSelected() {
  if (mMainWindow) mMainWindow->HandleUpdatePuzzleWithSelected();
  return true;
}

void ClueListbox::EnableMenuItems() {
  // This only switches items off. Without a selected row all four go, Paste included, because
  // HandlePaste needs a row to insert at.
  if (ListIndex() < 0) {
    for (QLatin1String name : {MenuItemNames::kEditCut, MenuItemNames::kEditCopy,
                               MenuItemNames::kEditPaste, MenuItemNames::kEditClear})
      Menus::EnableItemInEveryWindow(name, false);
  } else if (!ClipboardHasText()) {
    Menus::EnableItemInEveryWindow(MenuItemNames::kEditPaste, false);
  }
}

// --- Drag, contextual menu, keys

void ClueListbox::DropRowsOn(int row) {
  if (!mMainWindow) return;
  if (SortedColumn() > 0 || (SortedColumn() == 0 && SortOrder() != Qt::AscendingOrder)) {
    MessageDialog refusal;
    refusal.Message = kRefusedDragMessage;
    Dialogs::ShowSheet(refusal, dynamic_cast<QWidget*>(mMainWindow));
    return;
  }
  // The empty row stands for the place after the last clue.
  if (row >= mModel->Count() - 1 && !GetClueFromListIndex(mModel->Count() - 1)) row = mModel->Count() - 2;
  // With 5 clues and the empty row, a drop on row 5 has become row 4 by now. A drop on the first
  // selected row, or one without a selection, changes nothing.
  const int selectedRow = ListIndex();
  if (selectedRow < 0 || selectedRow == row || row < 0) return;
  // Kept as clue objects, because the move gives the rows new numbers and the same clues are
  // selected again at the end.
  const ClueList moved = GetSelectedClues();
  auto move = std::make_shared<ChangeClueOrderAction>(*mMainWindow, moved, row);
  mMainWindow->GetUndoState().DoAction(move);
  if (move->Failed()) return;
  mMainWindow->SetDirtyFlag();
  clearSelection();
  SetSelectedClues(moved);
}

namespace {

// A list of clues dragged from a file manager: one local text or CSV file.
std::optional<QString> DroppedList(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
    return std::nullopt;
  const QString path = data->urls().front().toLocalFile();
  // The ending is compared in lower case, so "LIST.CSV" is taken too. Only the name is looked at,
  // not the content.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix != QLatin1String("csv") && suffix != QLatin1String("txt")) return std::nullopt;
  return path;
}

}  // namespace

void ClueListbox::dragEnterEvent(QDragEnterEvent* event) {
  // The base class decides about the box's own rows and about whatever is not a single list file.
  if (event->source() != this && mMainWindow && DroppedList(event->mimeData())) {
    event->acceptProposedAction();
    return;
  }
  uberListBox::dragEnterEvent(event);
}

void ClueListbox::dragMoveEvent(QDragMoveEvent* event) {
  // Qt asks again on each move of the pointer, so the test of dragEnterEvent is repeated here to
  // keep the file accepted up to the drop.
  if (event->source() != this && mMainWindow && DroppedList(event->mimeData())) {
    event->acceptProposedAction();
    return;
  }
  uberListBox::dragMoveEvent(event);
}

void ClueListbox::dropEvent(QDropEvent* event) {
  if (event->source() != this) {
    // The path is a copy, so it can be carried into the queued call below, which runs after the
    // event and its data are gone.
    const std::optional<QString> list = DroppedList(event->mimeData());
    if (!list || !mMainWindow) {
      event->ignore();
      return;
    }
    event->acceptProposedAction();
    // After the drop, once the file manager has its answer: the Import window is modal.
    QMetaObject::invokeMethod(
        this, [this, path = *list] { if (mMainWindow) mMainWindow->ImportFile(path); }, Qt::QueuedConnection);
    return;
  }
  const QModelIndex target = indexAt(event->position().toPoint());
  // A drop below the rows counts as one on the last row, which DropRowsOn turns into the end of
  // the list.
  const int row = target.isValid() ? target.row() : mModel->Count() - 1;
  // The rows are moved by the clue list's own step; the view must not remove any row itself.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  DropRowsOn(row);
}

// Each item's object name is what ContextualMenuAction compares, so names here and there must
// agree, while the visible texts can change freely.
QMenu* ClueListbox::BuildContextualMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  auto add = [this, menu](const QString& name, const QString& text) {
    QAction* item = menu->addAction(text);
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, [this, name] { ContextualMenuAction(name); });
  };
  add(QStringLiteral("AlphabetizeAnswers"), QStringLiteral("Alphabetize Answers"));
  add(QStringLiteral("RandomizeAnswers"), QStringLiteral("Randomize Answers"));
  menu->addSeparator();
  add(QStringLiteral("UpdatePuzzleIncludeSelected"), UpdatePuzzleIncludeSelectedAction::GetDefaultDescription());
  // Cut, Copy and Delete are offered only when a row is selected.
  const bool selected = ListIndex() >= 0;
  if (selected) {
    menu->addSeparator();
    add(QStringLiteral("Cut"), QStringLiteral("Cu&t"));
    add(QStringLiteral("Copy"), QStringLiteral("&Copy"));
  }
  if (ClipboardHasText()) add(QStringLiteral("Paste"), QStringLiteral("&Paste"));
  if (selected) add(QStringLiteral("Delete"), QStringLiteral("Delete"));
  return menu;
}

// Runs the item of that name; an unknown name does nothing, and the result is true in each case.
bool ClueListbox::ContextualMenuAction(const QString& itemName) {
  if (!mMainWindow) return true;
  if (itemName == QLatin1String("AlphabetizeAnswers") || itemName == QLatin1String("RandomizeAnswers")) {
    const int32_t kind = itemName == QLatin1String("AlphabetizeAnswers") ? ChangeClueOrderAction::Alphabetize
                                                                          : ChangeClueOrderAction::Randomize;
    mMainWindow->GetUndoState().DoAction(std::make_shared<ChangeClueOrderAction>(*mMainWindow, kind));
  } else if (itemName == QLatin1String("UpdatePuzzleIncludeSelected")) {
    HandleUpdatePuzzleIncludeSelected();
  } else if (itemName == QLatin1String("Cut")) {
    HandleCut();
  } else if (itemName == QLatin1String("Copy")) {
    HandleCopy();
  } else if (itemName == QLatin1String("Paste")) {
    HandlePaste();
  } else if (itemName == QLatin1String("Delete")) {
    HandleDelete(QString());
  }
  return true;
}

void ClueListbox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = BuildContextualMenu(this);
  // popup() returns at once while the menu is still open, so the menu deletes itself when it
  // closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void ClueListbox::keyPressEvent(QKeyEvent* event) {
  // While a cell is being edited, both keys belong to its text and go on to the base class;
  // otherwise they delete the selected clues.
  if (state() != QAbstractItemView::EditingState &&
      (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
    DeleteSelected(QString());
    // Handing the key on would open the current cell for typing.
    event->accept();
    return;
  }
  uberListBox::keyPressEvent(event);
}

void ClueListbox::mousePressEvent(QMouseEvent* event) {
  // The row has to exist before the click is handled, so that the click can already land on it.
  EnsureListHasEmptyRow();
  uberListBox::mousePressEvent(event);
}

void ClueListbox::resizeEvent(QResizeEvent* event) {
  uberListBox::resizeEvent(event);
  // Clue and Answer share what "#" and "Pos" leave, two parts to one; Answer takes the rest.
  const int shared = viewport()->width() - 30 - 40;
  // A viewport 430 wide leaves 430 - 70 = 360, of which Clue gets 240 and Answer the other 120.
  // When nothing is left over, the column keeps its width.
  if (shared > 0) horizontalHeader()->resizeSection(ClueListModel::ClueColumn, shared * 2 / 3);
}

void ClueListbox::focusInEvent(QFocusEvent* event) {
  uberListBox::focusInEvent(event);
  emit GotFocus();
}
