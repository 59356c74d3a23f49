// Margins between whole points and the text shown in inches or centimetres.
#include "exchange/MarginConversions.h"

#include <gtest/gtest.h>

namespace {

using MarginConversions::kCentimetersTag;
using MarginConversions::kInchesTag;

// Each row converts points at 72 to the inch and 2.54 cm to the inch: 18 points is .635 cm, shown
// as ".64". A zero before the point is dropped, but one decimal stays, so 792 points reads "11.0".
TEST(MarginConversionsTest, PointsAreShownToTheNearestHundredth) {
  struct Case {
    int points;
    QString units;
    const char* shown;
  };
  // Units are matched by tag, not by the word in the popup, so "Centimeters" gives an empty string
  // just as "Furlongs" does.
  const std::vector<Case> cases = {
      {18, kInchesTag, ".25"},       {18, kCentimetersTag, ".64"}, {612, kInchesTag, "8.5"},
      {792, kInchesTag, "11.0"},     {612, kCentimetersTag, "21.59"}, {792, kCentimetersTag, "27.94"},
      {0, kInchesTag, ".0"},         {19, kInchesTag, ".26"},      {36, kCentimetersTag, "1.27"},
      {18, "Centimeters", ""},       {18, "Furlongs", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MarginConversions::ConvertPointsToUnitsString(c.points, c.units), c.shown)
        << c.points << " in " << c.units.toStdString();
}

// The sign is dropped and surrounding spaces are ignored: ".26" inches is 18.72, so 19 points.
// "1e9" inches would be 72 billion points, more than a 32-bit int holds, and gives nullopt.
TEST(MarginConversionsTest, TypedNumbersBecomeTheNearestWholePointOrAreRefused) {
  struct Case {
    const char* typed;
    QString units;
    std::optional<int> points;
  };
  const std::vector<Case> cases = {
      {".25", kInchesTag, 18},      {".64", kCentimetersTag, 18}, {".26", kInchesTag, 19},
      {"1.27", kCentimetersTag, 36}, {"2.54", kCentimetersTag, 72}, {" 1 ", kInchesTag, 72},
      {"0", kInchesTag, 0},          {"-1", kInchesTag, 72}, {"abc", kInchesTag, std::nullopt},
      {"", kInchesTag, std::nullopt}, {"1e9", kInchesTag, std::nullopt}, {"1", "Furlongs", std::nullopt},
      {"-.64", kCentimetersTag, 18},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MarginConversions::ConvertUnitStringToPoints(c.typed, c.units), c.points)
        << '"' << c.typed << "\" in " << c.units.toStdString();
}

}  // namespace
