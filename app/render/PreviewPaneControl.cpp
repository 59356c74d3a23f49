// The preview pane: the document's pages drawn by the window's page renderer into an offscreen
// page picture and copied onto a grey desk, scrolled by two scroll bars, the mouse wheel and arrow
// keys that shift the puzzle.
#include "render/PreviewPaneControl.h"

#include "core/SuppressedEvents.h"
#include "render/NativeSubGraphics.h"
#include "render/PainterGraphics.h"
#include "render/PageRoutineSupport.h"
#include "render/PageSetup.h"
#include "render/PreviewDocumentWindow.h"
#include "render/RenderApplication.h"
#include "framework/AccessibleControls.h"
#include "framework/KeyCodes.h"
#include "framework/KeyState.h"
#include "framework/WorkInTurns.h"
#include "model/PuzzleState.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

namespace {

constexpr RGBColor kDeskGrey = 0xC0C0C0;
constexpr RGBColor kSheetWhite = 0xF4F4F4;
constexpr int kScrollBarThickness = 16;
constexpr int kWheelStep = 10;  // points per wheel notch

}  // namespace

// The canvas shows the last rendering; a paint renders afresh unless a live rendering made
// during puzzle making waits to be shown.
class PreviewPaneControl::Canvas : public QWidget {
 public:
  explicit Canvas(PreviewPaneControl& pane) : QWidget(&pane), mPane(pane) {
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    mPane.PaintCanvas(painter);
  }

 private:
  PreviewPaneControl& mPane;
};

class PreviewPaneControl::QtRedrawTimer : public PreviewRedrawTimer {
 public:
  QtRedrawTimer() {
    mTimer.setSingleShot(true);
    mTimer.setInterval(0);
  }
  void StartSingleShot() override { mTimer.start(); }
  void SetAction(std::function<void()> action) override {
    QObject::connect(&mTimer, &QTimer::timeout, std::move(action));
  }

 private:
  QTimer mTimer;
};

PreviewPaneControl::PreviewPaneControl(PreviewDocumentWindow& window, QWidget* parent,
                                       std::unique_ptr<PreviewRedrawTimer> redrawTimer)
    : QWidget(parent),
      mWindow(window),
      mPuzzleCanvas(new Canvas(*this)),
      mVScroller(new QScrollBar(Qt::Vertical, this)),
      mHScroller(new QScrollBar(Qt::Horizontal, this)),
      mRedrawTimer(redrawTimer ? std::move(redrawTimer) : std::make_unique<QtRedrawTimer>()) {
  mVScroller->setRange(0, 100);
  mVScroller->setSingleStep(20);
  mVScroller->setPageStep(445);
  mHScroller->setRange(0, 0);
  mHScroller->setSingleStep(20);
  mHScroller->setPageStep(100);
  mVScroller->setTracking(true);
  mHScroller->setTracking(true);
  connect(mVScroller, &QScrollBar::valueChanged, this, [this] { ScrollerValueChanged(*mVScroller); });
  connect(mHScroller, &QScrollBar::valueChanged, this, [this] { ScrollerValueChanged(*mHScroller); });
  mVScroller->installEventFilter(this);
  mHScroller->installEventFilter(this);
  mRedrawTimer->SetAction([this] {
    if (mMainWindow) mMainWindow->RepaintPreview();
  });
  mPuzzleCanvas->setAccessibleName(QStringLiteral("Puzzle Preview"));
  AccessibleControls::Face face;
  face.role = QAccessible::Canvas;
  face.description = [this] {
    PuzzleState* state = mMainWindow ? mMainWindow->GetPuzzleState() : nullptr;
    if (!state) return QString();
    const auto placed = std::count_if(state->mMasterClues.begin(), state->mMasterClues.end(),
                                      [](const auto& clue) { return clue->Positioned(); });
    return PuzzleSummary(state->mPuzzleType, int(placed), int(state->mMasterClues.size()),
                         mMainWindow->LayoutResults().mPuzzlePageCount);
  };
  AccessibleControls::Describe(*mPuzzleCanvas, std::move(face));
  resize(587, 724);
  LayoutControls();
}

PreviewPaneControl::~PreviewPaneControl() = default;

QWidget& PreviewPaneControl::PuzzleCanvas() { return *mPuzzleCanvas; }
QScrollBar& PreviewPaneControl::VScroller() { return *mVScroller; }
QScrollBar& PreviewPaneControl::HScroller() { return *mHScroller; }
PreviewRedrawTimer& PreviewPaneControl::RedrawTimer() { return *mRedrawTimer; }

QString PreviewPaneControl::PuzzleSummary(int puzzleType, int placedAnswers, int answers, int pages) {
  const QString kind = puzzleType == PuzzleState::WordSearch ? QStringLiteral("Word search")
                       : puzzleType == PuzzleState::Matching ? QStringLiteral("Matching puzzle")
                                                             : QStringLiteral("Crossword");
  const QString pageCount = pages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages);
  if (answers == 0) return QStringLiteral("%1 with no answers, %2").arg(kind, pageCount);
  return QStringLiteral("%1, %2 of %3 answers in the grid, %4").arg(kind).arg(placedAnswers).arg(answers).arg(pageCount);
}

