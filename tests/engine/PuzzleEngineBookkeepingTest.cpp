// Laying answers for good and contingently, and withdrawing contingent answers.
#include <gtest/gtest.h>

#include "tests/support/EngineFakes.h"

namespace {

// Checks the engine's record of laid answers: cell letters, the answer indexes in each cell, the
// count of contingent answers there, and the totals kept by the engine. Each test starts from an 8
// by 8 document with three short answers that share letters, lays them through hand-built word
// vectors, then reads cells and clues back. Comparing whole cell dumps taken before and after
// shows that a withdrawal leaves nothing behind. The last test follows the letter keys through the
// same operations.
class Bookkeeping : public ::testing::Test {
 protected:
  Bookkeeping() : doc(8, 8) {
    // The order of adding fixes the indexes that the tests pass and find again in nums: CAT 0, TAX
    // 1, OAT 2.
    cat = doc.AddClue("CAT");
    tax = doc.AddClue("TAX");
    oat = doc.AddClue("OAT");
    doc.Synchronize();
  }
  // Passes raw pointers to the clue and its prepared text, so the clue must outlive the vector;
  // the shared pointers held by the tests see to that.
  GridWordVector Across(const std::shared_ptr<ClueAndAnswer>& clue, int index, int x, int y) {
    return GridWordVector(clue.get(), &clue->answerPrepared4Grid, index, x, y, 1, 0);
  }
  GridWordVector Down(const std::shared_ptr<ClueAndAnswer>& clue, int index, int x, int y) {
    return GridWordVector(clue.get(), &clue->answerPrepared4Grid, index, x, y, 0, 1);
  }
  PuzzleEngine& engine() { return *doc.engine; }

  FakeDocument doc;
  std::shared_ptr<ClueAndAnswer> cat, tax, oat;
};

TEST_F(Bookkeeping, LayingAnAnswerForGood) {
  engine().InitPuzzleBBox(GridCoord(3, 5));
  engine().AddAnswerToGrid(Across(cat, 0, 2, 5));
  const char* letters[] = {"C", "A", "T"};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(doc.Cell(2 + k, 5).c, letters[k]);
    EXPECT_EQ(doc.Cell(2 + k, 5).isContingent, 0);
    EXPECT_EQ(doc.Cell(2 + k, 5).nums, QList<int>{0});
  }
  EXPECT_EQ(cat->mPositions, (PositionList{GridCoord(2, 5), GridCoord(3, 5), GridCoord(4, 5)}));
  EXPECT_TRUE(cat->Positioned());
  EXPECT_EQ(cat->mXStartPos, 2);
  EXPECT_EQ(cat->mYStartPos, 5);
  EXPECT_EQ(cat->mDirection, 0);
  EXPECT_FALSE(cat->mBackwards);
  // An update will not lay an answer back at its last start, so laying has to record that start
  // too.
  EXPECT_EQ(cat->mLastStartX, 2);
  EXPECT_EQ(engine().AnswersPositionedCount(), 1);
  EXPECT_EQ(engine().BoundingBox().MinX(), 2);
  EXPECT_EQ(engine().BoundingBox().MaxX(), 4);
  EXPECT_EQ(engine().BoundingBox().MinY(), 5);
  EXPECT_EQ(engine().BoundingBox().MaxY(), 5);

  // The reversed text runs down from (4, 0) to (4, 2), clear of CAT in row 5. Direction stays 1
  // for down; only the choice of text makes the answer backwards.
  engine().AddAnswerToGrid(GridWordVector(tax.get(), tax->answerReversed.get(), 1, 4, 0, 0, 1));
  EXPECT_TRUE(tax->mBackwards);
  EXPECT_EQ(tax->mDirection, 1);
}

TEST_F(Bookkeeping, TwoContingentAnswersCrossingAtAnEmptyCell) {
  const GridWordVector first = Across(cat, 0, 1, 1);  // T at (3, 1)
  const GridWordVector second = Down(tax, 1, 3, 1);
  engine().AddContingentAnswerToGrid(first);
  engine().AddContingentAnswerToGrid(second);
  // isContingent is a count, not a flag: both answers share this T, so it takes two withdrawals to
  // empty the cell.
  EXPECT_EQ(doc.Cell(3, 1).isContingent, 2);
  EXPECT_EQ(doc.Cell(3, 1).nums, (QList<int>{0, 1}));
  EXPECT_EQ(engine().AnswersPositionedCountContingent(), 2);

  engine().RemoveContingentAnswerFromGrid(first);
  EXPECT_EQ(doc.Cell(3, 1).c, "T");
  EXPECT_EQ(doc.Cell(3, 1).isContingent, 1);
  EXPECT_EQ(doc.Cell(3, 1).nums, QList<int>{1});
  EXPECT_TRUE(doc.Cell(1, 1).c.isEmpty());
  EXPECT_EQ(engine().AnswersPositionedCountContingent(), 1);

  engine().RemoveContingentAnswerFromGrid(second);
  EXPECT_TRUE(doc.Cell(3, 1).c.isEmpty());
  EXPECT_TRUE(doc.Cell(3, 1).nums.isEmpty());
  EXPECT_EQ(doc.Cell(3, 1).isContingent, 0);
  EXPECT_EQ(engine().AnswersPositionedCountContingent(), 0);
  EXPECT_FALSE(cat->Positioned());
}

