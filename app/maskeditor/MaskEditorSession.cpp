/*
 * Edits a working copy of the document's mask and sends the changes to the document as undoable
 * actions. SetMainWindow makes the copy; ZoomToSize and then UpdateTrueOffsets supply what
 * GetGridCoord needs to turn pixels into cells. Mouse and key calls change the copy, and the
 * release or the end of a key compares it with the document and runs an action if they differ.
 * Keys act on the first highlighted cell, which the pointer and the caret share. While
 * mWillClearPuzzle is set, the puzzle's letters read as absent.
 */
#include "maskeditor/MaskEditorSession.h"

#include "core/Assertions.h"
#include "core/xString.h"
#include "docwindow/MainWindow.h"
#include "framework/AlertSound.h"
#include "framework/CooperativeThread.h"
#include "framework/Dialogs.h"
#include "framework/KeyState.h"
#include "framework/Text.h"
#include "model/GridMask.h"
#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "undo/GridActions.h"
#include "undo/UndoState.h"

#include <algorithm>
#include <cstdlib>

// A request, not a cell's content: DrawAtGridCoord replaces it with the value that the first
// toggled cell takes.
const QString MaskEditorSession::kToggleValue = QStringLiteral("-1");
const QString MaskEditorSession::kFixLetterValue = QStringLiteral("\"-2\"");
const std::vector<int> MaskEditorSession::kSizes = {-1, 50, 75, 100, 125, 150, 200};

