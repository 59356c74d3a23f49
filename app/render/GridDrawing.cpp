// Grid drawing: cells, blocks, hidden cells, letters, word-search filler letters and crossword
// clue numbers, on any surface. Clue numbers exist only as a result of drawing.
#include "render/PageRenderer.h"

#include "render/KeptGridPicture.h"
#include "render/PageRoutineSupport.h"
#include "render/PageSetup.h"
#include "render/PreviewDocumentWindow.h"
#include "render/RenderApplication.h"
#include "undo/StyledEditField.h"
#include "core/MyRandom.h"
#include "core/TextHelpers.h"
#include "framework/CooperativeThread.h"
#include "model/GridCoord.h"
#include "model/GridMask.h"
#include "model/PuzzleState.h"

#include <QApplication>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

using PageRoutines::Int;
using PageRoutines::ToRGB;

namespace {

const QString kHiddenCell = QStringLiteral("2");
const QString kBlockedCell = QStringLiteral("1");
// The Mac's small system font, which clue numbers use at screen resolutions. Like every other
// font name it is resolved by the system's font configuration, so the screen, the printer and
// PDF files measure and show the same face.
const QString kSmallSystemFont = QStringLiteral("Geneva");

bool CellHasText(const WordGrid& grid, int x, int y) {
  const GridClass* cell = grid.At(x, y);
  return cell && !cell->c.isEmpty();
}

}  // namespace

// What one drawing of the grid works out before the first cell and carries from cell to cell.
struct PageRenderer::GridPass {
  GridPass(PuzzleState& state, const PuzzleSettings& settings, GridMask& mask,
           const UberStyleRun& answerStyle, int pageWidth, bool rightToLeft, int scrollX, int gridTop)
      : state(state),
        settings(settings),
        own(*state.mPuzzleSettings),
        mask(mask),
        answerStyle(answerStyle),
        letterColour(ToRGB(answerStyle.TextColor)),
        bw(own.mBlockWidth),
        bh(own.mBlockHeight),
        columns(state.mWordGrid.MaxX() + 1),
        rows(state.mWordGrid.MaxY() + 1),
        scrollX(scrollX),
        gridTop(gridTop),
        xc(settings.mExportLayout == 1 ? 0 : Int((pageWidth - double(bw) * columns) / 2)),
        crossword(state.mPuzzleType == PuzzleState::Crossword),
        wordSearch(state.mPuzzleType == PuzzleState::WordSearch),
        rightToLeft(rightToLeft),
        imageFill(settings.mBackdropHasImageFill && settings.mBackdropImage),
        solidFill(settings.mBackdropHasSolidColorFill),
        backdrop(ToRGB(settings.mBackdropColor)),
        whiteCopy(GridLettersHaveWhiteCopy(wordSearch, settings)),
        lettersShown(wordSearch || (crossword && settings.mAnswersVisible)),
        bonusClue(Globals::FindPositionedBonusClue(state.mMasterClues)),
        lastTop(gridTop - bh),  // so that an empty grid ends at its top
        lastContentBottom(gridTop) {}

  int Left(int x) const { return x * bw - scrollX + xc; }
  int Top(int y) const { return y * bh + gridTop; }
  // Whether anything drawn for a cell of the row, or of the column, can show on the surface. A
  // letter, its white copy, a block or a number reaches at most about a cell beyond the cell's
  // own square. A cell's square is where its row's band and its column's band cross, so the
  // cell may show exactly when both may.
  int Margin() const { return 2 * std::max(bw, bh) + 4; }
  bool RowShown(SubGraphics& g, int y) const {
    return g.MayShow(Left(0) - Margin(), Top(y) - Margin(), columns * bw + 2 * Margin(), bh + 2 * Margin());
  }
  bool ColumnShown(SubGraphics& g, int x) const {
    return g.MayShow(Left(x) - Margin(), Top(0) - Margin(), bw + 2 * Margin(), rows * bh + 2 * Margin());
  }

  PuzzleState& state;
  const PuzzleSettings& settings;  // the settings drawn with
  const PuzzleSettings& own;       // the document's own settings: the block size, clue numbers
  GridMask& mask;
  const UberStyleRun& answerStyle;  // the grid letters' font and colour
  const RGBColor letterColour;
  const int bw, bh, columns, rows;
  const int scrollX, gridTop;
  const int xc;  // the grid's left edge on the page, before scrolling
  const bool crossword, wordSearch, rightToLeft;
  const bool imageFill, solidFill;
  const RGBColor backdrop;
  const bool whiteCopy, lettersShown;

