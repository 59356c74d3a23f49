#include "engine/LetterKeyGrid.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/EngineFakes.h"
#include "model/WordGrid.h"

namespace {

// The letter test cell by cell, as a placement is judged on the grid's own texts: a place
// outside the grid or without a cell is empty.
bool ReferenceAgree(const WordGrid& grid, const xString& letters, int32_t x, int32_t y, int32_t xInc, int32_t yInc) {
  for (int32_t i = 1; i <= letters.Len(); ++i) {
    const int32_t cx = x + (i - 1) * xInc;
    const int32_t cy = y + (i - 1) * yInc;
    const GridClass* cell = grid.Contains(cx, cy) ? grid.At(cx, cy) : nullptr;
    if (cell && !cell->c.isEmpty() && !SameLetter(cell->c, letters.El(i))) return false;
  }
  return true;
}

// A grid of letters drawn from a small alphabet of plain, lower-case, accented (two code
// units, keyed only by text), astral and NUL letters, with empty cells and places without one.
void FillRandomly(WordGrid& grid, std::mt19937& draw) {
  const QStringList alphabet = {QStringLiteral("A"),      QStringLiteral("a"),      QStringLiteral("B"),
                                QStringLiteral("E\u0301"), QStringLiteral("e\u0301"), QString::fromUcs4(U"\U0001D400"),
                                QString(QChar(0)),         QStringLiteral("\u00C9"), QStringLiteral("\u00E9")};
  for (int32_t x = 0; x <= grid.MaxX(); ++x)
    for (int32_t y = 0; y <= grid.MaxY(); ++y) {
      const uint32_t pick = draw() % 16;
      if (pick == 0) {
        grid.Set(x, y, nullptr);
        continue;
      }
      auto cell = std::make_unique<GridClass>();
      if (pick < static_cast<uint32_t>(alphabet.size())) cell->c = alphabet.at(pick);
      grid.Set(x, y, std::move(cell));
    }
}

// Every start of every word and of its reversal, in every direction, is found alike by the
// sets of places and by judging each start cell by cell: on random grids, with bounds wider than
// the grid, after cells are rewritten and read again run by run, and for a grid tall enough
// for a set of places to span several words of bits.
TEST(LetterKeyGrid, StartsAgreeWithTheCellByCellTest) {
  InitTestCombiningMarks();
  const std::vector<xString> words = {xString(QStringLiteral("AB")), xString(QStringLiteral("ba")),
                                      xString(QStringLiteral("E\u0301A")), xString(QStringLiteral("\u00E9e\u0301")),
                                      xString(QString::fromUcs4(U"A\U0001D400B")), xString(QStringLiteral("AAAB")),
                                      xString(QStringLiteral("B"))};
  // The word search's four directions, and steps to the left, which cross a row's end the
  // other way.
  const int32_t steps[][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, -1}};
  std::mt19937 draw(7);
  int32_t fitting = 0, refused = 0;
  for (int32_t round = 0; round < 13; ++round) {
    WordGrid grid = round == 12 ? WordGrid(8, 20) : WordGrid(3 + round % 4, 2 + round % 5);
    FillRandomly(grid, draw);
    // Every other round the bounds reach one place beyond the grid each way.
    const int32_t maxX = grid.MaxX() + round % 2;
    const int32_t maxY = grid.MaxY() + round % 2;
    LetterKeyGrid keys;
    keys.Read(grid, maxX, maxY);
    // Rewrite the diagonal run and read only it again: the sets must then match the grid as
    // rewritten.
    const int32_t runLength = std::min(grid.MaxX(), grid.MaxY()) + 1;
    for (int32_t k = 0; k < runLength; ++k) {
      if (!grid.At(k, k)) grid.Set(k, k, std::make_unique<GridClass>());
      grid.At(k, k)->c = k % 3 == 0 ? QStringLiteral("B") : k % 3 == 1 ? QStringLiteral("e\u0301") : QString();
    }
    keys.ReadRun(grid, 0, 0, 1, 1, runLength);
    for (const xString& word : words) {
      const xString reversed = word.Reverse();
      keys.PrepareLetters(0, grid, word);
      keys.PrepareLetters(1, grid, reversed);
      const int32_t span = word.Len() - 1;
      for (const auto& step : steps) {
        for (int32_t slot = 0; slot < 2; ++slot) {
          LetterKeyGrid::Places starts;
          keys.FindStarts(slot, step[0], step[1], starts);
          // The places one beyond the bounds each way are asked too: never a start.
          for (int32_t x = -1; x <= maxX + 1; ++x)
            for (int32_t y = -1; y <= maxY + 1; ++y) {
              const int32_t endX = x + step[0] * span, endY = y + step[1] * span;
              const bool inside = x >= 0 && x <= maxX && y >= 0 && y <= maxY && endX >= 0 && endX <= maxX && endY >= 0 && endY <= maxY;
              const bool expected = inside && ReferenceAgree(grid, slot ? reversed : word, x, y, step[0], step[1]);
              ASSERT_EQ(keys.IsStart(starts, x, y), expected)
                  << "round " << round << " word " << QString(word).toStdString() << " slot " << slot << " at "
                  << x << "," << y << " step " << step[0] << "," << step[1];
              ++(expected ? fitting : refused);
            }
        }
      }
    }
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(fitting, 100);
  EXPECT_GT(refused, 100);
}

}  // namespace
