#include "framework/ScreenFit.h"

#include "framework/WindowLayers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace ScreenFit {
namespace {

// Where the design's least size is kept once the window's has been made smaller, and the least
// size given in its place.
constexpr char kDesignLeastProperty[] = "ScreenFitDesignLeastSize";
constexpr char kGivenLeastProperty[] = "ScreenFitGivenLeastSize";
// The title bar assumed while no window of the program has been framed.
constexpr int kTitleAllowance = 22;

// A window can be fitted before it has its least size: a message box is told of its screen
// before it fixes its size to its texts. A least size other than the one given here is the
// window's own, and the design's from then on.
QSize DesignLeast(QWidget& widget) {
  const QVariant kept = widget.property(kDesignLeastProperty);
  if (kept.isValid() && widget.property(kGivenLeastProperty).toSize() == widget.minimumSize()) return kept.toSize();
  widget.setProperty(kDesignLeastProperty, widget.minimumSize());
  return widget.minimumSize();
}

void GiveLeast(QWidget& widget, const QSize& least) {
  widget.setMinimumSize(least);
  widget.setProperty(kGivenLeastProperty, least);
}

// The view a window's controls scroll in while the window is smaller than its design, and where a
// push button kept in sight below it has its design's place.
constexpr char kViewName[] = "ScreenFitView";
constexpr char kDesignPlaceProperty[] = "ScreenFitDesignPlace";

class ContentsView : public QScrollArea {
 public:
  explicit ContentsView(QWidget& window) : QScrollArea(&window) {
    setObjectName(QLatin1String(kViewName));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidget(new QWidget());
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (now && widget()->isAncestorOf(now)) ensureWidgetVisible(now);
    });
  }
};

// Moves the direct children the test picks to another parent, each keeping its place and whether
// it is hidden.
void MoveChildren(QWidget& from, QWidget& to, const std::function<bool(const QWidget&)>& which) {
  for (QWidget* child : from.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || !which(*child)) continue;
    const bool hidden = child->isHidden();
    const QRect place = child->geometry();
    child->setParent(&to);
    child->setGeometry(place);
    child->setVisible(!hidden);
  }
}

// The push buttons that lie below every other control of the window: its row of OK and Cancel.
std::vector<QPushButton*> BottomButtons(QWidget& window) {
  std::vector<QPushButton*> buttons;
  int othersBottom = 0;
  for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || child->objectName() == QLatin1String(kViewName)) continue;
    if (auto* button = qobject_cast<QPushButton*>(child))
      buttons.push_back(button);
    else if (!child->isHidden())
      othersBottom = std::max(othersBottom, child->geometry().bottom() + 1);
  }
  std::erase_if(buttons, [othersBottom](const QPushButton* button) { return button->y() < othersBottom; });
  return buttons;
}

// Whether the layout item holds buttons and nothing else but room between them.
bool HoldsOnlyButtons(QLayoutItem& item) {
  if (QWidget* widget = item.widget())
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QDialogButtonBox*>(widget);
  QLayout* row = item.layout();
  if (row == nullptr) return false;
  bool any = false;
  for (int i = 0; i < row->count(); ++i) {
    QLayoutItem& part = *row->itemAt(i);
    if (part.spacerItem()) continue;
    if (!HoldsOnlyButtons(part)) return false;
    any = true;
  }
  return any;
}

// The item that ends a window's column of rows when it is its row of OK and Cancel; null where
// the layout is no column or ends otherwise.
QLayoutItem* ButtonRow(QLayout& layout) {
  auto* column = qobject_cast<QBoxLayout*>(&layout);
  if (column == nullptr || column->direction() != QBoxLayout::TopToBottom) return nullptr;
  for (int i = column->count() - 1; i >= 0; --i) {
    QLayoutItem& item = *column->itemAt(i);
    if (item.spacerItem()) continue;
    return HoldsOnlyButtons(item) ? column->takeAt(i) : nullptr;
  }
  return nullptr;
}

