// The fit test, the cluster search with its word parts, and the trying and laying of clusters.
#include <gtest/gtest.h>

#include "tests/support/EngineFakes.h"

namespace {

// Every test gets a fresh grid of 7 columns by 6 rows, so the last cell is (6, 5). Directions are
// plain numbers: 0 runs across, 1 down and 3 diagonally up. The randomizing switch is declared
// before the document, so it is already off while the document is built and stays off until the
// document is gone.
class Search : public ::testing::Test {
 protected:
  Search() : doc(7, 6) {}
  PuzzleEngine& engine() { return *doc.engine; }
  // Lays an answer for good at a start and direction.
  void Lay(const std::shared_ptr<ClueAndAnswer>& clue, int x, int y, int direction) {
    int xInc = 0, yInc = 0;
    GridClass::GetXYInc(direction, xInc, yInc);
    // The grid stores answers by their index in the master list, so the index is looked up from
    // the clue. The clue has to be in that list already: for a stranger std::find returns the end,
    // and the index would be one past the last entry.
    const int index = static_cast<int>(std::find(doc.state->mMasterClues.begin(), doc.state->mMasterClues.end(), clue) -
                                       doc.state->mMasterClues.begin());
    engine().AddAnswerToGrid(GridWordVector(clue.get(), &clue->answerPrepared4Grid, index, x, y, xInc, yInc));
  }
  bool Fits(const QString& text, int x, int y, int direction) {
    const xString letters(text);
    int xInc = 0, yInc = 0;
    GridClass::GetXYInc(direction, xInc, yInc);
    // The arguments interleave position and step (x, xInc, y, yInc), while GridWordVector takes x,
    // y, xInc, yInc. All are integers, so a swap would compile unnoticed.
    return engine().WillWordFitOnGridAtPos(letters, letters.Len(), x, xInc, y, yInc);
  }
  void Mask(int x, int y, const QString& value) { doc.state->mGridMask->SetCoordValue(GridCoord(x, y), value); }

