// The three panes and the two dividers between them.
#include "docwindow/MainWindow.h"

#include "docwindow/MainWindowToolbar.h"
#include "framework/AccessibleControls.h"
#include "framework/ControlFit.h"
#include "panes/EditorPaneControl.h"
#include "panes/FontsPaneControl.h"
#include "render/PreviewPaneControl.h"
#include "undo/StyledEditField.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The design's lengths are in the design font's units; with a larger font each is scaled to it
// where it is used (ControlFit::Scaled), so the panes keep their proportions to their texts.
constexpr QSize kLeastAreaSize(425, 551);
// The least room each side of a boundary keeps.
constexpr int kLeastEditorHeight = 345;
constexpr int kLeastStyleHeight = 160;
constexpr int kLeastColumnWidth = 335;
// What a narrower window leaves of the preview: what the column at its least width leaves of
// the narrowest window, beside the 1-point gap.
constexpr int kLeastPreviewWidth = kLeastAreaSize.width() - kLeastColumnWidth - 1;
// Below the boundary: 1 point to the style pane's top and 15 points free at the window's bottom.
constexpr int kBelowBoundary = 16;
// The smallest screen the program is made for, and the most a window manager's frame takes of
// it: a title bar and borders of up to 41 pixels in all, the tallest seen.
constexpr QSize kSmallestScreen(1024, 768);
constexpr QSize kLargestFrame(10, 44);

int Scaled(int design) { return ControlFit::Scaled(design); }

// The window's content area: it opens 1024 by 768 points, cannot be made smaller than its
// least size, and tells the window when it is resized and when its background is drawn.
class PaneArea : public QWidget {
 public:
  PaneArea(QWidget* parent, std::function<void(const QSize&)> resized,
           std::function<void(QPainter&, int)> paint)
      : QWidget(parent), mResized(std::move(resized)), mPaint(std::move(paint)) {
    setMinimumSize(ControlFit::Scaled(kLeastAreaSize));
  }
  QSize sizeHint() const override { return ControlFit::Scaled(QSize(1024, 768)); }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    mResized(event->size());
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    mPaint(painter, width());
  }

 private:
  std::function<void(const QSize&)> mResized;
  std::function<void(QPainter&, int)> mPaint;
};

// A strip over the panes that the user drags to move a boundary. It draws nothing, never takes
// the keyboard focus and claims every press inside it, so the moves that follow come to it.
class PaneDivider : public QWidget {
 public:
  PaneDivider(QWidget* parent, const QString& name, std::function<void(int, int)> drag)
      : QWidget(parent), mDrag(std::move(drag)) {
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Pane Divider"));
    AccessibleControls::Describe(*this, QAccessible::Separator);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    mDrag(at.x(), at.y());
    event->accept();
  }

 private:
  std::function<void(int, int)> mDrag;
};

// The pane area in a view of its own size. Where the screen leaves the window less room than the
// area's least size (a large font, a small screen), the window gets smaller than that, the area
// keeps its least size and scrolls, and the view follows the keyboard's focus, so every control
// of the column stays in reach. A window as large as the area's least size shows it whole.
class PaneScroller : public QScrollArea {
 public:
  PaneScroller(QWidget* parent, QWidget* area) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(area);
    setMinimumSize(area->minimumSize());
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (now && widget()->isAncestorOf(now)) ensureWidgetVisible(now);
    });
  }
  // The area's own: a scroll view's would be at most 36 by 24 lines of its font.
  QSize sizeHint() const override { return widget()->sizeHint(); }
};

}  // namespace

