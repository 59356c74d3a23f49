#pragma once
// What a screen reader is told of a control the program paints itself: Qt describes its own
// controls, but a plain widget that draws a button, a switch or a picture reads as a nameless
// "filler". A described widget reads with its role, its name (its accessible name unless a
// name function is given), a description, a checked state and a press action where it has them.
#include <QAccessible>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPainter;
class QWidget;

namespace AccessibleControls {

struct Face {
  QAccessible::Role role = QAccessible::Client;
  // Empty: the widget's accessible name (or the label that names it as its buddy).
  std::function<QString()> name;
  std::function<QString()> description;
  // Empty: the control is not checkable; else whether it is checked now.
  std::function<bool()> checked;
  // Empty: the control offers no press action; else what a reader's press does (a click).
  std::function<void()> press;
};

// From now on the widget reads with that face; the face goes with the widget. Call it before a
// reader first asks for the widget (its constructor is the place).
void Describe(QWidget& widget, Face face);
// The widget reads with that role and its accessible name, and nothing more.
void Describe(QWidget& widget, QAccessible::Role role);

// The label names the control beside it: it becomes the label's buddy (its mnemonic and the
// reader's "labelled by") and the control's accessible name is the label's text, without a
// mnemonic's ampersand or the closing colon. Qt's lists, check boxes and popups would not read
// a buddy's text as their name.
void NameByLabel(QLabel& label, QWidget& control);

// From now on every popup reads as a screen reader reads a desktop's popups: its name is the label
// that names it (NameByLabel) or its accessible name, its value is its choice, the one item
// selected in its list. Qt's own popups give their choice as their name on this desktop, so that a
// popup named by a label read as "Language: combo box", its choice unsaid, and one named only by
// its accessible name read as its choice alone. Once for the program.
void ReadPopupsWithNameAndValue();

// The popups of Qt's own file dialog have labels beside them that do not name them, so that they
// read as their choice alone: "Look in" and "Files of type" name them. For a dialog the program
// makes itself, before it shows it.
void NameFileDialogPopups(QWidget& dialog);

// Tells a screen reader the text as a notice of the window's, the way a desktop's notifications are
// told, leaving the keyboard's focus where it is: the end of a long task the user waits for.
void Announce(QWidget& window, const QString& text);

// A control the program paints itself shows the keyboard focus with the style's focus frame:
// drawn over what the painter holds while the control has the focus, else nothing.
void DrawFocusFrame(QPainter& painter, QWidget& control);

// The key presses a focused button takes as a click: Space, Return and Enter, with no modifier
// but the keypad's.
bool IsPressKey(int key, Qt::KeyboardModifiers modifiers);

// The program's keyboard rules, from now on, in every window: Return and Enter click the
// focused push or tool button, as Space does (Qt's own buttons take them only as a dialog's
// default button); Ctrl+PageUp and Ctrl+PageDown are no keys of a popup menu, which would
// change its choice with them: they go on to the popup's container as from any other control.
// Once for the program.
void UseKeyboardRules();

}  // namespace AccessibleControls
