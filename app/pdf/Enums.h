#pragma once
// The program-wide colour space in which newly made page content objects write their colours.
#include <QString>

namespace Enums {

// "RGB" or "CMYK"; a colour space never chosen, or set empty, reads as "RGB".
QString GetDefaultColorSpace();

// Stored as given, unchecked; content objects made while it holds an unknown value write no
// colour operators.
void SetDefaultColorSpace(const QString& colourSpace);

}  // namespace Enums
