// Page composition: title block, backdrop picture, grid and clue area of one page, placed by the
// page origin of the surface kind; and printing.
#include "render/PageRenderer.h"

#include "render/ClueManager.h"
#include "render/NativeSubGraphics.h"
#include "render/PageRoutineSupport.h"
#include "render/PDFSubGraphics.h"
#include "render/PageSetup.h"
#include "render/PainterGraphics.h"
#include "render/PreviewDocumentWindow.h"
#include "render/PrintDialog.h"
#include "render/PrinterSetup.h"
#include "render/RenderApplication.h"
#include "undo/StyledEditField.h"
#include "framework/AtomicFile.h"
#include "framework/CooperativeThread.h"
#include "framework/WorkInTurns.h"
#include "model/GridCoord.h"
#include "model/GridMask.h"
#include "model/PuzzleState.h"

#include <QApplication>
#include <QPageLayout>
#include <QPrinter>

#include <algorithm>

using PageRoutines::Int;
using PageRoutines::ToRGB;

PageOrigin PageRenderer::GetPageOrigin(const PuzzleSettings& settings, ScrollOffset scroll) {
  const PageSetup& page = mMainWindow.GetPageSetup();
  switch (settings.mMarginType) {
    case 0:  // the screen: the preview's scroll position
      return {scroll.x, scroll.y};
    case 2:  // a surface whose (0, 0) is the paper's corner
      return {page.mPageLeft, page.mPageTop};
    case 4: {
      // A printer page starts at the printable area, whose corner the printer's hardware margins
      // place: the content starts at the document's own margins all the same.
      const PrinterSetup& printer = mMainWindow.GetPrinterSetup();
      return {page.mPageLeft - printer.PageLeft(), page.mPageTop - printer.PageTop()};
    }
    default:  // a picture, and PDF, which applies the margins itself
      return {};
  }
}

void PageRenderer::DrawCluesAndGrid(ClueList& clues, SubGraphics* g, PuzzleSettings* settings,
                                    ScrollOffset scroll, KeptGridPicture* keptGrid) {
  try {
    if (!g || !settings) return;
    const PageOrigin origin = GetPageOrigin(*settings, scroll);
    int top = 0;
    if (settings->mExportLayout != 1) DrawTitle(*g, top, origin.x, origin.y, true);
    int bottom = top;
    PuzzleState& state = *mMainWindow.GetPuzzleState();
    if (state.mPuzzleType != PuzzleState::Matching) {
      DrawBackDropPicture(*g, *settings, origin.x, top, 1.0);
      DrawGrid(clues, *g, *settings, origin.x, top, keptGrid);
      const int blockHeight = state.mPuzzleSettings->mBlockHeight;
      bottom = top + (state.mWordGrid.MaxY() + 1) * blockHeight + blockHeight;
    }
    if (settings->mExportLayout == 0) {
      DrawClues(*g, *settings, bottom, origin);
    } else if (settings->mExportLayout == 2) {
      // The PDF page ends one cell below the grid; other surfaces draw what layout 3 draws.
      if (auto* pdf = dynamic_cast<PDFSubGraphics*>(g)) pdf->ResetContentHeight(bottom);
    }
  } catch (...) {
    Render::HandleCurrentException();
  }
}

void PageRenderer::DrawTitle(SubGraphics& g, int& top, int originX, int originY, bool draw) {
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
      g.FillRect(-originX, 0, mMainWindow.GetPageSetup().mWidth, y + 1);
      y = top - originY;
      for (int index = 0; index < 2; ++index) {
        DrawTitleCore(index, g, y, originX, true);
        Threads::Yield();
      }
    }
    top = y + 5;
  } catch (...) {
    Render::HandleCurrentException();
  }
}

