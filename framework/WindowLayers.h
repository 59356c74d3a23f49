#pragma once
// How the program's windows stack on a desktop with a window manager, bottom to top: the
// document windows; the floating windows (tool windows of type Qt::Tool), above all of them;
// the dialogs, a modal one always in front with the keyboard; the global floating window (a tool window that stays on top), in front of everything.
//
// The program states each window's role and the X11 window manager keeps the order: the
// floating windows are transient for the program's window group, which keeps them above every
// document window; a modal window is transient for the document window it belongs to, so that
// it stays over that window and the floating windows, or for the whole group when it belongs to
// none; the global floating window stays above all (_NET_WM_STATE_ABOVE) in a group of its own.
// So a floating window's minimise button minimises that window alone, and minimising a document
// window leaves the floating windows.
// Where no role says it, the program steps in: a modal window gets the keyboard when it opens
// and after a click on a window it blocks, the keyboard goes back to where the modal window was
// asked from when it goes, and a window that would open under the global floating window is
// moved clear of it: all of a modal window, the title bar and bars of a document window. A modal window never stands alone over a minimised document window: the
// document window is restored when the modal window opens and when it goes.
//
// Where windows open: the free place nearest to the one a window's rule gives, so that it
// covers no other window, or at least none of their buttons, menu bars and tool bars.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

class QScreen;
class QWidget;

namespace WindowLayers {

// The title-bar buttons a window asks the window manager for.
enum TitleButton { kNoButtons = 0, kCloseButton = 1, kMinimizeButton = 2, kMaximizeButton = 4 };

// Makes the top-level widget a document window, the layer the floating windows stay above.
// The first window made so starts the keeping of the order.
void MakeDocumentWindow(QWidget& window);
bool IsDocumentWindow(const QWidget& window);

// The document window the window belongs to: itself for a document window, else the first
// document window among its owners, else the document window activated last; null for none.
QWidget* DocumentWindowOf(const QWidget& window);

// The document window in front: the visible one activated last; null for none.
QWidget* FrontDocumentWindow();
// The screen the program opens its new windows on: that of the document window in front, so that
// a user of two monitors finds them where the work is; else the main screen.
QScreen* FrontScreen();
// The screen the rectangle lies most on; the main screen for none.
QScreen* ScreenMostOn(const QRect& rect);

// Whether the window the window manager holds active is one of the program's: it still is
// while the window manager moves or resizes one of them, when the toolkit hears the keyboard
// go and takes the program for deactivated. False where the window manager does not tell.
bool ActiveWindowIsTheProgramsOwn();

// Shows the window; a window the window manager has minimised is restored.
void ShowRestored(QWidget& window);
// Shows the window restored, raises it and asks for the keyboard for it.
void BringToFront(QWidget& window);
// Brings a window the user opened to type in to the front, and sends it the keys typed before
// the window manager gives it the keyboard: typed at once after the command, they would reach the
// window the command was given in. That ends once a window (this one, or another the user turns
// to) gets the keyboard, at a click, with a modal window or when the window goes.
void BringToFrontForTyping(QWidget& window);

// Gives the top-level widget a title bar with exactly these buttons (and no others), keeping
// its window type.
void SetTitleButtons(QWidget& window, int buttons);

// The window's outer rectangle, its frame included; for a window not yet framed, the frame
// FrameMargins gives is assumed.
QRect FrameGeometry(const QWidget& window);
// What the window manager's frame adds around a window's inside: the frame it gave the window
// once it is framed, else the frame of the program's framed window nearest in kind (a window
// manager may frame a document window, a dialog, a modal one and a tool window each its own
// way: metacity gives a tool window a lower title bar); none before the first is framed.
// Without a window, of any.
QMargins FrameMargins(const QWidget* window = nullptr);

// The top left corner, nearest to preferred, at which a rectangle of that size lies inside the
// area and overlaps none of the rectangles to keep clear; none when there is no such place. Of
// those places, the ones that cover least of the rectangles to spare (their overlaps' areas
// summed) come first.
std::optional<QPoint> FreePlace(QSize size, const QRect& area, const std::vector<QRect>& keepClear,
                                QPoint preferred, const std::vector<QRect>& spare = {});

// The outer rectangles of the program's visible windows, but for the one given: all of them,
// those but the document windows, or the global floating windows alone.
enum WhichWindows { kAllWindows, kOtherThanDocuments, kGlobalFloatingWindows };
std::vector<QRect> VisibleWindowFrames(const QWidget* except, WhichWindows which = kAllWindows);
// The buttons, lists to pick from, links, menu bars and tool bars of the program's visible
// windows but the one given, in screen coordinates.
std::vector<QRect> VisibleControls(const QWidget* except);
// The menu bars and tool bars of the visible document windows, in screen coordinates.
std::vector<QRect> DocumentBars();

// Whether a modal window that belongs to the document window is up: a sheet or dialog of its
// own, or one of the windows it owns.
bool HasModalWindowUp(const QWidget& document);

// Moves the window the least way so that its frame lies wholly inside the usable area of the
// screen it is most on (the main screen's when it is on none), and makes it smaller where the
// area is smaller than its frame. A window already inside stays. The program's windows are kept
// so whenever the screens change (a smaller mode, a monitor unplugged, a panel added); once the
// screens have room again for where a window was before it was moved in, and the user has not
// moved it since, it goes back there (ReturnWhereItWas).
void KeepOnScreen(QWidget& window);
// The same for a window about to be shown, which has no place of its own yet to go back to.
void PlaceOnScreen(QWidget& window);
// Puts a window that KeepOnScreen moved back where it was, if that place now lies wholly inside
// a screen's usable area and the window is still where it was put; whether it went back.
bool ReturnWhereItWas(QWidget& window);

// Gives the top-level window that size where it is. A window not mapped yet that was placed by
// its frame's corner stays placed so: the toolkit takes a resize of a made window for a place of
// its inside, at the corner meant for the frame, which would put the title bar above that corner
// (off the screen's top for a window placed at the top of the area).
void ResizeInPlace(QWidget& window, const QSize& size);

// Places the top-level window, not shown yet, by its frame's top left corner, title bar
// included, however its size changes before it shows: the toolkit takes a resize of a made
// window before its first show (a least size that grows as the window is laid out) for a place
// of its inside, at the corner meant for the frame.
void PlaceFrameAt(QWidget& window, const QPoint& corner);

// Whether the window manager has framed the shown window, so that its own frame is known.
bool IsFramed(const QWidget& window);

}  // namespace WindowLayers