  ScopedRandomizing randomizingOff{false};
  FakeDocument doc;
};

TEST_F(Search, FitTestOnGridEndsLettersAroundAndTheMask) {
  doc.Synchronize();
  // The Q stands at (3, 1). The rows below the third are not given.
  doc.SetLetters({"......", "...Q...", "......."});
  struct Case {
    const char* name;
    const char* text;
    int x, y, direction;
    bool crossword, wordSearch;
  };
  // The last cell is start plus length minus one: CAT from column 4 ends on column 6 and fits,
  // from column 5 it would need column 7. Going down from row 4 it would need row 6, and going up
  // from row 1 it would need row -1. The cases around the Q differ by puzzle type because a
  // crossword also wants the cells just before and just after the answer to be empty, which a word
  // search does not.
  const Case cases[] = {
      {"inside an empty row", "CAT", 0, 0, 0, true, true},
      {"last letter on the last column", "CAT", 4, 0, 0, true, true},
      {"running off the right edge", "CAT", 5, 0, 0, false, false},
      {"starting before the grid", "CAT", -1, 0, 0, false, false},
      {"running off the bottom", "CAT", 0, 4, 1, false, false},
      {"diagonal up off the top", "CAT", 0, 1, 3, false, false},
      {"last letter right before a letter", "CAT", 0, 1, 0, false, true},
      {"first letter right after a letter", "CAT", 4, 1, 0, false, true},
      {"across a letter: letters are not compared", "CAT", 2, 1, 0, true, true},
      {"down into the letter from above", "CAT", 3, 2, 1, false, true},
  };
  for (const Case& c : cases) {
    doc.state->mPuzzleType = 0;
    EXPECT_EQ(Fits(c.text, c.x, c.y, c.direction), c.crossword) << "crossword: " << c.name;
    doc.state->mPuzzleType = 1;
    EXPECT_EQ(Fits(c.text, c.x, c.y, c.direction), c.wordSearch) << "word search: " << c.name;
  }
  doc.state->mPuzzleType = 0;
  const xString empty;
  EXPECT_FALSE(engine().WillWordFitOnGridAtPos(empty, 0, 0, 1, 0, 0));
}

TEST_F(Search, FitTestRespectsBlockedHiddenAndFixedLetterCells) {
  doc.Synchronize();
  // Mask values decide by cell: "1" blocks it, "2" hides it, and "3" followed by a letter fixes
  // that letter. Unlike letters already in the grid, a fixed letter is compared by the fit test,
  // so CAT from (0, 3) puts its A on the fixed A at (1, 3) and fits, while TAC from (1, 3) puts a
  // T there and does not.
  Mask(2, 4, "1");
  Mask(4, 4, "2");
  Mask(1, 3, "3A");
  for (int type : {0, 1}) {
    doc.state->mPuzzleType = type;
    EXPECT_FALSE(Fits("CAT", 1, 4, 0)) << "blocked cell, type " << type;
    EXPECT_FALSE(Fits("CAT", 4, 2, 1)) << "hidden cell, type " << type;
    EXPECT_TRUE(Fits("CAT", 0, 3, 0)) << "fixed A under the A, type " << type;
    EXPECT_FALSE(Fits("TAC", 1, 3, 0)) << "fixed A under a T, type " << type;
    EXPECT_TRUE(Fits("ZEBRA", 2, 0, 0)) << "row without mask values, type " << type;
  }
}

TEST_F(Search, CrossingAnAnswerLaidForGood) {
  auto cat = doc.AddClue("CAT");
  auto tax = doc.AddClue("TAX");
  auto box = doc.AddClue("BOX");
  auto cats = doc.AddClue("CATS");
  doc.Synchronize();
  // CAT takes (1, 2) to (3, 2), so its T is the only letter that TAX going down from (3, 2) can
  // share.
  Lay(cat, 1, 2, 0);
  const QStringList before = doc.CellDump();

  GridWordVectorCluster cluster;
  // The arguments are the out cluster, the answer's index, x, y, the direction and whether the
  // answer must link to letters already in the grid. On success the answers stay in the grid as
  // contingent ones, which is why each success here is followed by
  // RemoveAllContingentAnswersFromGrid before the grid is compared.
  ASSERT_TRUE(engine().GetGridWordVectorClusterToAdd(cluster, 1, 3, 2, 1, true));
  ASSERT_EQ(cluster.Count(), 1);
  EXPECT_EQ(cluster.Element(0).intersectionCount, 1);
  EXPECT_EQ(doc.Cell(3, 3).isContingent, 1);
  EXPECT_EQ(doc.Cell(3, 2).isContingent, 0);  // the crossed letter stays laid for good
  EXPECT_EQ(engine().AnswersPositionedCountContingent(), 1);
  engine().RemoveAllContingentAnswersFromGrid();
  // Taking TAX out again must leave the T, since CAT still owns that cell. The dump compares the
  // cells as a whole, so a leftover count or index would show as well as a leftover letter.
  EXPECT_EQ(doc.CellDump(), before);

  GridWordVectorCluster refused;
  EXPECT_FALSE(engine().GetGridWordVectorClusterToAdd(refused, 2, 3, 2, 1, true)) << "B over the T";
  EXPECT_FALSE(engine().GetGridWordVectorClusterToAdd(refused, 3, 1, 2, 0, true)) << "along CAT";
  EXPECT_FALSE(engine().GetGridWordVectorClusterToAdd(refused, 1, 0, 4, 0, true)) << "crosses nothing";
  // TAX lies on (0, 4) to (2, 4) with row 3 empty above it, so the missing link was the only
  // reason for the refusal one line earlier. The three refusals left nothing in the cluster, hence
  // the count of one below.
  EXPECT_TRUE(engine().GetGridWordVectorClusterToAdd(refused, 1, 0, 4, 0, false)) << "no link needed";
  engine().RemoveAllContingentAnswersFromGrid();
  EXPECT_EQ(refused.Count(), 1);
  EXPECT_EQ(doc.CellDump(), before);
  EXPECT_EQ(engine().AnswersPositionedCountContingent(), 0);
}

TEST_F(Search, ALetterBesideALetterNeedsAnAnswerThroughTheWordPart) {
  auto ore = doc.AddClue("ORE");
  auto art = doc.AddClue("ART");
  doc.Synchronize();
  doc.SetLetters({".......", "..A...."});  // A above the R of ORE laid across row 2 from column 1

  GridWordVectorCluster cluster;
  // ORE puts its R at (2, 2), right under the A, which makes the vertical word part AR. ART laid
  // down from (2, 1) covers that part and joins the cluster as its second element.
  ASSERT_TRUE(engine().GetGridWordVectorClusterToAdd(cluster, 0, 1, 2, 0, true));
  ASSERT_EQ(cluster.Count(), 2);
  EXPECT_EQ(cluster.Element(1).clueAns, art.get());
  EXPECT_EQ(cluster.Element(1).startPos, GridCoord(2, 1));
  EXPECT_EQ(cluster.Element(1).GetDirection(), 1);
  EXPECT_EQ(cluster.Element(0).intersectionCount, 0);  // word parts are not crossings
  // ART crosses two letters, the A that was there and the R that ORE has just laid. The R cell now
  // belongs to two contingent answers, so its count is 2 and it lists both indices.
  EXPECT_EQ(cluster.Element(1).intersectionCount, 2);
  EXPECT_EQ(doc.Cell(2, 2).isContingent, 2);
  EXPECT_EQ(doc.Cell(2, 2).nums, (QList<int>{0, 1}));
  engine().RemoveAllContingentAnswersFromGrid();

  doc.dense = false;
  doc.Synchronize();
  GridWordVectorCluster sparse;
  // With dense off the same try is refused instead of being completed by ART.
  EXPECT_FALSE(engine().GetGridWordVectorClusterToAdd(sparse, 0, 1, 2, 0, true));
}

TEST_F(Search, AWordPartThatNoAnswerHoldsIsRememberedUntilTheListIsEmptied) {
  auto ore = doc.AddClue("ORE");
  doc.Synchronize();
  doc.SetLetters({".......", "..A...."});
  const QStringList before = doc.CellDump();
  GridWordVectorCluster cluster;
  // No answer holds AR, so ORE has to be taken back out and the cluster left empty. The search
  // also records AR as not found.
  EXPECT_FALSE(engine().GetGridWordVectorClusterToAdd(cluster, 0, 1, 2, 0, true));
  EXPECT_EQ(doc.CellDump(), before);
  EXPECT_EQ(cluster.Count(), 0);

  // An answer holding AR arrives; the part is still known not to be found.
  doc.AddClue("ART");
  doc.Synchronize();
  // Synchronize does not empty that record, so ART is not even considered. Whoever adds answers
  // must call WordPartEmptyNotFoundList before a search can use them for parts that failed
  // earlier.
  EXPECT_FALSE(engine().GetGridWordVectorClusterToAdd(cluster, 0, 1, 2, 0, true));
  engine().WordPartEmptyNotFoundList();
  EXPECT_TRUE(engine().GetGridWordVectorClusterToAdd(cluster, 0, 1, 2, 0, true));
}

TEST_F(Search, AFailedSecondLevelIsWithdrawnAndTheSearchGoesOn) {
  doc.AddClue("OR");   // across row 2 from column 1: its R stands under the A
  doc.AddClue("ARK");  // down through AR: its K would stand beside the Z, and no answer holds KZ
  doc.AddClue("AR");
  doc.Synchronize();
  doc.SetLetters({".......", "..A....", ".......", "...Z..."});
  const QStringList before = doc.CellDump();

  GridWordVectorCluster cluster;
  // OR lays its R at (2, 2) and needs an answer for AR. ARK is tried first, but its K at (2, 3)
  // would touch the Z at (3, 3) and make KZ. Only ARK is withdrawn, OR stays, and AR at index 2
  // completes the cluster.
  ASSERT_TRUE(engine().GetGridWordVectorClusterToAdd(cluster, 0, 1, 2, 0, true));
  ASSERT_EQ(cluster.Count(), 2);
  EXPECT_EQ(cluster.Element(1).clueIndex, 2);
  EXPECT_TRUE(doc.Cell(2, 3).c.isEmpty()) << "the K of ARK was withdrawn";
  EXPECT_EQ(engine().AnswersPositionedCountContingent(), 2);
  engine().RemoveAllContingentAnswersFromGrid();
  EXPECT_EQ(doc.CellDump(), before);

  // Without AR the whole try fails and leaves the grid exactly as it was.
  doc.state->mMasterClues.pop_back();
  doc.Synchronize();
  engine().WordPartEmptyNotFoundList();
  GridWordVectorCluster failed;
  EXPECT_FALSE(engine().GetGridWordVectorClusterToAdd(failed, 0, 1, 2, 0, true));
  EXPECT_EQ(doc.CellDump(), before);
  EXPECT_EQ(failed.Count(), 0);
  EXPECT_EQ(engine().AnswersPositionedCountContingent(), 0);
}

TEST_F(Search, EdgeRowsOnlyLookInsideTheGrid) {
  doc.AddClue("ORE");
  doc.AddClue("RX");
  doc.Synchronize();
  doc.SetLetters({".......", "..X...."});  // below the R of ORE laid in row 0
  GridWordVectorCluster cluster;
  // ORE in row 0 has no row above it, so only the X below the R at (2, 0) counts. The part RX
  // starts in the edge row itself, and RX is laid down from there.
  ASSERT_TRUE(engine().GetGridWordVectorClusterToAdd(cluster, 0, 1, 0, 0, true));
  ASSERT_EQ(cluster.Count(), 2);
  EXPECT_EQ(cluster.Element(1).startPos, GridCoord(2, 0));
}

TEST_F(Search, AnswerLimitCountsLaidAndContingentAnswers) {
  doc.state->mPuzzleSettings->mMaxAnswerCount = 2;
  auto cat = doc.AddClue("CAT");
  doc.AddClue("TAX");
  auto emu = doc.AddClue("EMU");
  doc.Synchronize();
  Lay(cat, 1, 2, 0);
  GridWordVectorCluster first;
  ASSERT_TRUE(engine().GetGridWordVectorClusterToAdd(first, 1, 3, 2, 1, true));
  GridWordVectorCluster second;
  // CAT is laid and TAX is still contingent, which makes two, the maximum. EMU in row 5 would fit
  // and needs no link, so the limit alone refuses it. The first cluster is deliberately left in
  // the grid, as removing it would free a place.
  EXPECT_FALSE(engine().GetGridWordVectorClusterToAdd(second, 2, 0, 5, 0, false));
}

TEST_F(Search, RightToLeftAcrossAnswersAreLaidReversed) {
  doc.rightToLeft = true;
  auto abc = doc.AddClue("ABC");
  doc.Synchronize();
  // The start given is the left end: ABC from column 1 fills columns 1 to 3 as CBA, and its stored
  // start stays 1 with the backwards flag set.
  ASSERT_TRUE(engine().AddWordToCPuzzleGrid(0, 1, 1, 0, false));
  EXPECT_EQ(doc.Rows()[1], ".CBA...");
  EXPECT_TRUE(abc->Positioned());
  EXPECT_TRUE(abc->mBackwards);
  EXPECT_EQ(abc->mXStartPos, 1);
}

TEST_F(Search, TryAnswerAtPosLeavesTheGridAsItWas) {
  auto cat = doc.AddClue("CAT");
  auto tax = doc.AddClue("TAX");
  doc.Synchronize();
  Lay(cat, 1, 2, 0);
  const QStringList before = doc.CellDump();
  // The search lays the cluster contingently and takes it out again before returning, so the
  // caller gets a description of the placement and not a changed grid.
  std::optional<GridWordVectorCluster> cluster = engine().TryAnswerAtPos(1, 3, 2, 1, false);
  ASSERT_TRUE(cluster.has_value());
  EXPECT_EQ(cluster->Count(), 1);
  EXPECT_EQ(doc.CellDump(), before);
  EXPECT_EQ(engine().AnswersPositionedCountContingent(), 0);
  EXPECT_FALSE(tax->Positioned());

  // These fields hold where the answer was last. With the last argument true that very spot is
  // refused, with false it may be used again.
  tax->mLastStartX = 3;
  tax->mLastStartY = 2;
  tax->mLastDirection = 1;
  EXPECT_FALSE(engine().TryAnswerAtPos(1, 3, 2, 1, true).has_value());
  EXPECT_TRUE(engine().TryAnswerAtPos(1, 3, 2, 1, false).has_value());
}

TEST_F(Search, TryAnswerAtPosNamesRightToLeftAcrossAnswersByTheirRightEnd) {
  FakeDocument wide(15, 5);
  wide.rightToLeft = true;
  wide.AddClue("WORD");
  wide.Synchronize();
  wide.SetLetters({"", ".......D"});  // the D of WORD (laid DROW) lands in column 7
  // Here x names the right end, where a right-to-left reader begins. WORD has four letters, so it
  // starts at 10 - 4 + 1 = 7, and the reversed DROW has its D on the D already in the grid.
  std::optional<GridWordVectorCluster> cluster = wide.engine->TryAnswerAtPos(0, 10, 1, 0, false);
  ASSERT_TRUE(cluster.has_value());
  EXPECT_EQ(cluster->Element(0).startPos, GridCoord(7, 1));
}

TEST_F(Search, TheMostCrossingsWinThenTheHigherScoreThenTheEarlierCluster) {
  auto a = doc.AddClue("AAA");
  auto b = doc.AddClue("BBB");
  auto c = doc.AddClue("CCC");
  doc.Synchronize();
  auto clusterOf = [&](const std::shared_ptr<ClueAndAnswer>& clue, int index, int row, int crossings) {
    GridWordVector v(clue.get(), &clue->answerPrepared4Grid, index, 0, row, 1, 0);
    // The crossings are set by hand because the ranking reads this number; the three answers lie
    // in separate rows and really cross nothing.
    v.intersectionCount = crossings;
    GridWordVectorCluster cluster;
    cluster.Append(v);
    return cluster;
  };
  struct Case {
    int scoreB, scoreC;
    ClueAndAnswer* laid;
  };
  // AAA has by far the highest score but one crossing against three, so it must lose every round.
  // Between BBB and CCC the score decides, and at 5 to 5 the earlier one wins. InitGrid clears the
  // winner of the round before.
  for (const Case& k : {Case{5, 5, b.get()}, Case{5, 9, c.get()}, Case{9, 5, b.get()}}) {
    doc.InitGrid();
    a->mLetterFrequencyScore = 50;
    b->mLetterFrequencyScore = k.scoreB;
    c->mLetterFrequencyScore = k.scoreC;
    engine().PlaceWordAtBestPosition({clusterOf(a, 0, 0, 1), clusterOf(b, 1, 1, 3), clusterOf(c, 2, 2, 3)});
    for (ClueAndAnswer* clue : {a.get(), b.get(), c.get()})
      EXPECT_EQ(clue->Positioned(), clue == k.laid) << clue->answer.toStdString() << " scores " << k.scoreB << "/" << k.scoreC;
  }
  const int numbered = doc.numberingCount;
  // With no candidates nothing is laid, so the numbering is not redone and no preview is painted.
  engine().PlaceWordAtBestPosition({});
  EXPECT_EQ(doc.numberingCount, numbered);
  EXPECT_FALSE(doc.calls.contains("PaintPreviewNow"));
  doc.buildPreview = true;
  engine().PlaceWordAtBestPosition({clusterOf(a, 0, 0, 1)});
  EXPECT_TRUE(doc.calls.contains("PaintPreviewNow"));
}

}  // namespace