namespace {

// The mask value a fill of this kind asks GridMask::FloodFill for: toggle or fix letters.
const QString kToggleFill = QStringLiteral("999999");

// Floor division: a pixel up to one cell left of or above the grid is outside it.
int FloorDiv(int a, int b) {
  int q = a / b;
  // C++ division rounds toward zero, so -5 / 20 gives 0; a remainder with unlike signs takes it
  // down to -1.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

QString MaskEditorSession::GetSizeText(int size) {
  return size == -1 ? QStringLiteral("size to fit") : QString::number(size) + QStringLiteral("%");
}

// To fit 15 columns and 10 rows into 284 by 284, the cell is the smaller of 18 and 28; the grid is
// then 270 by 180, centred at offsets 7 and 52, with nothing to scroll. At 150 percent of a
// 24-pixel block the cell is 36, the width 540, the horizontal offset 0 and the horizontal scroll
// maximum 256.
MaskEditorSession::Zoom MaskEditorSession::ComputeZoom(int columns, int rows, int paneWidth,
                                                       int paneHeight, int size,
                                                       int documentBlockWidth) {
  Zoom zoom;
  if (size == -1) {
    zoom.mBlockSize = std::min(columns > 0 ? paneWidth / columns : 0, rows > 0 ? paneHeight / rows : 0);
  } else {
    zoom.mBlockSize = Text::TruncateToInt(double(documentBlockWidth) * size / 100.0);
  }
  // Never below 1, since GetGridCoord divides by it; a pane narrower in pixels than its column
  // count would give 0.
  zoom.mBlockSize = std::max(zoom.mBlockSize, 1);
  if (size != -1) {
    zoom.mHScrollMax = std::max(0, columns * zoom.mBlockSize - paneWidth);
    zoom.mVScrollMax = std::max(0, rows * zoom.mBlockSize - paneHeight);
  }
  zoom.mBWidth = columns * zoom.mBlockSize;
  zoom.mBHeight = rows * zoom.mBlockSize;
  zoom.mOffsetX = zoom.mBWidth < paneWidth ? (paneWidth - zoom.mBWidth) / 2 : 0;
  zoom.mOffsetY = zoom.mBHeight < paneHeight ? (paneHeight - zoom.mBHeight) / 2 : 0;
  return zoom;
}

MaskEditorSession::MaskEditorSession() = default;
MaskEditorSession::~MaskEditorSession() = default;

void MaskEditorSession::RepaintPane() {
  if (mRepaintPane) mRepaintPane();
}

void MaskEditorSession::RepaintCells(const std::vector<GridCoord>& cells) {
  if (mRepaintCells && !cells.empty()) mRepaintCells(cells);
}

void MaskEditorSession::SetMainWindow(MainWindow& window) {
  mMainWindow = &window;
  PuzzleState& state = *window.GetPuzzleState();
  mPuzzleSettings = state.mPuzzleSettings->Clone();
  // Grid only: the backdrop is placed relative to the grid, not to a page.
  mPuzzleSettings->mExportLayout = 1;
  // Binding again replaces the copy, so edits not yet sent to the document are dropped with it.
  mGridMask = window.GetGridMask().Clone();
  mIsTextRightToLeft = window.IsTextRightToLeft();
  mOriginalBlockSize = state.mPuzzleSettings->mBlockWidth;
  mWillClearPuzzle = false;
  // A highlight outside the new copy would point at cells that are no longer there.
  mLastHighlightedCoords.erase(std::remove_if(mLastHighlightedCoords.begin(), mLastHighlightedCoords.end(),
                                              [this](const GridCoord& c) { return !mGridMask->CoordsInBounds(c); }),
                               mLastHighlightedCoords.end());
}

void MaskEditorSession::ZoomToSize(int paneWidth, int paneHeight) {
  if (!mGridMask || !mMainWindow) return;
  const int documentBlockWidth = mMainWindow->GetPuzzleState()->mPuzzleSettings->mBlockWidth;
  mZoom = ComputeZoom(mGridMask->GetGridMaxX() + 1, mGridMask->GetGridMaxY() + 1, paneWidth, paneHeight,
                      mSize, documentBlockWidth);
}

void MaskEditorSession::UpdateTrueOffsets(int hScrollValue, int vScrollValue) {
  mTrueOffsetX = mZoom.mOffsetX - hScrollValue;
  mTrueOffsetY = mZoom.mOffsetY - vScrollValue;
}

// With an offset of 7 and 18-pixel cells, x 30 falls in column 1 and x 5 in column -1. The result
// may lie outside the grid, so its users check the bounds.
GridCoord MaskEditorSession::GetGridCoord(int x, int y) const {
  return GridCoord(FloorDiv(x - mTrueOffsetX, mZoom.mBlockSize), FloorDiv(y - mTrueOffsetY, mZoom.mBlockSize));
}

void MaskEditorSession::SetSymmetry(bool h, bool v, bool d) {
  mSymmetryH = h;
  mSymmetryV = v;
  mSymmetryD = d;
  RepaintPane();
}

// The given cell comes first, and GetCurrentCoords relies on that to find the active one. In a 15
// by 15 grid with the three symmetries on, (3, 0) yields (3, 14), (11, 0) and (11, 14) as well. A
// cell on a centre line mirrors onto itself and is listed once, so it is not handled twice.
std::vector<GridCoord> MaskEditorSession::SymmetryPartners(const GridCoord& cell) const {
  std::vector<GridCoord> cells;
  const auto add = [&cells](const GridCoord& c) {
    if (!c.InSet(cells)) cells.push_back(c);
  };
  const int maxX = mGridMask ? mGridMask->GetGridMaxX() : 0;
  const int maxY = mGridMask ? mGridMask->GetGridMaxY() : 0;
  add(cell);
  if (mSymmetryH) add(GridCoord(cell.mX, maxY - cell.mY));
  if (mSymmetryV) add(GridCoord(maxX - cell.mX, cell.mY));
  if (mSymmetryD) add(GridCoord(maxX - cell.mX, maxY - cell.mY));
  return cells;
}

QString MaskEditorSession::GetGridLetter(const GridCoord& cell) const {
  if (mWillClearPuzzle || !mMainWindow) return QString();
  return mMainWindow->ModelWindow().GetGridLetter(cell);
}

// A cell without a puzzle letter toggles; one with a letter gets it fixed in the mask, or, if the
// mask already holds something there, has that removed by the empty value.
QString MaskEditorSession::GetSituationAppropriateToggleValueForPosition(const GridCoord& cell) const {
  if (GetGridLetter(cell).isEmpty()) return kToggleValue;
  if (mGridMask->GetCoordValue(cell).isEmpty()) return kFixLetterValue;
  return QString();
}

void MaskEditorSession::DrawAtGridCoord(const GridCoord& cell, const QString& value, bool force) {
  if (!mGridMask) return;
  // A drag reports the same cell many times, and drawing it again would repeat the work for each
  // pixel moved. Keys pass force, because typing twice in one cell must count.
  if (!force && mOldGC && GridCoord::HasSamePosition(&*mOldGC, &cell)) return;
  if (!mGridMask->CoordsInBounds(cell)) return;
  const std::vector<GridCoord> cells = SymmetryPartners(cell);
  mLastDrawValue = value;
  for (const GridCoord& p : cells) {
    Threads::Yield();
    const QString letter = GetGridLetter(p);
    if (!letter.isEmpty()) {
      // The request stays in mLastDrawValue, so partners and cells dragged over later are each
      // fixed to their own letter. Any other value is refused on a puzzle letter unless it is
      // empty or that same letter.
      if (mLastDrawValue == kFixLetterValue) {
        mGridMask->SetCoordValue(p, GridMask::PrepareStringForMask(letter));
      } else if (value.isEmpty() || Text::Equal(GridMask::GetStringPartOfValue(value), letter)) {
        mGridMask->SetCoordValue(p, value);
      }
    } else if (mLastDrawValue == kFixLetterValue) {
      // A cell without a puzzle letter has nothing to fix.
    } else if (mLastDrawValue == kToggleValue) {
      // The toggle's result replaces the request, so the partners and the rest of the stroke are
      // set to the same value instead of each being flipped from its own state.
      mLastDrawValue = mGridMask->ToggleCoordValue(p);
    } else {
      mGridMask->SetCoordValue(p, mLastDrawValue);
    }
  }
  RepaintPane();
  mOldGC = cell;
}

void MaskEditorSession::FloodFillAtGridCoord(const GridCoord& cell) {
  if (!mGridMask || !mGridMask->CoordsInBounds(cell)) return;
  const std::vector<GridCoord> cells = SymmetryPartners(cell);
  // Read before the first fill can change the cell, so the partners' fills are given the same
  // starting value.
  const QString target = mGridMask->GetCoordValue(cell);
  for (const GridCoord& p : cells) mGridMask->FloodFill(mMainWindow->ModelWindow(), p, target, kToggleFill);
  RepaintPane();
  mOldGC = cell;
}

// Changes the working copy alone; the document follows when UpdatePuzzleWithAnyGridMaskChanges
// next runs.
void MaskEditorSession::ClearMask() {
  if (!mGridMask) return;
  mGridMask->ResetToggles();
  RepaintPane();
}

void MaskEditorSession::MouseDown(const GridCoord& cell) {
  if (!mGridMask || !mGridMask->CoordsInBounds(cell)) return;
  if (mCurrentTool == PencilTool) {
    DrawAtGridCoord(cell, GetSituationAppropriateToggleValueForPosition(cell), false);
  } else if (mCurrentTool == FloodFillTool) {
    FloodFillAtGridCoord(cell);
  }
}

void MaskEditorSession::MouseDrag(const GridCoord& cell) {
  if (mCurrentTool == PencilTool) DrawAtGridCoord(cell, mLastDrawValue, false);
}

void MaskEditorSession::MouseUp() {
  // Forgetting the last cell lets the next press draw on it again. The update then makes the whole
  // stroke one undo step.
  mOldGC.reset();
  UpdatePuzzleWithAnyGridMaskChanges();
}

bool MaskEditorSession::ShowCantSetMaskOnLetterWarning() {
  MessageDialog dialog;
  dialog.Message = QStringLiteral("Do you want to clear the current puzzle configuration?");
  dialog.Explanation = QStringLiteral(
      "You can't set the mask in spots that contain a puzzle letter, unless you clear the current "
      "puzzle configuration.");
  dialog.ActionCaption = QStringLiteral("Clear Current Puzzle");
  dialog.CancelCaption = QStringLiteral("Cancel");
  dialog.CancelVisible = true;
  dialog.Over = mMainWindow;
  if (Dialogs::ShowModal(dialog) != MessageButton::Action) return false;
  mWillClearPuzzle = true;
  RepaintPane();
  return true;
}

bool MaskEditorSession::IsDirty() const {
  if (mWillClearPuzzle) return true;
  if (!mGridMask || !mMainWindow) return false;
  const GridMask& document = mMainWindow->GetGridMask();
  if (document.GetGridMaxX() != mGridMask->GetGridMaxX() || document.GetGridMaxY() != mGridMask->GetGridMaxY())
    return true;
  // The sizes are known to match here, so each cell can be read from both masks.
  for (int x = 0; x <= mGridMask->GetGridMaxX(); ++x) {
    for (int y = 0; y <= mGridMask->GetGridMaxY(); ++y) {
      Threads::Yield();
      const GridCoord cell(x, y);
      if (!Text::Equal(mGridMask->GetCoordValue(cell), document.GetCoordValue(cell))) return true;
    }
  }
  return false;
}

void MaskEditorSession::UpdatePuzzleWithAnyGridMaskChanges() {
  if (!IsDirty()) return;
  mMainWindow->GetUndoState().DoAction(
      std::make_shared<ChangePuzzleMaskAction>(mMainWindow->ActionWindow(), *mGridMask, mWillClearPuzzle));
  // Reset after the action has been given the flag; from here on the document's letters are read
  // again.
  mWillClearPuzzle = false;
}

void MaskEditorSession::MoveActiveGridBlock(const std::optional<GridCoord>& cell, bool force) {
  const bool changed = cell.has_value() != mLastHighlighted.has_value() ||
                       (cell && !GridCoord::HasSamePosition(&*cell, &*mLastHighlighted));
  if (force || changed) {
    // A move to another cell shows the caret at once; a forced repaint of the same cell follows
    // the blink state.
    mCaretOn = mCurrentTool == LetterInsertionTool && (changed || mCursorBlinkStateVisible);
    EraseOldHighlightedCoords();
    if (cell && mGridMask && mGridMask->CoordsInBounds(*cell)) {
      mLastHighlightedCoords = SymmetryPartners(*cell);
      RepaintCells(mLastHighlightedCoords);
    }
  }
  mLastHighlighted = cell;
}

void MaskEditorSession::EraseOldHighlightedCoords() {
  const std::vector<GridCoord> old = std::move(mLastHighlightedCoords);
  mLastHighlightedCoords.clear();
  RepaintCells(old);
}

std::optional<GridCoord> MaskEditorSession::GetCurrentCoords() const {
  if (mLastHighlightedCoords.empty()) return std::nullopt;
  return mLastHighlightedCoords.front();
}

void MaskEditorSession::UpdateCurrentGridBlock() {
  if (const auto active = GetCurrentCoords()) MoveActiveGridBlock(*active, true);
}

void MaskEditorSession::CursorBlink() {
  UpdateCurrentGridBlock();
  mCursorBlinkStateVisible = !mCursorBlinkStateVisible;
}

// For a max of 14, 15 becomes 0 and -1 becomes 14. The last remainder is for exact multiples: -15
// would otherwise give 15, which is out of range.
int MaskEditorSession::WrapInteger(int value, int max) {
  const int span = max + 1;
  if (value >= 0) return value % span;
  return (span - (std::abs(value) % span)) % span;
}

void MaskEditorSession::AdvanceActiveGridBlock(int amount) {
  if (mKeyAdvanceDirection == 0)
    AdvanceActiveGridBlock(mIsTextRightToLeft ? -amount : amount, 0, true);
  else
    AdvanceActiveGridBlock(0, amount, true);
}

void MaskEditorSession::AdvanceActiveGridBlock(int dx, int dy, bool allowWrap) {
  const auto active = GetCurrentCoords();
  if (!active || !mGridMask) return;
  Globals::Assert(std::abs(dx) <= 1, QStringLiteral("advanceAmountX must be 1, 0,  or -1"));
  Globals::Assert(std::abs(dy) <= 1, QStringLiteral("advanceAmountY must be 1, 0,  or -1"));
  const int maxX = mGridMask->GetGridMaxX();
  const int maxY = mGridMask->GetGridMaxY();
  int x = active->mX + dx;
  int y = active->mY + dy;
  bool wrapped = false;
  // Leaving a row continues in the next one: in a 15 by 15 grid a step right from (14, 3) lands on
  // (0, 4), and from (14, 14) on (0, 0). The block below does the same for columns, (3, 14) going
  // to (4, 0). This one leaves y in range, so the two do not both apply.
  if (x < 0 || x > maxX) {
    const int s = x < 0 ? -1 : 1;
    x = WrapInteger(x, maxX);
    y = WrapInteger(y + s, maxY);
    wrapped = true;
  }
  if (y < 0 || y > maxY) {
    const int s = y < 0 ? -1 : 1;
    x = WrapInteger(x + s, maxX);
    y = WrapInteger(y, maxY);
    wrapped = true;
  }
  const GridCoord target(x, y);
  if ((allowWrap || !wrapped) && mGridMask->CoordsInBounds(target))
    MoveActiveGridBlock(target, true);
  else
    Alert::Beep();
}

bool MaskEditorSession::HandleMovementKeys(const GridCoord& cell, int code) {
  const int maxX = mGridMask->GetGridMaxX();
  const int maxY = mGridMask->GetGridMaxY();
  GridCoord target;
  switch (code) {
    case 28: target = GridCoord(cell.mX - 1, cell.mY); break;
    case 29: target = GridCoord(cell.mX + 1, cell.mY); break;
    case 30: target = GridCoord(cell.mX, cell.mY - 1); break;
    case 31: target = GridCoord(cell.mX, cell.mY + 1); break;
    case 1: target = GridCoord(0, cell.mY); break;
    case 4: target = GridCoord(maxX, cell.mY); break;
    case 11: target = GridCoord(cell.mX, 0); break;
    case 12: target = GridCoord(cell.mX, maxY); break;
    case 13:
    case 10: target = GridCoord(0, cell.mY + 1); break;
    default: return false;
  }
  // These moves do not wrap. A refused one beeps but still counts as handled, so its code is not
  // drawn as a letter.
  if (mGridMask->CoordsInBounds(target))
    MoveActiveGridBlock(target, false);
  else
    Alert::Beep();
  return true;
}

bool MaskEditorSession::HandleKeyDown(const QString& key, bool forced) {
  if (!forced && mCurrentTool != LetterInsertionTool) {
    Alert::Beep();
    return false;
  }
  const int code = key.isEmpty() ? 0 : int(key.at(0).unicode());
  std::optional<GridCoord> active = GetCurrentCoords();
  if (!active || !mGridMask) {
    Alert::Beep();
    return true;
  }
  if (!mGridMask->CoordsInBounds(*active)) return true;
  if (HandleMovementKeys(*active, code)) return true;
  QString value = GridMask::PrepareStringForMask(key.toUpper());
  bool advance = true;
  switch (code) {
    case 32:
      value = KeyState::IsShiftDown() ? QStringLiteral("3 ") : GetSituationAppropriateToggleValueForPosition(*active);
      break;
    case 8:
      // Steps back first and clears the cell it arrives at, so the active cell has to be read
      // again.
      AdvanceActiveGridBlock(-1);
      active = GetCurrentCoords();
      value.clear();
      advance = false;
      break;
    case 127:
      value.clear();
      break;
    case 9:
      // False leaves the key to the owner; otherwise Tab switches between typing along the row and
      // down the column.
      if (mTabKeyOverride && mTabKeyOverride()) return false;
      mKeyAdvanceDirection = mKeyAdvanceDirection == 0 ? 1 : 0;
      mCursorBlinkStateVisible = true;
      UpdateCurrentGridBlock();
      return true;
    default:
      break;
  }
  if (!active) return true;
  if (value.startsWith(QLatin1Char('3'))) {
    const QString puzzleLetter = GetGridLetter(*active).toUpper();
    // A key that matches the puzzle's letter needs no question. If the user declines, nothing is
    // changed; if they agree, the letters read as absent and the drawing below goes through.
    if (!puzzleLetter.isEmpty() && puzzleLetter != key.toUpper() && !ShowCantSetMaskOnLetterWarning()) return true;
  }
  DrawAtGridCoord(*active, value, true);
  if (advance)
    AdvanceActiveGridBlock(1);
  else
    MoveActiveGridBlock(*active, true);
  // Runs once per key, so each change made by typing is an undo step of its own.
  UpdatePuzzleWithAnyGridMaskChanges();
  return true;
}

bool MaskEditorSession::HandlePaste(const QString& text) {
  if (text.isEmpty() || !mGridMask) return true;
  const xString characters(text);
  const int count = characters.Len();
  const int limit = (mGridMask->GetGridMaxX() + 1) * (mGridMask->GetGridMaxY() + 1);
  // The characters are counted from 1 and go through the key path, so a line break moves to the
  // next row instead of being written. A 15 by 15 grid takes at most 225 of them; with 230 the
  // last five are dropped and the beep tells of it. Passing forced lets a paste work with
  // whichever tool is chosen.
  for (int i = 1; i <= std::min(count, limit); ++i) {
    Threads::Yield();
    HandleKeyDown(characters.El(i), true);
  }
  if (count > limit) Alert::Beep();
  return true;
}
