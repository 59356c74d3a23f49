// Cell size, grid transforms, grid building and clue numbering.
#include "docwindow/MainWindow.h"

#include "framework/AlertSound.h"
#include "framework/CooperativeThread.h"
#include "making/PuzzleEngineManager.h"
#include "model/GridMask.h"
#include "model/InputLimits.h"
#include "model/PuzzleState.h"
#include "render/NativeSubGraphics.h"
#include "render/PageRenderer.h"
#include "render/PageSetup.h"
#include "render/PainterGraphics.h"
#include "undo/GridActions.h"
#include "undo/UndoState.h"

#include <QImage>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// The desired cell size within its bounds: 20 when none is set, never below 5 nor above the
// largest a cell may be, so that no grid's width in points can overflow.
int32_t BoundedBlockSize(int32_t size) {
  if (size <= 0) return 20;
  return std::clamp(size, 5, InputLimits::kMaxBlockSize);
}

}  // namespace

// --- Block size

void MainWindow::CalculateActualBlockSize() {
  try {
    PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
    // A surface only to measure the title block with; nothing drawn on it is kept.
    QImage picture(1, 1, QImage::Format_Mono);
    PainterGraphics context(picture);
    NativeSubGraphics measure(&context);

    mIdealBlockWidth = BoundedBlockSize(settings.mDesiredBlockSize);
    mIdealBlockHeight = mIdealBlockWidth;
    const int32_t columns = std::max(settings.mNextPuzzleWidth, 1);
    const int32_t rows = std::max(settings.mNextPuzzleHeight, 1);

    int titleBottom = 0;
    mPageRenderer->DrawTitle(measure, titleBottom, 0, 0, false);
    const int32_t availableWidth = mPageSetup->mWidth;
    const int32_t availableHeight = std::max(mPageSetup->mHeight - titleBottom, 0);

    const bool fits = columns * mIdealBlockWidth <= availableWidth && rows * mIdealBlockHeight <= availableHeight;
    const auto maximum = static_cast<int32_t>(std::min(std::floor(double(availableWidth) / columns),
                                                       std::floor(double(availableHeight) / rows)));
    int32_t block = fits ? mIdealBlockWidth : maximum;
    // A page that cannot give every cell a whole point overflows at any size; the smallest
    // size keeps the overflow smallest, and the label says so rather than show a size that fits.
    const bool overflows = block <= 0;
    block = overflows ? 1 : std::max(block, 5);
    settings.mBlockWidth = block;
    settings.mBlockHeight = block;

    QString text = QStringLiteral("Actual Block Size = %1    Maximum Block Size = %2").arg(block).arg(maximum);
    if (overflows) text += QStringLiteral(": grid does not fit");
    mEditorPane->ActualAndMaxBlockSizeText()->setText(text);
  } catch (const Threads::StopRequested&) {
    throw;  // a cancelled make's preparation ends here: no failure to report
  } catch (...) {
    HandleException(std::current_exception());
  }
}

// --- Grid transforms

void MainWindow::GetPuzzlePadding(int32_t& top, int32_t& left, int32_t& bottom, int32_t& right, bool includeMask) {
  const PuzzleState& state = *mPuzzleState;
  const int32_t maxX = state.mWordGrid.MaxX();
  const int32_t maxY = state.mWordGrid.MaxY();
  const auto filled = [&](int32_t x, int32_t y) { return state.GridBlockHasContents(x, y, includeMask); };
  // One pass row by row, the order the cells lie in, finds the filled rectangle: a row is read
  // from the left up to its first filled cell and from the right only past the rectangle so far.
  // Column by column, the largest grid took a cache miss per cell. The turn is offered a row at a
  // time: a look at the clock for every cell cost more than the look at the cell.
  int32_t firstRow = -1;
  int32_t lastRow = -1;
  int32_t firstColumn = maxX + 1;
  int32_t lastColumn = -1;
  for (int32_t y = 0; y <= maxY; ++y) {
    Threads::Yield();
    int32_t x = 0;
    while (x <= maxX && !filled(x, y)) ++x;
    if (x > maxX) continue;
    if (firstRow < 0) firstRow = y;
    lastRow = y;
    firstColumn = std::min(firstColumn, x);
    int32_t end = maxX;
    while (end > lastColumn && end > x && !filled(end, y)) --end;
    lastColumn = std::max(lastColumn, end);
  }
  // An empty grid is all padding, every side of it.
  top = firstRow < 0 ? maxY + 1 : firstRow;
  bottom = firstRow < 0 ? maxY + 1 : maxY - lastRow;
  left = firstColumn;
  right = lastColumn < 0 ? maxX + 1 : maxX - lastColumn;
}

