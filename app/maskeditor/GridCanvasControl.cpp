/*
 * Shows the working mask with its scroll bars, zoom menu and caret timer, and leaves the editing
 * rules to the session. Input on the pane arrives in pixels, is turned into a cell by the session
 * and handed to it; the session answers through the repaint callbacks set in the constructor, and
 * the next paint reads back the mask, letters, highlight and caret. A resize must first place the
 * children, then compute the zoom, then the scroll ranges and last the offsets, because each step
 * reads the result of the one before.
 */
#include "maskeditor/GridCanvasControl.h"

#include "docwindow/MainWindow.h"
#include "framework/AccessibleControls.h"
#include "framework/KeyCodes.h"
#include "framework/MenuItemNames.h"
#include "framework/Menus.h"
#include "model/GridMask.h"
#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "render/NativeSubGraphics.h"
#include "render/PageRenderer.h"
#include "render/PainterGraphics.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace {

constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kGreen = 0x00FF00;
constexpr QRgb kLightGrey = 0xDDDDDD;
constexpr int kScrollerSide = 16;

// The pane the cells are drawn on: it passes its events to the canvas, and takes Tab itself
// instead of letting it move the focus.
class GridPaneWidget : public QWidget {
 public:
  GridPaneWidget(GridCanvasControl& canvas, QWidget* parent) : QWidget(parent), mCanvas(canvas) {
    setObjectName(QStringLiteral("GridPane"));
    setFocusPolicy(Qt::StrongFocus);
    // A reader tells of the grid the user draws the mask on as a picture of that name.
    setAccessibleName(QStringLiteral("Puzzle Mask"));
    AccessibleControls::Describe(*this, QAccessible::Canvas);
    // Without tracking, Qt sends moves only while a button is held, and the highlight would not
    // follow the pointer.
    setMouseTracking(true);
    // Qt does not erase the pane before a paint, so GridPane_Paint has to cover the whole of it,
    // which its white fill does first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // QWidget::event would spend Tab and Backtab on moving the focus before keyPressEvent saw
      // them, so they are passed on directly.
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        keyPressEvent(key);
        return true;
      }
    }
    return QWidget::event(event);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    mCanvas.GridPane_Paint(painter);
  }
  void mousePressEvent(QMouseEvent* event) override {
    setFocus(Qt::MouseFocusReason);
    mCanvas.GridPane_MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton)
      mCanvas.GridPane_MouseDrag(at.x(), at.y());
    else
      mCanvas.GridPane_MouseMove(at.x(), at.y());
  }
  void mouseReleaseEvent(QMouseEvent*) override { mCanvas.GridPane_MouseUp(); }
  void leaveEvent(QEvent*) override { mCanvas.GridPane_MouseExit(); }
  void keyPressEvent(QKeyEvent* event) override {
    // An ignored key goes on to the parent widgets, which lets the window handle what the canvas
    // does not.
    if (!mCanvas.GridPane_KeyDown(*event)) event->ignore();
  }

 private:
  GridCanvasControl& mCanvas;
};

}  // namespace

GridCanvasControl::GridCanvasControl(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("GridCanvas"));
  // Qt holds back the resize event of a widget that is not yet shown, so PlaceChildren does not
  // run here before the children exist.
  resize(300, 300);
  mGridPane = new GridPaneWidget(*this, this);
  mVScroller = new QScrollBar(Qt::Vertical, this);
  mVScroller->setObjectName(QStringLiteral("VScroller"));
  mHScroller = new QScrollBar(Qt::Horizontal, this);
  mHScroller->setObjectName(QStringLiteral("HScroller"));
  for (QScrollBar* scroller : {mVScroller, mHScroller}) {
    scroller->setRange(0, 100);
    scroller->setSingleStep(1);
    scroller->setPageStep(20);
    scroller->setTracking(true);
    connect(scroller, &QScrollBar::valueChanged, this, [this] { ScrollerValueChanged(); });
  }
  mSizeButton = new QToolButton(this);
  mSizeButton->setObjectName(QStringLiteral("SizeButton"));
  mSizeButton->setFocusPolicy(Qt::NoFocus);
  mSizeButton->setPopupMode(QToolButton::InstantPopup);
  QFont small = mSizeButton->font();
  small.setPointSize(9);
  mSizeButton->setFont(small);
  auto* menu = new QMenu(mSizeButton);
  auto* rows = new QActionGroup(menu);
  // A row's position in the menu is its index in kSizes, which SetSizeButtonValue relies on when
  // it picks the action and the size.
  for (size_t row = 0; row < MaskEditorSession::kSizes.size(); ++row) {
    QAction* item = menu->addAction(MaskEditorSession::GetSizeText(MaskEditorSession::kSizes[row]));
    item->setCheckable(true);
    rows->addAction(item);
    connect(item, &QAction::triggered, this, [this, row] { SetSizeButtonValue(int(row)); });
  }
  mSizeButton->setMenu(menu);
  mCursorBlinkTimer = new QTimer(this);
  mCursorBlinkTimer->setInterval(400);
  connect(mCursorBlinkTimer, &QTimer::timeout, this, [this] { CursorBlinkTimer_Action(); });

  mSession.mRepaintPane = [this] { mGridPane->update(); };
  mSession.mRepaintCells = [this](const std::vector<GridCoord>& cells) {
    // CellRect leaves out a one-pixel rim, so it is widened again to the full cell: with 20-pixel
    // cells an 18-pixel square becomes 20.
    for (const GridCoord& cell : cells) mGridPane->update(CellRect(cell).adjusted(-1, -1, 1, 1));
  };
  mSession.mTabKeyOverride = [this] { return TabKeyOverride && TabKeyOverride(); };

  MenuHandlers& handlers = MenuHandlers::Of(mGridPane);
  handlers.Add(MenuItemNames::kEditPaste, [this] { return HandlePaste(); });
  handlers.SetEnableMenuItems([this] { EnableMenuItems(); });

  PlaceChildren();
  // Opening: the zoom menu is filled, then 100 % is chosen.
  SetSizeButtonValue(3);
}

