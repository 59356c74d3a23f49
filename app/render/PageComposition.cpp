// Page composition: title block, backdrop picture, grid and clue area of one page, placed by the
// page origin of the surface kind; and printing.
#include "render/PreviewPaneControl.h"

#include "render/ClueManager.h"
#include "render/NativeSubGraphics.h"
#include "render/PageRoutineSupport.h"
#include "render/PDFSubGraphics.h"
#include "render/PageSetup.h"
#include "render/PainterGraphics.h"
#include "render/PreviewDocumentWindow.h"
#include "render/PrintDialog.h"
#include "render/PrinterSetup.h"
#include "undo/StyledEditField.h"
#include "framework/CooperativeThread.h"
#include "model/GridCoord.h"
#include "model/GridMask.h"
#include "model/PuzzleState.h"

#include <QApplication>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>

using PageRoutines::Int;
using PageRoutines::ToRGB;

void PreviewPaneControl::DrawCluesAndGrid(ClueList& clues, SubGraphics* g,
                                          PuzzleSettings* settings) {
  try {
    if (!g || !settings) return;
    const PageSetup& page = mWindow.GetPageSetup();
    int originX = 0;
    int originY = 0;
    switch (settings->mMarginType) {
      case 0:
        originX = HScroller().value();
        originY = VScroller().value();
        break;
      case 2:
        originX = page.mPageLeft;
        originY = page.mPageTop;
        break;
      case 4: {
        const PrinterSetup& printer = mWindow.GetPrinterSetup();
        originX = page.mPageLeft - printer.PageLeft();
        originY = page.mPageTop - printer.PageTop();
        break;
      }
      default:
        break;
    }

    int top = 0;
    if (settings->mExportLayout != 1) DrawTitle(*g, top, originX, originY, true);
    int bottom = top;
    PuzzleState& state = *mWindow.GetPuzzleState();
    if (state.mPuzzleType != PuzzleState::Matching) {
      DrawBackDropPicture(*g, *settings, originX, top, 1.0);
      DrawGrid(clues, *g, *settings, originX, top);
      const int blockHeight = state.mPuzzleSettings->mBlockHeight;
      bottom = top + (state.mWordGrid.MaxY() + 1) * blockHeight + blockHeight;
    }
    if (settings->mExportLayout == 0) {
      DrawClues(*g, *settings, bottom);
    } else if (settings->mExportLayout == 2) {
      // The PDF page ends one cell below the grid; other surfaces draw what layout 3 draws.
      if (auto* pdf = dynamic_cast<PDFSubGraphics*>(g)) pdf->ResetContentHeight(bottom);
    }
  } catch (...) {
    ReportFailure(std::current_exception());
  }
}

void PreviewPaneControl::DrawTitle(SubGraphics& g, int& top, int originX, int originY, bool draw) {
  try {
    top += 5;
    int y = top - originY;
    for (int index = 0; index < 2; ++index) {
      DrawTitleCore(index, g, y, originX, false);
      Threads::Yield();
    }
    if (draw) {
      // A white band across the printable width from the surface's top edge down to and
      // including the title block's last row.
      g.ForeColor(kWhite);
      g.FillRect(-originX, 0, mWindow.GetPageSetup().mWidth, y + 1);
      y = top - originY;
      for (int index = 0; index < 2; ++index) {
        DrawTitleCore(index, g, y, originX, true);
        Threads::Yield();
      }
    }
    top = y + 5;
  } catch (...) {
    ReportFailure(std::current_exception());
  }
}

void PreviewPaneControl::DrawTitleCore(int index, SubGraphics& g, int& y, int originX, bool draw) {
  const StyledEditField& field = mWindow.TitleEdit(index);
  if (field.GetText(0).isEmpty()) return;
  const int lines = field.LineCount();
  const UberStyleRun style = field.GetEditStyle();
  g.TextFont(style.Font);
  g.TextSize(style.textSize());
  g.Bold(style.Bold);
  g.Underline(style.Underline);
  g.Italic(style.Italic);

  int baseline = y;
  // The field's whole height is taken before any line is drawn; empty lines count too.
  y = Int(y + g.TextHeight() * lines);
  const int descent = Int(g.TextHeight() - g.TextAscent());
  g.ForeColor(ToRGB(style.TextColor));
  const int width = mWindow.GetPageSetup().mWidth;
  for (int i = 1; i <= lines; ++i) {
    const QString line = field.LineText(i);
    baseline += g.TextAscent();
    if (draw && !line.isEmpty()) {
      int x;
      switch (field.Alignment()) {
        case StyledEditField::AlignCenter:
          x = Int((width - g.StringWidth(line)) / 2 - originX);
          break;
        case StyledEditField::AlignRight:
          x = Int(width - g.StringWidth(line) - originX - 1);
          break;
        default:
          x = 1 - originX;
          break;
      }
      g.DrawString(line, x, baseline, 0, false);
    }
    Threads::Yield();
    baseline += descent;
  }
}

void PreviewPaneControl::DrawClues(SubGraphics& g, const PuzzleSettings& settings, int top) {
  ClueManager manager(mWindow);
  manager.Draw(g, settings, top);
  // The layout has just set the page count that the scroll ranges follow.
  SetScrollBars();
}

