/*
 * Checks the value rules of grid cells, coordinates, the grid that owns the cells and the copy
 * taken of a whole grid. A grid takes its cells as unique pointers through Set and lends them out
 * as raw pointers through At, which gives null for a place without a cell. Bounds are the last
 * valid index and not a count, so WordGrid(24, 16) has columns 0 to 24 and rows 0 to 16. Several
 * tests change one side after a copy or renewal and then read the other, because two cells must
 * not share a list.
 */
#include "model/GridClass.h"
#include "model/GridCoord.h"
#include "model/WordGrid.h"
#include "model/WordGridCopy.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(GridClassTest, NewCellHasNoNums) {
  GridClass cell;
  EXPECT_FALSE(cell.HasNums());
  EXPECT_EQ(cell.NumsCount(), 0);
  EXPECT_EQ(cell.NumsBound(), -1);
  EXPECT_TRUE(cell.c.isEmpty());
}

TEST(GridClassTest, CopyAndCloneNeverShareTheNumsList) {
  GridClass a;
  a.c = "Q";
  a.nums = {2, 5};
  a.dNum = 4;
  a.forcedBackColor = true;
  a.isContingent = 3;
  GridClass b;
  b.Copy(a);
  auto clone = a.Clone();
  // Appending comes after both copies are made, so a list still shared with either of them would
  // now read 2, 5, 9.
  a.nums.append(9);
  EXPECT_EQ(b.nums, QList<int>({2, 5}));
  EXPECT_EQ(clone->nums, QList<int>({2, 5}));
  EXPECT_EQ(b.c, "Q");
  EXPECT_EQ(clone->dNum, 4);
  EXPECT_TRUE(clone->forcedBackColor);
  EXPECT_EQ(clone->isContingent, 3);
  EXPECT_EQ(b.NumsBound(), 1);
}

TEST(GridClassTest, DirectionSteps) {
  struct Case {
    int direction;
    int xInc;
    int yInc;
  };
  // The last two directions are unknown ones: they must leave x and y as they came in, which is
  // why the steps start at 42 and 43, values no real step has.
  const Case cases[] = {{0, 1, 0}, {1, 0, 1}, {2, 1, 1}, {3, 1, -1}, {7, 42, 43}, {-1, 42, 43}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    int x = 42;
    int y = 43;
    GridClass::GetXYInc(c.direction, x, y);
    EXPECT_EQ(x, c.xInc);
    EXPECT_EQ(y, c.yInc);
  }
}

TEST(GridCoordTest, InBoundsOfTheNewDocumentGrid) {
  WordGrid grid(24, 16);
  EXPECT_TRUE(GridCoord(24, 16).InBounds(grid));
  EXPECT_TRUE(GridCoord(0, 0).InBounds(grid));
  EXPECT_FALSE(GridCoord(25, 0).InBounds(grid));
  EXPECT_FALSE(GridCoord(0, 17).InBounds(grid));
  EXPECT_FALSE(GridCoord(-1, 0).InBounds(grid));
}

TEST(GridCoordTest, CompareOrdersByColumnOnly) {
  struct Case {
    GridCoord a;
    GridCoord b;
    int result;
  };
  // A higher column gives 1 and a lower one -1 whatever the rows say, as (5, 0) against (3, 9)
  // shows. Equal columns with different rows give -1 from either side; 0 needs both parts equal.
  const Case cases[] = {
      {{3, 4}, {3, 4}, 0}, {{5, 0}, {3, 9}, 1}, {{3, 9}, {5, 0}, -1}, {{1, 2}, {1, 3}, -1}, {{1, 3}, {1, 2}, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.Operator_Compare(&c.b), c.result) << c.a.mX << "," << c.a.mY << " vs " << c.b.mX << "," << c.b.mY;
  }
  EXPECT_EQ(GridCoord(1, 1).Operator_Compare(nullptr), 1);
  EXPECT_TRUE(GridCoord(3, 4) == GridCoord(3, 4));
  EXPECT_TRUE(GridCoord(1, 2) != GridCoord(1, 3));
}

TEST(GridCoordTest, SetsAndPositions) {
  const std::vector<GridCoord> empty;
  const std::vector<GridCoord> row{{0, 0}, {1, 0}};
  EXPECT_FALSE(GridCoord::SetsIntersect(empty, row));
  EXPECT_FALSE(GridCoord::SetsIntersect(row, empty));
  EXPECT_TRUE(GridCoord::SetsIntersect(row, {{1, 0}}));
  EXPECT_FALSE(GridCoord::SetsIntersect(row, {{0, 1}}));
  EXPECT_TRUE(GridCoord(1, 0).InSet(row));
  EXPECT_FALSE(GridCoord(2, 0).InSet(row));
  const GridCoord a(2, 3);
  EXPECT_FALSE(GridCoord::HasSamePosition(&a, nullptr));
  EXPECT_FALSE(GridCoord::HasSamePosition(nullptr, &a));
  const GridCoord b = a.Clone();
  EXPECT_TRUE(GridCoord::HasSamePosition(&a, &b));
}

