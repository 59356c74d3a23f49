#pragma once
// Keys as controls hand them to their owners' KeyDown: a one-character string, with the control
// characters the owners test for (home 1, end 4, backspace 8, tab 9, page up 11, page down 12,
// return 13, escape 27, arrows 28 to 31, forward delete 127).
#include <QString>

#include <optional>

class QKeyEvent;
class QWidget;

namespace KeyCodes {

constexpr char16_t Home = 1;
constexpr char16_t End = 4;
constexpr char16_t Backspace = 8;
constexpr char16_t Tab = 9;
constexpr char16_t PageUp = 11;
constexpr char16_t PageDown = 12;
constexpr char16_t Return = 13;
constexpr char16_t Escape = 27;
constexpr char16_t LeftArrow = 28;
constexpr char16_t RightArrow = 29;
constexpr char16_t UpArrow = 30;
constexpr char16_t DownArrow = 31;
constexpr char16_t ForwardDelete = 127;

// The key text with which a key press reaching receiver raises KeyDown, or nullopt when it
// raises none: a key that carries no text (a modifier alone, a function key) and a menu
// shortcut of receiver's window, enabled or not, never reach an owner's KeyDown.
std::optional<QString> KeyDownText(const QWidget& receiver, const QKeyEvent& event);
QString KeyString(char16_t code);
// The arrow keys and forward delete, which end the merging of typed changes into one undo step.
bool EndsUndoMerge(const QString& key);

}  // namespace KeyCodes
