#pragma once
// The mask editor's drawing area: the grid pane that shows the working mask cell by cell over
// the document's backdrop, its two scroll bars, the zoom menu button and the caret timer. It
// turns mouse, wheel, key, menu and timer events into calls of its session, which holds the
// mask and every rule, and draws what the session holds.
#include "maskeditor/MaskEditorSession.h"

#include <QWidget>

#include <functional>

class Graphics;
class MainWindow;
class QPainter;
class QScrollBar;
class QTimer;
class QToolButton;

class GridCanvasControl : public QWidget {
  Q_OBJECT

 public:
  explicit GridCanvasControl(QWidget* parent = nullptr);
  ~GridCanvasControl() override;

  MaskEditorSession& Session() { return mSession; }

  QWidget& GridPane() const { return *mGridPane; }
  QScrollBar& VScroller() const { return *mVScroller; }
  QScrollBar& HScroller() const { return *mHScroller; }
  QToolButton& SizeButton() const { return *mSizeButton; }
  QTimer& CursorBlinkTimer() const { return *mCursorBlinkTimer; }

  // Raised for the Tab key; true when the owner takes the key itself.
  std::function<bool()> TabKeyOverride;
  // Raised for a press on the canvas's own area outside its children.
  std::function<void()> MouseDownOnFrame;

  void SetMainWindow(MainWindow& window);
  GridMask* GetGridMask() const { return mSession.GetGridMask(); }
  // Recomputes the cell size, the scroll ranges and the grid's place; nothing while unbound.
  void ZoomToSize();
  // Chooses a row of the zoom menu and zooms.
  void SetSizeButtonValue(int row);
  // Sets the tool and starts the caret timer for the letter insertion tool, stops it otherwise.
  void SetCurrentTool(int tool);
  void CursorBlinkTimer_Action();
  bool HandlePaste();
  // The width of the lines drawn around cells.
  static int GetBorderWidth() { return 1; }

  // The grid pane's events, in pane coordinates.
  void GridPane_Paint(QPainter& painter);
  void GridPane_MouseDown(int x, int y);
  void GridPane_MouseDrag(int x, int y);
  void GridPane_MouseUp();
  void GridPane_MouseMove(int x, int y);
  void GridPane_MouseExit();
  // True when the key was used; keys with Ctrl other than Ctrl+Tab are left to the window.
  bool GridPane_KeyDown(const QKeyEvent& event);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void HandleMouseWheel(int dx, int dy);
  void ScrollerValueChanged();
  void PlaceChildren();
  // One cell as its mask value says.
  void DrawGridBlock(Graphics& g, const GridCoord& cell);
  void DrawGridBlock(Graphics& g, const GridCoord& cell, QRgb borderColour, int borderWidth, bool fill,
                     QRgb fillColour, bool cross, const QString& maskLetter, bool caret, QRgb caretColour,
                     int caretWidth);
  QRect CellRect(const GridCoord& cell) const;
  void EnableMenuItems();

  MaskEditorSession mSession;
  QWidget* mGridPane = nullptr;
  QScrollBar* mVScroller = nullptr;
  QScrollBar* mHScroller = nullptr;
  QToolButton* mSizeButton = nullptr;
  QTimer* mCursorBlinkTimer = nullptr;
  bool mMouseIsDown = false;
};