TEST(WordGridTest, ResizeKeepsCellsInsideBothBounds) {
  WordGrid grid(2, 2);
  EXPECT_EQ(grid.At(1, 1), nullptr);
  grid.Set(1, 1, std::make_unique<GridClass>());
  grid.At(1, 1)->c = "K";
  grid.Set(2, 2, std::make_unique<GridClass>());
  // The bounds go from 2, 2 to 4, 1. The cell at (1, 1) lies inside both and stays, row 2 goes
  // with its cell, and the new place (4, 1) holds null and not an empty cell.
  grid.Resize(4, 1);
  EXPECT_EQ(grid.MaxX(), 4);
  EXPECT_EQ(grid.MaxY(), 1);
  ASSERT_NE(grid.At(1, 1), nullptr);
  EXPECT_EQ(grid.At(1, 1)->c, "K");
  EXPECT_EQ(grid.At(4, 1), nullptr);
}

TEST(WordGridTest, BoundsPastTheLargestGridAreRefusedAndChangeNothing) {
  WordGrid grid(2, 2);
  grid.Set(1, 1, std::make_unique<GridClass>());
  grid.At(1, 1)->c = "K";
  // kMaxSide counts cells while Resize takes last indexes, so kMaxSide as a bound means one cell
  // too many and kMaxSide - 1 is the largest that passes. The check has to come before the first
  // change, or the K at (1, 1) could be lost when the exception leaves.
  EXPECT_THROW(grid.Resize(WordGrid::kMaxSide, 0), std::length_error);
  EXPECT_THROW(grid.Resize(0, WordGrid::kMaxSide), std::length_error);
  EXPECT_EQ(grid.MaxX(), 2);
  EXPECT_EQ(grid.At(1, 1)->c, "K");
  grid.Resize(WordGrid::kMaxSide - 1, WordGrid::kMaxSide - 1);
  EXPECT_EQ(grid.At(1, 1)->c, "K");
  EXPECT_EQ(grid.At(WordGrid::kMaxSide - 1, WordGrid::kMaxSide - 1), nullptr);
}

TEST(WordGridCopyTest, EveryPlaceComesBackAsItWasWhateverTheGridHeldMeanwhile) {
  // Each kind of place a copy tells apart: no cell, an empty cell, a cell with only the
  // renderer's background flag, and cells holding each of the other fields.
  WordGrid source(3, 1);
  source.NewCells(false);
  source.Set(1, 0, nullptr);
  source.At(2, 0)->forcedBackColor = true;
  source.At(3, 0)->c = "\u00C9";
  source.At(3, 0)->nums = {0, 4};
  source.At(0, 1)->dNum = 7;
  source.At(1, 1)->isContingent = 2;
  source.At(2, 1)->nums = {3};
  source.At(2, 1)->forcedBackColor = true;
  const WordGridCopy copy(source);
  EXPECT_EQ(copy.MaxX(), 3);
  EXPECT_EQ(copy.MaxY(), 1);

  // The target is larger than the source and already filled, so restoring has to shrink it, clear
  // the Q at (0, 0) and take away the cell at (1, 0), where the source has none.
  WordGrid target(5, 4);
  target.NewCells(false);
  target.At(0, 0)->c = "Q";
  target.At(1, 0)->dNum = 9;
  // The second round restores over the changes made at the end of the first, which shows that the
  // copy can be used again and handed out none of its own data.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    copy.RestoreInto(target);
    ASSERT_EQ(target.MaxX(), 3);
    ASSERT_EQ(target.MaxY(), 1);
    for (int y = 0; y <= 1; ++y) {
      for (int x = 0; x <= 3; ++x) {
        SCOPED_TRACE(x * 10 + y);
        const GridClass* expected = source.At(x, y);
        const GridClass* restored = target.At(x, y);
        ASSERT_EQ(restored == nullptr, expected == nullptr);
        if (!expected) continue;
        EXPECT_EQ(restored->c, expected->c);
        EXPECT_EQ(restored->nums, expected->nums);
        EXPECT_EQ(restored->dNum, expected->dNum);
        EXPECT_EQ(restored->forcedBackColor, expected->forcedBackColor);
        EXPECT_EQ(restored->isContingent, expected->isContingent);
      }
    }
    // Changes to the restored grid never reach the copy, nor changes to the grid copied.
    target.At(3, 0)->nums.append(8);
    target.At(3, 0)->c = "Z";
    target.At(0, 0)->c = "Y";
    target.At(0, 0)->forcedBackColor = true;
  }
  source.At(2, 1)->nums.append(5);
  copy.RestoreInto(target);
  EXPECT_EQ(target.At(2, 1)->nums, QList<int>({3}));
}

