#include "docwindow/WindowPlacement.h"

#include <algorithm>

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

Placement NewWindow(const QSize& size, const QRect& available, const QMargins& frame,
                    const std::optional<QRect>& previousFrame) {
  const QRect room = available.marginsRemoved(QMargins(kMargin, kMargin, kMargin, kMargin));
  const QSize fitted(std::min(size.width(), room.width() - frame.left() - frame.right()),
                     std::min(size.height(), room.height() - frame.top() - frame.bottom()));
  const QSize frameSize = fitted.grownBy(frame);
  const QPoint corner = room.topLeft();
  QPoint topLeft = previousFrame ? previousFrame->topLeft() + QPoint(kTitleAllowance, kTitleAllowance) : corner;
  if (!room.contains(QRect(topLeft, frameSize))) topLeft = corner;
  return {topLeft, fitted};
}

}  // namespace WindowPlacement
