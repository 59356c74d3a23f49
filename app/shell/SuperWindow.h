#pragma once
// The base of windows that must not be lost off screen (the word-ideas windows): a window that
// does not lie wholly inside the usable area of its screen is moved to the top left of the main
// screen's usable area before it is shown, and no such window opens over a document window's
// menu bar or tool bar.
#include <QRect>
#include <QWidget>

#include <vector>

// One screen: its whole rectangle and the part that panels and docks leave free.
struct ScreenArea {
  QRect bounds;
  QRect available;
};

class SuperWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SuperWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Tool);

  // The number of the first screen the window touches (the main screen is 0); 0 for none.
  int FindScreen() const;
  // Moves the window into view unless it lies wholly on its screen, then shows it.
  void ShowKeepInScreenBounds();
  // Whether the rectangles, given by their edges, overlap or touch; edges are inclusive.
  static bool IntersectRect(int left1, int top1, int right1, int bottom1, int left2, int top2,
                            int right2, int bottom2);

  // The rules above for a window's rectangle on a list of screens, main screen first.
  static int FindScreen(const QRect& window, const std::vector<ScreenArea>& screens);
  static bool FullyOnScreen(const QRect& window, const std::vector<ScreenArea>& screens);
  static bool TopLeftOnScreen(const QRect& window, const std::vector<ScreenArea>& screens);
  // Where ShowKeepInScreenBounds puts the window's top left corner.
  static QPoint KeptInScreenBoundsPosition(const QRect& window,
                                           const std::vector<ScreenArea>& screens);

  // Where ShowKeepInScreenBounds then puts the window, from the place just given: the nearest
  // one where it covers no menu bar or tool bar of a document window, which sit inside those
  // windows here. A window that was moved into view besides lands on no other window of the
  // program but the document windows where it can, else on none of their controls. The given
  // place when there is none; the window itself (except) counts for nothing.
  static QPoint ClearPlace(const QRect& window, bool movedIntoView, const QWidget* except);

  // The screens of the desktop, main screen first.
  static std::vector<ScreenArea> Screens();
};
