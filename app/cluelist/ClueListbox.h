#pragma once
// The list view of the Clues tab: one row per clue of the document's master clue list plus an
// empty last row to type a new clue into. Clue and answer are edited in place, each keystroke an
// undoable change; rows sort by any column; the selected rows are copied, cut, pasted, deleted
// and dragged to another place, each such change one undo step.
#include "cluelist/ClueListModel.h"
#include "cluelist/TypedClueChange.h"
#include "cluelist/uberListBox.h"
#include "model/ClueAndAnswer.h"

#include <QString>

#include <memory>

class ClueListWindow;
class QMenu;

class ClueListbox : public uberListBox {
  Q_OBJECT

 public:
  explicit ClueListbox(QWidget* parent = nullptr);

  // Keeps the very list (the document's master clue list) and rebuilds every row from it,
  // keeping the selected clues selected. While a cell's own change is being handled the
  // rebuild waits for the event loop and closes the cell's editor first.
  void UpdateList(ClueList& clues);
  // The "Pos" text of the clue at that index of the list.
  QString GetPosition(int index) const;
  void EnsureListHasEmptyRow();
  // Submits the open cell's text as a change of its clue.
  void DataChanged(int row, int column);
  void SetMainWindow(ClueListWindow* window) { mMainWindow = window; }
  // Appends a new clue to the list for the empty row and attaches it to the row.
  std::shared_ptr<ClueAndAnswer> AddNewClueToList(int row);

  // Asks the owner to delete the selected clues as one undo step, named by the description
  // ("Delete Clue" when empty).
  void DeleteSelected(const QString& description);
  // The selected clues as clipboard clue text.
  QString GetSelected();
  // Inserts the clues of a clipboard clue text at the index of the clue list, as one "&Paste"
  // step; false for an empty text.
  bool PutSelected(const QString& text, int index, bool deleteSelectionFirst);

  bool IsRowEmpty(int row) const;
  ClueList GetSelectedClues() const;
  std::shared_ptr<ClueAndAnswer> GetClueFromListIndex(int row) const;
  void SetSelectedClues(const ClueList& clues);
  // The first row carrying that very clue; 0 when none does.
  int GetIndexForClue(const ClueAndAnswer* clue) const;

  bool HandleCut();
  bool HandleCopy();
  bool HandlePaste();
  bool HandleDelete(const QString& description);
  bool HandleUpdatePuzzleIncludeSelected();
  // The Edit menu's step while the list has the focus.
  void EnableMenuItems();

  // What dropping the dragged rows on a row does.
  void DropRowsOn(int row);
  // The contextual menu as the list shows it, and the choice of one of its items by name.
  QMenu* BuildContextualMenu(QWidget* parent);
  bool ContextualMenuAction(const QString& itemName);

  // The lowest selected row, -1 for none; setting it selects that row alone.
  int ListIndex() const;
  void SetListIndex(int row);
  int ListCount() const { return mModel->Count(); }
  QString Cell(int row, int column) const;
  int SortedColumn() const { return mModel->SortedColumn(); }
  Qt::SortOrder SortOrder() const { return mModel->SortOrder(); }

  // The column of the cell that last got the focus for editing (1 Clue, 2 Answer); 0 before.
  int mFocusColumn = 0;
  bool mSuppressLostFocus = false;

 signals:
  void NewRecordCreated();
  void DeleteSelectedClues(const ClueList& clues, const QString& description);
  // The selection changed.
  void Change();
  void GotFocus();

 protected:
  bool CellKeyDown(int row, int column, const QString& key) override;
  void CellGotFocus(int row, int column) override;
  void CellTextChange(int row, int column) override;
  void CellLostFocus(int row, int column) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  // Rows dragged within the list move; a text or CSV file dropped from outside is imported.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  ClueListModel::Row RowFor(int index) const;
  std::shared_ptr<ClueAndAnswer> ConvertTextToClue(const QString& line, bool answerOnly);
  void RefreshPositions();
  void RebuildRows();
  void EndCombining();
  bool ClipboardHasText() const;

  ClueListModel* mModel;
  ClueList mOwnEmptyList;
  ClueList* mListClues = &mOwnEmptyList;
  ClueListWindow* mMainWindow = nullptr;
  TypedClueChange mTypedChange;
  bool mInCellChange = false;
  bool mRebuildPending = false;
};
