#include "docfile/Version.h"

#include "framework/Text.h"

#include <QStringList>

namespace Version {

int CompareVersionStrings(const QString& a, const QString& b) {
  const QStringList partsA = a.split(QLatin1Char('.'));
  const QStringList partsB = b.split(QLatin1Char('.'));
  const qsizetype shared = std::min(partsA.size(), partsB.size());
  for (qsizetype i = 0; i < shared; ++i) {
    const qint64 numberA = Text::LeadingInteger(partsA[i]);
    const qint64 numberB = Text::LeadingInteger(partsB[i]);
    if (numberA != numberB) return numberA > numberB ? 1 : -1;
  }
  if (partsA.size() == partsB.size()) return 0;
  return partsA.size() > partsB.size() ? 1 : -1;
}

}  // namespace Version