GridCanvasControl::~GridCanvasControl() = default;

// Binds the session alone: the cell size, scroll ranges and picture stay as they were until
// ZoomToSize runs.
void GridCanvasControl::SetMainWindow(MainWindow& window) {
  mSession.SetMainWindow(window);
}

// At 300 by 300 the pane gets 284 by 284, the zoom button the 70 pixels at the lower left and the
// horizontal bar the 214 from there to x 284; 86 is the button's 70 plus the 16 of the corner. The
// max calls keep a very small canvas from giving negative sizes.
void GridCanvasControl::PlaceChildren() {
  const int w = width();
  const int h = height();
  mGridPane->setGeometry(0, 0, std::max(0, w - kScrollerSide), std::max(0, h - kScrollerSide));
  mVScroller->setGeometry(w - kScrollerSide, 0, kScrollerSide, std::max(0, h - kScrollerSide));
  mHScroller->setGeometry(70, h - kScrollerSide, std::max(0, w - 86), kScrollerSide);
  mSizeButton->setGeometry(0, h - kScrollerSide, 70, kScrollerSide);
}

void GridCanvasControl::resizeEvent(QResizeEvent*) {
  PlaceChildren();
  ZoomToSize();
}

void GridCanvasControl::ZoomToSize() {
  if (!mSession.GetGridMask()) return;
  mSession.ZoomToSize(mGridPane->width(), mGridPane->height());
  const MaskEditorSession::Zoom& zoom = mSession.CurrentZoom();
  // A smaller maximum pulls the value down with it; the offsets read the values after that.
  const QSignalBlocker blockH(mHScroller);
  // With both bars silenced, a value that the new maximum pulls down does not start
  // ScrollerValueChanged halfway through; the offsets are worked out once, after both maxima are
  // set.
  const QSignalBlocker blockV(mVScroller);
  mHScroller->setMaximum(zoom.mHScrollMax);
  mVScroller->setMaximum(zoom.mVScrollMax);
  mSession.UpdateTrueOffsets(mHScroller->value(), mVScroller->value());
  mGridPane->update();
}

void GridCanvasControl::SetSizeButtonValue(int row) {
  if (row < 0 || row >= int(MaskEditorSession::kSizes.size())) return;
  const QList<QAction*> items = mSizeButton->menu()->actions();
  // setChecked does not raise triggered, so this does not call the method again.
  items[row]->setChecked(true);
  mSession.SetSize(MaskEditorSession::kSizes[size_t(row)]);
  mSizeButton->setText(MaskEditorSession::GetSizeText(mSession.GetSize()));
  ZoomToSize();
}

void GridCanvasControl::SetCurrentTool(int tool) {
  mSession.SetCurrentTool(tool);
  mGridPane->update();
  if (tool == MaskEditorSession::LetterInsertionTool)
    mCursorBlinkTimer->start();
  else
    mCursorBlinkTimer->stop();
}

void GridCanvasControl::CursorBlinkTimer_Action() {
  mSession.CursorBlink();
}

bool GridCanvasControl::HandlePaste() {
  return mSession.HandlePaste(QApplication::clipboard()->text());
}

void GridCanvasControl::EnableMenuItems() {
  const bool hasText = !QApplication::clipboard()->text().isEmpty();
  Menus::EnableItemInEveryWindow(MenuItemNames::kEditPaste, hasText);
}