bool MainWindow::TrimPuzzle() {
  WordGrid& grid = mPuzzleState->mWordGrid;
  int32_t top = 0, left = 0, bottom = 0, right = 0;
  GetPuzzlePadding(top, left, bottom, right, false);
  // Refused before the mask is touched: with nothing to trim, or nothing in the grid at all
  // (which would leave no cell), the document stays exactly as it was.
  const bool noContent = top > grid.MaxY();
  if (noContent || (top == 0 && left == 0 && bottom == 0 && right == 0)) {
    Alert::Beep();
    return false;
  }
  const int32_t maxX = grid.MaxX();
  const int32_t maxY = grid.MaxY();
  // The shift clears the mask, which does not move with the content.
  ShiftPuzzle(-left, -top, false);
  ResizePuzzle(maxX - (left + right), maxY - (top + bottom), true);
  return true;
}

bool MainWindow::ShiftPuzzle(int32_t dx, int32_t dy, bool repaint) {
  PuzzleState& state = *mPuzzleState;
  WordGrid& grid = state.mWordGrid;
  int32_t top = 0, left = 0, bottom = 0, right = 0;
  GetPuzzlePadding(top, left, bottom, right, false);
  // A move that would push a filled cell, and so an answer, out of the grid is refused before
  // anything changes.
  if ((dy < 0 && -dy > top) || (dx < 0 && -dx > left) || (dy > 0 && dy > bottom) || (dx > 0 && dx > right)) {
    Alert::Beep();
    return false;
  }
  // The mask keeps its place while the content moves, so it no longer fits the content; the
  // action that asked for the move has asked the user first.
  if (!state.mGridMask->IsClear()) state.mGridMask->ResetToggles();
  for (const auto& clue : state.mMasterClues) {
    clue->OffsetPositionXY(dx, dy);
    Threads::Yield();
  }
  grid.Shift(dx, dy);
  SetDirtyFlag();
  if (repaint) RepaintPreview();
  return true;
}

void MainWindow::CenterPuzzleInGrid() {
  // A puzzle made into a mask stays where the mask placed it.
  if (!mPuzzleState->mGridMask->IsClear()) {
    RepaintPreview();
    return;
  }
  int32_t top = 0, left = 0, bottom = 0, right = 0;
  GetPuzzlePadding(top, left, bottom, right, false);
  int32_t targetTop = (top + bottom) / 2;
  const int32_t targetLeft = (left + right) / 2;
  // Over a plain page the content goes to the top rows; only over a filled backdrop is it
  // centred down as well as across.
  const PuzzleSettings* settings = mPuzzleState->mPuzzleSettings.get();
  if (settings && !settings->mBackdropHasSolidColorFill && !settings->mBackdropHasImageFill) targetTop = 0;
  ShiftPuzzle(targetLeft - left, targetTop - top, true);
}

void MainWindow::ResizePuzzle(int maxX, int maxY, bool repaint) {
  WordGrid& grid = mPuzzleState->mWordGrid;
  // The grid first: a size past the largest grid is refused before the mask grows.
  grid.Resize(maxX, maxY);
  mPuzzleState->mGridMask->Resize(maxX, maxY);
  grid.NewCells(true);
  Act_SetNextPuzzleSize(0, maxX + 1, true);
  Act_SetNextPuzzleSize(1, maxY + 1, true);
  if (repaint) RepaintPreview();
  UpdatePuzzleMaskEditor();
}

void MainWindow::ShiftPuzzleUndoably(int columns, int rows) {
  mUndoState->DoAction(std::make_shared<ShiftPuzzleAction>(ActionWindow(), columns, rows));
}

// --- Grid building

