#include "panes/PaneLayout.h"

#include "framework/ControlFit.h"

#include <QWidget>

#include <algorithm>

QRect PaneLayout::Follow(const QRect& design, int locks, QSize designSize, QSize paneSize) {
  const int dw = paneSize.width() - designSize.width();
  const int dh = paneSize.height() - designSize.height();
  QRect rect = design;
  if ((locks & Left) && (locks & Right))
    rect.setWidth(std::max(0, design.width() + dw));
  else if (locks & Right)
    rect.moveLeft(design.left() + dw);
  if ((locks & Top) && (locks & Bottom))
    rect.setHeight(std::max(0, design.height() + dh));
  else if (locks & Bottom)
    rect.moveTop(design.top() + dh);
  return rect;
}

void PaneLayout::Add(QWidget* control, QRect design, int locks, QPoint origin, const QWidget* container) {
  int containerIndex = -1;
  for (size_t i = 0; i < mPlacements.size(); ++i)
    if (container && mPlacements[i].control == container) containerIndex = int(i);
  mPlacements.push_back({control, design, locks, origin, containerIndex});
}

void PaneLayout::Apply(QSize paneSize) const {
  // With a larger font than the design's, the design is scaled to it first, so that the
  // controls keep their proportions to their texts and to each other.
  const QSize designSize = ControlFit::Scaled(mDesignSize);
  std::vector<QRect> placed(mPlacements.size());
  for (size_t i = 0; i < mPlacements.size(); ++i) {
    const Placement& p = mPlacements[i];
    const QRect followed = Follow(ControlFit::Scaled(p.design), p.locks, designSize, paneSize);
    // A control takes the room its text needs in a larger font, growing from the edge it is
    // locked to; in a direction it stretches in, the pane gives its size.
    placed[i] = ControlFit::Fitted(*p.control, followed,
                                   (p.locks & Right) && !(p.locks & Left) ? ControlFit::Anchor::Right
                                                                          : ControlFit::Anchor::Left);
    if ((p.locks & Left) && (p.locks & Right)) {
      placed[i].setLeft(followed.left());
      placed[i].setRight(followed.right());
    }
    if ((p.locks & Top) && (p.locks & Bottom)) {
      placed[i].setTop(followed.top());
      placed[i].setBottom(followed.bottom());
    }
    // Inside a container the parent's origin goes where the container went; a tab page's
    // origin stays.
    QPoint origin = ControlFit::Scaled(p.origin);
    if (p.container >= 0)
      origin += placed[size_t(p.container)].topLeft() - ControlFit::Scaled(mPlacements[size_t(p.container)].design.topLeft());
    p.control->setGeometry(placed[i].translated(-origin));
  }
}
