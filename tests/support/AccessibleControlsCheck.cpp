/*
 * Reads controls through Qt's accessibility interface and walks the keyboard focus from one to the
 * next. TabCycle sends key events to whichever widget holds the focus and records each stop
 * through Reading, which joins the results of Role and Name. A control without an interface reads
 * as NoRole with an empty name.
 */
#include "tests/support/AccessibleControlsCheck.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QWidget>

namespace AccessibleControlsCheck {

QAccessible::Role Role(QWidget* control) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
  return face ? face->role() : QAccessible::NoRole;
}

QString Name(QWidget* control) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
  return face ? face->text(QAccessible::Name) : QString();
}

QString Reading(QWidget* control) {
  const char* role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(Role(control));
  return QString::fromLatin1(role ? role : "?") + QStringLiteral(": ") + Name(control);
}

QStringList TabCycle(QWidget* start, bool backward, int limit) {
  start->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  QWidget* focus = QApplication::focusWidget();
  // A start in a window that is not the active one never gets the focus.
  if (focus != start) return {QStringLiteral("the focus stays elsewhere: ") + (focus ? Reading(focus) : QString())};
  QStringList stops = {Reading(focus)};
  for (int press = 0; press < limit; ++press) {
    QKeyEvent key(QEvent::KeyPress, backward ? Qt::Key_Backtab : Qt::Key_Tab,
                  backward ? Qt::ShiftModifier : Qt::NoModifier);
    // sendEvent delivers before it returns, so the focus widget read next already reflects this
    // press.
    QApplication::sendEvent(focus, &key);
    QWidget* next = QApplication::focusWidget();
    // Stopping at start keeps it from being listed twice. A loop that bypasses start ends only at
    // limit, with up to limit + 1 stops.
    if (!next || next == start || next == focus) break;
    focus = next;
    stops << Reading(focus);
  }
  return stops;
}

}  // namespace AccessibleControlsCheck
