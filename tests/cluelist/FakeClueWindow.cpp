/*
 * Builds a small editor window around a real CluesTab, with a PuzzleState and undo list of its
 * own. FakeCluePane passes requests on to the tab, while grid requests change the word grid here
 * and leave a line in the log that tests read. AddClue and Place write straight into the state:
 * they make no undo step and update no view, so a test has to refresh the views itself.
 */
#include "FakeClueWindow.h"

#include "cluelist/LineBasedEditField.h"
#include "core/xString.h"
#include "model/GridMask.h"
#include "model/PuzzleSettings.h"
#include "model/WebPlayerSettings.h"
#include "undo/ClueActions.h"

#include <QVBoxLayout>

namespace {

void ClearCell(WordGrid& grid, int x, int y) { grid.Set(x, y, std::make_unique<GridClass>()); }

}  // namespace

// --- FakeCluePane: what the real editor pane forwards to its Clues tab

void FakeCluePane::ShowClue(ClueAndAnswer& clue) { mWindow.cluesTab->ShowClue(clue); }
TextObject* FakeCluePane::ClueEdit(int index) { return mWindow.cluesTab->ClueEdit(index); }
void FakeCluePane::UpdateDataViews() { mWindow.cluesTab->UpdateDataViews(); }
int32_t FakeCluePane::SelectedTab() const { return mWindow.tabs->currentIndex(); }
void FakeCluePane::SelectTab(int32_t tab) { mWindow.tabs->setCurrentIndex(tab); }
int32_t FakeCluePane::InsertClue(int32_t index, std::shared_ptr<ClueAndAnswer> clue) {
  return mWindow.cluesTab->InsertClue(index, std::move(clue));
}
void FakeCluePane::DeleteClue(int32_t index, bool suppress) { mWindow.cluesTab->DeleteClue(index, suppress); }
StyledEditField& FakeCluePane::ClueEditField(int32_t index) { return *mWindow.cluesTab->ClueEdit(index == 0 ? 0 : 1); }

// --- FakeClueWindow

FakeClueWindow::FakeClueWindow() : mState(std::make_unique<PuzzleState>(std::make_unique<WebPlayerSettings>())) {
  xString::InitCombiningMarks("769\r", false);
  mState->mWordGrid.Resize(5, 3);
  // 5 and 3 are the highest coordinates, not counts, so the loops include them and fill 6 by 4
  // cells.
  for (int x = 0; x <= 5; ++x)
    for (int y = 0; y <= 3; ++y) ClearCell(mState->mWordGrid, x, y);
  mState->mGridMask->Resize(5, 3);
  tabs = new QTabWidget(this);
  // Keeps Clues at tab index 1, which the tests select.
  tabs->addTab(new QWidget, QStringLiteral("Titles"));
  cluesTab = new CluesTab;
  tabs->addTab(cluesTab, QStringLiteral("Clues"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  resize(427, 366);
  cluesTab->Beep = [this] { ++beeps; };
  cluesTab->Open(*this);
}

// The recorded actions were built with a reference to this window, so they go while it is still
// whole.
FakeClueWindow::~FakeClueWindow() { undoState.ClearAll(); }

std::shared_ptr<ClueAndAnswer> FakeClueWindow::AddClue(const QString& clueText, const QString& answerText) {
  auto clue = std::make_shared<ClueAndAnswer>(this);
  clue->clue = clueText;
  clue->answer = answerText;
  clue->SyncAnswerPrepared4Grid();
  mState->mMasterClues.push_back(clue);
  return clue;
}

// Writes the answer across from x, y. The clue must already be in the list, as the cells record
// its index, and x + answerLength - 1 must not pass 5, the last column.
void FakeClueWindow::Place(ClueAndAnswer& clue, int x, int y, int number) {
  const int index = mState->FindClue(clue, PuzzleState::FindPolicy::SameObject);
  clue.SyncAnswerPrepared4Grid();
  clue.SetPosition(x, y, 0, false, true);
  clue.number = number;
  clue.mPositions.clear();
  for (int i = 0; i < clue.answerLength; ++i) {
    GridClass* cell = mState->mWordGrid.At(x + i, y);
    // El counts from 1: cell x + 0 takes letter 1.
    cell->c = clue.answerPrepared4Grid.El(i + 1);
    cell->nums.push_back(index);
    clue.mPositions.push_back(GridCoord(x + i, y));
  }
}

QStringList FakeClueWindow::ClueTexts() const {
  QStringList texts;
  for (const auto& clue : mState->mMasterClues) texts << clue->clue;
  return texts;
}

QStringList FakeClueWindow::AnswerTexts() const {
  QStringList texts;
  for (const auto& clue : mState->mMasterClues) texts << clue->answer;
  return texts;
}

QList<int> FakeClueWindow::CellNums(int x, int y) const { return mState->mWordGrid.At(x, y)->nums; }

void FakeClueWindow::UpdateGrid(int32_t clueIndex, int32_t updateType) {
  log << QString("UpdateGrid %1 %2").arg(clueIndex).arg(updateType);
  WordGrid& grid = mState->mWordGrid;
  for (int x = 0; x <= grid.MaxX(); ++x)
    for (int y = 0; y <= grid.MaxY(); ++y) {
      QList<int>& nums = grid.At(x, y)->nums;
      // Removal comes before the shift. With index 1 deleted, a 2 becomes 1; the other way round
      // it would then be removed as well. Type 3 makes room for an inserted clue: with index 1, a
      // 1 becomes 2.
      if (updateType == 2) nums.removeAll(clueIndex);
      for (int& num : nums)
        if ((updateType == 2 && num > clueIndex) || (updateType == 3 && num >= clueIndex)) num += updateType == 2 ? -1 : 1;
    }
}

void FakeClueWindow::SubmitClueChange(ClueAndAnswer& clue, int which, const QString& text, bool warn) {
  undoState.DoAction(std::make_shared<ChangeClueAction>(*this, clue, which, text, warn));
}

void FakeClueWindow::InitGrid() {
  log << "InitGrid";
  WordGrid& grid = mState->mWordGrid;
  for (int x = 0; x <= grid.MaxX(); ++x)
    for (int y = 0; y <= grid.MaxY(); ++y) ClearCell(grid, x, y);
  // With the cells blank, each clue must lose its placement too, or Positioned would still report
  // it as placed.
  for (const auto& clue : mState->mMasterClues) {
    clue->SetPositioned(false, true);
    clue->ClearBonusPositions();
  }
}
