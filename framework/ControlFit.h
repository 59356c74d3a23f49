#pragma once
// Controls placed at the design's rectangles keep room for their texts in the fonts they have: a
// larger font than the design's makes a rectangle wider and taller, never smaller, so a label or
// a button is not cut off.
#include <QRect>

class QWidget;

namespace ControlFit {

// How much larger than the design's font the application's font is: by what its texts need, the
// width of its letters or the height of their ink, over what they need in the font the design was
// made for (the desktop's 9-point DejaVu Sans at 96 dpi), never below 1; a font of the same
// letters on a taller line (Noto Sans) keeps the design's sizes. The design's rectangles grow by
// it, so that rows and controls keep their proportions to their texts.
double Scale();
int Scaled(int design);
// A length on the screen in the design's units: a window resized by the user lays its controls
// out in them and scales the rectangles back.
int Unscaled(int pixels);
QPoint Scaled(const QPoint& design);
QSize Scaled(const QSize& design);
// Each edge scaled on its own, so that neighbours that touch in the design touch when scaled.
QRect Scaled(const QRect& design);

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

// For a window whose controls were placed at the design's rectangles and that a layout does not
// size: scales its size, its least and greatest size, and every child's rectangle (those of
// pages and group boxes too, not the inner parts of Qt's own controls), then fits the children.
// At the design's font it only fits the children.
void ScaleWindow(QWidget& window);

}  // namespace ControlFit
