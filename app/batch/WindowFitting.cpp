/*
 * Shrinks titles and word bank of a document window until they fit. The loops that choose the
 * sizes come from FitLoops; the code here gives them a way to measure and a way to apply a size.
 * Titles are measured apart from the window, while the word bank needs a fresh layout for each
 * size.
 */
#include "batch/WindowFitting.h"

#include "batch/FitLoops.h"
#include "core/DrawingHelpers.h"
#include "docwindow/MainWindow.h"
#include "framework/CooperativeThread.h"
#include "model/PuzzleState.h"
#include "render/PageSetup.h"
#include "render/PreviewPaneControl.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace WindowFitting {

double TitleWidth(const QString& text, const QString& font, bool bold, bool italic, int size) {
  QImage picture(1, 1, QImage::Format_ARGB32);
  // 72 dots per inch are 72 / 0.0254 = 2834.6 dots per metre, rounded up. The resolution is set
  // before the painter takes the font, since it decides the font's size in pixels.
  constexpr int kDotsPerMeterAt72Dpi = 2835;
  picture.setDotsPerMeterX(kDotsPerMeterAt72Dpi);
  picture.setDotsPerMeterY(kDotsPerMeterAt72Dpi);
  QPainter painter(&picture);
  QFont measured(font);
  measured.setBold(bold);
  measured.setItalic(italic);
  measured.setPointSizeF(size);
  painter.setFont(measured);
  return Globals::StringWidthFix(painter, text);
}

void FitTitles(MainWindow& window, const std::function<void(int size)>& logLine) {
  const double limit = window.GetPageSetup().mWidth;
  // Each field is fitted on its own, so the two titles may end at different sizes.
  for (int index = 0; index < 2; ++index) {
    LineBasedEditField& field = window.EditorPane().TitleEdit(index);
    const UberStyleRun style = field.GetEditStyle();
    const QString text = field.GetText(0);
    FitLoops::FitTitle(
        int(style.textSize()), limit,
        [&](int size) { return TitleWidth(text, style.Font, style.Bold, style.Italic, size); },
        [&](int size) {
          field.SetEditSize(size, true);
          logLine(size);
          Threads::Yield();
        });
  }
}

void FitWordBank(MainWindow& window, const std::function<void(int size)>& logLine) {
  StyledEditField& answers = window.EditorPane().ClueEditField(1);
  PuzzleState& state = *window.GetPuzzleState();
  const auto layOut = [&] { window.PreviewPane().HandlePaint(state.mMasterClues, false); };
  // The page count is read from the last layout, so one is made before the first check and after
  // each new size.
  layOut();
  FitLoops::FitPage(
      int(answers.GetEditStyle().textSize()), [&] { return window.LayoutResults().mPuzzlePageCount; },
      [&](int size) {
        UberStyleRun style = answers.GetEditStyle();
        style.setTextSize(size);
        answers.SetEditStyle(style, true);
        layOut();
        logLine(size);
        Threads::Yield();
      });
}

}  // namespace WindowFitting
