#pragma once
// The base of windows that must not be lost off screen (the word-ideas windows and their usage
// help): a window that does not lie wholly inside the usable area of its screen is moved to the
// top left of the usable area of the screen the program opens its windows on (that of
// the document in front) before it is shown, or, going beside other windows,
// to the nearest place beside them; no such window opens over a document window's menu bar or
// tool bar, or under the global floating window.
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

  // The number of the first screen the window touches (the screen of the document in front is
  // 0); 0 for none.
  int FindScreen() const;
  // Moves the window into view unless it lies wholly on its screen, then shows it.
  void ShowKeepInScreenBounds();
  // Shows a floating window. One that was never shown and never given a place opens at the
  // free place nearest the top left of the screen of the document in front, clear of the program's windows where the
  // screen has room, else of the document windows' title, menu and tool bars and the global
  // floating window: the program states the place, so every window manager puts it there. A
  // window shown or placed before stays where it is, where the user moved it.
  static void ShowAtDefaultPlace(QWidget& window);
  // Shows the window with its inside's top left corner where the window it goes with asked,
  // unless it does not lie wholly on its screen there or covers one of those windows or the
  // global floating window: then at the nearest place that fits, beside them where the screen
  // has room. A window already shown moves once, straight to that place: moved first to a place
  // past the screen's edge, it would be pulled inside by the window manager and could stay there.
  void ShowBeside(QPoint asked, const std::vector<QRect>& companions);
  // Whether the rectangles, given by their edges, overlap or touch; edges are inclusive.
  static bool IntersectRect(int left1, int top1, int right1, int bottom1, int left2, int top2,
                            int right2, int bottom2);

  // The rules above for a window's rectangle on a list of screens, the first one first.
  static int FindScreen(const QRect& window, const std::vector<ScreenArea>& screens);
  static bool FullyOnScreen(const QRect& window, const std::vector<ScreenArea>& screens);
  static bool TopLeftOnScreen(const QRect& window, const std::vector<ScreenArea>& screens);
  // Where ShowKeepInScreenBounds puts the window's top left corner.
  static QPoint KeptInScreenBoundsPosition(const QRect& window,
                                           const std::vector<ScreenArea>& screens);

  // Where the window goes from the place just given: the nearest one on its screen where it
  // covers neither the companions nor the global floating window nor a document window's menu
  // bar or tool bar (those sit inside the document windows here); else the nearest where it
  // covers no companion and no bar, else no bar and the least of the companions, else just
  // inside the screen, covering the least of them. A window moved
  // into view, or not fitting where it was asked for, first of all lands on no other window of
  // the program but the document windows where it can, else on none of their controls. The
  // window itself (except) counts for nothing; the given place when nothing fits the screen.
  static QPoint ClearPlace(const QRect& window, bool movedIntoView, const QWidget* except,
                           const std::vector<QRect>& companions = {});

  // The screens of the desktop, first the one of the document window in front (the main screen
  // without one).
  static std::vector<ScreenArea> Screens();

 private:
  // Moves the window there, unless it is there, and shows it.
  void ShowAt(QPoint position);
};