// Scroll values are pixels, so one unit moves the grid by 10. setValue clamps to the bar's range
// and, if the value changes, leads to ScrollerValueChanged for the new offsets.
void GridCanvasControl::HandleMouseWheel(int dx, int dy) {
  if (dy != 0) mVScroller->setValue(mVScroller->value() + dy * 10);
  if (dx != 0) mHScroller->setValue(mHScroller->value() + dx * 10);
}

void GridCanvasControl::wheelEvent(QWheelEvent* event) {
  // One notch (120 eighths of a degree) is one unit; turning the wheel away from the user is a
  // negative movement, which scrolls toward the top.
  const QPoint steps = event->angleDelta() / 120;
  HandleMouseWheel(-steps.x(), -steps.y());
  event->accept();
}

void GridCanvasControl::ScrollerValueChanged() {
  mSession.UpdateTrueOffsets(mHScroller->value(), mVScroller->value());
  mGridPane->update();
}

void GridCanvasControl::mousePressEvent(QMouseEvent*) {
  if (MouseDownOnFrame) MouseDownOnFrame();
}

void GridCanvasControl::paintEvent(QPaintEvent*) {
  // Only the corner square right of the horizontal scroll bar shows the frame.
  QPainter painter(this);
  painter.setPen(QColor(0x77, 0x77, 0x77));
  painter.drawRect(0, 0, width() - 1, height() - 1);
}

// The inside of a cell, one pixel in from its edges. With 20-pixel cells and an offset of 7,
// column 2 starts at 47, so its rectangle runs from 48 with side 18, which leaves two pixels
// between neighbours.
QRect GridCanvasControl::CellRect(const GridCoord& cell) const {
  const int block = mSession.CurrentZoom().mBlockSize;
  return QRect(cell.mX * block + mSession.TrueOffsetX() + 1, cell.mY * block + mSession.TrueOffsetY() + 1,
               block - 2, block - 2);
}

void GridCanvasControl::GridPane_Paint(QPainter& painter) {
  painter.fillRect(mGridPane->rect(), QColor(0xFF, 0xFF, 0xFF));
  GridMask* mask = mSession.GetGridMask();
  MainWindow* window = mSession.GetMainWindow();
  if (!mask || !window) return;
  // Qt allows one active painter on a widget at a time, so the caller's is ended before
  // PainterGraphics draws on the same pane; it must not be used after this.
  painter.end();
  PainterGraphics g(*mGridPane);
  NativeSubGraphics surface(&g);
  PuzzleSettings& settings = *mSession.GetPuzzleSettings();
  const int block = mSession.CurrentZoom().mBlockSize;
  settings.mBlockWidth = block;
  settings.mBlockHeight = block;
  // The backdrop grows with the cells: 30-pixel cells for a document size of 20 give 1.5. An
  // original size of zero falls back to 1 instead of dividing by it.
  const double scale = mSession.OriginalBlockSize() > 0 ? double(block) / mSession.OriginalBlockSize() : 1.0;
  if (settings.mBackdropHasImageFill) {
    window->GetPageRenderer().DrawBackDropPicture(surface, settings, -mSession.TrueOffsetX(),
                                                  mSession.TrueOffsetY(), scale);
  } else if (settings.mBackdropHasSolidColorFill) {
    // The AND drops the alpha byte, leaving the plain 0xRRGGBB form that the colour constants
    // have.
    g.ForeColor(settings.mBackdropColor.rgb() & 0xFFFFFF);
    g.FillRect(mSession.TrueOffsetX(), mSession.TrueOffsetY(), mSession.CurrentZoom().mBWidth,
               mSession.CurrentZoom().mBHeight);
  }
  for (int x = 0; x <= mask->GetGridMaxX(); ++x)
    for (int y = 0; y <= mask->GetGridMaxY(); ++y) DrawGridBlock(g, GridCoord(x, y));
  // The highlight and the caret lie over the cells they mark.
  const bool letterTool = mSession.GetCurrentTool() == MaskEditorSession::LetterInsertionTool;
  const bool caret = mSession.CaretVisible();
  for (const GridCoord& cell : mSession.HighlightedCoords()) {
    if (!mask->CoordsInBounds(cell)) continue;
    // The letter tool marks its cells with a white border and, while the caret is on, a green bar
    // two pixels wide; other tools get a green border.
    DrawGridBlock(g, cell, letterTool ? kWhite : kGreen, 1, false, kWhite, false, QString(), caret, kGreen,
                  caret ? 2 : 0);
  }
}

