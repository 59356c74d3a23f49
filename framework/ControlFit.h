#pragma once
// Controls placed at the design's rectangles keep room for their texts in the fonts they have: a
// larger font than the design's makes a rectangle wider and taller, never smaller, so a label or
// a button is not cut off.
#include <QRect>

class QWidget;

namespace ControlFit {

// Which edge of a control that grows wider stays where the design has it.
enum class Anchor { Left, Right };

// The rectangle the control needs at the design's place: widened to its size hint where it shows
// one line of text (a button, check box, radio button, or a label that does not wrap), made
// taller where it holds one line (those, line edits, combo boxes and spin boxes), keeping the
// design's middle line, or wraps its text, keeping the design's top. A label aligned to the right grows to the left whatever the
// anchor.
QRect Fitted(const QWidget& control, const QRect& design, Anchor anchor = Anchor::Left);

// Gives the control that rectangle.
void Place(QWidget& control, const QRect& design, Anchor anchor = Anchor::Left);

// Fits every label, push button, check box and radio button inside the widget that a layout does
// not place, each from the rectangle it has now, for a window whose controls are all placed once.
void FitChildren(QWidget& widget);

}  // namespace ControlFit
