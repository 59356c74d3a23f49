#include "wordideas/PaletteGrid.h"

#include <gtest/gtest.h>

namespace {

// 26 letters in 9 columns: rows of 9, 9 and 8, the last cell of the last row empty.
PaletteGrid Alphabet() {
  PaletteGrid grid;
  grid.SetColumns(9);
  grid.Fill(QString("abcdefghijklmnopqrstuvwxyz").split(QString(), Qt::SkipEmptyParts));
  return grid;
}

TEST(PaletteGridTest, ColumnsAndHeightFollowTheWindow) {
  EXPECT_EQ(PaletteGrid::ColumnsForWidth(275), 9);
  EXPECT_EQ(PaletteGrid::ColumnsForWidth(72), 2);
  EXPECT_EQ(PaletteGrid::ColumnsForWidth(100000), 64);
  // Too narrow for one column still keeps one, so the letters never divide by zero.
  EXPECT_EQ(PaletteGrid::ColumnsForWidth(20), 1);
  EXPECT_EQ(PaletteGrid::ColumnsForWidth(0), 1);
  PaletteGrid grid;
  grid.SetColumns(0);
  EXPECT_EQ(grid.Columns(), 1);

  EXPECT_EQ(PaletteGrid::FittedHeight(3, 100, 1000), 141);
  EXPECT_EQ(PaletteGrid::FittedHeight(3, 900, 1000), 100);
  EXPECT_EQ(PaletteGrid::FittedHeight(3, 950, 1000), 84);
  EXPECT_EQ(PaletteGrid::FittedHeight(3, 850, 1000), 141);
}

TEST(PaletteGridTest, CellsGrowToHoldTheirFontsLetters) {
  // A font of the design's size keeps the 28-pixel cells.
  EXPECT_EQ(PaletteGrid::CellSizeFor(19, 5, 18), 28);
  // A taller font: baseline at the ascent + 3, the descent and the outline below it.
  EXPECT_EQ(PaletteGrid::CellSizeFor(25, 7, 20), 36);
  // A wide letter: 6 to its left, the outline to its right.
  EXPECT_EQ(PaletteGrid::CellSizeFor(19, 5, 30), 37);
  // Larger cells: fewer columns in the same list, more height for the same rows.
  EXPECT_EQ(PaletteGrid::ColumnsForWidth(275, 36), 7);
  EXPECT_EQ(PaletteGrid::FittedHeight(3, 100, 1000, 36), 165);
}

TEST(PaletteGridTest, LettersFillRowByRow) {
  const PaletteGrid grid = Alphabet();
  EXPECT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.CellText(2, 7), "z");
  EXPECT_EQ(grid.CellText(2, 8), "");
  EXPECT_EQ(grid.GetLastRowsLastColumn(), 7);
  EXPECT_EQ(grid.GetLastColumn(), 8);
}

TEST(PaletteGridTest, MovesWrapAndSkipTheEmptyTail) {
  struct Case {
    const char* name;
    int row, column;  // start
    int columnStep, rowStep;
    bool jump;
    int expectedRow, expectedColumn;
  };
  const Case cases[] = {
      {"Right on the last letter goes to column 0 of the last row", 2, 7, 1, 0, false, 2, 0},
      {"Left on column 0 of the last row goes to its last letter", 2, 0, -1, 0, false, 2, 7},
      {"Down into the tail goes to row 0", 1, 8, 0, 1, false, 0, 8},
      {"Up from row 0 above the tail goes to the row above the last", 0, 8, 0, -1, false, 1, 8},
      {"Right on a full row's last column wraps in the row", 0, 8, 1, 0, false, 0, 0},
      {"Down on the last row wraps to row 0", 2, 3, 0, 1, false, 0, 3},
      {"End in the last row goes to its last letter", 2, 1, 1, 0, true, 2, 7},
      {"End in a full row goes to its last column", 0, 1, 1, 0, true, 0, 8},
      {"Page Down above the tail goes to the row above the last", 0, 8, 0, 1, true, 1, 8},
      {"Page Down elsewhere goes to the last row", 0, 2, 0, 1, true, 2, 2},
      {"Home goes to column 0", 1, 5, -1, 0, true, 1, 0},
      {"Page Up goes to row 0", 2, 5, 0, -1, true, 0, 5},
  };
  for (const Case& c : cases) {
    PaletteGrid grid = Alphabet();
    grid.mCurrentRow = c.row;
    grid.mCurrentColumn = c.column;
    if (c.jump)
      grid.MoveSelectionToBeginOrEnd(c.columnStep, c.rowStep);
    else
      grid.MoveSelection(c.columnStep, c.rowStep);
    EXPECT_EQ(grid.mCurrentRow, c.expectedRow) << c.name;
    EXPECT_EQ(grid.mCurrentColumn, c.expectedColumn) << c.name;
  }
}

TEST(PaletteGridTest, AnEmptyAlphabetLeavesTheSelectionAlone) {
  PaletteGrid grid;
  grid.Fill({});
  grid.MoveSelection(1, 0);
  grid.MoveSelectionToBeginOrEnd(0, 1);
  EXPECT_EQ(grid.mCurrentRow, 0);
  EXPECT_EQ(grid.mCurrentColumn, 0);
  EXPECT_FALSE(grid.SelectionInGrid());
}

}  // namespace
