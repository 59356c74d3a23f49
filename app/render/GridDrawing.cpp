// Grid drawing: cells, blocks, hidden cells, letters, word-search filler letters and crossword
// clue numbers, on any surface. Clue numbers exist only as a result of drawing.
#include "render/PreviewPaneControl.h"

#include "render/PageRoutineSupport.h"
#include "render/PageSetup.h"
#include "render/PreviewDocumentWindow.h"
#include "undo/StyledEditField.h"
#include "core/MyRandom.h"
#include "core/TextHelpers.h"
#include "framework/CooperativeThread.h"
#include "model/GridCoord.h"
#include "model/GridMask.h"
#include "model/PuzzleState.h"

#include <QApplication>
#include <QFontDatabase>

using PageRoutines::Int;
using PageRoutines::ToRGB;

namespace {

const QString kHiddenCell = QStringLiteral("2");
const QString kBlockedCell = QStringLiteral("1");

// The platform's small system font, which clue numbers use at screen resolutions.
QString SmallSystemFontName() {
  const QString family = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont).family();
  return family.isEmpty() ? QStringLiteral("Helvetica") : family;
}

bool CellHasText(const WordGrid& grid, int x, int y) {
  const GridClass* cell = grid.At(x, y);
  return cell && !cell->c.isEmpty();
}

}  // namespace

int PreviewPaneControl::DrawGrid(ClueList& clues, SubGraphics& g, const PuzzleSettings& settings,
                                 int scrollX, int gridTop) {
  try {
    PuzzleState& state = *mWindow.GetPuzzleState();
    const PuzzleSettings& own = *state.mPuzzleSettings;
    const int bw = own.mBlockWidth;
    const int bh = own.mBlockHeight;
    WordGrid& grid = state.mWordGrid;
    const int columns = grid.MaxX() + 1;
    const int rows = grid.MaxY() + 1;
    const int type = state.mPuzzleType;
    const bool crossword = type == PuzzleState::Crossword;
    const bool wordSearch = type == PuzzleState::WordSearch;

    mWindow.SetGridEmpty(true);
    // The filler letters are drawn afresh from the seed every time, one per cell in visiting
    // order, so every output shows the same letters.
    Globals::gRandom->randSeed = settings.mWordSearchRandomSeed;
    mWindow.SetActiveLanguage(mWindow.GetLanguage());
    SetupAlphaSet();
    int runningNumber = 1;

    const int xc = settings.mExportLayout == 1
                       ? 0
                       : Int((mWindow.GetPageSetup().mWidth - double(bw) * columns) / 2);
    const bool rightToLeft = mWindow.IsTextRightToLeft();
    std::shared_ptr<ClueAndAnswer> bonusClue = Globals::FindPositionedBonusClue(state.mMasterClues);
    int bonusCount = 0;

    const bool imageFill = settings.mBackdropHasImageFill && settings.mBackdropImage;
    const bool solidFill = settings.mBackdropHasSolidColorFill;
    const RGBColor backdrop = ToRGB(settings.mBackdropColor);
    if (wordSearch && !solidFill) {
      g.ForeColor(backdrop);
      g.DrawRect(xc - 3 - scrollX, gridTop - 3, columns * bw + 6, rows * bh + 6);
    }
    const bool whiteCopy = wordSearch &&
                           (solidFill || settings.mBackdropHasImageFill) &&
                           (settings.mBackdropImage || backdrop != kWhite);
    const bool lettersShown = wordSearch || (crossword && settings.mAnswersVisible);

    GridMask& mask = mWindow.GetGridMask();
    int lastTop = gridTop - bh;  // so that an empty grid ends at its top
    int lastContentBottom = gridTop;
    for (int y = 0; y < rows; ++y) {
      for (int step = 0; step < columns; ++step) {
        const int x = rightToLeft ? columns - 1 - step : step;
        const int left = x * bw - scrollX + xc;
        const int top = y * bh + gridTop;
        GridClass* cell = grid.At(x, y);
        if (!cell) return rows * bh;
        lastTop = top;

        const QString filler = GetRandomLetter();
        const QString maskValue = mask.IntersectsWithGridCoord(GridCoord(x, y));
        QString text = cell->c;
        if (text.isEmpty() && wordSearch && maskValue != kHiddenCell) text = filler;

        if (!text.isEmpty()) {
          mWindow.SetGridEmpty(false);
          if (crossword)
            g.FillAndFrameRect(left, top, bw, bh, imageFill, kWhite, true, backdrop);
          else if (wordSearch)
            g.FillAndFrameRect(left, top, bw, bh, solidFill, backdrop, false, kBlack);
          MarkBonusClueLetters(g, bonusClue, bonusCount, settings, x, y, left, top);
          g.ForeColor(kBlack);
          if (lettersShown) DrawGridLetter(g, left, top, bw, bh, text, whiteCopy, kBlack);
          lastContentBottom = top + bh;
          if (crossword && own.mCWShowClues) {
            StoreDirectionNumber(clues, *cell, runningNumber);
            if (cell->dNum != 0) {
              int numberX = left;
              int numberY = top;
              SetUpGridNumberFont(g, numberX, numberY, settings, !rightToLeft, cell->dNum);
              g.DrawString(Globals::IntStr(cell->dNum), numberX, numberY, 0, false);
              ++runningNumber;
            }
          }
        } else if (maskValue != kHiddenCell) {
          // A neighbour outside the grid stands for the cell itself, which is empty, so a
          // border cell is never enclosed.
          const bool enclosed = (x + 1 < columns && CellHasText(grid, x + 1, y)) &&
                                (x - 1 >= 0 && CellHasText(grid, x - 1, y)) &&
                                (y + 1 < rows && CellHasText(grid, x, y + 1)) &&
                                (y - 1 >= 0 && CellHasText(grid, x, y - 1));
          const bool block = solidFill ||
                             (crossword && !imageFill && (enclosed || maskValue == kBlockedCell));
          if (block) {
            g.ForeColor(backdrop);
            g.FillRect(left, top, bw + 1, bh + 1);
            g.ForeColor(kBlack);
          }
          cell->forcedBackColor = block;
        } else {
          g.ForeColor(kWhite);
          g.FillRect(left + 1, top + 1, bw, bh);
        }
        Threads::Yield();
      }
      Threads::Yield();
    }

    ShowWordSearchAnswersAll(g, clues, settings, xc - scrollX, gridTop);
    mWebCluesStartPos = lastTop + bh;

    int base;
    if (solidFill || settings.mBackdropHasImageFill || wordSearch)
      base = Int(lastTop + bh / 2.0) + (wordSearch && !solidFill ? 3 : 0);
    else
      base = lastContentBottom;
    return base + bh;
  } catch (...) {
    ReportFailure(std::current_exception());
    return 0;
  }
}