void MainWindow::CreateControls(const PaneTimerFactory& timers) {
  mToolbar = new MainWindowToolbar(*this);
  addToolBar(mToolbar);
  auto* content = new PaneArea(
      this, [this](const QSize& size) { PaneArea_Resized(size); },
      [this](QPainter& g, int width) { Event_Paint(g, width); });
  setCentralWidget(new PaneScroller(this, content));

  mPreviewPane = new PreviewPaneControl(*this, content);
  mPreviewPane->setObjectName(QStringLiteral("PreviewPane"));
  // The style pane's timers are made before the editor pane's, the order the tests count them in.
  // It joins the window after the editor pane: a widget's controls take their places in the
  // window's Tab order when it joins, and Tab goes in reading order, from the toolbar made
  // first through the preview and the editor pane to the style pane below it.
  mFontPane = new FontsPaneControl(*this, nullptr, timers);
  mFontPane->setObjectName(QStringLiteral("FontPane"));
  mEditorPane = new EditorPaneControl(*this, content, timers);
  mEditorPane->setObjectName(QStringLiteral("EditorPane"));
  mFontPane->setParent(content);
  mVPaneDivider = new PaneDivider(content, QStringLiteral("VPaneDivider"),
                                  [this](int x, int y) { VPaneDivider_MouseDrag(x, y); });
  mVPaneDivider->setCursor(Qt::SplitVCursor);
  mHPaneDivider = new PaneDivider(content, QStringLiteral("HPaneDivider"),
                                  [this](int x, int y) { HPaneDivider_MouseDrag(x, y); });
  mHPaneDivider->setCursor(Qt::SplitHCursor);
  for (QWidget* pane : {static_cast<QWidget*>(mPreviewPane), static_cast<QWidget*>(mEditorPane),
                        static_cast<QWidget*>(mFontPane)})
    pane->setFocusPolicy(Qt::NoFocus);
  // F6 goes between the field being styled and the style pane, so the keyboard reaches the
  // pane with that field still its target (Tab on the way would pass other fields).
  auto* styleKey = new QShortcut(QKeySequence(Qt::Key_F6), this);
  connect(styleKey, &QShortcut::activated, this, [this] {
    StyledEditField* field = GetCurrentEditField();
    if (mFontPane->isAncestorOf(QApplication::focusWidget())) {
      if (field) field->SetFocus();
    } else if (mFontPane->isEnabled()) {
      mFontPane->FontList()->setFocus(Qt::ShortcutFocusReason);
    }
  });

  mPaneGeometry.preview = ControlFit::Scaled(QRect(0, 1, 596, 752));
  mPaneGeometry.editor = ControlFit::Scaled(QRect(597, 1, 427, 366));
  mPaneGeometry.font = ControlFit::Scaled(QRect(597, 368, 427, 385));
  mPaneGeometry.vDivider = ControlFit::Scaled(QRect(597, 360, 427, 16));
  mPaneGeometry.hDivider = ControlFit::Scaled(QRect(597, 2, 16, 746));
  mPaneGeometry.columnWidth = mPaneGeometry.editor.width();
  mPaneAreaSize = content->sizeHint();
  ApplyPaneGeometry();
  // The dividers lie over the panes, so presses in them go to the dividers.
  mVPaneDivider->raise();
  mHPaneDivider->raise();
  resize(sizeHint());
}

void MainWindow::KeepLeastSizeInsideTheSmallestScreen() {
  QWidget* scroller = centralWidget();
  const QSize area = ControlFit::Scaled(kLeastAreaSize);
  scroller->setMinimumSize(area);
  const QSize bars = minimumSizeHint() - area;
  scroller->setMinimumSize(area.boundedTo(kSmallestScreen - kLargestFrame - bars).expandedTo(QSize(0, 0)));
}

