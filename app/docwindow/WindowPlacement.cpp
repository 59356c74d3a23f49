#include "docwindow/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace WindowPlacement {

QMargins EstimatedFrame() { return QMargins(0, kTitleAllowance, 0, 0); }

QRect FitToAvailableArea(const QRect& window, const QRect& available) {
  QRect placed = window;
  if (available.width() - 2 * kMargin < placed.width()) {
    placed.moveLeft(available.left() + kMargin);
    placed.setWidth(available.width() - 2 * kMargin);
  }
  if (available.height() - kTitleAllowance - 2 * kMargin < placed.height()) {
    placed.moveTop(available.top() + kTitleAllowance + kMargin);
    placed.setHeight(available.height() - kTitleAllowance - 2 * kMargin);
  }
  return placed;
}

namespace {

// One direction of a frame: where it starts and how far it reaches.
struct Span {
  int start;
  int extent;
};

// The frame's span in one direction of the room [first, end): a step on from the previous
// frame's start, as long as it fits there; shorter where the room ends, down to the least
// extent; else back at the room's start, where the cascade begins again.
Span Cascade(std::optional<int> previousStart, int extent, int least, int first, int end) {
  if (!previousStart) return {first, extent};
  const int start = std::max(first, *previousStart + kTitleAllowance);
  if (start + extent <= end) return {start, extent};
  if (end - start >= least) return {start, end - start};
  return {first, extent};
}

// Where the frame's span starts so that it lies inside the area [first, end): where it is, or
// less far on where its least extent needs the area's margin.
int Inside(const Span& span, int first, int end) { return std::max(first, std::min(span.start, end - span.extent)); }

// The frame's size, made smaller in proportion where it would cover more of the area than a
// window manager leaves unmaximised; never below the least size.
QSize WithinMostOfTheArea(const QSize& frame, const QSize& least, const QSize& area) {
  const qint64 most = qint64(area.width()) * area.height() * kMostOfTheAreaNumerator / kMostOfTheAreaDenominator;
  const qint64 covered = qint64(frame.width()) * frame.height();
  if (covered <= most) return frame;
  const double scale = std::sqrt(double(most) / double(covered));
  const int leastWidth = std::min(least.width(), frame.width());
  int width = std::clamp(int(frame.width() * scale), leastWidth, frame.width());
  const int height = std::clamp(int(most / width), std::min(least.height(), frame.height()), frame.height());
  // Narrower still where the least height keeps it higher.
  width = std::clamp(int(most / height), leastWidth, width);
  return {width, height};
}

}  // namespace

Placement NewWindow(const QSize& size, const QSize& least, const QRect& available, const QMargins& frame,
                    const std::optional<QRect>& previousFrame) {
  const QRect room = available.marginsRemoved(QMargins(kMargin, kMargin, kMargin, kMargin));
  // Never below the least size, which the window would keep whatever it is given.
  const QSize fitted = QSize(std::min(size.width(), room.width() - frame.left() - frame.right()),
                             std::min(size.height(), room.height() - frame.top() - frame.bottom()))
                           .expandedTo(least.boundedTo(size));
  const QSize leastFrame = least.grownBy(frame);
  const QSize frameSize = WithinMostOfTheArea(fitted.grownBy(frame), leastFrame, available.size());
  const std::optional<int> previousLeft = previousFrame ? std::optional(previousFrame->left()) : std::nullopt;
  const std::optional<int> previousTop = previousFrame ? std::optional(previousFrame->top()) : std::nullopt;
  const Span across =
      Cascade(previousLeft, frameSize.width(), leastFrame.width(), room.left(), room.left() + room.width());
  const Span down =
      Cascade(previousTop, frameSize.height(), leastFrame.height(), room.top(), room.top() + room.height());
  return {QPoint(Inside(across, available.left(), available.left() + available.width()),
                 Inside(down, available.top(), available.top() + available.height())),
          QSize(across.extent, down.extent).shrunkBy(frame)};
}

}  // namespace WindowPlacement