  std::shared_ptr<ClueAndAnswer> bonusClue;
  int bonusCount = 0;
  int runningNumber = 1;
  int lastTop;            // the top of the last cell drawn
  int lastContentBottom;  // the bottom of the last cell with a letter
  bool gridEmpty = true;  // no cell with a letter yet
  std::vector<int> fillers;          // the row's filler letters, by column (FillerLetter)
  std::vector<uint8_t> columnShown;  // by column: ColumnShown
  // The letter font's measures, the same for every cell: its ascent, and the width of each
  // filler letter by its position (negative until measured).
  std::optional<int> letterAscent;
  std::vector<double> fillerWidths;

  // The text state and colour that the cells the surface could not show would have left, put
  // on the surface only before something is drawn: giving them to the surface cell by cell
  // costs more on the largest grid than drawing the cells that show. Each cell sets either the
  // whole text state (the letter's or the number's) and then a colour, or a colour alone, so
  // the last of each is what they all leave.
  enum class DeferredText { None, Letter, Number };
  DeferredText deferredText = DeferredText::None;
  std::optional<RGBColor> deferredColour;
};

int PageRenderer::DrawGrid(ClueList& clues, SubGraphics& g, const PuzzleSettings& settings,
                           int scrollX, int gridTop, KeptGridPicture* kept) {
  try {
    const WordGrid& grid = mMainWindow.GetPuzzleState()->mWordGrid;
    const int cells = (grid.MaxX() + 1) * (grid.MaxY() + 1);
    const int below =
        WalkGrid(clues, kept ? kept->Record(g, {scrollX, gridTop}, cells) : g, settings, scrollX, gridTop);
    if (kept) kept->Finish();
    return below;
  } catch (...) {
    if (kept) kept->Abandon();
    Render::HandleCurrentException();
    return 0;
  }
}

int PageRenderer::WalkGrid(ClueList& clues, SubGraphics& g, const PuzzleSettings& settings, int scrollX,
                           int gridTop) {
  mMainWindow.SetGridEmpty(true);
  // The filler letters are drawn afresh from the seed every time, a row at a time, so every
  // output shows the same letters.
  Globals::SeedFillerLetters(settings.mWordSearchRandomSeed);
  mMainWindow.SetActiveLanguage(mMainWindow.GetLanguage());
  SetupAlphaSet();
  PuzzleState& state = *mMainWindow.GetPuzzleState();
  const UberStyleRun answerStyle = mMainWindow.ClueEdit(1).GetEditStyle();
  GridPass pass(state, settings, mMainWindow.GetGridMask(), answerStyle, mMainWindow.GetPageSetup().mWidth,
                mMainWindow.IsTextRightToLeft(), scrollX, gridTop);

  if (pass.wordSearch && !pass.solidFill) {
    g.ForeColor(pass.backdrop);
    g.DrawRect(pass.xc - 3 - scrollX, gridTop - 3, pass.columns * pass.bw + 6,
               pass.rows * pass.bh + 6);
  }
  pass.columnShown.resize(size_t(std::max(pass.columns, 0)));
  for (int x = 0; x < pass.columns; ++x) pass.columnShown[size_t(x)] = pass.ColumnShown(g, x);
  for (int y = 0; y < pass.rows; ++y) {
    NextRowOfFillerPositions(pass.columns, pass.fillers);
    const bool rowShown = pass.RowShown(g, y);
    for (int step = 0; step < pass.columns; ++step) {
      const int x = Globals::FillerLetterColumn(step, pass.columns, pass.rightToLeft);
      // A missing cell ends the drawing where it stands.
      if (!state.mWordGrid.At(x, y)) {
        ApplyDeferredState(pass, g);
        return pass.rows * pass.bh;
      }
      DrawGridCell(pass, g, clues, x, y, rowShown && pass.columnShown[size_t(x)]);
    }
    Threads::Yield();
  }
  ApplyDeferredState(pass, g);

  ShowWordSearchAnswersAll(g, clues, settings, pass.xc - scrollX, gridTop);
  mWebCluesStartPos = pass.lastTop + pass.bh;

  int base;
  if (pass.solidFill || settings.mBackdropHasImageFill || pass.wordSearch)
    base = Int(pass.lastTop + pass.bh / 2.0) + (pass.wordSearch && !pass.solidFill ? 3 : 0);
  else
    base = pass.lastContentBottom;
  return base + pass.bh;
}