TEST_F(Bookkeeping, AContingentAnswerNeverTouchesLettersLaidForGood) {
  engine().AddAnswerToGrid(Across(cat, 0, 1, 1));
  const QStringList laid = doc.CellDump();
  const GridWordVector crossing = Down(tax, 1, 3, 1);
  engine().AddContingentAnswerToGrid(crossing);
  // The shared T stays permanent and does not take TAX's index 1, so withdrawing TAX has nothing
  // to undo here. Its other letters, at (3, 2) and (3, 3), are contingent.
  EXPECT_EQ(doc.Cell(3, 1).isContingent, 0);
  EXPECT_EQ(doc.Cell(3, 1).nums, QList<int>{0});
  EXPECT_EQ(doc.Cell(3, 2).isContingent, 1);
  engine().RemoveContingentAnswerFromGrid(crossing);
  EXPECT_EQ(doc.CellDump(), laid);
}

TEST_F(Bookkeeping, WithdrawingEverythingAtOnce) {
  engine().AddAnswerToGrid(Across(cat, 0, 1, 1));
  const QStringList laid = doc.CellDump();
  // With nothing contingent in the grid, this must change neither the cells nor the count.
  engine().RemoveAllContingentAnswersFromGrid();
  EXPECT_EQ(doc.CellDump(), laid);
  EXPECT_EQ(engine().AnswersPositionedCountContingent(), 0);

  engine().AddContingentAnswerToGrid(Down(tax, 1, 3, 1));
  engine().AddContingentAnswerToGrid(Across(oat, 2, 1, 3));  // its T lands on the X of TAX
  engine().RemoveAllContingentAnswersFromGrid();
  EXPECT_EQ(doc.CellDump(), laid);
  EXPECT_EQ(engine().AnswersPositionedCountContingent(), 0);
}

TEST_F(Bookkeeping, LayingForGoodOverAContingentCellMakesItPermanent) {
  engine().AddContingentAnswerToGrid(Down(tax, 1, 3, 1));
  engine().AddAnswerToGrid(Across(cat, 0, 1, 1));
  EXPECT_EQ(doc.Cell(3, 1).isContingent, 0);
  // Indexes stand in the order of laying, and TAX's 1 stays when CAT makes the cell permanent.
  EXPECT_EQ(doc.Cell(3, 1).nums, (QList<int>{1, 0}));
  engine().RemoveAllContingentAnswersFromGrid();
  EXPECT_EQ(doc.Cell(3, 1).c, "T");
  EXPECT_TRUE(doc.Cell(3, 2).c.isEmpty());
}

// The letter keys kept during an update follow every way the engine changes the grid's letters,
// against the keys of the cells' texts, and read as no letter outside the grid.
TEST_F(Bookkeeping, KeptLetterKeysFollowTheGrid) {
  // Covers a border one cell wide around the grid, where doc.Cell must not be asked. A failed
  // ASSERT leaves only this lambda, so the test goes on to its next step.
  const auto sameAsGrid = [&](const char* step) {
    for (int x = -1; x <= 8; ++x) {
      for (int y = -1; y <= 8; ++y) {
        const bool inside = x >= 0 && x < 8 && y >= 0 && y < 8;
        const QString letter = inside ? doc.Cell(x, y).c : QString();
        const uint32_t expected = letter.isEmpty() ? PuzzleEngine::kNoLetterKey : xString::LetterKey(letter);
        ASSERT_EQ(engine().LetterKeyAt(x, y), expected) << step << " at " << x << "," << y;
      }
    }
  };
  auto ete = doc.AddClue("e\u0301t\u00c9");  // a letter of two code points, one of a single one
  doc.Synchronize();
  doc.SetLetters({"", "", "", "", "", "", "", "...Q"});  // laid before the keys are taken
  engine().KeepCellKeys();
  sameAsGrid("taken");
  engine().AddAnswerToGrid(Across(cat, 0, 1, 1));
  sameAsGrid("laid for good");
  engine().AddContingentAnswerToGrid(Down(tax, 1, 3, 1));
  engine().AddContingentAnswerToGrid(Across(oat, 2, 1, 3));
  engine().AddContingentAnswerToGrid(Across(ete, 3, 4, 5));
  sameAsGrid("laid contingently");
  // A newly built vector with the same values must withdraw what the earlier one laid. OAT's T
  // shared (3, 3) with the X of TAX, which is still contingent, so the key there must match
  // whatever text remains.
  engine().RemoveContingentAnswerFromGrid(Across(oat, 2, 1, 3));
  sameAsGrid("one withdrawn");
  engine().RemoveAllContingentAnswersFromGrid();
  sameAsGrid("all withdrawn");
  engine().InitMaxPuzzleBBox();
  ASSERT_TRUE(engine().TryAnswerAtPos(1, 3, 1, 1, false));
  sameAsGrid("a cluster tried");
  engine().ForgetCellKeys();
  // No step above put a letter at (0, 0), so a key still kept for it would read as no letter
  // instead of Z.
  doc.SetLetters({"Z"});
  sameAsGrid("forgotten");
}

}  // namespace
