/*
 * Checks the two steps that place an answer: a code word becomes a list of codes, and a code
 * becomes the cell where an answer starts. StartingPositionCodes gives strings of two numbers,
 * column then row, and StartingCellFromCode turns one of them into a cell, given the answer's
 * direction and length and the grid's last column and row. Tests that involve chance pass in a
 * FixedRandom built from a set number.
 */
#include "engine/StartingPositions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/FixedRandom.h"

namespace {

// A 15 x 11 grid: last column 14, last row 10.
constexpr int32_t kLastColumn = 14;
constexpr int32_t kLastRow = 10;

TEST(StartingPositions, CodeWordsWithoutRandomizing) {
  struct Case {
    const char* codeWord;
    QStringList codes;
  };
  // In a code 0, 1 and 2 stand for first, middle and last. Letter case does not matter, and an
  // unknown or empty code word falls back to the center, "1 1".
  const Case cases[] = {
      {"CENTER", {"1 1"}},
      {"TOPLEFT", {"0 0"}},
      {"CORNERS+CENTER", {"0 0", "2 0", "1 1", "0 2", "2 2"}},
      {"9POS", {"0 0", "1 0", "2 0", "0 1", "1 1", "2 1", "0 2", "1 2", "2 2"}},
      {"1RANDOMALL", {"-1 -1"}},
      {"corners+center", {"0 0", "2 0", "1 1", "0 2", "2 2"}},
      {"TopLeft", {"0 0"}},
      {"SOMETHING ELSE", {"1 1"}},
      {"", {"1 1"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StartingPositionCodes(QString::fromUtf8(c.codeWord), false), c.codes) << c.codeWord;
}

TEST(StartingPositions, RandomizingShufflesTheSameCodes) {
  FixedRandom random(7);
  QStringList shuffled = StartingPositionCodes("CORNERS+CENTER", true, random);
  QStringList inOrder = StartingPositionCodes("CORNERS+CENTER", false);
  EXPECT_EQ(shuffled.size(), 5);
  // Sorting both lists leaves just their contents to compare, so the test does not depend on the
  // order the shuffle gives.
  std::sort(shuffled.begin(), shuffled.end());
  std::sort(inOrder.begin(), inOrder.end());
  EXPECT_EQ(shuffled, inOrder);
}

TEST(StartingPositions, OneRandomOfNineIsAValidCode) {
  FixedRandom random(3);
  // The twenty draws go on from one random source; each must give a single code, and "-1 -1" would
  // not pass.
  for (int k = 0; k < 20; ++k) {
    const QStringList codes = StartingPositionCodes("1RANDOM9POS", false, random);
    ASSERT_EQ(codes.size(), 1);
    const QStringList fields = codes[0].split(' ');
    ASSERT_EQ(fields.size(), 2);
    for (const QString& f : fields) EXPECT_TRUE(f == "0" || f == "1" || f == "2") << codes[0].toStdString();
  }
}

TEST(StartingPositions, StartCellsOnAFifteenByElevenGrid) {
  struct Case {
    const char* code;
    int32_t direction;
    int32_t length;
    float column;
    float row;
  };
  // The code picks a point, which moves back by half the length along the answer's direction. "1
  // 1" is column 7, row 5: four letters across start at 7 - 2 = 5, five letters down at 5 - 2.5 =
  // 2.5. Halves are kept, not rounded.
  const Case cases[] = {
      {"1 1", 0, 4, 5.0f, 5.0f},
      {"1 1", 1, 5, 7.0f, 2.5f},
      {"0 0", 0, 6, 0.0f, 0.0f},   // -3 clamped to the first column
      {"2 2", 1, 3, 14.0f, 8.5f},
      {"2 0", 0, 4, 12.0f, 0.0f},
      {"0 2", 1, 20, 0.0f, 0.0f},  // longer than the grid: clamped, not made to fit
      {"1 1", 2, 4, 7.0f, 5.0f},   // no shift along a diagonal
  };
  for (const Case& c : cases) {
    const StartingCell cell = StartingCellFromCode(c.code, c.direction, c.length, kLastColumn, kLastRow);
    EXPECT_FLOAT_EQ(cell.column, c.column) << c.code << " dir " << c.direction;
    EXPECT_FLOAT_EQ(cell.row, c.row) << c.code << " dir " << c.direction;
  }
}

TEST(StartingPositions, NegativeCodeGivesARandomCellAnywhereWithoutShift) {
  FixedRandom random(11);
  // Half of 30 letters is 15, more than the last column, 14, so a shifted start would be clamped
  // to column 0 each time. A column above 7 therefore shows that no shift was made.
  bool sawRightHalf = false;
  for (int k = 0; k < 50; ++k) {
    const StartingCell cell = StartingCellFromCode("-1 -1", 0, 30, kLastColumn, kLastRow, random);
    EXPECT_GE(cell.column, 0.0f);
    EXPECT_LE(cell.column, static_cast<float>(kLastColumn));
    EXPECT_GE(cell.row, 0.0f);
    EXPECT_LE(cell.row, static_cast<float>(kLastRow));
    // The cast to int drops a fraction, so this holds just for whole columns.
    EXPECT_EQ(cell.column, static_cast<float>(static_cast<int>(cell.column)));
    if (cell.column > 7) sawRightHalf = true;
  }
  EXPECT_TRUE(sawRightHalf);  // a 30-letter answer would have been shifted left otherwise
}

}  // namespace