void MainWindow::PaneArea_Resized(const QSize& size) {
  const int dw = size.width() - mPaneAreaSize.width();
  const int dh = size.height() - mPaneAreaSize.height();
  mPaneAreaSize = size;
  PaneGeometry& g = mPaneGeometry;
  // The preview pane is locked to all four edges; the right-hand column to the right edge, its
  // style pane and the tall divider also to the bottom edge. The column keeps its width but
  // where the preview would be squeezed below its least share: a narrower window then takes
  // the rest from the column, down to the column's least width, and a wider one gives the
  // column back the width it had before the preview grows. A preview the user dragged narrower
  // stays as narrow.
  int columnChange = 0;
  if (dw < 0) {
    const int previewRoom = std::max(0, g.preview.width() - Scaled(kLeastPreviewWidth));
    const int columnRoom = std::max(0, g.editor.width() - Scaled(kLeastColumnWidth));
    columnChange = -std::min(columnRoom, std::max(0, -dw - previewRoom));
  } else {
    columnChange = std::min(dw, std::max(0, g.columnWidth - g.editor.width()));
  }
  const int previewChange = dw - columnChange;
  g.preview.setWidth(g.preview.width() + previewChange);
  g.preview.setHeight(g.preview.height() + dh);
  for (QRect* control : {&g.editor, &g.font, &g.vDivider}) {
    control->moveLeft(control->left() + previewChange);
    control->setWidth(control->width() + columnChange);
  }
  g.hDivider.translate(previewChange, 0);
  g.font.setHeight(g.font.height() + dh);
  g.hDivider.setHeight(g.hDivider.height() + dh);
  ApplyPaneGeometry();
}

void MainWindow::ApplyPaneGeometry() {
  const auto place = [](QWidget* control, const QRect& where) {
    control->setGeometry(where.left(), where.top(), std::max(0, where.width()), std::max(0, where.height()));
  };
  place(mPreviewPane, mPaneGeometry.preview);
  place(mEditorPane, mPaneGeometry.editor);
  place(mFontPane, mPaneGeometry.font);
  place(mVPaneDivider, mPaneGeometry.vDivider);
  place(mHPaneDivider, mPaneGeometry.hDivider);
  mPreviewPane->parentWidget()->update();
}

void MainWindow::VPaneDivider_MouseDrag(int /*x*/, int y) {
  PaneGeometry& g = mPaneGeometry;
  const int height = mPaneAreaSize.height();
  const int leastEditorHeight = Scaled(kLeastEditorHeight);
  const int belowBoundary = Scaled(kBelowBoundary);
  int boundary = std::max(g.vDivider.top() + y, leastEditorHeight);
  int styleHeight = height - boundary - belowBoundary;
  if (styleHeight < Scaled(kLeastStyleHeight)) {
    boundary = std::max(leastEditorHeight, height - Scaled(kLeastStyleHeight) - belowBoundary);
    styleHeight = height - boundary - belowBoundary;
  }
  g.editor.setHeight(boundary);
  g.font.moveTop(g.editor.height() + 1);
  g.font.setHeight(styleHeight);
  // The strip stays centred on the boundary.
  g.vDivider.moveTop(int(boundary - g.vDivider.height() / 2.0));
  ApplyPaneGeometry();
}

void MainWindow::HPaneDivider_MouseDrag(int x, int /*y*/) {
  PaneGeometry& g = mPaneGeometry;
  int edge = std::max(g.hDivider.left() + x, 0);
  int shift = g.editor.left() - edge;
  int columnWidth = g.editor.width() + shift;
  if (columnWidth < Scaled(kLeastColumnWidth)) {
    // The column's right edge never moves.
    columnWidth = Scaled(kLeastColumnWidth);
    shift = columnWidth - g.editor.width();
    edge = g.editor.left() - shift;
  }
  for (QRect* control : {&g.editor, &g.font, &g.vDivider}) {
    control->moveLeft(edge);
    control->setWidth(columnWidth);
  }
  g.hDivider.moveLeft(edge);
  g.preview.setWidth(edge - 1);
  g.columnWidth = columnWidth;
  ApplyPaneGeometry();
}

void MainWindow::Event_Paint(QPainter& g, int width) {
  g.setPen(QPen(QColor(119, 119, 119), 1));
  const QRect& preview = mPaneGeometry.preview;
  const int previewBottom = preview.top() + preview.height();
  g.drawLine(0, previewBottom, width, previewBottom);
  const int x = preview.left() + preview.width() - 1;
  g.drawLine(x, 0, x, previewBottom);
  const int editorBottom = mPaneGeometry.editor.top() + mPaneGeometry.editor.height();
  g.drawLine(x, editorBottom, width, editorBottom);
}
