#include "framework/ScreenFit.h"

#include "framework/WindowLayers.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace ScreenFit {
namespace {

// Where the design's least size is kept once the window's has been made smaller.
constexpr char kDesignLeastProperty[] = "ScreenFitDesignLeastSize";
// The title bar assumed while no window of the program has been framed.
constexpr int kTitleAllowance = 22;

QSize DesignLeast(QWidget& widget) {
  const QVariant kept = widget.property(kDesignLeastProperty);
  if (kept.isValid()) return kept.toSize();
  widget.setProperty(kDesignLeastProperty, widget.minimumSize());
  return widget.minimumSize();
}

}  // namespace

QSize LeastSize(QSize designLeast, QSize room) { return designLeast.boundedTo(room.expandedTo(QSize(0, 0))); }

QSize Room(QSize available, const QMargins& frame) {
  return QSize(available.width() - frame.left() - frame.right(), available.height() - frame.top() - frame.bottom());
}

void KeepLeastSizeOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!window.isWindow() || !screen) return;
  QMargins frame = WindowLayers::FrameMargins(&window);
  if (frame.isNull()) frame = QMargins(0, kTitleAllowance, 0, 0);
  const QSize room = Room(screen->availableGeometry().size(), frame);
  auto* main = qobject_cast<QMainWindow*>(&window);
  QWidget* central = main ? main->centralWidget() : nullptr;
  if (central) {
    // The bars around the central widget take what they take; the central widget gives way.
    const QSize design = DesignLeast(*central);
    central->setMinimumSize(design);
    const QSize bars = window.minimumSizeHint() - design;
    central->setMinimumSize(LeastSize(design, room - bars));
    // The window takes its new least size from the layout now, not at the next event.
    if (window.layout()) window.layout()->activate();
  } else {
    const bool fixed = window.minimumSize() == window.maximumSize();
    const QSize design = DesignLeast(window);
    const QSize least = LeastSize(design, room);
    window.setMinimumSize(least);
    if (fixed) window.setMaximumSize(least);
  }
  if (window.width() > room.width() || window.height() > room.height())
    WindowLayers::ResizeInPlace(window, window.size().boundedTo(room).expandedTo(window.minimumSize()));
}

bool LeastSizeKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->isWindow()) KeepLeastSizeOnScreen(*widget);
  }
  return false;
}

}  // namespace ScreenFit
