#pragma once
// Places a pane's controls by their design rectangles, given in the pane's coordinates, and
// moves or stretches each with the pane edges it is locked to when the pane's size changes. The
// design is in the design font's units: a larger font scales it (ControlFit::Scale).
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

class PaneLayout {
 public:
  enum Lock { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };

  explicit PaneLayout(QSize designSize) : mDesignSize(designSize) {}

  // The rectangle for a pane of the given size: a control locked to both opposite edges
  // stretches, one locked to the right or bottom edge alone moves with it, the others stay.
  static QRect Follow(const QRect& design, int locks, QSize designSize, QSize paneSize);

  // Registers a control; origin is where its parent's top left lies in the pane at design size.
  // Inside a registered container (a group box, a page panel) the origin moves with the
  // container.
  void Add(QWidget* control, QRect design, int locks, QPoint origin, const QWidget* container = nullptr);
  // Places every registered control for the pane's new size.
  void Apply(QSize paneSize) const;

 private:
  struct Placement {
    QWidget* control;
    QRect design;
    int locks;
    QPoint origin;
    // The registered container whose moves the origin follows, or -1.
    int container;
  };
  QSize mDesignSize;
  std::vector<Placement> mPlacements;
};
