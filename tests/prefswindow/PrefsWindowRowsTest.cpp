// The pop-up rows of the preferences window and the codes stored for them.
#include "prefswindow/PrefsWindowRows.h"

#include <gtest/gtest.h>

namespace {

using namespace PrefsWindowRows;

// Checks how pop-up row numbers translate to stored codes: both ways for the answer style, and
// from code to row for the two placement pop-ups. The tables hold the odd inputs beside the normal
// ones, and the row lists are checked too, since a row number means something only while the rows
// keep their order.
TEST(PrefsWindowRowsTest, AnswerKeyStyleRowsAndCodesDifferInOrder) {
  struct Case {
    int row;
    int32_t code;
  };
  const Case cases[] = {{0, 2}, {1, 0}, {2, 1}, {3, 3}};
  ASSERT_EQ(WSAnswerStyleRows().size(), 4u);
  for (const Case& c : cases) {
    EXPECT_EQ(WSAnswerStyleCodeForRow(c.row), c.code) << c.row;
    EXPECT_EQ(WSAnswerStyleRowForCode(c.code), c.row) << c.code;
  }
  EXPECT_EQ(WSAnswerStyleRows()[0].text, "Rectangle");
  EXPECT_EQ(WSAnswerStyleRows()[1].text, "Rounded Rectangle");
  EXPECT_EQ(WSAnswerStyleRows()[2].text, "Strike Through");
  EXPECT_EQ(WSAnswerStyleRows()[3].text, "Circled Letters");
  // A code no row stands for leaves the selection; no selection stores 0.
  EXPECT_EQ(WSAnswerStyleRowForCode(4), -1);
  EXPECT_EQ(WSAnswerStyleRowForCode(-1), -1);
  EXPECT_EQ(WSAnswerStyleCodeForRow(-1), 0);
}

TEST(PrefsWindowRowsTest, StartingPlacementCodesMatchWithoutRegardToCase) {
  struct Case {
    const char* code;
    int row;
  };
  // Row 4 is missing because it is the separator, which still takes up a row number: 1RANDOM9POS
  // is therefore row 5. An empty or unknown code falls back to row 0.
  const Case cases[] = {{"CENTER", 0},      {"center", 0},      {"TOPLEFT", 1},    {"corners+center", 2},
                        {"9POS", 3},        {"1RANDOM9POS", 5}, {"1randomall", 6}, {"", 0},
                        {"SOMEWHERE", 0}};
  for (const Case& c : cases) EXPECT_EQ(PrimaryPlacementRowForCode(c.code), c.row) << c.code;
  const std::vector<Row>& rows = PrimaryPlacementRows();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_TRUE(rows[4].separator);
  EXPECT_TRUE(rows[4].code.isEmpty());
  EXPECT_EQ(rows[2].text, "Four Corners && Center");
}

TEST(PrefsWindowRowsTest, AlternativesCountsFallIntoThreeRows) {
  struct Case {
    int32_t count;
    int row;
  };
  // The middle row takes whatever the outer two do not, 0 and negatives included. A count need not
  // equal its row's code: 59 selects row 1, whose own code is 25.
  const Case cases[] = {{1, 0}, {2, 1}, {59, 1}, {60, 2}, {2001, 2}, {0, 1}, {-3, 1}, {25, 1}};
  for (const Case& c : cases) EXPECT_EQ(SecondaryPlacementRowForCount(c.count), c.row) << c.count;
  const std::vector<Row>& rows = SecondaryPlacementRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].code.toInt(), 1);
  EXPECT_EQ(rows[1].code.toInt(), 25);
  EXPECT_EQ(rows[2].code.toInt(), 2001);
}

}  // namespace
