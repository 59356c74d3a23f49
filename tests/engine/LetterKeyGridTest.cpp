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

// Every run of every word and of its reversal from every place of the bounds, in all four
// directions, is judged alike by the keys and cell by cell: on random grids, with bounds wider than the grid, and
// after cells are rewritten and read again run by run.
TEST(LetterKeyGrid, AgreesWithTheCellByCellTest) {
  InitTestCombiningMarks();
  const std::vector<xString> words = {xString(QStringLiteral("AB")), xString(QStringLiteral("ba")),
                                      xString(QStringLiteral("E\u0301A")), xString(QStringLiteral("\u00E9e\u0301")),
                                      xString(QString::fromUcs4(U"A\U0001D400B")), xString(QStringLiteral("AAAB"))};
  const int32_t steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  std::mt19937 draw(7);
  int32_t agreeing = 0, refused = 0;
  for (int32_t round = 0; round < 12; ++round) {
    WordGrid grid(3 + round % 4, 2 + round % 5);
    FillRandomly(grid, draw);
    // Every other round the bounds reach one place beyond the grid each way.
    const int32_t maxX = grid.MaxX() + round % 2;
    const int32_t maxY = grid.MaxY() + round % 2;
    LetterKeyGrid keys;
    keys.Read(grid, maxX, maxY);
    // Rewrite the diagonal run and read only it again: the keys must then match the grid as
    // rewritten.
    const int32_t runLength = std::min(grid.MaxX(), grid.MaxY()) + 1;
    for (int32_t k = 0; k < runLength; ++k) {
      if (!grid.At(k, k)) grid.Set(k, k, std::make_unique<GridClass>());
      grid.At(k, k)->c = k % 2 ? QStringLiteral("B") : QStringLiteral("e\u0301");
    }
    keys.ReadRun(grid, 0, 0, 1, 1, runLength);
    for (const xString& word : words) {
      const xString reversed = word.Reverse();
      const int32_t span = word.Len() - 1;
      for (const auto& step : steps) {
        for (int32_t x = 0; x <= maxX; ++x)
          for (int32_t y = 0; y <= maxY; ++y) {
            const int32_t endX = x + step[0] * span, endY = y + step[1] * span;
            if (endX < 0 || endX > maxX || endY < 0 || endY > maxY) continue;
            const bool forward = ReferenceAgree(grid, word, x, y, step[0], step[1]);
            const bool backward = ReferenceAgree(grid, reversed, x, y, step[0], step[1]);
            const uint32_t both = (forward ? 1u : 0u) | (backward ? 2u : 0u);
            ASSERT_EQ(keys.Agreeing(grid, word, &reversed, x, y, step[0], step[1]), both)
                << "round " << round << " word " << QString(word).toStdString() << " at " << x << "," << y
                << " step " << step[0] << "," << step[1];
            ASSERT_EQ(keys.Agreeing(grid, word, nullptr, x, y, step[0], step[1]), both & 1u);
            ++(forward ? agreeing : refused);
          }
      }
    }
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(agreeing, 100);
  EXPECT_GT(refused, 100);
}

}  // namespace