// Turns the mask value into colours. "1" is filled with the backdrop colour when there is no
// backdrop, "2" is filled white when there is one, and both are crossed in red; another non-empty
// value shows its string part as a letter. The puzzle's own letter is looked up in the overload
// below, where it overrides the fill.
void GridCanvasControl::DrawGridBlock(Graphics& g, const GridCoord& cell) {
  const PuzzleSettings& settings = *mSession.GetPuzzleSettings();
  const bool backdrop = settings.mBackdropHasImageFill || settings.mBackdropHasSolidColorFill;
  const QString value = mSession.GetGridMask()->GetCoordValue(cell);
  const QRgb backdropColour = settings.mBackdropColor.rgb() & 0xFFFFFF;
  if (value.isEmpty())
    DrawGridBlock(g, cell, kWhite, 1, false, kWhite, false, QString(), false, kGreen, 0);
  else if (value == QLatin1String("1"))
    DrawGridBlock(g, cell, kRed, 1, !backdrop, backdropColour, true, QString(), false, kGreen, 0);
  else if (value == QLatin1String("2"))
    DrawGridBlock(g, cell, kRed, 1, backdrop, kWhite, true, QString(), false, kGreen, 0);
  else
    DrawGridBlock(g, cell, kWhite, 1, false, kWhite, false, GridMask::GetStringPartOfValue(value), false, kGreen, 0);
}

void GridCanvasControl::DrawGridBlock(Graphics& g, const GridCoord& cell, QRgb borderColour, int borderWidth,
                                      bool fill, QRgb fillColour, bool cross, const QString& maskLetter,
                                      bool caret, QRgb caretColour, int caretWidth) {
  const QRect r = CellRect(cell);
  const int left = r.x();
  const int top = r.y();
  const int side = r.width();
  const int block = mSession.CurrentZoom().mBlockSize;
  const QString puzzleLetter = mSession.GetGridLetter(cell);
  QString letter;
  QRgb letterColour = kBlack;
  bool redInnerOutline = false;
  // The puzzle's letter wins over the mask's. Where the cell has both, the puzzle letter is drawn
  // in black and a red inner outline shows that the mask holds a letter too; a mask letter alone
  // is drawn in red.
  if (!puzzleLetter.isEmpty()) {
    letter = puzzleLetter;
    fill = true;
    fillColour = kLightGrey;
    redInnerOutline = !maskLetter.isEmpty();
  } else if (!maskLetter.isEmpty()) {
    letter = maskLetter;
    letterColour = kRed;
    fill = true;
    fillColour = kLightGrey;
  }
  if (fill) {
    g.ForeColor(fillColour);
    g.FillRect(left, top, side, side);
  }
  if (redInnerOutline) {
    g.ForeColor(kRed);
    g.DrawRect(left + 1, top + 1, side - 2, side - 2);
  }
  if (!fill) {
    g.ForeColor(kBlack);
    g.DrawRect(left + borderWidth, top + borderWidth, side - 2 * borderWidth, side - 2 * borderWidth);
  }
  g.ForeColor(borderColour);
  for (int i = 0; i < borderWidth; ++i) g.DrawRect(left + i, top + i, side - 2 * i, side - 2 * i);
  if (caret && caretWidth > 0) {
    g.ForeColor(caretColour);
    if (mSession.KeyAdvanceDirection() == 0)
      g.FillRect(left, top, caretWidth, side);
    else
      g.FillRect(left, top, side, caretWidth);
  }
  if (!letter.isEmpty()) {
    NativeSubGraphics surface(&g);
    mSession.GetMainWindow()->GetPageRenderer().DrawGridLetter(surface, left, top, block, block, letter, true,
                                                               letterColour);
  }
  if (cross) {
    g.ForeColor(kRed);
    // block - 3 is side - 1, the far pixel of the cell's inside: 17 for a 20-pixel cell.
    g.DrawLine(left, top, left + block - 3, top + block - 3);
    g.DrawLine(left + block - 3, top, left, top + block - 3);
  }
}

void GridCanvasControl::GridPane_MouseDown(int x, int y) {
  mMouseIsDown = true;
  mSession.MouseDown(mSession.GetGridCoord(x, y));
}

void GridCanvasControl::GridPane_MouseDrag(int x, int y) {
  if (mMouseIsDown) mSession.MouseDrag(mSession.GetGridCoord(x, y));
}

void GridCanvasControl::GridPane_MouseUp() {
  mMouseIsDown = false;
  mSession.MouseUp();
}

void GridCanvasControl::GridPane_MouseMove(int x, int y) {
  // Without force the session repaints nothing while the pointer stays in one cell.
  if (mSession.GetGridMask()) mSession.MoveActiveGridBlock(mSession.GetGridCoord(x, y), false);
}

void GridCanvasControl::GridPane_MouseExit() {
  mSession.EraseOldHighlightedCoords();
}

bool GridCanvasControl::GridPane_KeyDown(const QKeyEvent& event) {
  const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
  // Ctrl combinations are refused before any text is made of them, so the window's shortcuts are
  // not typed into the grid; Ctrl+Tab passes.
  if ((event.modifiers() & Qt::ControlModifier) && !tab) return false;
  const auto key = KeyCodes::KeyDownText(*mGridPane, event);
  return key && mSession.HandleKeyDown(*key, false);
}
