#pragma once
// The preview pane of a document window: the document's pages, drawn by the window's page
// renderer into an offscreen page picture and copied onto a grey desk, scrolled by two scroll
// bars and the mouse wheel; arrow keys shift the puzzle.
#include "render/KeptGridPicture.h"
#include "render/PageRenderer.h"
#include "model/ClueAndAnswer.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class PreviewDocumentWindow;
class QScrollBar;

// The pane's redraw timer: off, or one single shot of period 0 that repaints the preview once
// the current event is done.
class PreviewRedrawTimer {
 public:
  virtual ~PreviewRedrawTimer() = default;
  virtual void StartSingleShot() = 0;
  // What the timer runs when it fires.
  virtual void SetAction(std::function<void()> action) = 0;
};

class PreviewPaneControl : public QWidget {
 public:
  // The pane of that window; a timer stand-in may replace the real redraw timer. The scroll
  // ranges follow the document only once the pane has opened.
  explicit PreviewPaneControl(PreviewDocumentWindow& window, QWidget* parent = nullptr,
                              std::unique_ptr<PreviewRedrawTimer> redrawTimer = {});
  ~PreviewPaneControl() override;

  // --- The pane and its controls
  // The pane opens: the window bound, the scroll ranges set. The window calls it once it is
  // built; a pane that was not opened so opens when first shown.
  void Event_Open();
  QWidget& PuzzleCanvas();
  QScrollBar& VScroller();
  QScrollBar& HScroller();
  PreviewRedrawTimer& RedrawTimer();
  // What the canvas shows: the last rendering.
  const QImage& CanvasImage() const { return mCanvasImage; }
  // What a screen reader says of the preview: the kind of puzzle, how many of its answers are
  // in the grid, and the pages it takes.
  static QString PuzzleSummary(int puzzleType, int placedAnswers, int answers, int pages);

  // Renders the page into the canvas: the document's pages on a grey desk, scrolled by the
  // scroll bars. live is true while a puzzle is being made (the clues are the engine's working
  // list); the desk is then not cleared first.
  void HandlePaint(ClueList& clues, bool live);
  // Draws the page the next paint will show and shows nothing, from work in turns that has just
  // changed the document: the paint then finds the grid's pixels kept. Nothing while the pane is
  // not shown.
  void PreparePaint(ClueList& clues);
  // Recomputes the scroll ranges from the page setup, the page count and the canvas size.
  void SetScrollBars();
  // Scrolls by wheel steps of 10 points.
  void HandleMouseWheel(int deltaX, int deltaY);
  // The first held arrow key (up, down, left, right) shifts the puzzle by one cell as one
  // undoable step. The key is never reported as handled.
  bool Event_KeyDown();

  // The scroll bars' values: the page origin of the preview's drawings.
  ScrollOffset Scroll() const;
  // Where the page picture was last copied onto the canvas; 0 until then.
  int TopOfPage() const { return mTopOfPage; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Canvas;
  class QtRedrawTimer;

  void LayoutControls();
  void PaintCanvas(QPainter& painter);
  // The page picture: the paper's width by the canvas height, at the screen's detail, the desk
  // below the last page; a null picture when none can be made. keepGrid: the grid's pixels are
  // kept for the next paint, or taken from the last one's.
  QImage PagePicture(ClueList& clues, QSize canvasSize, qreal ratio, bool keepGrid);
  // The desk below the last page, on a surface of that height.
  void DeskBelowThePages(SubGraphics& target, int height);
  void ScrollerValueChanged(QScrollBar& scroller);
  void SetScrollMaximum(QScrollBar& scroller, int maximum);

  PreviewDocumentWindow& mWindow;
  PreviewDocumentWindow* mMainWindow = nullptr;  // set when the pane opens
  QImage mCanvasImage;
  KeptGridPicture mKeptGrid;  // the grid of the last paint
  int mTopOfPage = 0;
  bool mLiveFrameWaiting = false;  // a live rendering waits to be shown as it is
  Canvas* mPuzzleCanvas;
  QScrollBar* mVScroller;
  QScrollBar* mHScroller;
  std::unique_ptr<PreviewRedrawTimer> mRedrawTimer;
};
