#pragma once
// Keeps a window's least size inside the available area of its screen: at a large scale or with
// large fonts a window's least size can be taller than a small screen, which puts its bottom edge,
// and the controls along it, out of reach. The window's own least size then gives way, down to
// what the screen holds with the frame around it; on a screen with room it is the design's again.
#include <QMargins>
#include <QObject>
#include <QSize>

class QWidget;

namespace ScreenFit {

// The least size kept: the design's, made smaller in each direction where it is larger than the
// room.
QSize LeastSize(QSize designLeast, QSize room);

// The room a window has on a screen: the available area less the frame around the window.
QSize Room(QSize available, const QMargins& frame);

// Fits the top-level window's least size to the screen it is on, with the frame the window
// manager gives it (a title bar assumed before the first window is framed). A main window's least
// size comes from its layout, so its central widget gives way; a window of a fixed size larger
// than the room is fixed at the room. A window larger than the room is made as small as the room.
void KeepLeastSizeOnScreen(QWidget& window);

// Fits a window without a layout, designed at that size, into the size given: where the given size
// is smaller, its controls go into a view that scrolls, but for the push buttons along its bottom,
// which stay in sight below the view (those on its right half keep to its right edge); the view
// follows the keyboard's focus. At the design's size again, the controls go back where they were.
void ScrollContentsWithin(QWidget& window, QSize design, QSize given);

// Installed on the application: fits every top-level window as it is shown, when it goes to
// another screen, and once more when the window manager has framed it, with its real frame; a
// window the program placed is then moved the least way inside the screen's available area.
class LeastSizeKeeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ScreenFit
