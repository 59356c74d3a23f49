/*
 * Gives the undo tests a document window that works without any real user interface. The window
 * owns a real puzzle state and undo history; actions run against it, and its methods make small
 * but real changes to grid, mask, settings and clue list. Window, panes, edit fields and
 * controller write to one shared log, in the order of the calls, so a test can check the sequence
 * as well as the result. AddClue and Place build the starting puzzle directly, without creating
 * undo steps.
 */
#include "FakeDocument.h"

#include "model/GridMask.h"
#include "model/PuzzleSettings.h"
#include "model/WebPlayerSettings.h"
#include "core/xString.h"
#include "undo/ClueActions.h"

namespace {

// A copy of the fake's page geometry, as the real window copies its two setup objects.
class FakePageSetupCopy : public DocumentWindowServices::PageSetupCopy {
 public:
  // The geometry is held by value, so later edits of the window's page leave the copy as it was.
  explicit FakePageSetupCopy(const FakePageGeometry& geometry) : geometry(geometry) {}
  FakePageGeometry geometry;
};

// Returns a value so that it can run as the initializer of mMarks in the window's constructor.
bool PrepareCombiningMarks() {
  // Answers need the combining-mark table; the acute accent is enough here.
  xString::InitCombiningMarks("769\r", false);
  return true;
}

// The cell gets a new object, so its letter, clue indexes and number go together. It is not left
// null, because other code here dereferences the result of At without a check.
void ClearCell(WordGrid& grid, int x, int y) { grid.Set(x, y, std::make_unique<GridClass>()); }

}  // namespace

// --- FakeEditField

void FakeEditField::Type(const QString& newText, int32_t caret) {
  // The old selection must be saved before it is overwritten. With the caret at 3 and "Pets"
  // typed, the field ends with selStart 4 and previousSelStart 3.
  previousSelStart = selStart;
  previousSelLength = selLength;
  text = newText;
  selStart = caret;
  selLength = 0;
}

void FakeEditField::SetEditStyle(const UberStyleRun& newStyle, bool notify) {
  style = newStyle;
  mLog << QString("SetEditStyle %1%2").arg(mName, notify ? " notify" : "");
}

// --- FakeEditorPane

FakeEditorPane::FakeEditorPane(FakeDocumentWindow& window, CallLog& log)
    : clueField(log, "clue field"), answerField(log, "answer field"), mWindow(window), mLog(log) {}

void FakeEditorPane::ShowClue(ClueAndAnswer& clue) {
  // The text is taken at the time of the call, so the entry tells whether the clue was shown
  // before or after its text changed.
  mLog << "ShowClue " + clue.clue;
}

void FakeEditorPane::SelectTab(int32_t newTab) {
  tab = newTab;
  mLog << QString("SelectTab %1").arg(newTab);
}

int32_t FakeEditorPane::InsertClue(int32_t index, std::shared_ptr<ClueAndAnswer> clue) {
  ClueList& master = mWindow.State().mMasterClues;
  // An index below 0 or past the end means append: in a list of three, -1 and 9 both become 3. The
  // corrected index is what gets logged and returned, so the caller learns where the clue really
  // went.
  if (index < 0 || index > int32_t(master.size())) index = int32_t(master.size());
  // Logging has to come before the insert, which moves the pointer and leaves clue empty.
  mLog << QString("InsertClue %1 %2").arg(index).arg(clue->clue);
  master.insert(master.begin() + index, std::move(clue));
  return index;
}

void FakeEditorPane::DeleteClue(int32_t index, bool suppress) {
  ClueList& master = mWindow.State().mMasterClues;
  mLog << QString("DeleteClue %1%2").arg(index).arg(suppress ? " suppressed" : "");
  // The pointer is copied to keep the clue alive once its entry is erased. The index must be
  // valid; it is not checked.
  const auto clue = master[size_t(index)];
  const bool wasPlaced = clue->Positioned();
  // wasPlaced has to be read before this line clears the flag. The flag is cleared here because
  // the InitGrid below runs after the erase and no longer reaches this clue.
  clue->SetPositioned(false, false);
  master.erase(master.begin() + index);
  if (wasPlaced && !suppress) mWindow.InitGrid();
}

// --- FakeStylePane

