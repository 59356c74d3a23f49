/*
 * Converts between whole points and margin text in both directions, each through the one factor
 * that the unit tag selects. A tag that is not known ends a conversion early, with an empty text
 * or no value.
 */
#include "exchange/MarginConversions.h"

#include <QLocale>

#include <cmath>

namespace MarginConversions {

std::optional<double> PointsPerUnit(const QString& units) {
  if (units == kInchesTag) return 72.0;
  if (units == kCentimetersTag) return 28.346;
  return std::nullopt;
}

QString ConvertPointsToUnitsString(int points, const QString& units) {
  const std::optional<double> factor = PointsPerUnit(units);
  if (!factor) return QString();
  // Rounding to whole hundredths before the split lets a fraction carry: 85 points in centimetres
  // is 2.9987, which becomes 300 hundredths and shows as "3.0".
  const long long hundredths = std::llround(std::abs(points / *factor) * 100.0);
  const long long whole = hundredths / 100;
  const long long fraction = hundredths % 100;
  QString text = points < 0 && hundredths != 0 ? QStringLiteral("-") : QString();
  if (whole != 0) text += QString::number(whole);
  text += QLatin1Char('.');
  text += fraction % 10 == 0 ? QString::number(fraction / 10)
                             : QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
  return text;
}

std::optional<int> ConvertUnitStringToPoints(const QString& text, const QString& units) {
  const std::optional<double> factor = PointsPerUnit(units);
  if (!factor) return std::nullopt;
  bool isNumber = false;
  // The C locale reads the same decimal point that ConvertPointsToUnitsString writes, whatever the
  // system's language.
  const double value = QLocale::c().toDouble(text.trimmed(), &isNumber);
  if (!isNumber || !std::isfinite(value)) return std::nullopt;
  // A margin lies inside the page whichever sign it was typed with.
  const double points = std::round(std::abs(value) * *factor);
  // The limit is tested while the value is still a double, so the cast to int cannot overflow.
  if (points > 1e6) return std::nullopt;
  return int(points);
}

}  // namespace MarginConversions
