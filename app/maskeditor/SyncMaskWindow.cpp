/*
 * Shows sync proposals as table rows and turns the user's choices into undoable actions on the
 * document. The list keeps a vector parallel to its rows: the vector holds the clue objects with
 * the proposed and chosen action, while the cells hold the text the user types. Nothing is written
 * back until Update, which deletes first, then replaces unplaced entries and last imports the
 * added words. Replacing has to follow deleting because it works with list indices.
 */
#include "maskeditor/SyncMaskWindow.h"

#include "docwindow/MainWindow.h"
#include "framework/ControlFit.h"
#include "framework/ThemeColours.h"
#include "model/PuzzleState.h"
#include "shell/CellLineEdit.h"
#include "undo/ClueActions.h"
#include "undo/ImportAction.h"
#include "undo/MacroActionSentry.h"
#include "undo/UndoState.h"

#include <QCursor>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int kClueColumn = 1;
constexpr int kActionColumn = 3;
const QColor kGrey(134, 134, 134);
const QColor kDarkRed(134, 38, 38);

// An empty clue shows "No Clue Specified" in grey until the user types one. A cell holds one
// line: a clue's line breaks show as spaces and its tabs as tab stops, cut short at the cell's end.
// A clue is edited inside its cell, not in an editor that grows over the columns beside it.
class ClueCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    return new CellLineEdit(parent);
  }

 protected:
  // Changes only what is painted: the base call fills the option from the model, so the
  // placeholder never becomes the cell's text and ClueText() still returns an empty string.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() != kClueColumn) return;
    if (option->text.isEmpty()) {
      option->text = QStringLiteral("No Clue Specified");
      option->palette.setColor(QPalette::Text, ThemeColours::ReadableOn(kGrey, option->palette.color(QPalette::Base)));
      option->palette.setColor(QPalette::HighlightedText,
                               ThemeColours::ReadableOn(kGrey, option->palette.color(QPalette::Highlight)));
    } else {
      // The delegate has made each line feed a line separator already.
      static const QRegularExpression lineBreaks(QStringLiteral("\r[\n\u2028]?|[\n\u2028\u2029]"));
      // A carriage return with its line feed counts as one break, so a clue with Windows line ends
      // shows one blank per break, not two.
      option->text.replace(lineBreaks, QStringLiteral(" "));
    }
  }
};

QString ActionCellText(SyncMask::syncActionType action) {
  return SyncMask::GetSyncActionString(action) + QStringLiteral(" \u25BE");
}

}  // namespace

SyncActionListbox::SyncActionListbox(QWidget* parent) : QTableWidget(0, 4, parent) {
  setObjectName(QStringLiteral("SyncActionList"));
  setHorizontalHeaderLabels({QStringLiteral("Answer"), QStringLiteral("Clue"), QStringLiteral("Word Source"),
                             QStringLiteral("Update Action")});
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setShowGrid(false);
  setWordWrap(false);
  verticalHeader()->hide();
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed);
  setItemDelegate(new ClueCellDelegate(this));
  QHeaderView* header = horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(false);
  connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) { Event_CellClick(row, column); });
}

void SyncActionListbox::AddSyncAction(const SyncMask::SyncAction& action) {
  const int row = rowCount();
  insertRow(row);
  // Without the editable flag the edit triggers pass these cells by, which leaves the clue as the
  // one column the user can type in.
  const auto fixed = [](const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
  };
  setItem(row, 0, fixed(action.mCAPair->answer));
  setItem(row, kClueColumn, new QTableWidgetItem(action.mCAPair->clue));
  setItem(row, 2, fixed(SyncMask::GetLocationString(action.mLocation)));
  setItem(row, kActionColumn, fixed(QString()));
  // The new row's index must equal its place in mRows, and SetChosenAction() refuses a row that
  // mRows does not hold yet, so this comes before it. A proposal that starts off shows Do Nothing
  // but keeps its real action in mProposed for the menu.
  mRows.push_back({action.mCAPair, action.mAlternateCAPair,
                   action.mSyncActionInitiallyOff ? SyncMask::DoNothing : action.mSyncActionType,
                   action.mSyncActionType});
  SetChosenAction(row, mRows.back().mChosen);
}