void FakeStylePane::UpdateFontPane(StyledEditField* field) {
  shown = field->GetEditStyle();
  mLog << "UpdateFontPane";
}

// --- FakeController

bool FakeController::DoesPuzzleNeedUpdate() {
  // One clue that is unplaced or has a dirty position is enough for an update. An empty list needs
  // none.
  for (const auto& clue : mWindow.State().mMasterClues)
    if (!clue->Positioned() || clue->IsPositionDirty()) return true;
  return false;
}

bool FakeController::MakeOrUpdatePuzzle(int32_t mode, ActionPtr action) {
  mLog << QString("MakeOrUpdatePuzzle %1").arg(mode);
  // A refusal is logged but not counted in runs, and the state stays untouched.
  if (refuse) return false;
  ++runs;
  // The state is saved before makeRun changes it, so mBefore holds the puzzle as it was ahead of
  // the run.
  mBefore.Store(mWindow);
  if (mWindow.makeRun) mWindow.makeRun(mWindow);
  // A run that finishes later parks its action in waiting, and the history hears nothing of its
  // completion yet. Otherwise completion is reported at once, with a null action when mode is 1.
  // Both ways return true, which therefore means started and not finished.
  if (finishLater)
    waiting = std::move(action);
  else
    mWindow.undoState.LastActionCompleted(mode == 1 ? nullptr : action.get());
  return true;
}

// --- FakeDocumentWindow

FakeDocumentWindow::FakeDocumentWindow()
    : mMarks(PrepareCombiningMarks()),
      mState(std::make_unique<PuzzleState>(std::make_unique<WebPlayerSettings>())),
      mPane(*this, log),
      mStylePane(log),
      mController(*this, log) {
  // A pause is logged instead of waited for. The lambda keeps this, so it is tied to this window
  // object.
  pause.onPause = [this](int32_t ticks) { log << QString("Pause %1").arg(ticks); };
  // Resize takes the highest indexes and not the counts: 4 and 3 give five columns and four rows.
  // The loops therefore run up to and including them, and the settings below store 5 and 4.
  mState->mWordGrid.Resize(4, 3);
  for (int x = 0; x <= 4; ++x)
    for (int y = 0; y <= 3; ++y) ClearCell(mState->mWordGrid, x, y);
  mState->mGridMask->Resize(4, 3);
  mState->mPuzzleSettings->mNextPuzzleWidth = 5;
  mState->mPuzzleSettings->mNextPuzzleHeight = 4;
  mState->mPuzzleSettings->mWordSearchRandomSeed = 1234;
}

FakeDocumentWindow::~FakeDocumentWindow() {
  // The actions refer to the window; they go first.
  undoState.ClearAll();
}

std::shared_ptr<ClueAndAnswer> FakeDocumentWindow::AddClue(const QString& clueText, const QString& answerText) {
  auto clue = std::make_shared<ClueAndAnswer>(this);
  clue->clue = clueText;
  clue->answer = answerText;
  // The prepared form is made from the answer, so this has to follow the assignment. Place reads
  // its letters from there.
  clue->SyncAnswerPrepared4Grid();
  mState->mMasterClues.push_back(clue);
  return clue;
}

void FakeDocumentWindow::Place(ClueAndAnswer& clue, int x, int y, int number) {
  // The clue must already be in the list, because its index is written into the cells. The search
  // goes by object, so another clue with the same texts is not mistaken for it.
  const int index = mState->FindClue(clue, PuzzleState::FindPolicy::SameObject);
  clue.SetPosition(x, y, 0, false, true);
  clue.number = number;
  clue.mPositions.clear();
  // Words run to the right and must fit, as no bounds are checked. El counts from 1 while i counts
  // from 0. For DOG at 0, 1 with number 2, the cells (0,1) to (2,1) get D, O and G with list index
  // 1, and (0,1) also gets the number 2.
  for (int i = 0; i < clue.answerLength; ++i) {
    GridClass* cell = mState->mWordGrid.At(x + i, y);
    cell->c = clue.answerPrepared4Grid.El(i + 1);
    cell->nums.push_back(index);
    clue.mPositions.push_back(GridCoord(x + i, y));
  }
  mState->mWordGrid.At(x, y)->dNum = number;
}

