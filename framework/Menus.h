#pragma once
// Menu commands by item name: handlers registered on a control, a window or the application,
// asked in routing order until one of them handles the command.
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QWidget;

// The menu handlers of one object, kept as its child and gone with it.
class MenuHandlers : public QObject {
  Q_OBJECT

 public:
  // A handler answers whether it handled the command.
  using Handler = std::function<bool()>;

  // The handlers of owner, created on first use.
  static MenuHandlers& Of(QObject* owner);

  // Binds a handler to the item of that name, replacing an earlier one.
  void Add(const QString& itemName, Handler handler);
  // The step that enables this object's menu items before a menu shows.
  void SetEnableMenuItems(std::function<void()> enableMenuItems);

  // Runs the handler of the item; false when there is none or it did not handle the command.
  bool Handle(const QString& itemName) const;
  void EnableMenuItems() const;

 private:
  explicit MenuHandlers(QObject* owner);

  QHash<QString, Handler> mHandlers;
  std::function<void()> mEnableMenuItems;
};

namespace Menus {

// Makes a menu item whose name is itemName (its object name) and whose choice is routed.
QAction* AddItem(QMenu* menu, const QString& itemName, const QString& caption,
                 const QKeySequence& shortcut = QKeySequence());
// A quit item: routed like any other, and when no handler takes the command the program closes
// its windows (each may refuse) and quits once all of them are closed.
QAction* AddQuitItem(QMenu* menu, const QString& itemName, const QString& caption,
                     const QKeySequence& shortcut = QKeySequence());
// The program's quit once no handler took the command: every window is closed as its user would
// close it (each may refuse; a changed document asks whether to save it first), and the program
// quits once none is left open. False when a window stayed open. A question being answered is
// never closed unanswered: it comes to the front, and the quit waits for its answer.
bool QuitWhenEveryWindowCloses();
// Routes a chosen item by its name: the item's own handlers first, then the focused control,
// then the frontmost window (and, for a window without a menu bar of its own, the document
// window it belongs to), then the application object. The first handler that answers true
// ends the routing; the result says whether one did. A focused editable text field that has no
// handler of its own for a clipboard item (Cut, Copy, Paste, Clear, Select All) carries it out
// as the item's key would.
bool Dispatch(QAction* item);

// The item of that name in window's menu bar; null when there is none. Separators share names,
// so they never count.
QAction* Item(const QWidget* window, const QString& itemName);
// Whether the key pressed is the shortcut of an item in the menu bar that serves window (its
// own, else its document window's), enabled or not.
bool IsItemShortcut(const QWidget* window, const QKeyEvent& event);
// Enables or disables the item of that name in window's menu bar, if the bar has one.
void EnableItem(const QWidget* window, const QString& itemName, bool enabled);
// The same in the menu bar of every window, for an enabling step that does not belong to one.
void EnableItemInEveryWindow(const QString& itemName, bool enabled);
// Before menu shows, asks the application, the frontmost window (after the document window that
// serves it with its menu bar) and the focused control, in that order, to enable their menu
// items.
void EnableItemsBeforeShowing(QMenu* menu);
// The enable step alone, for callers that bring items up some other way.
void EnableMenuItems();

// An auto-enabled item is enabled by every menu update without code; any other item stays
// disabled unless an enabling step enables it. Items are auto-enabled until told otherwise.
void SetAutoEnable(QAction* item, bool autoEnable);
bool IsAutoEnabled(const QAction* item);
// The whole menu update of a menu bar: every item enabled by its auto-enable flag, then the
// enabling steps of the items themselves, the application, the frontmost window and the focused
// control. The titles of the bar's menus always stay available.
void UpdateMenuBar(QMenuBar* bar);
// Runs the menu update of a bar before any of its menus shows.
void UpdateBeforeShowing(QMenuBar* bar);
// Makes every menu item as wide as the caption the style draws, so that no caption is cut short.
// Call once the application object exists and its style is chosen.
void ShowWholeCaptions();
// Runs the menu update of the active window's menu bar before a key press is matched against
// the shortcuts, so a shortcut never meets a stale enabled state. A window without a menu bar of
// its own (a floating window, the mask editor) takes the shortcuts of the document window it
// belongs to, and its commands reach that window; a modal window takes none. Call once the
// application object exists.
void UpdateBeforeShortcuts();

}  // namespace Menus