void PageRenderer::ApplyDeferredState(GridPass& pass, SubGraphics& g) {
  switch (std::exchange(pass.deferredText, GridPass::DeferredText::None)) {
    case GridPass::DeferredText::Letter:
      SetupGridLetterFont(g, pass.bh, pass.answerStyle.Font, pass.letterColour);
      break;
    case GridPass::DeferredText::Number:
      SetGridNumberTextState(g, pass.settings);
      break;
    case GridPass::DeferredText::None:
      break;
  }
  if (const std::optional<RGBColor> colour = std::exchange(pass.deferredColour, std::nullopt)) g.ForeColor(*colour);
}

void PageRenderer::DrawGridCell(GridPass& pass, SubGraphics& g, ClueList& clues, int x, int y, bool shown) {
  GridClass& cell = *pass.state.mWordGrid.At(x, y);
  pass.lastTop = pass.Top(y);
  const QString& maskValue = pass.mask.IntersectsWithGridCoord(GridCoord(x, y));
  // The filler is the cell's letter when it holds none of its own.
  const QString* text = &cell.c;
  int fillerPosition = 0;
  if (text->isEmpty() && pass.wordSearch && maskValue != kHiddenCell) {
    fillerPosition = pass.fillers[size_t(x)];
    text = &FillerLetter(fillerPosition);
  }
  // A cell the surface cannot show is walked all the same: numbers, flags and filler letters
  // must come out as if it had been drawn.
  if (shown) ApplyDeferredState(pass, g);

  if (!text->isEmpty()) {
    DrawLetterCell(pass, g, clues, cell, x, y, *text, fillerPosition, shown);
  } else if (maskValue != kHiddenCell) {
    DrawEmptyCell(pass, g, cell, x, y, maskValue, shown);
  } else if (shown) {
    g.ForeColor(kWhite);
    g.FillRect(pass.Left(x) + 1, pass.Top(y) + 1, pass.bw, pass.bh);
  } else {
    pass.deferredColour = kWhite;
  }
}

void PageRenderer::DrawLetterCell(GridPass& pass, SubGraphics& g, ClueList& clues, GridClass& cell, int x, int y,
                                  const QString& text, int fillerPosition, bool shown) {
  const int left = pass.Left(x);
  const int top = pass.Top(y);
  if (std::exchange(pass.gridEmpty, false)) mMainWindow.SetGridEmpty(false);
  if (shown && pass.crossword)
    g.FillAndFrameRect(left, top, pass.bw, pass.bh, pass.imageFill, kWhite, true, pass.backdrop);
  else if (shown && pass.wordSearch)
    g.FillAndFrameRect(left, top, pass.bw, pass.bh, pass.solidFill, pass.backdrop, false, kBlack);
  if (HoldsNextBonusLetter(pass.bonusClue, pass.bonusCount, x, y)) {
    ApplyDeferredState(pass, g);
    MarkBonusClueLetters(g, pass.bonusClue, pass.bonusCount, pass.settings, x, y, left, top);
  }
  if (shown) {
    g.ForeColor(kBlack);
    if (pass.lettersShown) {
      SetupGridLetterFont(g, pass.bh, pass.answerStyle.Font, pass.letterColour);
      if (!pass.letterAscent) pass.letterAscent = g.TextAscent();
      double width;
      if (fillerPosition > 0) {
        if (pass.fillerWidths.size() <= size_t(fillerPosition)) pass.fillerWidths.resize(size_t(fillerPosition) + 1, -1);
        double& known = pass.fillerWidths[size_t(fillerPosition)];
        if (known < 0) known = g.StringWidth(text);
        width = known;
      } else {
        width = g.StringWidth(text);
      }
      DrawSetUpGridLetter(g, left, top, pass.bw, pass.bh, text, pass.whiteCopy, kBlack, width, *pass.letterAscent);
    }
  } else if (pass.lettersShown) {
    // The letter's font, in the answer style's colour.
    pass.deferredText = GridPass::DeferredText::Letter;
    pass.deferredColour = pass.letterColour;
  } else {
    pass.deferredColour = kBlack;
  }
  pass.lastContentBottom = top + pass.bh;
  if (!pass.crossword || !pass.own.mCWShowClues) return;

  StoreDirectionNumber(clues, cell, pass.runningNumber);
  if (cell.dNum == 0) return;
  if (shown) {
    int numberX = left;
    int numberY = top;
    SetUpGridNumberFont(g, numberX, numberY, pass.settings, !pass.rightToLeft, cell.dNum);
    g.DrawString(Globals::IntStr(cell.dNum), numberX, numberY, 0, false);
  } else {
    pass.deferredText = GridPass::DeferredText::Number;
    pass.deferredColour = kBlack;
  }
  ++pass.runningNumber;
}