QString FakeDocumentWindow::GridPicture() const {
  const WordGrid& grid = mState->mWordGrid;
  QStringList rows;
  for (int y = 0; y <= grid.MaxY(); ++y) {
    QString row;
    for (int x = 0; x <= grid.MaxX(); ++x) {
      const GridClass* cell = grid.At(x, y);
      row += cell && !cell->c.isEmpty() ? cell->c : QStringLiteral(".");
    }
    rows << row;
  }
  return rows.join('/');
}

QString FakeDocumentWindow::ApplyGridWordPrefs(const QString& answer) {
  return answer.toUpper().remove(' ');
}

void FakeDocumentWindow::SubmitClueChange(ClueAndAnswer& clue, int which, const QString& text, bool warn) {
  undoState.DoAction(std::make_shared<ChangeClueAction>(*this, clue, which, text, warn));
}

// Grid, mask and settings must agree on the size. The first two take the highest index and the
// settings take the count, hence the added 1. The repaint waits until all three are set.
void FakeDocumentWindow::ResizePuzzle(int maxX, int maxY, bool repaint) {
  log << QString("ResizePuzzle %1 %2").arg(maxX).arg(maxY);
  mState->mWordGrid.Resize(maxX, maxY);
  mState->mGridMask->Resize(maxX, maxY);
  mState->mPuzzleSettings->mNextPuzzleWidth = maxX + 1;
  mState->mPuzzleSettings->mNextPuzzleHeight = maxY + 1;
  if (repaint) RepaintPreview();
}

void FakeDocumentWindow::SetDirtyFlag() {
  dirty = true;
  log << "SetDirtyFlag";
}

void FakeDocumentWindow::RevealControl(QWidget* control) {
  log << "RevealControl " + (control ? control->objectName() : QStringLiteral("none"));
}

// Blanks the cells and takes the position and bonus cells from each clue in the list, so that no
// clue claims a place in an empty grid. The size and the mask stay as they are.
void FakeDocumentWindow::InitGrid() {
  log << "InitGrid";
  WordGrid& grid = mState->mWordGrid;
  for (int x = 0; x <= grid.MaxX(); ++x)
    for (int y = 0; y <= grid.MaxY(); ++y) ClearCell(grid, x, y);
  for (const auto& clue : mState->mMasterClues) {
    clue->SetPositioned(false, true);
    clue->ClearBonusPositions();
  }
}

bool FakeDocumentWindow::TrimPuzzle() {
  log << "TrimPuzzle";
  // This is read before the toggles are reset, because the result tells whether anything changed,
  // and a mask that was not clear counts as a change even if no row is trimmed.
  const bool maskWasClear = mState->mGridMask->IsClear();
  mState->mGridMask->ResetToggles();
  // Trims the empty last row, when it is empty.
  WordGrid& grid = mState->mWordGrid;
  for (int x = 0; x <= grid.MaxX(); ++x)
    if (!grid.At(x, grid.MaxY())->c.isEmpty()) return !maskWasClear;
  // One row goes per call: a grid of four rows with the last one empty ends with three, even if
  // the new last row is empty too. The mask follows to the same size.
  grid.Resize(grid.MaxX(), grid.MaxY() - 1);
  mState->mGridMask->Resize(grid.MaxX(), grid.MaxY());
  return true;
}

bool FakeDocumentWindow::ShiftPuzzle(int32_t dx, int32_t dy, bool repaint) {
  log << QString("ShiftPuzzle %1 %2").arg(dx).arg(dy);
  WordGrid& grid = mState->mWordGrid;
  // The check runs over the whole grid before anything is written, so a refused shift leaves the
  // puzzle intact. A word in columns 0 to 2 of five can go right by 2, but by 3 its last letter
  // would land in column 5, outside the grid.
  for (int x = 0; x <= grid.MaxX(); ++x)
    for (int y = 0; y <= grid.MaxY(); ++y)
      if (!grid.At(x, y)->c.isEmpty() && !grid.Contains(x + dx, y + dy)) return false;
  // The letters move into a second grid, since shifting in place would overwrite cells that have
  // not been copied yet.
  WordGrid moved(grid.MaxX(), grid.MaxY());
  for (int x = 0; x <= grid.MaxX(); ++x)
    for (int y = 0; y <= grid.MaxY(); ++y) ClearCell(moved, x, y);
  for (int x = 0; x <= grid.MaxX(); ++x)
    for (int y = 0; y <= grid.MaxY(); ++y)
      if (!grid.At(x, y)->c.isEmpty()) moved.At(x + dx, y + dy)->Copy(*grid.At(x, y));
  grid.CopyFrom(moved, true);
  // Placed clues keep their own coordinates, so they take the same offset as the letters;
  // otherwise they would point at the old cells.
  for (const auto& clue : mState->mMasterClues)
    if (clue->Positioned()) clue->OffsetPositionXY(dx, dy);
  if (repaint) RepaintPreview();
  return true;
}