void SyncActionListbox::SetChosenAction(int row, SyncMask::syncActionType action) {
  if (row < 0 || row >= int(mRows.size())) return;
  mRows[size_t(row)].mChosen = action;
  QTableWidgetItem* cell = item(row, kActionColumn);
  cell->setText(ActionCellText(action));
  // Add and Update Position clear the colour role, so a cell that was grey while it said Do
  // Nothing returns to the list's normal text colour.
  if (action == SyncMask::DoNothing)
    cell->setForeground(ThemeColours::ReadableOn(kGrey, palette().color(QPalette::Base)));
  else if (action == SyncMask::Remove)
    cell->setForeground(ThemeColours::ReadableOn(kDarkRed, palette().color(QPalette::Base)));
  else
    cell->setData(Qt::ForegroundRole, QVariant());
}

void SyncActionListbox::Event_CellClick(int row, int column) {
  if (column != kActionColumn || row < 0 || row >= int(mRows.size())) return;
  // At most one menu exists: the last click's menu goes before the next is made. On the first
  // click the pointer is null and the delete does nothing.
  delete mActionMenu;
  mActionMenu = new QMenu(this);
  mActionMenu->setObjectName(QStringLiteral("SyncActionMenu"));
  for (SyncMask::syncActionType choice : {mRows[size_t(row)].mProposed, SyncMask::DoNothing}) {
    QAction* entry = mActionMenu->addAction(SyncMask::GetSyncActionString(choice));
    entry->setCheckable(true);
    entry->setChecked(mRows[size_t(row)].mChosen == choice);
    // popup() returns at once and the choice comes later, so row and choice are captured by value.
    connect(entry, &QAction::triggered, this, [this, row, choice] { SetChosenAction(row, choice); });
  }
  mActionMenu->popup(QCursor::pos());
}

bool SyncActionListbox::viewportEvent(QEvent* event) {
  // The viewport gets its width only once the list is laid out, and loses some to the scroll bar
  // when rows fill it; sizing the columns when the window resizes saw the width before that.
  if (event->type() == QEvent::Resize) FitColumns();
  return QTableWidget::viewportEvent(event);
}

void SyncActionListbox::FitColumns() {
  // The last two columns keep 120 points each; the first two share the rest one to three.
  const int rest = std::max(0, viewport()->width() - 2 * ControlFit::Scaled(120));
  // At a scale of 1 a viewport 642 wide leaves 402: the answer gets 100 and the clue 302, the
  // rounding remainder included. At 240 or less both shrink to 0.
  setColumnWidth(0, rest / 4);
  setColumnWidth(1, rest - rest / 4);
  setColumnWidth(2, ControlFit::Scaled(120));
  setColumnWidth(3, ControlFit::Scaled(120));
}

SyncMask::syncActionType SyncActionListbox::ChosenAction(int row) const { return mRows[size_t(row)].mChosen; }
SyncMask::syncActionType SyncActionListbox::ProposedAction(int row) const { return mRows[size_t(row)].mProposed; }
std::shared_ptr<ClueAndAnswer> SyncActionListbox::RowClue(int row) const { return mRows[size_t(row)].mClue; }
std::shared_ptr<ClueAndAnswer> SyncActionListbox::RowAlternateClue(int row) const {
  return mRows[size_t(row)].mAlternate;
}
// Reads the cell and not the clue object, so it includes what the user has typed into the row.
QString SyncActionListbox::ClueText(int row) const { return item(row, kClueColumn)->text(); }