ScrollOffset PreviewPaneControl::Scroll() const { return {mHScroller->value(), mVScroller->value()}; }

void PreviewPaneControl::Event_Open() {
  mMainWindow = &mWindow;
  SetScrollBars();
}

void PreviewPaneControl::showEvent(QShowEvent* event) {
  if (!mMainWindow) Event_Open();
  QWidget::showEvent(event);
}

void PreviewPaneControl::resizeEvent(QResizeEvent* event) {
  LayoutControls();
  SetScrollBars();
  QWidget::resizeEvent(event);
}

void PreviewPaneControl::LayoutControls() {
  // The controls keep the design's places: the canvas one point beyond the pane's top-left
  // corner, the scroll bars along the right and bottom edges.
  const int w = width();
  const int h = height();
  mPuzzleCanvas->setGeometry(-1, -1, w - kScrollBarThickness + 1, h - kScrollBarThickness + 1);
  mVScroller->setGeometry(w - kScrollBarThickness, -1, kScrollBarThickness, h - kScrollBarThickness + 2);
  mHScroller->setGeometry(-1, h - kScrollBarThickness, w - kScrollBarThickness + 2, kScrollBarThickness);
}

void PreviewPaneControl::PaintCanvas(QPainter& painter) {
  if (!mLiveFrameWaiting && mMainWindow) HandlePaint(mMainWindow->GetPuzzleState()->mMasterClues, false);
  mLiveFrameWaiting = false;
  painter.drawImage(0, 0, mCanvasImage);
}

void PreviewPaneControl::HandlePaint(ClueList& clues, bool live) {
  // While work runs in turns (an open, an export) the canvas keeps its last picture: the
  // document may be half read, and a drawing would take the filler letters' sequence from under
  // an export's own drawing.
  if (WorkInTurns::UnderWay()) return;
  try {
    const QSize canvasSize = mPuzzleCanvas->size();
    // The pictures hold the screen's pixels (two a point each way on a screen at 200 %); the
    // page is drawn on them in points all the same, at the screen's detail.
    const qreal ratio = mPuzzleCanvas->devicePixelRatioF();
    if (mCanvasImage.size() != canvasSize * ratio || mCanvasImage.devicePixelRatio() != ratio) {
      mCanvasImage = QImage(canvasSize * ratio, QImage::Format_RGB32);
      mCanvasImage.setDevicePixelRatio(ratio);
      mCanvasImage.fill(QColor::fromRgb(kDeskGrey));
    }
    if (mCanvasImage.isNull()) return;
    PainterGraphics canvasContext(mCanvasImage);
    NativeSubGraphics canvas(&canvasContext);

    const PageSetup& page = mWindow.GetPageSetup();
    const int pageLeft = std::max(0, PageRoutines::Int(canvasSize.width() / 2.0 - page.mWidth / 2.0));
    // A live paint shows a grid the engine is still changing: none is kept of it.
    const QImage picture = PagePicture(clues, canvasSize, ratio, !live);
    if (!picture.isNull()) {
      if (!live) {
        canvas.ForeColor(kDeskGrey);
        canvas.FillRect(0, 0, canvasSize.width(), canvasSize.height());
      }
      const int pagesHeight = page.mHeight * mWindow.LayoutResults().mPuzzlePageCount;
      const int top = std::max(0, PageRoutines::Int((canvasSize.height() - pagesHeight) / 2.0));
      mTopOfPage = top;
      // The paper of all pages as one near-white sheet, margins included.
      const int paperWidth = page.mWidth + page.LeftMargin() + page.RightMargin();
      canvas.ForeColor(kSheetWhite);
      canvas.FillRect(pageLeft - page.LeftMargin(), top - page.TopMargin(), paperWidth,
                      pagesHeight + page.TopMargin() + page.BottomMargin());
      canvas.DrawPicture(&picture, pageLeft - page.LeftMargin(), top, paperWidth, pagesHeight, 0, 0, paperWidth,
                         pagesHeight);
    } else {
      canvas.ForeColor(kWhite);
      canvas.FillRect(0, 0, page.mWidth, canvasSize.height());
      canvas.ForeColor(kBlack);
      mWindow.GetPageRenderer().DrawCluesAndGrid(clues, &canvas, mWindow.GetPuzzleState()->mPuzzleSettings.get(),
                                                 Scroll());
      DeskBelowThePages(canvas, canvasSize.height());
    }
    if (live) {
      mLiveFrameWaiting = true;
      mPuzzleCanvas->update();
    }
    mWindow.EnableToolbar();
  } catch (...) {
    Render::HandleCurrentException();
  }
}

void PreviewPaneControl::PreparePaint(ClueList& clues) {
  if (!mMainWindow || !isVisible()) return;
  try {
    PagePicture(clues, mPuzzleCanvas->size(), mPuzzleCanvas->devicePixelRatioF(), true);
  } catch (...) {
    Render::HandleCurrentException();
  }
}

