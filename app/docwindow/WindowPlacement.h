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

// Window managers take a new window that covers nearly all of the available area for one meant
// to fill it, and maximise it (mutter does above four fifths, frame included): a new window is
// kept within this share, a little less, since its real frame is not known before its first
// show, so that it opens where the cascade puts it.
inline constexpr int kMostOfTheAreaNumerator = 3;
inline constexpr int kMostOfTheAreaDenominator = 4;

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

// A new window of that size with that frame around it, in the available area less kMargin: the
// first one (no previous frame) at the area's top left corner, shrunk where its frame would not
// fit, or would cover more of the area than a window manager leaves unmaximised (both sides in
// proportion, down to the least size); a later one cascades, kTitleAllowance right of and below the previous window's frame and
// made smaller where the area ends there, down to the least size. In a direction where even the
// least size would stick out, it starts again at the area's edge; so a window that fills the
// area's height leaves the next one in sight. The frame always lies wholly inside the area: where
// the least size needs the margin too, the window moves into it.
Placement NewWindow(const QSize& size, const QSize& least, const QRect& available, const QMargins& frame,
                    const std::optional<QRect>& previousFrame);

}  // namespace WindowPlacement