void PreviewPaneControl::StoreDirectionNumber(ClueList& clues, GridClass& cell, int number) {
  bool numbered = false;
  for (int index : cell.nums) {
    if (index >= 0 && index < int(clues.size())) {
      ClueAndAnswer& clue = *clues[size_t(index)];
      if (clue.number == 0) {
        clue.number = number;
        numbered = true;
      }
    } else {
      QApplication::beep();
    }
    Threads::Yield();
  }
  if (numbered) cell.dNum = number;
}

void PreviewPaneControl::DrawGridLetter(SubGraphics& g, int x, int y, int width, int height,
                                        const QString& text, bool whiteCopy, RGBColor colour) {
  SetupGridLetterFont(g, height);
  if (colour != kBlack) g.ForeColor(colour);
  const int left = Int(x + (width - g.StringWidth(text)) / 2);
  const int ascent = g.TextAscent();
  const int baseline = Int(y + (height - ascent) / 2.0 + ascent);
  if (whiteCopy) {
    const RGBColor letterColour = g.ForeColor();
    g.ForeColor(kWhite);
    g.DrawString(text, left + 1, baseline + 1, 0, false);
    g.ForeColor(letterColour);
  }
  g.DrawString(text, left, baseline, 0, false);
}

void PreviewPaneControl::SetupGridLetterFont(SubGraphics& g, double blockHeight) {
  const UberStyleRun answerStyle = mWindow.ClueEdit(1).GetEditStyle();
  g.TextSize(blockHeight / 1.67);
  g.TextFont(answerStyle.Font);
  g.ForeColor(ToRGB(answerStyle.TextColor));
  g.Bold(false);
  g.Underline(false);
  g.Italic(false);
}

void PreviewPaneControl::SetUpGridNumberFont(SubGraphics& g, int& x, int& y,
                                             const PuzzleSettings& settings, bool leftToRight,
                                             int number) {
  const PuzzleSettings& own = *mWindow.GetPuzzleState()->mPuzzleSettings;
  const int bw = own.mBlockWidth;
  const int bh = own.mBlockHeight;
  if (settings.mDPI > 150) {
    g.TextFont(QStringLiteral("Helvetica"));
    g.TextSize(bh / 3.4);
  } else {
    g.TextFont(SmallSystemFontName());
    g.TextSize(qRound(bh / 2.85));
  }
  g.Bold(false);
  g.Underline(false);
  g.Italic(false);
  g.ForeColor(kBlack);
  if (leftToRight)
    x += 2;
  else
    x = Int(x + bw - 2 - g.StringWidth(Globals::IntStr(number)));
  y += g.TextAscent() + 1;
}
