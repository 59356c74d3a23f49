/*
 * Checks the box around the cells a puzzle occupies and the start columns and rows it allows for a
 * further answer. A box is first set from one cell or the whole grid, then grown by each laid
 * answer; the bounds read from it are expanded into lists of values for comparison.
 */
#include "engine/PuzzleBBox.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/FixedRandom.h"

namespace {

// Last indices, not sizes: the grid has 15 columns and 11 rows.
constexpr int32_t kLastColumn = 14;
constexpr int32_t kLastRow = 10;

std::vector<int32_t> Columns(const PuzzleBBox& box, int32_t direction, int32_t length) {
  int32_t low = 0, high = 0;
  box.ColumnBounds(direction, length, kLastColumn, low, high);
  return CandidateRange(low, high, false);
}

std::vector<int32_t> Rows(const PuzzleBBox& box, int32_t direction, int32_t length) {
  int32_t low = 0, high = 0;
  box.RowBounds(direction, length, kLastRow, low, high);
  return CandidateRange(low, high, false);
}

std::vector<int32_t> Span(int32_t low, int32_t high) { return CandidateRange(low, high, false); }

TEST(PuzzleBBox, GrowsWithALaidAnswerAndGivesCandidateRanges) {
  PuzzleBBox box;
  box.InitCell(7, 5);
  box.Grow(7, 5, 10, 5);  // across answer of 4 letters
  EXPECT_EQ(box.MinX(), 7);
  EXPECT_EQ(box.MinY(), 5);
  EXPECT_EQ(box.MaxX(), 10);
  EXPECT_EQ(box.MaxY(), 5);
  // Along the answer, three letters may start two columns before the box, 7 - 2 = 5, and up to 10
  // + 2 = 12. Across it, the rows reach one beyond the box on each side, 4 to 6.
  EXPECT_EQ(Columns(box, 0, 3), Span(5, 12));
  EXPECT_EQ(Rows(box, 0, 3), Span(4, 6));
  EXPECT_EQ(Columns(box, 1, 3), Span(6, 11));
  EXPECT_EQ(Rows(box, 1, 3), Span(3, 7));
}

TEST(PuzzleBBox, RangesAreClippedAtTheGridEdges) {
  PuzzleBBox box;
  box.InitCell(0, 10);
  EXPECT_EQ(Columns(box, 1, 5), Span(0, 1));
  EXPECT_EQ(Rows(box, 1, 5), Span(6, 10));
  // Setting a cell again replaces the old box; had column 0 stayed in it, the range below would
  // not begin at 10.
  box.InitCell(14, 0);
  // The upper end is cut at the last column, not at the last start where five letters fit, which
  // is 10.
  EXPECT_EQ(Columns(box, 0, 5), Span(10, 14));
  EXPECT_EQ(Rows(box, 0, 5), Span(0, 1));
}

TEST(PuzzleBBox, NeverShrinksAndStartsUnset) {
  PuzzleBBox box;
  // Growing a box that was never set leaves it unset.
  box.Grow(1, 1, 3, 3);
  EXPECT_FALSE(box.IsSet());
  box.InitWhole(kLastColumn, kLastRow);
  box.Grow(3, 3, 4, 4);
  EXPECT_EQ(box.MinX(), 0);
  EXPECT_EQ(box.MaxX(), kLastColumn);
  EXPECT_EQ(box.MaxY(), kLastRow);
}

TEST(PuzzleBBox, CandidateRangeShuffledHoldsTheSameValues) {
  FixedRandom random(5);
  std::vector<int32_t> values = CandidateRange(3, 12, true, random);
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, Span(3, 12));
  EXPECT_TRUE(CandidateRange(4, 3, false).empty());
}

}  // namespace
