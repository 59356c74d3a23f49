#pragma once
// Program version texts such as "7.2.1": parts between full stops compared as numbers.
#include <QString>

namespace Version {

// 1 when a is the newer version, -1 when b is, 0 when they are the same. Parts are compared
// pairwise from the first; with every shared part equal, the text with more parts is newer.
// An empty text counts as one part of value 0.
int CompareVersionStrings(const QString& a, const QString& b);

}  // namespace Version