void PageRenderer::DrawEmptyCell(GridPass& pass, SubGraphics& g, GridClass& cell, int x, int y,
                                 const QString& maskValue, bool shown) {
  // A neighbour outside the grid stands for the cell itself, which is empty, so a border cell
  // is never enclosed.
  const WordGrid& grid = pass.state.mWordGrid;
  const bool enclosed = (x + 1 < pass.columns && CellHasText(grid, x + 1, y)) &&
                        (x - 1 >= 0 && CellHasText(grid, x - 1, y)) &&
                        (y + 1 < pass.rows && CellHasText(grid, x, y + 1)) &&
                        (y - 1 >= 0 && CellHasText(grid, x, y - 1));
  const bool block = pass.solidFill || (pass.crossword && !pass.imageFill &&
                                        (enclosed || maskValue == kBlockedCell));
  if (block && shown) {
    g.ForeColor(pass.backdrop);
    g.FillRect(pass.Left(x), pass.Top(y), pass.bw + 1, pass.bh + 1);
    g.ForeColor(kBlack);
  } else if (block) {
    pass.deferredColour = kBlack;
  }
  cell.forcedBackColor = block;
}

void PageRenderer::StoreDirectionNumber(ClueList& clues, GridClass& cell, int number) {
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

bool PageRenderer::GridLettersHaveWhiteCopy(bool wordSearch, const PuzzleSettings& settings) {
  return wordSearch &&
         (settings.mBackdropHasSolidColorFill || settings.mBackdropHasImageFill) &&
         (settings.mBackdropImage || ToRGB(settings.mBackdropColor) != kWhite);
}

void PageRenderer::DrawGridLetter(SubGraphics& g, int x, int y, int width, int height,
                                  const QString& text, bool whiteCopy, RGBColor colour) {
  SetupGridLetterFont(g, height);
  DrawSetUpGridLetter(g, x, y, width, height, text, whiteCopy, colour, g.StringWidth(text), g.TextAscent());
}

void PageRenderer::DrawSetUpGridLetter(SubGraphics& g, int x, int y, int width, int height, const QString& text,
                                       bool whiteCopy, RGBColor colour, double textWidth, int ascent) {
  if (colour != kBlack) g.ForeColor(colour);
  const int left = Int(x + (width - textWidth) / 2);
  const int baseline = Int(y + (height - ascent) / 2.0 + ascent);
  if (whiteCopy) {
    const RGBColor letterColour = g.ForeColor();
    g.ForeColor(kWhite);
    g.DrawString(text, left + 1, baseline + 1, 0, false);
    g.ForeColor(letterColour);
  }
  g.DrawString(text, left, baseline, 0, false);
}

void PageRenderer::SetupGridLetterFont(SubGraphics& g, double blockHeight) {
  SetupGridLetterFont(g, blockHeight, mMainWindow.ClueEdit(1).GetEditStyle());
}

void PageRenderer::SetupGridLetterFont(SubGraphics& g, double blockHeight, const UberStyleRun& answerStyle) {
  SetupGridLetterFont(g, blockHeight, answerStyle.Font, ToRGB(answerStyle.TextColor));
}

void PageRenderer::SetupGridLetterFont(SubGraphics& g, double blockHeight, const QString& font, RGBColor colour) {
  g.TextSize(blockHeight / 1.67);
  g.TextFont(font);
  g.ForeColor(colour);
  g.Bold(false);
  g.Underline(false);
  g.Italic(false);
}

void PageRenderer::SetUpGridNumberFont(SubGraphics& g, int& x, int& y,
                                       const PuzzleSettings& settings, bool leftToRight,
                                       int number) {
  const int bw = mMainWindow.GetPuzzleState()->mPuzzleSettings->mBlockWidth;
  SetGridNumberTextState(g, settings);
  g.ForeColor(kBlack);
  if (leftToRight)
    x += 2;
  else
    x = Int(x + bw - 2 - g.StringWidth(Globals::IntStr(number)));
  y += g.TextAscent() + 1;
}

void PageRenderer::SetGridNumberTextState(SubGraphics& g, const PuzzleSettings& settings) {
  const int bh = mMainWindow.GetPuzzleState()->mPuzzleSettings->mBlockHeight;
  if (settings.mDPI > 150) {
    g.TextFont(QStringLiteral("Helvetica"));
    g.TextSize(bh / 3.4);
  } else {
    g.TextFont(kSmallSystemFont);
    g.TextSize(qRound(bh / 2.85));
  }
  g.Bold(false);
  g.Underline(false);
  g.Italic(false);
}
