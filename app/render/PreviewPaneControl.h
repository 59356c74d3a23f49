#pragma once
// The preview pane of a document window, and the page routines that every output draws a
// puzzle with: page composition, title block, backdrop, grid, word-search answer outlines, bonus
// letter marks, filler letters and the clue columns (through ClueManager). The preview, printing,
// the picture, PDF and web exports, the mask editor and the batch modes all draw through these
// routines, so that a puzzle looks the same everywhere.
#include "render/SubGraphics.h"
#include "model/ClueAndAnswer.h"
#include "core/xString.h"

#include <QImage>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

class GridClass;
class PreviewDocumentWindow;
class PuzzleSettings;
class QScrollBar;
class QTimer;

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
  // Word-search answer styles (the preference gWSAnswerStyle).
  enum WSAnswerStyle { RoundedRectangle = 0, StrikeThrough = 1, Rectangle = 2, CircledLetters = 3 };

  // The pane of that window; a timer stand-in may replace the real redraw timer. The page
  // routines serve the window at once; the scroll ranges follow only once the pane has opened.
  explicit PreviewPaneControl(PreviewDocumentWindow& window, QWidget* parent = nullptr,
                              std::unique_ptr<PreviewRedrawTimer> redrawTimer = {});
  ~PreviewPaneControl() override;

  // --- The pane and its controls
  // The pane opens: the default filler alphabet, the window bound, the scroll ranges set. The
  // window calls it once it is built; a pane that was not opened so opens when first shown.
  void Event_Open();
  QWidget& PuzzleCanvas();
  QScrollBar& VScroller();
  QScrollBar& HScroller();
  PreviewRedrawTimer& RedrawTimer();
  // What the canvas shows: the last rendering.
  const QImage& CanvasImage() const { return mCanvasImage; }

  // Renders the page into the canvas: the document's pages on a grey desk, scrolled by the
  // scroll bars. live is true while a puzzle is being made (the clues are the engine's working
  // list); the desk is then not cleared first.
  void HandlePaint(ClueList& clues, bool live);
  // Recomputes the scroll ranges from the page setup, the page count and the canvas size.
  void SetScrollBars();
  // Scrolls by wheel steps of 10 points.
  void HandleMouseWheel(int deltaX, int deltaY);
  // The first held arrow key (up, down, left, right) shifts the puzzle by one cell as one
  // undoable step. The key is never reported as handled.
  bool Event_KeyDown();

  // --- Page composition
  // One whole page by the settings' margin type and export layout. Nothing without a surface
  // or settings; failures are reported and end the page.
  void DrawCluesAndGrid(ClueList& clues, SubGraphics* g, PuzzleSettings* settings);
  // The title block: top comes in as a page position and goes out as the surface position
  // below the block. With draw false only top is computed.
  void DrawTitle(SubGraphics& g, int& top, int originX, int originY, bool draw);
  // One title field (index 0 or 1) from y, which advances by the field's height.
  void DrawTitleCore(int index, SubGraphics& g, int& y, int originX, bool draw);
  // The clue columns from top, then the scroll ranges for the new page count.
  void DrawClues(SubGraphics& g, const PuzzleSettings& settings, int top);
  // The backdrop picture in the grid box; -1 when nothing was drawn, else the top of the
  // grid's last row. scale is the canvas zoom of the mask editor, 1 elsewhere.
  int DrawBackDropPicture(SubGraphics& g, const PuzzleSettings& settings, int originX, int top,
                          double scale);
  // Whitens the hidden cells over a backdrop drawn with the grid's top-left corner at (left, top).
  void MaskBackdropPicture(SubGraphics& g, int left, int top);
  // Prints the page on the printer the print dialog gives; the settings become printer
  // settings. A cancelled dialog beeps.
  void HandlePrint(ClueList& clues, PuzzleSettings& settings);

  // --- Grid drawing
  // Draws the document's grid with its top edge at gridTop, every x moved left by scrollX, and
  // numbers the clues as it goes. Returns the y at which content below the grid may start.
  int DrawGrid(ClueList& clues, SubGraphics& g, const PuzzleSettings& settings, int scrollX,
               int gridTop);
  // The text centred in the rectangle, over a white copy one point right and down when asked;
  // a colour other than black replaces the answer style's colour.
  void DrawGridLetter(SubGraphics& g, int x, int y, int width, int height, const QString& text,
                      bool whiteCopy, RGBColor colour);
  void SetupGridLetterFont(SubGraphics& g, double blockHeight);
  // x and y come in as the cell's top-left corner and go out as the number's baseline point.
  void SetUpGridNumberFont(SubGraphics& g, int& x, int& y, const PuzzleSettings& settings,
                           bool leftToRight, int number);
  // Gives the number to every clue through the cell that has none yet, and then to the cell.
  void StoreDirectionNumber(ClueList& clues, GridClass& cell, int number);

  // --- Word-search answers and bonus letters
  // Outlines every placed answer of a word-search answer key; grid's top-left corner at (ox, oy).
  void ShowWordSearchAnswersAll(SubGraphics& g, const ClueList& clues,
                                const PuzzleSettings& settings, int ox, int oy);
  void ShowWordSearchAnswer(SubGraphics& g, const ClueAndAnswer& answer, int ox, int oy);
  // Marks the cell (x, y), drawn at (px, py), when it holds the bonus clue's next letter; k
  // counts the letters marked, and bonusClue becomes none after the last.
  void MarkBonusClueLetters(SubGraphics& g, std::shared_ptr<ClueAndAnswer>& bonusClue, int& k,
                            const PuzzleSettings& settings, int x, int y, int px, int py);

  // --- Grid letters
  // Rewrites the grid's letters in the letter case of the document's language set.
  void ApplyCaseToGrid();
  // One filler letter from the alphabet of the last grid drawing: one step of Globals::gRandom.
  QString GetRandomLetter();

  // The surface y of the last grid's bottom edge, for the web page writer.
  int mWebCluesStartPos = 0;
  // Where the page picture was last copied onto the canvas.
  int mTopOfPage = 0;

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
  void ScrollerValueChanged(QScrollBar& scroller);
  void SetScrollMaximum(QScrollBar& scroller, int maximum);
  void SetupAlphaSet();
  void ReportFailure(std::exception_ptr failure);

  PreviewDocumentWindow& mWindow;
  PreviewDocumentWindow* mMainWindow = nullptr;  // set when the pane opens
  xString mXAlphaSet;
  QImage mCanvasImage;
  bool mLiveFrameWaiting = false;  // a live rendering waits to be shown as it is
  Canvas* mPuzzleCanvas;
  QScrollBar* mVScroller;
  QScrollBar* mHScroller;
  std::unique_ptr<PreviewRedrawTimer> mRedrawTimer;
};
