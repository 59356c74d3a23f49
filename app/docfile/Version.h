#pragma once
// The program's version and the order of dotted version strings, which decides the engine
// defaults and the fix-ups an older document needs.
#include <QString>

namespace Version {

// The program's version ("7.4"), without surrounding white space.
QString GetVersionString();

// 1 when first is the later version, -1 when second is, 0 when they count as equal. Parts are
// compared as numbers, so "7.4" is earlier than "7.10" and equal to "7.04"; once every part
// both have is equal, the string with more parts is the later one ("7.4.0" after "7.4"). An
// empty text counts as one part of value 0, and a part without a leading number as 0.
int CompareVersionStrings(const QString& first, const QString& second);

}  // namespace Version
