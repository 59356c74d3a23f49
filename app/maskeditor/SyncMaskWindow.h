#pragma once
// "Update Word List From Mask": the proposals of the comparison as a list in which the user
// switches each between its action and "Do Nothing" and types the clues; Update carries out the
// chosen ones as one undoable step "Update From Mask".
#include "maskeditor/SyncMask.h"

#include <QDialog>
#include <QTableWidget>

#include <vector>

class MainWindow;
class QMenu;
class QPushButton;

class SyncActionListbox : public QTableWidget {
  Q_OBJECT

 public:
  explicit SyncActionListbox(QWidget* parent);

  // One row per proposal: answer, editable clue, word source, chosen action.
  void AddSyncAction(const SyncMask::SyncAction& action);
  // A click in the action column pops up the row's two choices.
  void Event_CellClick(int row, int column);
  void SetChosenAction(int row, SyncMask::syncActionType action);
  SyncMask::syncActionType ChosenAction(int row) const;
  SyncMask::syncActionType ProposedAction(int row) const;
  std::shared_ptr<ClueAndAnswer> RowClue(int row) const;
  std::shared_ptr<ClueAndAnswer> RowAlternateClue(int row) const;
  QString ClueText(int row) const;
  // The popup of the last click, while it is open.
  QMenu* ActionMenu() const { return mActionMenu; }

 protected:
  // The columns follow the list's width, whatever made it change.
  bool viewportEvent(QEvent* event) override;

 private:
  void FitColumns();

  struct Row {
    std::shared_ptr<ClueAndAnswer> mClue;
    std::shared_ptr<ClueAndAnswer> mAlternate;
    SyncMask::syncActionType mChosen;
    SyncMask::syncActionType mProposed;
  };
  std::vector<Row> mRows;
  QMenu* mActionMenu = nullptr;
};

class SyncMaskWindow : public QDialog {
  Q_OBJECT

 public:
  SyncMaskWindow(MainWindow& window, const std::vector<SyncMask::SyncAction>& actions);

  QPushButton& UpdateButton() const { return *mUpdateButton; }
  QPushButton& CancelButton() const { return *mCancelButton; }
  SyncActionListbox& SyncActionList() const { return *mSyncActionList; }

  void UpdateButton_Action();
  void CancelButton_Action();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  MainWindow* mMainWindow;
  SyncActionListbox* mSyncActionList;
  QPushButton* mCancelButton;
  QPushButton* mUpdateButton;
};
