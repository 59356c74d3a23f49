#pragma once
// Where a new document window goes on the screen: its frame, title bar included, inside the
// screen's available area, each new window a title bar's height right of and below the one
// opened before it.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace WindowPlacement {

// The margin kept free on every side of the available area.
inline constexpr int kMargin = 5;
// The room kept above a window for its title bar while the real one is not known yet (before
// any window has been shown), and the step from one window to the next.
inline constexpr int kTitleAllowance = 22;

// The frame the window system puts around a window before one has been shown: a title bar.
QMargins EstimatedFrame();

// A window fitted to the available area direction by direction: a direction that does not fit
// shrinks to the area less kMargin on each side and kTitleAllowance more at the top, and moves
// to the area's edge; a direction that fits keeps its size and place.
QRect FitToAvailableArea(const QRect& window, const QRect& available);

struct Placement {
  QPoint frameTopLeft;  // where the frame's top left corner goes
  QSize size;           // the window's own size, without the frame
};

// A new window of that size with that frame around it: shrunk where its frame would not fit the
// available area less kMargin; the first one (no previous frame) at the area's top left corner
// less kMargin, a later one kTitleAllowance right of and below the previous window's frame, and
// back at the corner when its frame would stick out of the area there.
Placement NewWindow(const QSize& size, const QRect& available, const QMargins& frame,
                    const std::optional<QRect>& previousFrame);

}  // namespace WindowPlacement
