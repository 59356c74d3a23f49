#include "shell/SuperWindow.h"

#include "framework/WindowLayers.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// Room for the window's title bar above the top of its content.
constexpr int kTitleBarAllowance = 22;

int Right(const QRect& r) { return r.x() + r.width(); }
int Bottom(const QRect& r) { return r.y() + r.height(); }

}  // namespace

SuperWindow::SuperWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

int SuperWindow::FindScreen() const { return FindScreen(geometry(), Screens()); }

void SuperWindow::ShowKeepInScreenBounds() {
  const QRect window = geometry();
  const QPoint kept = KeptInScreenBoundsPosition(window, Screens());
  ShowAt(ClearPlace(QRect(kept, window.size()), kept != window.topLeft(), this));
}

void SuperWindow::ShowAtDefaultPlace(QWidget& window) {
  const std::vector<ScreenArea> screens = Screens();
  if (!window.testAttribute(Qt::WA_WState_ExplicitShowHide) && !window.testAttribute(Qt::WA_Moved) &&
      !screens.empty()) {
    const QMargins frame = WindowLayers::FrameMargins(&window);
    const QRect corner(screens.front().available.topLeft() + QPoint(frame.left(), frame.top()), window.size());
    // The documents go with it as companions: clear of the user's work where the screen has room.
    const std::vector<QRect> documents = WindowLayers::VisibleWindowFrames(&window);
    window.setGeometry(QRect(ClearPlace(corner, true, &window, documents), window.size()));
  }
  WindowLayers::ShowRestored(window);
}

void SuperWindow::ShowBeside(QPoint asked, const std::vector<QRect>& companions) {
  const QRect window(asked, size());
  ShowAt(ClearPlace(window, !FullyOnScreen(window, Screens()), this, companions));
}

void SuperWindow::ShowAt(QPoint position) {
  if (position != geometry().topLeft()) setGeometry(QRect(position, size()));
  WindowLayers::ShowRestored(*this);
}

bool SuperWindow::IntersectRect(int left1, int top1, int right1, int bottom1, int left2, int top2,
                                int right2, int bottom2) {
  return left1 <= right2 && left2 <= right1 && top1 <= bottom2 && top2 <= bottom1;
}

int SuperWindow::FindScreen(const QRect& window, const std::vector<ScreenArea>& screens) {
  for (size_t i = 0; i < screens.size(); ++i) {
    const QRect& screen = screens[i].bounds;
    if (IntersectRect(screen.x(), screen.y(), Right(screen), Bottom(screen), window.x(), window.y(),
                      Right(window), Bottom(window)))
      return int(i);
  }
  return 0;
}

bool SuperWindow::TopLeftOnScreen(const QRect& window, const std::vector<ScreenArea>& screens) {
  if (screens.empty()) return true;
  const QRect& available = screens[size_t(FindScreen(window, screens))].available;
  return window.x() >= available.x() && window.y() >= available.y();
}

bool SuperWindow::FullyOnScreen(const QRect& window, const std::vector<ScreenArea>& screens) {
  if (screens.empty()) return true;
  const QRect& available = screens[size_t(FindScreen(window, screens))].available;
  return TopLeftOnScreen(window, screens) && Right(window) <= Right(available) &&
         Bottom(window) <= Bottom(available);
}

QPoint SuperWindow::KeptInScreenBoundsPosition(const QRect& window,
                                               const std::vector<ScreenArea>& screens) {
  if (FullyOnScreen(window, screens)) return window.topLeft();
  const QRect& main = screens.front().available;
  return QPoint(main.x(), main.y() + kTitleBarAllowance);
}

QPoint SuperWindow::ClearPlace(const QRect& window, bool movedIntoView, const QWidget* except,
                              const std::vector<QRect>& companions) {
  const std::vector<ScreenArea> screens = Screens();
  if (screens.empty()) return window.topLeft();
  const QMargins frame = WindowLayers::FrameMargins(except);
  const QRect outer = window.marginsAdded(frame);
  const auto joined = [](std::vector<QRect> rects, const std::vector<QRect>& more) {
    rects.insert(rects.end(), more.begin(), more.end());
    return rects;
  };
  const std::vector<QRect> bars = WindowLayers::DocumentBars();
  // What the window must never cover where there is any room: the windows it goes with, and the
  // global floating window, which would stand over it.
  const std::vector<QRect> kept =
      joined(companions, WindowLayers::VisibleWindowFrames(except, WindowLayers::kGlobalFloatingWindows));
  // What to keep clear of, most first; at last the screen alone.
  std::vector<std::vector<QRect>> choices;
  if (movedIntoView) {
    choices.push_back(
        joined(joined(WindowLayers::VisibleWindowFrames(except, WindowLayers::kOtherThanDocuments), bars), companions));
    choices.push_back(joined(kept, WindowLayers::VisibleControls(except)));
  }
  choices.push_back(joined(kept, bars));
  // Under a corner of the global floating window rather than over a companion.
  if (!companions.empty()) choices.push_back(joined(companions, bars));
  if (movedIntoView) choices.push_back(WindowLayers::VisibleControls(except));
  choices.push_back(bars);
  choices.emplace_back();
  // The area's top left corner is that of the window's inside, as the place the rule gives is;
  // its right and bottom edges are the frame's, so that no border passes the screen's edge.
  const QRect area = screens[size_t(FindScreen(window, screens))].available.marginsAdded(
      QMargins(frame.left(), frame.top(), 0, 0));
  // Where it must cover a companion, it covers the least of them it can.
  for (const std::vector<QRect>& keepClear : choices)
    if (const std::optional<QPoint> place =
            WindowLayers::FreePlace(outer.size(), area, keepClear, outer.topLeft(), companions))
      return *place + QPoint(frame.left(), frame.top());
  return window.topLeft();
}

std::vector<ScreenArea> SuperWindow::Screens() {
  std::vector<ScreenArea> screens;
  QScreen* primary = WindowLayers::FrontScreen();
  if (primary) screens.push_back({primary->geometry(), primary->availableGeometry()});
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen != primary) screens.push_back({screen->geometry(), screen->availableGeometry()});
  }
  return screens;
}
