#pragma once
// Page margins and sizes between whole points and the text the page margins window shows, in
// inches or centimetres. The units are named by the tags the preferences store: "Inches", or the
// word Centimeters between double quotes.
#include <QString>

#include <optional>

namespace MarginConversions {

inline const QString kInchesTag = QStringLiteral("Inches");
inline const QString kCentimetersTag = QStringLiteral("\"Centimeters\"");

// 72 for inches, 28.346 for centimetres (the one factor used both ways); none for other units.
std::optional<double> PointsPerUnit(const QString& units);

// The points in the units to the nearest hundredth, with at least one decimal, the second only
// when it is not zero, and no 0 before the point (18 points in inches: ".25"; 792: "11.0").
// Units that are not known give an empty text.
QString ConvertPointsToUnitsString(int points, const QString& units);

// The typed number in the units, made positive, as the nearest whole number of points (-1 inch
// gives 72); none for a text that is no number or units that are not known.
std::optional<int> ConvertUnitStringToPoints(const QString& text, const QString& units);

}  // namespace MarginConversions
