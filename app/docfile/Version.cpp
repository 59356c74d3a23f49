#include "docfile/Version.h"

#include "docfile/ProgramVersion.h"
#include "framework/Text.h"

#include <QStringList>

#include <algorithm>

namespace {

// A part's value: the number it starts with. Parts are read as reals, so that a part too long
// for an integer still compares by its size.
double PartValue(const QString& part) { return Text::LeadingReal(part); }

}  // namespace

namespace Version {

QString GetVersionString() { return QString::fromLatin1(kProgramVersion).trimmed(); }

int CompareVersionStrings(const QString& first, const QString& second) {
  const QStringList firstParts = first.split(QLatin1Char('.'));
  const QStringList secondParts = second.split(QLatin1Char('.'));
  const qsizetype shared = std::min(firstParts.size(), secondParts.size());
  for (qsizetype i = 0; i < shared; ++i) {
    const double mine = PartValue(firstParts[i]);
    const double theirs = PartValue(secondParts[i]);
    if (theirs < mine) return 1;
    if (mine < theirs) return -1;
  }
  if (firstParts.size() > secondParts.size()) return 1;
  if (firstParts.size() < secondParts.size()) return -1;
  return 0;
}

}  // namespace Version