// A place given a new cell, or renewed, holds that cell alone, whatever it held before, and a
// list of answers taken from it before is left alone.
TEST(WordGridTest, APlaceGivenANewCellKeepsNothingOfTheOldOne) {
  const auto fill = [](GridClass& cell) {
    cell.c = "Q";
    cell.nums = {4, 2};
    cell.dNum = 3;
    cell.forcedBackColor = true;
    cell.isContingent = 1;
  };
  // ASSERT_NE needs a function returning void and, when it fails, leaves only this lambda and not
  // the test.
  const auto expectFresh = [](const GridClass* cell, const char* what) {
    ASSERT_NE(cell, nullptr) << what;
    EXPECT_TRUE(cell->c.isEmpty()) << what;
    EXPECT_TRUE(cell->nums.isEmpty()) << what;
    EXPECT_EQ(cell->dNum, 0) << what;
    EXPECT_FALSE(cell->forcedBackColor) << what;
    EXPECT_EQ(cell->isContingent, 0) << what;
  };
  WordGrid grid(2, 0);
  grid.NewCells(false);
  for (int x = 0; x <= 2; ++x) fill(*grid.At(x, 0));
  // QList shares its data until one side writes, so this list and the cell's may be the same
  // block; renewing the cell must let go of it and not empty it in place.
  const QList<int> taken = grid.At(1, 0)->nums;
  grid.Set(0, 0, std::make_unique<GridClass>());
  expectFresh(grid.At(0, 0), "a fresh cell set");
  auto given = std::make_unique<GridClass>();
  given->c = "Z";
  given->nums = {7};
  grid.Set(2, 0, std::move(given));
  EXPECT_EQ(grid.At(2, 0)->c, "Z");
  EXPECT_EQ(grid.At(2, 0)->nums, QList<int>({7}));
  EXPECT_EQ(grid.At(2, 0)->dNum, 0);
  grid.NewCells(false);
  for (int x = 0; x <= 2; ++x) expectFresh(grid.At(x, 0), "renewed");
  EXPECT_EQ(taken, QList<int>({4, 2}));
  grid.At(1, 0)->nums.append(5);
  EXPECT_EQ(grid.At(1, 0)->nums, QList<int>({5}));
  EXPECT_EQ(taken, QList<int>({4, 2}));
  grid.Set(1, 0, nullptr);
  EXPECT_EQ(grid.At(1, 0), nullptr);
}

TEST(WordGridTest, CopyFromClonesEveryCell) {
  WordGrid source(1, 2);
  source.Set(0, 2, std::make_unique<GridClass>());
  source.At(0, 2)->c = "Z";
  source.At(0, 2)->nums = {1};
  WordGrid target(5, 5);
  target.CopyFrom(source, true);
  EXPECT_EQ(target.MaxX(), 1);
  EXPECT_EQ(target.MaxY(), 2);
  ASSERT_NE(target.At(0, 2), nullptr);
  EXPECT_NE(target.At(0, 2), source.At(0, 2));
  EXPECT_EQ(target.At(0, 2)->c, "Z");
  EXPECT_EQ(target.At(1, 0), nullptr);
  target.At(0, 2)->nums.append(3);
  EXPECT_EQ(source.At(0, 2)->nums, QList<int>({1}));
}

// A 4 × 3 grid whose cells are named by their place, but for (1, 1), which holds no cell.
TEST(WordGridTest, ShiftMovesEveryCellAndFillsTheUncoveredPlacesWithEmptyCells) {
  const auto name = [](int x, int y) { return QString::number(x) + QString::number(y); };
  const struct {
    int dx, dy;
  } shifts[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 2}, {0, -1}, {2, 1}, {-3, -2}, {1, -1}};
  // The shifts cover no move, both signs on each axis and both axes at once; -3, -2 leaves only
  // the cell from (3, 2), which lands at (0, 0).
  for (const auto& shift : shifts) {
    WordGrid grid(3, 2);
    for (int x = 0; x <= 3; ++x)
      for (int y = 0; y <= 2; ++y)
        if (x != 1 || y != 1) {
          grid.Set(x, y, std::make_unique<GridClass>());
          grid.At(x, y)->c = name(x, y);
          grid.At(x, y)->nums = {x * 10 + y};
        }
    grid.Shift(shift.dx, shift.dy);
    for (int x = 0; x <= 3; ++x) {
      for (int y = 0; y <= 2; ++y) {
        // A place takes what stood at its position minus the shift. With 1, 0 the place (3, 1)
        // gets "21", column 0 would read from column -1 and gets an empty cell, and (2, 1) reads
        // from the hole at (1, 1) and gets an empty cell too.
        const int sourceX = x - shift.dx;
        const int sourceY = y - shift.dy;
        const bool moved = grid.Contains(sourceX, sourceY) && (sourceX != 1 || sourceY != 1);
        const GridClass* cell = grid.At(x, y);
        ASSERT_NE(cell, nullptr) << "shift " << shift.dx << "," << shift.dy << " place " << x << "," << y;
        EXPECT_EQ(cell->c, moved ? name(sourceX, sourceY) : QString())
            << "shift " << shift.dx << "," << shift.dy << " place " << x << "," << y;
        EXPECT_EQ(cell->nums, moved ? QList<int>{sourceX * 10 + sourceY} : QList<int>());
      }
    }
  }
}

}  // namespace
