/*
 * Holds the program's version number and orders two dotted version strings part by part, by number
 * and not by text.
 */
#include "shell/Version.h"

#include "framework/Text.h"

#include <QStringList>

namespace {

constexpr char kVersion[] = "7.4";

// A part's value: the number it starts with; a part without one counts as 0.
double PartValue(const QString& part) { return Text::LeadingReal(part); }

}  // namespace

namespace Version {

QString GetVersionString() { return QString::fromLatin1(kVersion).trimmed(); }

// "7.10" against "7.9" gives 1, as 10 is above 9. When the shared parts are equal the longer
// string wins, so "7.4" against "7.4.0" gives -1.
int CompareVersionStrings(const QString& first, const QString& second) {
  const QStringList firstParts = first.split(QLatin1Char('.'));
  const QStringList secondParts = second.split(QLatin1Char('.'));
  for (qsizetype i = 0; i < firstParts.size(); ++i) {
    if (i >= secondParts.size()) continue;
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
