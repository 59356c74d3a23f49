#pragma once
// Colours the program fixes, kept readable on the desktop's palette: where the program chooses
// one colour of a text and its background and the theme gives the other, the pair may meet in a
// dark theme as dark on dark. These give the program's colour where it reads and the nearest one
// that reads where it does not, so that light themes keep the program's own look.
#include <QColor>

class QPalette;

namespace ThemeColours {

// The least contrast a text keeps against its background (1 is none, 21 black on white).
constexpr double kLeastTextContrast = 4.5;

// The contrast ratio of two colours by their relative luminance, from 1 to 21.
double Contrast(const QColor& one, const QColor& other);

// The text colour wanted where it reads on the background; else wanted mixed toward white (on a
// dark background) or black (on a light one) by the least step that makes it read, so a link
// stays a blue and a warning a red.
QColor ReadableOn(const QColor& wanted, const QColor& background);

// The background of a striped row: the wanted stripe where the palette's text reads on it; else
// the palette's alternate base, or its base, whichever the text reads on first.
QColor StripeUnder(const QColor& wanted, const QPalette& palette);

}  // namespace ThemeColours
