/*
 * Reduces Qt key presses to one-character strings and tells which of those strings end undo
 * merging.
 */
#include "cluelist/KeyCodes.h"

#include <QKeyEvent>

namespace KeyCodes {

QString KeyString(char16_t code) { return QString(QChar(code)); }

QString KeyString(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Left: return KeyString(LeftArrow);
    case Qt::Key_Right: return KeyString(RightArrow);
    case Qt::Key_Up: return KeyString(UpArrow);
    case Qt::Key_Down: return KeyString(DownArrow);
    case Qt::Key_Delete: return KeyString(ForwardDelete);
    case Qt::Key_Backspace: return KeyString(Backspace);
    // Shift-Tab arrives as Backtab; the string alone cannot tell it from Tab.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return KeyString(Tab);
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyString(Return);
    default: return event.text().left(1);
  }
}

bool EndsUndoMerge(const QString& key) {
  // An empty key, as from a lone modifier, must leave before key[0] is read.
  if (key.size() != 1) return false;
  const char16_t code = key[0].unicode();
  // The range needs the arrow codes to stay adjacent, 28 to 31; backspace, 8, gives false.
  return (code >= LeftArrow && code <= DownArrow) || code == ForwardDelete;
}

}  // namespace KeyCodes