// Lays a window's laid-out contents into a view that scrolls, but for its row of buttons at the
// bottom, which stays in sight below the view. Once moved, the contents stay in the view: where
// the screen has room, it shows them whole without scroll bars.
void ScrollLayoutWithin(QWidget& window) {
  if (window.findChild<QScrollArea*>(QLatin1String(kViewName), Qt::FindDirectChildrenOnly)) return;
  QLayout& design = *window.layout();
  const QMargins margins = design.contentsMargins();
  QLayoutItem* row = ButtonRow(design);
  auto* view = new ContentsView(window);
  view->setWidgetResizable(true);
  // The contents' widget takes the layout over, and with it the controls it lays out.
  view->widget()->setLayout(&design);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(view, 1);
  if (row == nullptr) return;
  // The row keeps its margins to the window's edges; the contents' bottom margin parts them.
  auto* rowPlace = new QVBoxLayout();
  rowPlace->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
  column->addLayout(rowPlace);
  if (QLayout* buttons = row->layout()) {
    buttons->setParent(nullptr);
    rowPlace->addLayout(buttons);
  } else {
    rowPlace->addWidget(row->widget());
    delete row;
  }
}

}  // namespace

void ScrollContentsWithin(QWidget& window, QSize design, QSize given) {
  auto* view = window.findChild<QScrollArea*>(QLatin1String(kViewName), Qt::FindDirectChildrenOnly);
  const bool smaller = given.width() < design.width() || given.height() < design.height();
  if (view && !smaller) {
    MoveChildren(*view->widget(), window, [](const QWidget&) { return true; });
    for (QPushButton* button : window.findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
      const QVariant place = button->property(kDesignPlaceProperty);
      if (place.isValid()) button->move(place.toPoint());
      button->setProperty(kDesignPlaceProperty, QVariant());
    }
    delete view;
    return;
  }
  if (!smaller) return;
  std::vector<QPushButton*> buttons = BottomButtons(window);
  if (!view) {
    view = new ContentsView(window);
    MoveChildren(window, *view->widget(), [view, &buttons](const QWidget& child) {
      return &child != view && std::ranges::find(buttons, &child) == buttons.end();
    });
    for (QPushButton* button : buttons) button->setProperty(kDesignPlaceProperty, button->pos());
    view->show();
  }
  int rowTop = design.height();
  for (const QPushButton* button : buttons) rowTop = std::min(rowTop, button->property(kDesignPlaceProperty).toPoint().y());
  view->widget()->resize(design.width(), rowTop);
  const QPoint shift(std::min(0, given.width() - design.width()), std::min(0, given.height() - design.height()));
  view->setGeometry(0, 0, given.width(), std::max(0, rowTop + shift.y()));
  for (QPushButton* button : buttons) {
    const QPoint place = button->property(kDesignPlaceProperty).toPoint();
    const bool right = place.x() + button->width() / 2 > design.width() / 2;
    button->move(place + QPoint(right ? shift.x() : 0, shift.y()));
  }
}

QSize LeastSize(QSize designLeast, QSize room) { return designLeast.boundedTo(room.expandedTo(QSize(0, 0))); }

QSize Room(QSize available, const QMargins& frame) {
  return QSize(available.width() - frame.left() - frame.right(), available.height() - frame.top() - frame.bottom());
}

namespace {

// The room in points an X11 window manager gives a window at that scale: at a scale between
// whole numbers the toolkit asks it for sizes in steps of whole pixels (two at a scale of 1.5),
// and a size in pixels off those steps the window manager makes larger (metacity by three
// pixels), past the room; so the room is the largest size in points that comes to whole steps
// within it.
QSize InWholeSteps(QSize room, qreal ratio) {
  const int step = int(std::lround(ratio));
  if (step <= 1 || ratio == qreal(step) || QGuiApplication::platformName() != QLatin1String("xcb")) return room;
  const auto steps = [ratio, step](int points) {
    const int most = int(std::floor(points * ratio));
    int fitted = points;
    while (fitted > 0 && (qRound(fitted * ratio) % step != 0 || qRound(fitted * ratio) > most)) --fitted;
    return fitted;
  };
  return QSize(steps(room.width()), steps(room.height()));
}

}  // namespace

void KeepLeastSizeOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!window.isWindow() || !screen) return;
  QMargins frame = WindowLayers::FrameMargins(&window);
  if (frame.isNull()) frame = QMargins(0, kTitleAllowance, 0, 0);
  const QSize room = InWholeSteps(Room(screen->availableGeometry().size(), frame), window.devicePixelRatioF());
  auto* main = qobject_cast<QMainWindow*>(&window);
  QWidget* central = main ? main->centralWidget() : nullptr;
  if (central) {
    // The bars around the central widget take what they take; the central widget gives way.
    const QSize design = DesignLeast(*central);
    GiveLeast(*central, design);
    const QSize bars = window.minimumSizeHint() - design;
    GiveLeast(*central, LeastSize(design, room - bars));
    // The window takes its new least size from the layout now, not at the next event.
    if (window.layout()) window.layout()->activate();
  } else {
    const bool fixed = window.minimumSize() == window.maximumSize();
    const QSize design = DesignLeast(window);
    const QSize least = LeastSize(design, room);
    GiveLeast(window, least);
    if (fixed) window.setMaximumSize(least);
    // A window of a fixed design that the screen cannot hold scrolls, its buttons in sight; so
    // do the contents of a window laid out larger than the screen, which would crush them.
    if (fixed && !window.layout()) ScrollContentsWithin(window, design, least);
    if (QLayout* layout = window.layout()) {
      const QSize needs = layout->totalMinimumSize();
      if (needs.width() > room.width() || needs.height() > room.height()) ScrollLayoutWithin(window);
      // A window made at the design's size, which a scale's rounding can make a little smaller
      // than its contents need, grows to them within the screen.
      const QSize grown = window.size().expandedTo(layout->totalMinimumSize()).boundedTo(room);
      if (grown != window.size() && !fixed) WindowLayers::ResizeInPlace(window, grown);
    }
  }
  if (window.width() > room.width() || window.height() > room.height())
    WindowLayers::ResizeInPlace(window, window.size().boundedTo(room).expandedTo(window.minimumSize()));
}

namespace {

// Set on a window shown before the window manager framed it, until its own frame is known.
constexpr const char* kFrameUnknownProperty = "wordloomFrameUnknown";

// Whether the program places the window: one it moved, or a document window, which goes where
// its cascade puts it; one not placed yet is placed by its toolkit or the window manager, and
// menus and tips place themselves.
bool PlacedByTheProgram(const QWidget& window) {
  const Qt::WindowType type = window.windowType();
  return type != Qt::Popup && type != Qt::ToolTip &&
         (window.testAttribute(Qt::WA_Moved) || WindowLayers::IsDocumentWindow(window));
}

// The window was fitted and placed with a frame assumed (a title bar of kTitleAllowance before
// the program's first window is framed); the real one can be larger (metacity's, at a scale of
// 1.5), which would leave its bottom past the screen's. Once the window manager has framed it,
// its least size is fitted again with that frame and a window the program placed is moved the
// least way inside. That comes before the user can have moved it.
void FitToTheFrameOnceKnown(QWidget& window) {
  if (!window.property(kFrameUnknownProperty).isValid() || !WindowLayers::IsFramed(window)) return;
  window.setProperty(kFrameUnknownProperty, QVariant());
  const QPointer<QWidget> framed(&window);
  QMetaObject::invokeMethod(
      &window,
      [framed] {
        if (!framed || !framed->isVisible() ||
            (framed->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
          return;
        KeepLeastSizeOnScreen(*framed);
        if (PlacedByTheProgram(*framed)) WindowLayers::PlaceOnScreen(*framed);
      },
      Qt::QueuedConnection);
}

}  // namespace

bool LeastSizeKeeper::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::ScreenChangeInternal && type != QEvent::Move &&
      type != QEvent::Resize && type != QEvent::ActivationChange && type != QEvent::Paint)
    return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || !widget->isWindow()) return false;
  if (type != QEvent::Show && type != QEvent::ScreenChangeInternal) {
    FitToTheFrameOnceKnown(*widget);
    return false;
  }
  KeepLeastSizeOnScreen(*widget);
  if (type == QEvent::Show && !event->spontaneous()) {
    if (!WindowLayers::IsFramed(*widget)) widget->setProperty(kFrameUnknownProperty, true);
    // Placed by the program beside others, a window shows wholly inside the screen's available
    // area: its title bar and its bottom edge in reach. Document windows go by their frames'
    // corners where their cascade puts them.
    if (PlacedByTheProgram(*widget) && !WindowLayers::IsDocumentWindow(*widget)) WindowLayers::PlaceOnScreen(*widget);
  }
  return false;
}

}  // namespace ScreenFit
