#pragma once
// Keys as the edit fields and the clue list hand them to their owners: a one-character string,
// with the control characters the owners test for (arrows 28 to 31, forward delete 127,
// backspace 8, tab 9, return 13).
#include <QString>

class QKeyEvent;

namespace KeyCodes {

constexpr char16_t Backspace = 8;
constexpr char16_t Tab = 9;
constexpr char16_t Return = 13;
constexpr char16_t LeftArrow = 28;
constexpr char16_t RightArrow = 29;
constexpr char16_t UpArrow = 30;
constexpr char16_t DownArrow = 31;
constexpr char16_t ForwardDelete = 127;

// The key of a key press; the event's text for a typed character, empty for a key that types
// nothing (a modifier alone).
QString KeyString(const QKeyEvent& event);
QString KeyString(char16_t code);
// The arrow keys and forward delete, which end the merging of typed changes into one undo step.
bool EndsUndoMerge(const QString& key);

}  // namespace KeyCodes