QImage PreviewPaneControl::PagePicture(ClueList& clues, QSize canvasSize, qreal ratio, bool keepGrid) {
  const PageSetup& page = mWindow.GetPageSetup();
  // The picture holds the paper's width, margins included: what a page draws beyond its
  // printable area, a title wider than it, lies on the paper of every printed and exported
  // page, and so on the preview's.
  const int paperWidth = page.mWidth + page.LeftMargin() + page.RightMargin();
  QImage picture(QSize(paperWidth, canvasSize.height()) * ratio, QImage::Format_RGB32);
  if (picture.isNull()) return picture;
  picture.setDevicePixelRatio(ratio);
  picture.fill(QColor::fromRgb(kSheetWhite));
  {
    PainterGraphics context(picture);
    NativeSubGraphics surface(&context);
    surface.ForeColor(kWhite);
    surface.FillRect(page.LeftMargin(), 0, page.mWidth, canvasSize.height());
    ScrollOffset origin = Scroll();
    origin.x -= page.LeftMargin();
    {
      std::optional<KeptGridPicture::Paint> keptGridPaint;
      if (keepGrid) keptGridPaint.emplace(mKeptGrid, picture, context);
      mWindow.GetPageRenderer().DrawCluesAndGrid(clues, &surface, mWindow.GetPuzzleState()->mPuzzleSettings.get(),
                                                 origin, &mKeptGrid);
    }
    DeskBelowThePages(surface, canvasSize.height());
  }  // the picture is finished before it is copied
  return picture;
}

void PreviewPaneControl::DeskBelowThePages(SubGraphics& target, int height) {
  const int pagesHeight = mWindow.GetPageSetup().mHeight * mWindow.LayoutResults().mPuzzlePageCount;
  if (pagesHeight >= height) return;
  target.ForeColor(kDeskGrey);
  target.FillRect(0, pagesHeight, target.PageWidth(), height - pagesHeight);
}

void PreviewPaneControl::SetScrollMaximum(QScrollBar& scroller, int maximum) {
  if (maximum == scroller.maximum()) return;
  // A value beyond the new range is moved back without a value-changed repaint, which could
  // come from inside a paint; the timer repaints once afterwards.
  if (scroller.value() > maximum) {
    {
      SuppressedEvents suppressed(mWindow, &scroller);
      scroller.setValue(std::max(0, maximum));
    }
    mRedrawTimer->StartSingleShot();
  }
  scroller.setMaximum(maximum);
}

void PreviewPaneControl::SetScrollBars() {
  if (!mMainWindow) return;
  const PageSetup& page = mWindow.GetPageSetup();
  const QSize canvasSize = mPuzzleCanvas->size();
  SetScrollMaximum(*mHScroller, std::max(0, page.mWidth - canvasSize.width()));
  SetScrollMaximum(*mVScroller,
                   std::max(0, page.mHeight * mWindow.LayoutResults().mPuzzlePageCount -
                                   canvasSize.height()));
  const int pageStep =
      canvasSize.height() - 2 * mWindow.GetPuzzleState()->mPuzzleSettings->mBlockHeight;
  if (mVScroller->pageStep() != pageStep) mVScroller->setPageStep(pageStep);
}

void PreviewPaneControl::ScrollerValueChanged(QScrollBar& scroller) {
  if (mMainWindow && !mWindow.AreEventsSuppressed(&scroller)) mWindow.RepaintPreview();
}

void PreviewPaneControl::HandleMouseWheel(int deltaX, int deltaY) {
  // The scroll bars keep their values within range; the change repaints through them.
  if (deltaY != 0) mVScroller->setValue(mVScroller->value() + deltaY * kWheelStep);
  if (deltaX != 0) mHScroller->setValue(mHScroller->value() + deltaX * kWheelStep);
}

void PreviewPaneControl::wheelEvent(QWheelEvent* event) {
  // Qt counts a notch as 120 and a wheel turned away from the user as positive; the pane
  // scrolls down for a positive delta.
  const QPoint notches = event->angleDelta() / 120;
  HandleMouseWheel(-notches.x(), -notches.y());
  event->accept();
}

bool PreviewPaneControl::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel && (watched == mVScroller || watched == mHScroller)) {
    wheelEvent(static_cast<QWheelEvent*>(event));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool PreviewPaneControl::Event_KeyDown() {
  // The held arrow keys are asked for, in this order, whatever key the event carries.
  struct Shift {
    Qt::Key key;
    int columns;
    int rows;
  };
  static constexpr Shift kShifts[] = {
      {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}, {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}};
  for (const Shift& shift : kShifts) {
    if (KeyState::IsKeyDown(shift.key)) {
      mWindow.ShiftPuzzleUndoably(shift.columns, shift.rows);
      break;
    }
  }
  return false;
}

void PreviewPaneControl::keyPressEvent(QKeyEvent* event) {
  if (!KeyCodes::KeyDownText(*this, *event) || !Event_KeyDown()) event->ignore();
}