void FakeDocumentWindow::SetGridMask(const GridMask& mask, bool clearPuzzle) {
  log << QString("SetGridMask%1").arg(clearPuzzle ? " clearing" : "");
  if (clearPuzzle) InitGrid();
  mState->mGridMask->Copy(mask);
  RepaintPreview();
}

void FakeDocumentWindow::Act_SetAllPuzzleSettings(const PuzzleSettings& settings, bool force) {
  log << QString("Act_SetAllPuzzleSettings%1").arg(force ? " forced" : "");
  mState->mPuzzleSettings->Copy(settings);
  dirty = true;
}

void FakeDocumentWindow::Act_SetPuzzleType(int32_t type, bool force) {
  log << QString("Act_SetPuzzleType %1%2").arg(type).arg(force ? " forced" : "");
  PuzzleSettings& settings = *mState->mPuzzleSettings;
  // This looks at the type being left, so it has to come before mPuzzleType is assigned.
  if (mState->mPuzzleType == PuzzleState::Crossword && settings.GetPuzzleBackdropType() == 1 &&
      settings.mBackdropColor == QColor(0, 0, 0))
    Act_SetBackdropType(0, true);
  InitGrid();
  mState->mPuzzleType = type;
  dirty = true;
}

void FakeDocumentWindow::Act_SetBackdropType(int32_t type, bool force) {
  log << QString("Act_SetBackdropType %1%2").arg(type).arg(force ? " forced" : "");
  // Type 1 sets the solid fill, 2 the image fill, and 0 clears both. The pane's radio is set with
  // them, so that settings and pane agree.
  mState->mPuzzleSettings->mBackdropHasSolidColorFill = type == 1;
  mState->mPuzzleSettings->mBackdropHasImageFill = type == 2;
  mPane.backdropRadio = type;
}

void FakeDocumentWindow::Act_SetTitle(StyledEditField& field, const QString& text) {
  // The cast is unchecked, so the field must be a FakeEditField. Both text and storage are set,
  // which leaves no difference between what the field shows and what it stores.
  auto& fake = static_cast<FakeEditField&>(field);
  log << "Act_SetTitle " + text;
  fake.text = text;
  fake.storage = text;
  dirty = true;
}

void FakeDocumentWindow::Act_SetTitleAlignment(StyledEditField& field, int32_t alignment) {
  log << QString("Act_SetTitleAlignment %1").arg(alignment);
  static_cast<FakeEditField&>(field).alignment = alignment;
}

std::unique_ptr<DocumentWindowServices::PageSetupCopy> FakeDocumentWindow::CopyPageSetup() {
  return std::make_unique<FakePageSetupCopy>(page);
}

void FakeDocumentWindow::Act_SetPageSetup(const PageSetupCopy& setup) {
  log << "Act_SetPageSetup";
  // The setup has to come from CopyPageSetup, since the cast to the fake's own copy type is not
  // checked.
  page = static_cast<const FakePageSetupCopy&>(setup).geometry;
}

bool FakeDocumentWindow::HandlePageSetup() {
  log << "HandlePageSetup";
  // pageDialogEdit plays the user's part. Left unset, it acts like a canceled dialog: the result
  // is false and the page is unchanged.
  if (!pageDialogEdit) return false;
  pageDialogEdit(page);
  return true;
}

bool FakeDocumentWindow::HandlePageMargins() {
  log << "HandlePageMargins";
  // The margins dialog uses the same hook as the page setup dialog; the log entry tells which of
  // the two was opened.
  if (!pageDialogEdit) return false;
  pageDialogEdit(page);
  return true;
}
