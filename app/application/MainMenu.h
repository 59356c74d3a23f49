#pragma once
// The menu bar: File, Edit, Window and Help with every item's name, caption, shortcut and
// auto-enable flag, named by MenuItemNames. Every document window gets one; handlers find items
// by their names, and a chosen item is routed by name (the item, the focused control, the
// window, the application).
#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace MainMenu {

// Fills a window's menu bar and has it updated before a menu shows.
void Build(QMenuBar* bar);

// The submenu an item opens (Open Recent, Shift Puzzle), or the menu of a bar title.
QMenu* Menu(QWidget* window, const QString& itemName);

// A shortcut written with the words "Cmd", "Shift" and "Option" ("Cmd+Option+I") as this
// platform's key sequence: Ctrl for Cmd, Alt for Option.
QKeySequence Shortcut(const QString& text);

}  // namespace MainMenu
