#include "framework/KeyCodes.h"

#include "framework/Menus.h"

#include <QKeyEvent>
#include <QWidget>

namespace KeyCodes {

namespace {

// The text of a key that types no character of its own; nullopt for every other key.
std::optional<char16_t> ControlCode(int key) {
  switch (key) {
    case Qt::Key_Home: return Home;
    case Qt::Key_End: return End;
    case Qt::Key_Backspace: return Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Tab;
    case Qt::Key_PageUp: return PageUp;
    case Qt::Key_PageDown: return PageDown;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Return;
    case Qt::Key_Escape: return Escape;
    case Qt::Key_Left: return LeftArrow;
    case Qt::Key_Right: return RightArrow;
    case Qt::Key_Up: return UpArrow;
    case Qt::Key_Down: return DownArrow;
    case Qt::Key_Delete: return ForwardDelete;
    default: return std::nullopt;
  }
}

}  // namespace

QString KeyString(char16_t code) { return QString(QChar(code)); }

std::optional<QString> KeyDownText(const QWidget& receiver, const QKeyEvent& event) {
  if (Menus::IsItemShortcut(receiver.window(), event)) return std::nullopt;
  if (const std::optional<char16_t> code = ControlCode(event.key())) return KeyString(*code);
  // A modifier pressed alone, like a function key, types nothing.
  if (event.text().isEmpty()) return std::nullopt;
  return event.text();
}

bool EndsUndoMerge(const QString& key) {
  if (key.size() != 1) return false;
  const char16_t code = key[0].unicode();
  return (code >= LeftArrow && code <= DownArrow) || code == ForwardDelete;
}

}  // namespace KeyCodes
