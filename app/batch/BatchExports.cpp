/*
 * Provides the exports used when no other binding is installed, as one object shared by all
 * callers. The PDF export draws the window's puzzle onto a PDF surface and takes its result and
 * error text from closing that surface.
 */
#include "batch/BatchExports.h"

#include "docwindow/MainWindow.h"
#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "render/PDFSubGraphics.h"
#include "render/PageRenderer.h"
#include "render/PageSetup.h"

template <>
BatchExports& Seam::RealService<BatchExports>() {
  static RenderBatchExports exports;
  return exports;
}

bool RenderBatchExports::XPortPDF(MainWindow& window, const QString& path, int exportLayout,
                                  bool answersShown, QString& error) {
  window.FirePendingTimers();
  PuzzleState& state = *window.GetPuzzleState();
  // The export's values go into a copy, so the document keeps its own answer visibility,
  // resolution, margins and layout.
  std::unique_ptr<PuzzleSettings> settings = state.mPuzzleSettings->Clone();
  settings->mAnswersVisible = answersShown;
  settings->mDPI = 300;
  settings->mMarginType = 3;
  settings->mExportLayout = exportLayout;
  PDFSubGraphics surface(path, window.GetPageSetup().Clone());
  window.GetPageRenderer().DrawCluesAndGrid(state.mMasterClues, &surface, settings.get());
  return surface.Close(&error);
}

BatchWebResult RenderBatchExports::HandleSave(MainWindow&, const BatchWebSettings&, const QString& folder) {
  BatchWebResult result;
  result.folder = folder;
  result.error = QStringLiteral("The web export is not available yet.");
  return result;
}
