#pragma once
// What a screen reader and a keyboard-only user meet in a window: each control as Qt's
// accessibility interface reads it ("Role: Name"), and the stops that Tab visits in turn.
#include <QAccessible>
#include <QString>
#include <QStringList>

class QWidget;

namespace AccessibleControlsCheck {

// "Role: Name" as a screen reader gets it, with the role's enum name ("PushButton: OK").
QString Reading(QWidget* control);
// The name alone; the role alone.
QString Name(QWidget* control);
QAccessible::Role Role(QWidget* control);

// The readings of the controls that the focus visits, starting at start (given the focus
// first) and pressing Tab (or Shift+Tab) until the focus is back at start or stuck; at most
// limit presses. The window must be shown and active.
QStringList TabCycle(QWidget* start, bool backward = false, int limit = 200);

}  // namespace AccessibleControlsCheck