SyncMaskWindow::SyncMaskWindow(MainWindow& window, const std::vector<SyncMask::SyncAction>& actions)
    : QDialog(&window), mMainWindow(&window) {
  setObjectName(QStringLiteral("SyncMaskWindow"));
  setWindowTitle(QStringLiteral("Update Word List From Mask"));
  setModal(true);
  setMinimumSize(ControlFit::Scaled(QSize(475, 166)));
  mSyncActionList = new SyncActionListbox(this);
  mCancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  mCancelButton->setObjectName(QStringLiteral("CancelButton"));
  // Keeps Cancel from becoming the default button when it gets the focus, so Enter still means
  // Update.
  mCancelButton->setAutoDefault(false);
  mUpdateButton = new QPushButton(QStringLiteral("Update"), this);
  mUpdateButton->setObjectName(QStringLiteral("UpdateButton"));
  mUpdateButton->setDefault(true);
  setTabOrder(mUpdateButton, mCancelButton);
  setTabOrder(mCancelButton, mSyncActionList);
  connect(mUpdateButton, &QPushButton::clicked, this, [this] { UpdateButton_Action(); });
  connect(mCancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
  for (const SyncMask::SyncAction& action : actions) mSyncActionList->AddSyncAction(action);
  resize(ControlFit::Scaled(QSize(596, 359)));
}

void SyncMaskWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // In the design's units, scaled to a larger font than the design's.
  const int w = ControlFit::Unscaled(width());
  const int h = ControlFit::Unscaled(height());
  // At 596 by 359 units the list is 556 by 300 at (20, 14), Cancel starts at x 388 and Update at
  // 488, both at y 326; Update then ends at 576, in line with the list's right edge.
  mSyncActionList->setGeometry(ControlFit::Scaled(QRect(20, 14, w - 40, h - 59)));
  mCancelButton->setGeometry(ControlFit::Scaled(QRect(w - 208, h - 33, 88, 20)));
  mUpdateButton->setGeometry(ControlFit::Scaled(QRect(w - 108, h - 33, 88, 20)));
}

void SyncMaskWindow::UpdateButton_Action() {
  SyncActionListbox& list = *mSyncActionList;
  bool anyChosen = false;
  for (int row = 0; row < list.rowCount(); ++row) anyChosen = anyChosen || list.ChosenAction(row) != SyncMask::DoNothing;
  // Nothing chosen changes nothing: no undo step, and the document stays unchanged.
  if (!anyChosen) {
    accept();
    return;
  }
  UndoState& undo = mMainWindow->GetUndoState();
  {
    // The inner block ends the group before the dialog closes; the actions done while it is in
    // scope make up the one undo step.
    MacroActionSentry group(undo, QStringLiteral("Update From Mask"), RefreshObject());
    ClueList added;
    std::vector<std::pair<std::shared_ptr<ClueAndAnswer>, std::shared_ptr<ClueAndAnswer>>> placed;
    for (int row = 0; row < list.rowCount(); ++row) {
      const std::shared_ptr<ClueAndAnswer> clue = list.RowClue(row);
      switch (list.ChosenAction(row)) {
        case SyncMask::Add:
          // The typed clue reaches the clue object only on Update and only for a row whose action
          // was chosen, so cancelling leaves the object as it was.
          clue->clue = list.ClueText(row);
          added.push_back(clue);
          break;
        case SyncMask::UpdatePosition:
          clue->clue = list.ClueText(row);
          placed.emplace_back(clue, list.RowAlternateClue(row));
          break;
        case SyncMask::Remove:
          undo.DoAction(std::make_shared<DeleteClueAction>(mMainWindow->ActionWindow(), clue, Action::Suppress));
          break;
        default:
          break;
      }
    }
    ClueList replacements;
    std::vector<int32_t> indices;
    for (const auto& [clue, alternate] : placed) {
      // Indices are looked up after the removals, which may have moved entries: an alternate at 5
      // stands at 4 once entry 2 is gone. The search is for the same object, as another entry may
      // have an equal answer. An alternate no longer in the list gives -1 and is skipped.
      const int index = alternate ? mMainWindow->GetPuzzleState()->FindClue(*alternate, PuzzleState::FindPolicy::SameObject) : -1;
      if (index < 0) continue;
      replacements.push_back(clue);
      indices.push_back(index);
    }
    if (!replacements.empty())
      undo.DoAction(std::make_shared<SyncMask::ReplaceCluesAtIndicesAction>(*mMainWindow, replacements, indices));
    undo.DoAction(std::make_shared<ImportAction>(mMainWindow->ActionWindow(), added, false));
  }
  accept();
}

// Typed clues and choices live in the list alone until Update, so there is nothing to take back
// here.
void SyncMaskWindow::CancelButton_Action() {
  reject();
}
