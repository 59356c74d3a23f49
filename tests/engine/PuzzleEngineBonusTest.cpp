// Bonus answers found in a crossword or written into a word search.
#include <gtest/gtest.h>

#include "tests/support/EngineFakes.h"

namespace {

// The order given here matters, since it is compared with the order in which the bonus letters
// were placed.
PositionList Cells(std::initializer_list<std::pair<int, int>> cells) {
  PositionList list;
  for (const auto& [x, y] : cells) list.emplace_back(x, y);
  return list;
}

TEST(BonusAnswer, CrosswordLettersAreFoundInReadingOrder) {
  struct Case {
    const char* bonus;
    bool found;
    PositionList cells;
  };
  // Reading row by row gives C, A, T. TA fails because no A follows the T, and CC because the
  // single C cannot serve twice. A failed search leaves no positions.
  const Case cases[] = {
      {"AT", true, Cells({{3, 1}, {1, 2}})},
      {"TA", false, {}},
      {"CAT", true, Cells({{4, 0}, {3, 1}, {1, 2}})},
      {"CC", false, {}},
  };
  for (const Case& c : cases) {
    FakeDocument doc(5, 3);
    doc.SetLetters({"....C", "...A.", ".T..."});
    auto bonus = doc.AddClue(c.bonus, ClueAndAnswer::Bonus);
    doc.Synchronize();
    EXPECT_EQ(doc.engine->PositionBonusAnswerCPuzzleGrid(), c.found) << c.bonus;
    EXPECT_EQ(bonus->mBonusPositions, c.cells) << c.bonus;
    EXPECT_EQ(doc.Rows(), (QStringList{"....C", "...A.", ".T..."})) << "nothing written";
  }
}

TEST(BonusAnswer, WithoutABonusEntryOrWithAnEmptyOneNothingHappens) {
  FakeDocument doc(3, 3);
  doc.AddClue("CAT");
  doc.Synchronize();
  // Having no bonus entry counts as success, so a puzzle without one is not reported as failed.
  EXPECT_TRUE(doc.engine->PositionBonusAnswerCPuzzleGrid());
  EXPECT_TRUE(doc.engine->PositionBonusAnswerWSPuzzleGrid());
  auto empty = doc.AddClue("", ClueAndAnswer::Bonus);
  doc.Synchronize();
  EXPECT_TRUE(doc.engine->PositionBonusAnswerWSPuzzleGrid());
  EXPECT_TRUE(empty->mBonusPositions.empty());
  EXPECT_EQ(doc.Rows().join("").count('.'), 9);
}

TEST(BonusAnswer, WordSearchLettersFillTheFreeOpenCellsInReadingOrder) {
  FakeDocument doc(3, 2);
  doc.state->mPuzzleType = PuzzleState::WordSearch;
  auto word = doc.AddClue("AB");
  auto bonus = doc.AddClue("XYZ", ClueAndAnswer::Bonus);
  auto second = doc.AddClue("QQ", ClueAndAnswer::Bonus);
  doc.Synchronize();
  ASSERT_TRUE(doc.engine->AddWordToWPuzzleGrid(0, 0, 0, 0, false));
  // A masked cell is closed to the bonus: (1, 1) is skipped and stays empty in the rows below.
  doc.state->mGridMask->SetCoordValue(GridCoord(1, 1), "1");
  doc.Cell(2, 0).c = "K";  // a letter no answer passes through: free for the bonus
  EXPECT_TRUE(doc.engine->PositionBonusAnswerWSPuzzleGrid());
  // AB holds the first two cells, so X replaces the K, Y goes to (0, 1) and Z passes the masked
  // cell to (2, 1).
  EXPECT_EQ(bonus->mBonusPositions, Cells({{2, 0}, {0, 1}, {2, 1}}));
  EXPECT_EQ(doc.Rows(), (QStringList{"ABX", "Y.Z"}));
  // Only the first bonus entry is laid; a later one gets no positions.
  EXPECT_TRUE(second->mBonusPositions.empty());

  // Right to left: each row from its last column.
  doc.rightToLeft = true;
  doc.Synchronize();
  EXPECT_TRUE(doc.engine->PositionBonusAnswerWSPuzzleGrid());
  // The letters of the previous run lie on no answer's path, so their cells are free again and the
  // same three are filled, now with (2, 1) before (0, 1).
  EXPECT_EQ(bonus->mBonusPositions, Cells({{2, 0}, {2, 1}, {0, 1}}));

  // Two free cells for three letters: the letters written stay, the positions go.
  doc.rightToLeft = false;
  doc.Synchronize();
  // Closing (2, 1) as well leaves only (2, 0) and (0, 1) for XYZ.
  doc.state->mGridMask->SetCoordValue(GridCoord(2, 1), "2");
  EXPECT_FALSE(doc.engine->PositionBonusAnswerWSPuzzleGrid());
  EXPECT_TRUE(bonus->mBonusPositions.empty());
  EXPECT_EQ(doc.Rows()[0], "ABX");
  // The right-to-left run had put Z here, so the Y shows that the failing run wrote its letters
  // before it ran out of cells.
  EXPECT_EQ(doc.Rows()[1].left(1), "Y");
}

}  // namespace