void MainWindow::InitGrid() {
  try {
    mPuzzleState->mWordGrid.NewCells(false);
    mPuzzleEngineManager->PrepareCluesForNewPuzzle(false);
  } catch (const Threads::StopRequested&) {
    throw;
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void MainWindow::InitGridWithNewSize(int32_t maxX, int32_t maxY, bool blank) {
  try {
    if (maxX >= 0 && maxY >= 0) ResizePuzzle(maxX, maxY, false);
    if (blank) InitGrid();
  } catch (const Threads::StopRequested&) {
    throw;
  } catch (...) {
    HandleException(std::current_exception());
  }
}

bool MainWindow::ReAddAllWordsToGrid() {
  return mPuzzleEngineManager->mPuzzleEngine->ReAddAllWordsToGrid();
}

// --- Clue indices and numbers

bool MainWindow::UpdateClueIndexInCNumsArray(QList<int>& nums, int32_t clueIndex, int32_t updateType) {
  bool changed = false;
  // From the last entry down, so that a removal leaves the entries still to visit in place.
  for (qsizetype i = nums.size() - 1; i >= 0; --i) {
    int& entry = nums[i];
    switch (updateType) {
      case GridUpdateType::LeaveAndRenumber:
      case GridUpdateType::Leave:
        if (entry == clueIndex) {
          nums.removeAt(i);
          changed = changed || updateType == GridUpdateType::LeaveAndRenumber;
        }
        break;
      case GridUpdateType::Deleted:
        if (entry == clueIndex) {
          nums.removeAt(i);
          changed = true;
        } else if (entry > clueIndex) {
          --entry;
          changed = true;
        }
        break;
      case GridUpdateType::Inserted:
        if (entry >= clueIndex) {
          ++entry;
          changed = true;
        }
        break;
      default:
        break;
    }
    Threads::Yield();
  }
  return changed;
}

void MainWindow::UpdateGrid(int32_t clueIndex, int32_t updateType) {
  WordGrid& grid = mPuzzleState->mWordGrid;
  bool changed = false;
  for (int32_t x = 0; x <= grid.MaxX(); ++x) {
    for (int32_t y = 0; y <= grid.MaxY(); ++y) {
      if (GridClass* cell = grid.At(x, y)) {
        if (UpdateClueIndexInCNumsArray(cell->nums, clueIndex, updateType)) changed = true;
        // A letter that no answer passes through any more leaves the grid.
        if (!cell->HasNums() && !cell->c.isEmpty()) cell->c.clear();
      }
      Threads::Yield();
    }
  }
  if (changed) RecomputeDirectionNumbers();
}

void MainWindow::RecomputeDirectionNumbers() {
  // The next drawing of the grid gives the numbers anew.
  ResetClueNumbering();
  RepaintPreview();
}

void MainWindow::ResetClueNumbering() {
  for (const auto& clue : mPuzzleState->mMasterClues) {
    clue->number = 0;
    Threads::Yield();
  }
  const WordGrid& grid = mPuzzleState->mWordGrid;
  for (int32_t x = 0; x <= grid.MaxX(); ++x) {
    for (int32_t y = 0; y <= grid.MaxY(); ++y) {
      if (GridClass* cell = grid.At(x, y)) cell->dNum = 0;
      Threads::Yield();
    }
  }
}

// --- Questions about the grid

float MainWindow::GetDensityRatio() {
  const WordGrid& grid = mPuzzleState->mWordGrid;
  int32_t sum = 0;
  // Row by row, the order the cells lie in, with the turn offered once a row: an in-process
  // crossword asks after every attempt, and on the largest grid a look at the clock per cell
  // took longer than the sum.
  for (int32_t y = 0; y <= grid.MaxY(); ++y) {
    for (int32_t x = 0; x <= grid.MaxX(); ++x)
      if (const GridClass* cell = grid.At(x, y)) sum += cell->NumsCount() * cell->NumsCount();
    Threads::Yield();
  }
  const double divisor = double(grid.MaxX() + 1) * double(grid.MaxY() + 1) * GetMaxDirectionCount();
  // A puzzle type without placement directions (matching) has no density.
  if (divisor == 0) return 0;
  return static_cast<float>(sum / divisor);
}

int32_t MainWindow::GetMaxDirectionCount() {
  switch (mPuzzleState->mPuzzleType) {
    case PuzzleState::Crossword:
      return 2;
    case PuzzleState::WordSearch:
      return mPuzzleState->mPuzzleSettings->mAllowDiagonalPlacement ? 4 : 2;
    default:
      return 0;
  }
}

QString MainWindow::GetWordBankAnswer(const ClueAndAnswer& clue) {
  const bool scramble = mPuzzleState->mPuzzleSettings->mWordBankScramble.at(size_t(mPuzzleState->mPuzzleType));
  return scramble ? clue.answerScrambled.ToText() : clue.answer;
}
