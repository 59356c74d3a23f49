#pragma once
// What the page routines share: the one conversion of a real to an integer, and colours of
// the puzzle model as surface colours.
#include "render/SubGraphics.h"
#include "framework/Text.h"

#include <QColor>

namespace PageRoutines {

// Every computed position and size drops its fraction (toward zero).
inline int Int(double value) { return Text::TruncateToInt(value); }

inline RGBColor ToRGB(const QColor& colour) { return colour.rgb() & 0xFFFFFF; }

}  // namespace PageRoutines