void PageRenderer::DrawTitleCore(int index, SubGraphics& g, int& y, int originX, bool draw) {
  const StyledEditField& field = mMainWindow.TitleEdit(index);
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
  const int width = mMainWindow.GetPageSetup().mWidth;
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

void PageRenderer::DrawClues(SubGraphics& g, const PuzzleSettings& settings, int top,
                             PageOrigin origin) {
  ClueManager manager(mMainWindow);
  manager.Draw(g, settings, top, origin);
  // The layout has just set the page count, which the preview's scroll ranges follow.
  mMainWindow.PuzzlePageCountChanged();
}

namespace {

// The box of the backdrop picture, in surface coordinates, and the width the grid is centred in.
struct BackdropBox {
  int left, top, width, height;
  int centringWidth;
};

// The middle of the picture at its own size, cropped to the box; scale zooms it.
void DrawCentredBackdrop(SubGraphics& g, const QImage& picture, BackdropBox box, int originX,
                         int top, double scale) {
  const int pW = picture.width();
  const int pH = picture.height();
  if (pW < box.width) {
    box.left = Int((box.centringWidth - pW) / 2.0 - originX);
    box.width = pW;
  }
  if (pH < box.height) {
    box.top = Int(top + (box.height - pH) / 2.0);
    box.height = pH;
  }
  const int sw = Int(box.width / scale);
  const int sh = Int(box.height / scale);
  const int sx = Int(Int(pW / 2.0) - sw / 2.0);
  const int sy = Int(Int(pH / 2.0) - sh / 2.0);
  g.DrawPicture(&picture, box.left, box.top, box.width, box.height, sx, sy, sw, sh);
}

// The whole picture, as large as fits the box.
void DrawScaledBackdrop(SubGraphics& g, const QImage& picture, const BackdropBox& box,
                        int originX, int top) {
  const int pW = picture.width();
  const int pH = picture.height();
  const double s = std::min(double(box.width) / pW, double(box.height) / pH);
  const int w = Int(s * pW);
  const int h = Int(s * pH);
  g.DrawPicture(&picture, Int((box.centringWidth - w) / 2.0 - originX),
                Int(top + (box.height - h) / 2.0), w, h, 0, 0, pW, pH);
}

// Whole tiles from the box's corner, the last column and row cut at the box edges. False when a
// tile scales to nothing.
bool DrawTiledBackdrop(SubGraphics& g, const QImage& picture, const BackdropBox& box,
                       double scale) {
  const int pW = picture.width();
  const int pH = picture.height();
  const int tw = Int(scale * pW);
  const int th = Int(scale * pH);
  if (tw == 0 || th == 0) return false;
  for (int rowOffset = 0; rowOffset < box.height; rowOffset += th) {
    for (int columnOffset = 0; columnOffset < box.width; columnOffset += tw) {
      int w = tw, h = th, sw = pW, sh = pH;
      if (columnOffset + tw > box.width) {
        w = box.width - columnOffset;
        sw = Int(w / scale);
      }
      if (rowOffset + th > box.height) {
        h = box.height - rowOffset;
        sh = Int(h / scale);
      }
      g.DrawPicture(&picture, box.left + columnOffset, box.top + rowOffset, w, h, 0, 0, sw, sh);
      Threads::Yield();
    }
    Threads::Yield();
  }
  return true;
}

}  // namespace

int PageRenderer::DrawBackDropPicture(SubGraphics& g, const PuzzleSettings& settings,
                                      int originX, int top, double scale) {
  try {
    const QImage* picture = settings.mBackdropImage.get();
    if (!picture || !settings.mBackdropHasImageFill) return -1;
    const PuzzleState& state = *mMainWindow.GetPuzzleState();
    const int columns = state.mWordGrid.MaxX() + 1;
    const int rows = state.mWordGrid.MaxY() + 1;
    const int gw = settings.mBlockWidth * columns;
    const int gh = settings.mBlockHeight * rows;
    BackdropBox box;
    box.centringWidth = settings.mExportLayout == 1 ? gw + 1 : mMainWindow.GetPageSetup().mWidth;
    box.left = Int((box.centringWidth - (gw + 1)) / 2.0 - originX + 1);
    if (state.mPuzzleType == PuzzleState::WordSearch) {
      // Inside the word search's frame lines.
      box.left += 1;
      box.top = top + 1;
      box.width = gw;
      box.height = gh;
    } else {
      box.top = top;
      box.width = gw + 1;
      box.height = gh + 1;
    }

    switch (settings.mImagePlacement) {
      case 0:  // Center
        DrawCentredBackdrop(g, *picture, box, originX, top, scale);
        break;
      case 1:  // Scale
        DrawScaledBackdrop(g, *picture, box, originX, top);
        break;
      case 2:  // Tile
        if (!DrawTiledBackdrop(g, *picture, box, scale)) return -1;
        break;
      case 3:  // Fill: the whole picture stretched over the box
        g.DrawPicture(picture, box.left, box.top, box.width, box.height, 0, 0, picture->width(),
                      picture->height());
        break;
      default:
        break;
    }
    return top + (rows - 1) * settings.mBlockHeight;
  } catch (...) {
    Render::HandleCurrentException();
    return -1;
  }
}

void PageRenderer::MaskBackdropPicture(SubGraphics& g, int left, int top) {
  const GridMask& mask = mMainWindow.GetGridMask();
  const PuzzleSettings& own = *mMainWindow.GetPuzzleState()->mPuzzleSettings;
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

namespace {

// The paper and margins a job goes out on. The dialog may put a paper of its own on the printer
// (a queue's default, or the first it lists in place of a size it cannot list), so a paper other
// than the document's is the user's choice only when it is none of those; otherwise the document's
// paper is put back. The margins and the orientation are as the dialog left them.
QPageLayout JobLayout(const QPageLayout& document, const QPageLayout& chosen,
                      const QList<QPageSize>& papersOfItsOwn) {
  const QPageSize paper = chosen.pageSize();
  const auto isPaper = [&paper](const QPageSize& other) { return paper.isEquivalentTo(other); };
  if (!isPaper(document.pageSize()) && std::none_of(papersOfItsOwn.begin(), papersOfItsOwn.end(), isPaper))
    return chosen;
  return QPageLayout(document.pageSize(), chosen.orientation(), chosen.margins(), chosen.units(),
                     chosen.minimumMargins());
}

// The job's printer setup and page in the window's place while the job is drawn, since every
// page routine reads them from the window; the document gets its own back whatever happens.
class JobSetups {
 public:
  JobSetups(PreviewDocumentWindow& window, const PrinterSetup& printer, const PageSetup& page)
      : mWindow(window), mPrinter(window.GetPrinterSetup()), mPage(window.GetPageSetup()) {
    window.GetPrinterSetup() = printer;
    window.GetPageSetup().Copy(page);
  }
  ~JobSetups() {
    mWindow.GetPrinterSetup() = mPrinter;
    mWindow.GetPageSetup().Copy(mPage);
  }
  JobSetups(const JobSetups&) = delete;
  JobSetups& operator=(const JobSetups&) = delete;

 private:
  PreviewDocumentWindow& mWindow;
  const PrinterSetup mPrinter;
  const PageSetup mPage;
};

}  // namespace

std::optional<PrintFailure> PageRenderer::HandlePrint(ClueList& clues, PuzzleSettings& settings, QWidget* over) {
  settings.mMarginType = 4;
  const PrinterSetup& document = mMainWindow.GetPrinterSetup();
  QPrinter printer(QPrinter::HighResolution);
  document.ConfigurePrinter(printer);
  printer.setDocName(mMainWindow.WindowName());
  PrintDialogService& dialog = Seam::Current<PrintDialogService>();
  if (!dialog.ShowPrintDialog(printer)) {
    QApplication::beep();
    return std::nullopt;
  }
  // The chosen queue and paper serve this job alone: the document keeps its own setup.
  PrinterSetup job = document;
  job.SetLayout(
      JobLayout(document.Layout(), printer.pageLayout(), dialog.PapersOfItsOwn(printer, document.Layout().pageSize())));
  printer.setPageLayout(job.Layout());
  // On another paper the document's margins stay and the printable area follows the paper.
  PageSetup page = mMainWindow.GetPageSetup();
  page.PageWidth(job.PageWidth());
  page.PageHeight(job.PageHeight());
  const JobSetups inPlace(mMainWindow, job, page);

  // A large document takes seconds to draw and write: the program answers meanwhile, as it
  // does while a PDF export is drawn.
  std::optional<PrintFailure> failure;
  WorkInTurns::Run(over, WorkInTurns::WorkOn(QStringLiteral("Printing"), mMainWindow.WindowName()), [&] {
    failure = DrawPrintJob(clues, settings, printer);
  });
  return failure;
}

std::optional<PrintFailure> PageRenderer::DrawPrintJob(ClueList& clues, PuzzleSettings& settings, QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::PdfFormat) {
    // The dialog's page is the first; the clue columns start every further page.
    PainterGraphics context(printer);
    NativeSubGraphics surface(&context);
    DrawCluesAndGrid(clues, &surface, &settings);
    if (!context.End()) return PrintFailure{{}, QStringLiteral("The printing system did not take the job.")};
    return std::nullopt;
  }
  // A file is drawn as the PDF export draws it, on the job's paper: Qt's PDF writer gives its
  // text layer the lowest code point of each glyph (a Kangxi radical for a Chinese letter, a
  // presentation form for an Arabic one), not the text written. The file is written whole or not
  // at all. Its clue numbers are the export's too, in the face and size of a print resolution.
  settings.mMarginType = 3;
  settings.mDPI = 300;
  const QString path = printer.outputFileName();
  PDFSubGraphics surface(path, WriteTarget::UsersFile,
                         std::shared_ptr<const PageSetup>(std::shared_ptr<void>(), &mMainWindow.GetPageSetup()));
  surface.DrawInGray(printer.colorMode() == QPrinter::GrayScale);
  DrawCluesAndGrid(clues, &surface, &settings);
  QString reason;
  if (!surface.Close(&reason)) return PrintFailure{path, reason};
  return std::nullopt;
}