int PreviewPaneControl::DrawBackDropPicture(SubGraphics& g, const PuzzleSettings& settings,
                                            int originX, int top, double scale) {
  try {
    const QImage* picture = settings.mBackdropImage.get();
    if (!picture || !settings.mBackdropHasImageFill) return -1;
    const PuzzleState& state = *mWindow.GetPuzzleState();
    const int columns = state.mWordGrid.MaxX() + 1;
    const int rows = state.mWordGrid.MaxY() + 1;
    const int gw = settings.mBlockWidth * columns;
    const int gh = settings.mBlockHeight * rows;
    const int pw = settings.mExportLayout == 1 ? gw + 1 : mWindow.GetPageSetup().mWidth;
    int boxLeft = Int((pw - (gw + 1)) / 2.0 - originX + 1);
    int boxTop, boxWidth, boxHeight;
    if (state.mPuzzleType == PuzzleState::WordSearch) {
      boxLeft += 1;
      boxTop = top + 1;
      boxWidth = gw;
      boxHeight = gh;
    } else {
      boxTop = top;
      boxWidth = gw + 1;
      boxHeight = gh + 1;
    }

    const int pW = picture->width();
    const int pH = picture->height();
    switch (settings.mImagePlacement) {
      case 0: {  // Center: the middle of the picture at its own size, cropped to the box
        if (pW < boxWidth) {
          boxLeft = Int((pw - pW) / 2.0 - originX);
          boxWidth = pW;
        }
        if (pH < boxHeight) {
          boxTop = Int(top + (boxHeight - pH) / 2.0);
          boxHeight = pH;
        }
        const int sw = Int(boxWidth / scale);
        const int sh = Int(boxHeight / scale);
        const int sx = Int(Int(pW / 2.0) - sw / 2.0);
        const int sy = Int(Int(pH / 2.0) - sh / 2.0);
        g.DrawPicture(picture, boxLeft, boxTop, boxWidth, boxHeight, sx, sy, sw, sh);
        break;
      }
      case 1: {  // Scale: the whole picture, as large as fits the box
        const double s = std::min(double(boxWidth) / pW, double(boxHeight) / pH);
        const int w = Int(s * pW);
        const int h = Int(s * pH);
        g.DrawPicture(picture, Int((pw - w) / 2.0 - originX), Int(top + (boxHeight - h) / 2.0),
                      w, h, 0, 0, pW, pH);
        break;
      }
      case 2: {  // Tile: whole tiles, the last column and row cut at the box edges
        const int tw = Int(scale * pW);
        const int th = Int(scale * pH);
        if (tw == 0 || th == 0) return -1;
        for (int rowOffset = 0; rowOffset < boxHeight; rowOffset += th) {
          for (int columnOffset = 0; columnOffset < boxWidth; columnOffset += tw) {
            int w = tw, h = th, sw = pW, sh = pH;
            if (columnOffset + tw > boxWidth) {
              w = boxWidth - columnOffset;
              sw = Int(w / scale);
            }
            if (rowOffset + th > boxHeight) {
              h = boxHeight - rowOffset;
              sh = Int(h / scale);
            }
            g.DrawPicture(picture, boxLeft + columnOffset, boxTop + rowOffset, w, h, 0, 0, sw, sh);
            Threads::Yield();
          }
          Threads::Yield();
        }
        break;
      }
      case 3:  // Fill: the whole picture stretched over the box
        g.DrawPicture(picture, boxLeft, boxTop, boxWidth, boxHeight, 0, 0, pW, pH);
        break;
      default:
        break;
    }
    return top + (rows - 1) * settings.mBlockHeight;
  } catch (...) {
    ReportFailure(std::current_exception());
    return -1;
  }
}

void PreviewPaneControl::MaskBackdropPicture(SubGraphics& g, int left, int top) {
  const GridMask& mask = mWindow.GetGridMask();
  const PuzzleSettings& own = *mWindow.GetPuzzleState()->mPuzzleSettings;
  const int bw = own.mBlockWidth;
  const int bh = own.mBlockHeight;
  for (int i = 0; i <= mask.GetGridMaxX(); ++i) {
    for (int j = 0; j <= mask.GetGridMaxY(); ++j) {
      if (mask.IntersectsWithGridCoord(GridCoord(i, j)) == QLatin1String("2")) {
        // Leaves the cell's left and top grid lines, covers its right and bottom ones.
        g.ForeColor(kWhite);
        g.FillRect(left + i * bw + 1, top + j * bh + 1, bw, bh);
      }
      Threads::Yield();
    }
    Threads::Yield();
  }
}

void PreviewPaneControl::HandlePrint(ClueList& clues, PuzzleSettings& settings) {
  settings.mMarginType = 4;
  std::unique_ptr<QPrinter> printer =
      Seam::Current<PrintDialogService>().ShowPrintDialog(mWindow.GetPrinterSetup());
  if (!printer) {
    QApplication::beep();
    return;
  }
  // The dialog's page is the first; the clue columns start every further page.
  PainterGraphics context(std::move(printer));
  NativeSubGraphics surface(&context);
  DrawCluesAndGrid(clues, &surface, &settings);
}
