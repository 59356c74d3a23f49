/*
 * Exercises one PuzzleEngineCore at a time on small hand-made grids, from the fit of a single word
 * up to whole attempts. Many tests build a CoreFixture, lay words for good with Place and then ask
 * Fits or Try about a further word. A successful Try leaves its proposal in the fixture's cluster
 * and the grid untouched, so the proposal has to be read before the next Try. The attempt tests
 * call MakeCPuzzle once instead and read the words, counts and state left in the core. Settings
 * are plain members of the core and must be set before the call they influence.
 */
#include "Gridwell/PuzzleEngineCore/PuzzleEngineCore.h"

#include "GridwellTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Gridwell;
using namespace GridwellTest;

namespace {

struct CoreFixture {
  // The false handed to the core rules out islands, which is why the island test builds its own
  // core with true.
  CoreFixture(const std::vector<XString>& words, int32_t width, int32_t height, const std::vector<std::string>& mask = {})
      : core(Run(words, width, height, mask), false) {
    // Counts the words whatever their clue type, so a test with a decoy has to lower the number
    // itself before it runs an attempt.
    core.mCountableAnswers = static_cast<int32_t>(words.size());
  }
  // Places a word for good, as a finished pass would.
  void Place(int32_t clueIndex, int32_t x, int32_t y, int32_t direction) {
    core.AddAnswerToGrid(GridWordVector::Construct(clueIndex, {x, y}, direction));
  }
  // Judges one position from the letters, start and step alone. A word that fits here can still be
  // refused by Try, for example because it touches no placed word.
  bool Fits(int32_t clueIndex, int32_t x, int32_t y, int32_t direction) const {
    const GridWordVector& entry = core.Words()[static_cast<size_t>(clueIndex)];
    const GridCoord step = StepForDirection(direction);
    return core.WillWordFitOnGridAtPos(core.Run().LettersOf(entry), entry.letterCount, x, step.x, y, step.y);
  }
  // The cluster is shared by successive calls. A refusal leaves nothing in it that a later success
  // would add to: after the refused SCATS, the accepted OAK still gives a count of 1.
  bool Try(int32_t clueIndex, int32_t x, int32_t y, int32_t direction, bool unlinked = false) {
    return core.TryAnswerAtPos(clueIndex, x, y, direction, unlinked, cluster);
  }
  bool GridEquals(const std::vector<GridSpotX2Data>& other) const {
    // The size goes first because memcmp would read past the end of a shorter vector. Comparing
    // whole cells byte by byte also catches a leftover in a field other than the letter.
    return other.size() == core.Grid().size() &&
           std::memcmp(other.data(), core.Grid().data(), other.size() * sizeof(GridSpotX2Data)) == 0;
  }
  PuzzleEngineCore core;
  GridWordVectorCluster cluster;
};

}  // namespace

TEST(PuzzleEngineCoreFit, EdgesNeighboursAndMask) {
  struct Case {
    const char* name;
    // One string per cell, row by row. The list may stop early, so a "1" as the fourth entry
    // blocks (3, 0) and the cells after it stay open.
    std::vector<std::string> mask;
    bool placeDogAt6;  // DOG across at (6, 0)
    int32_t x;
    int32_t y;
    bool fits;
  };
  // CAT is tried across on 10 columns. From x = 7 it covers columns 7 to 9, the last one; from 8
  // it would need column 10. DOG at 6 covers 6 to 8, so CAT from 3 ends at 5 and would read on
  // into the D, while from 2 it leaves column 5 empty. A blocked cell is no letter and may
  // directly follow a word.
  const std::vector<Case> cases = {
      {"inside a clear grid", {}, false, 0, 0, true},
      {"last cell on the right edge", {}, false, 7, 4, true},
      {"end past the right edge", {}, false, 8, 0, false},
      {"start left of the grid", {}, false, -1, 0, false},
      {"start below the grid", {}, false, 0, 5, false},
      {"letter right after the end", {}, true, 3, 0, false},
      {"letter right before the start", {}, true, 9, 0, false},
      {"one empty cell between", {}, true, 2, 0, true},
      {"ends beside a blocked cell", {"", "", "", "1"}, false, 0, 0, true},
      {"covers a blocked cell", {"", "", "", "1"}, false, 1, 0, false},
      {"covers a hidden cell", {"", "2"}, false, 0, 0, false},
      {"fixed letter that matches", {"", "3A"}, false, 0, 0, true},
      {"fixed letter that differs", {"", "3O"}, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    CoreFixture fixture(Words({"CAT", "DOG"}), 10, 5, c.mask);
    if (c.placeDogAt6) fixture.Place(1, 6, 0, 0);
    EXPECT_EQ(fixture.Fits(0, c.x, c.y, 0), c.fits) << c.name;
  }
}

// With no letters there is nothing that could clash with a cell, so a check of the letters alone
// would accept an empty word anywhere. Both the position check and the earlier question whether to
// try the word refuse it.
TEST(PuzzleEngineCoreFit, EmptyWordNeverFits) {
  CoreFixture fixture({Word(""), Word("A")}, 5, 5);
  EXPECT_FALSE(fixture.Fits(0, 0, 0, 0));
  EXPECT_FALSE(fixture.core.ShouldTryAnswerInGrid(fixture.core.Words()[0], true));
}

TEST(PuzzleEngineCoreCluster, SameDirectionOverlapRefusedCrossingAccepted) {
  CoreFixture fixture(Words({"CAT", "SCATS", "OAK"}), 8, 6);
  // CAT lies on (2, 2) to (4, 2). SCATS from (1, 2) would match C, A and T exactly, so its refusal
  // comes from the shared direction and not from a letter. OAK from (3, 1) has its A on CAT's A;
  // moved one column left, the same A would fall on the C.
  fixture.Place(0, 2, 2, 0);
  EXPECT_FALSE(fixture.Try(1, 1, 2, 0)) << "SCATS over CAT in the same direction";
  ASSERT_TRUE(fixture.Try(2, 3, 1, 1)) << "OAK down through the A";
  ASSERT_EQ(fixture.cluster.Count(), 1);
  EXPECT_EQ(fixture.cluster.totalIntersectionCount, 1);
  EXPECT_FALSE(fixture.Try(2, 2, 1, 1)) << "OAK down through the C does not match";
}

TEST(PuzzleEngineCoreCluster, LettersBesideNeedACrossingWordWhenDense) {
  // CAT across at (2,1); ODE across at (4,2) puts its O under the T, which only TOY down
  // through those two cells can make legal.
  struct Case {
    const char* name;
    bool dense;
    // Clue type 2 marks a decoy. Its letters would complete the column, but a decoy may not be
    // used as a side word.
    int32_t toyClueType;
    bool found;
  };
  const std::vector<Case> cases = {
      {"dense with a word for the side part", true, 0, true},
      {"not dense", false, 0, false},
      {"the only word for the part is a decoy", true, 2, false},
  };
  for (const Case& c : cases) {
    CoreFixture fixture({Word("CAT"), Word("ODE"), Word("TOY", c.toyClueType)}, 8, 6);
    fixture.core.mTryToMakeDensePuzzle = c.dense;
    fixture.Place(0, 2, 1, 0);
    // Taken after CAT is down, so the comparison below shows whether a trial leaves letters of ODE
    // or TOY behind, on success as well as on refusal.
    const std::vector<GridSpotX2Data> before = fixture.core.Grid();
    EXPECT_EQ(fixture.Try(1, 4, 2, 0), c.found) << c.name;
    EXPECT_TRUE(fixture.GridEquals(before)) << c.name << ": the grid is as it was";
    if (!c.found) continue;
    ASSERT_EQ(fixture.cluster.Count(), 2);
    // The word that was asked for comes first and the side word it depends on follows.
    EXPECT_EQ(fixture.cluster.Element(0).clueIndex, 1);
    EXPECT_EQ(fixture.cluster.Element(1).clueIndex, 2);
    EXPECT_EQ(fixture.cluster.Element(1).start, (GridCoord{4, 1}));
    EXPECT_EQ(fixture.cluster.Element(1).direction, 1);
    // TOY meets CAT at the T in (4, 1) and ODE at the O in (4, 2). Both crossings belong to the
    // total, and neither is counted twice.
    EXPECT_EQ(fixture.cluster.totalIntersectionCount, 2);
  }
}

TEST(PuzzleEngineCoreCluster, TopRowHasOnlyTheCellBelowAsSide) {
  CoreFixture fixture(Words({"AB", "CD"}), 6, 4);
  // Needs switching off here because a core starts with dense placement on; MaximumWordCount
  // relies on that when it expects the ODE and TOY pair.
  fixture.core.mTryToMakeDensePuzzle = false;
  // AB covers (0, 1) and (1, 1). CD from (3, 0) has empty cells below it, while from (1, 0) its C
  // stands on the B and would form the column part CB.
  fixture.Place(0, 0, 1, 0);
  EXPECT_FALSE(fixture.Try(1, 3, 0, 0)) << "touches nothing: the row above the top row is no side";
  EXPECT_FALSE(fixture.Try(1, 1, 0, 0)) << "the B below makes a side part, refused when not dense";
}

TEST(PuzzleEngineCoreCluster, MaximumWordCount) {
  struct Case {
    const char* name;
    int32_t maximum;
    int32_t word;
    bool found;
  };
  // CAT placed; TOY down through its T needs nothing else; ODE under the T needs TOY too.
  const std::vector<Case> cases = {
      {"room for one: a single word", 2, 2, true},
      {"room for one: a word needing a side word", 2, 1, false},
      {"room for two", 3, 1, true},
      {"full", 1, 2, false},
      {"no limit", 0, 1, true},
  };
  for (const Case& c : cases) {
    CoreFixture fixture(Words({"CAT", "ODE", "TOY"}), 8, 6);
    // CAT already takes one place. A maximum of 2 leaves one, enough for TOY alone, but ODE brings
    // TOY along and the pair is refused as a whole. A maximum of 0 means no limit.
    fixture.core.mTryToFitMaxCount = c.maximum;
    fixture.Place(0, 2, 1, 0);
    // TOY starts on the T itself at (4, 1) and runs down; ODE starts one row lower at (4, 2) and
    // runs across.
    const bool toyDown = c.word == 2;
    EXPECT_EQ(fixture.Try(c.word, 4, toyDown ? 1 : 2, toyDown ? 1 : 0), c.found) << c.name;
  }
}

TEST(PuzzleEngineCoreCluster, UnlinkedPlacementOnlyWhenAllowed) {
  CoreFixture fixture(Words({"CAT", "DOG"}), 9, 9);
  fixture.Place(0, 0, 0, 0);
  EXPECT_FALSE(fixture.Try(1, 5, 5, 0, false));
  EXPECT_TRUE(fixture.Try(1, 5, 5, 0, true));
  // An accepted word without a link contributes no crossing, so the total stays at 0 and does not
  // hide that the word stands alone.
  EXPECT_EQ(fixture.cluster.totalIntersectionCount, 0);
}

TEST(PuzzleEngineCoreCluster, ChoiceBetweenClusters) {
  const auto cluster = [](std::vector<std::pair<int32_t, int32_t>> crossingsAndScores) {
    GridWordVectorCluster made;
    for (auto [crossings, score] : crossingsAndScores) {
      GridWordVector member = GridWordVector::Construct(0, {0, 0}, 0);
      member.intersectionCount = crossings;
      member.score = score;
      // Going through Append keeps totalIntersectionCount in step with the members, which the
      // comparison depends on.
      made.Append(member);
    }
    return made;
  };
  struct Case {
    const char* name;
    GridWordVectorCluster best;
    GridWordVectorCluster candidate;
    bool candidateWins;
  };
  // Crossings decide first and scores only break a tie. In the first case the pair's two crossings
  // count as one, so it loses to a single word with two; counted in full they would tie, and the
  // scores of 9 would keep the pair. On a complete tie the earlier cluster stays, which keeps the
  // choice repeatable.
  const std::vector<Case> cases = {
      {"word and side word with two crossings count one", cluster({{1, 9}, {1, 9}}), cluster({{2, 1}}), true},
      {"more crossings", cluster({{1, 5}}), cluster({{2, 1}}), true},
      {"fewer crossings", cluster({{3, 1}}), cluster({{2, 9}}), false},
      {"equal crossings, higher score", cluster({{1, 4}}), cluster({{1, 5}}), true},
      {"equal crossings and score: the earlier stays", cluster({{1, 5}}), cluster({{1, 5}}), false},
      {"three members with two crossings count two", cluster({{1, 1}, {1, 1}}), cluster({{1, 1}, {1, 1}, {0, 1}}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(PuzzleEngineCore::ChooseBestCluster(c.best, c.candidate), c.candidateWins) << c.name;
  EXPECT_EQ(GridWordVectorCluster().TotalLinkScore(), 0);
}

TEST(PuzzleEngineCoreCluster, AppendPopAndLookup) {
  GridWordVectorCluster cluster;
  GridWordVector a = GridWordVector::Construct(4, {0, 0}, 0);
  a.intersectionCount = 2;
  GridWordVector b = GridWordVector::Construct(7, {1, 0}, 1);
  b.intersectionCount = 3;
  cluster.Append(a);
  cluster.Append(b);
  // Clue 4 is appended a second time, so the total is 2 + 3 + 2 = 7. The lookup returns its first
  // position, 0, and Pop takes the last copy off together with its 2 crossings, leaving 5.
  cluster.Append(a);
  EXPECT_EQ(cluster.totalIntersectionCount, 7);
  EXPECT_EQ(cluster.ClusterIndexForClueIndex(4), 0);
  EXPECT_EQ(cluster.ClusterIndexForClueIndex(9), -1);
  EXPECT_EQ(cluster.Pop().clueIndex, 4);
  EXPECT_EQ(cluster.totalIntersectionCount, 5);
  // The end is the cell just past the last letter: three letters from (2, 5) across fill columns 2
  // to 4, and the result is column 5.
  EXPECT_EQ(GridWordVector::Construct(0, {2, 5}, 0).GetEndCoord(3), (GridCoord{5, 5}));
  EXPECT_EQ(GridWordVector::Construct(0, {2, 5}, 1).GetEndCoord(3), (GridCoord{2, 8}));
}

TEST(PuzzleEngineCoreCells, MaskStrings) {
  // The first character is the cell's state and the rest its letter. The two bytes after the 3 are
  // one UTF-8 letter and must not be split.
  CoreFixture fixture(Words({"A"}), 4, 1, {"3\xC3\xA9", "1", ""});
  const std::vector<GridSpotX2Data>& grid = fixture.core.Grid();
  EXPECT_EQ(grid[0].maskValue, 3);
  EXPECT_EQ(fixture.core.Run().LetterText(grid[0].maskLetter), "\xC3\xA9");
  EXPECT_EQ(grid[1].maskValue, 1);
  EXPECT_EQ(grid[1].maskLetter, kNoLetter);
  EXPECT_EQ(grid[2].maskValue, 0);
  EXPECT_EQ(grid[3].maskValue, 0) << "beyond the list's end the cell is open";
  // An empty cell needs -1 because 0 is a valid clue index.
  for (const GridSpotX2Data& cell : grid) EXPECT_EQ(cell.wordIndex[0], -1);
}

TEST(PuzzleEngineCoreAttempt, StartWordIsPulledInsideTheGrid) {
  CoreFixture fixture(Words({"HOUSE", "ABCDEFGHIJKL"}), 10, 6);
  // HOUSE has five letters, so on ten columns the last start that fits is 10 - 5 = 5. The word
  // moves from column 8 to 5 and keeps its row. Twelve letters have no start at all, which is
  // reported as false.
  GridWordVector start = GridWordVector::Construct(0, {8, 2}, 0);
  EXPECT_TRUE(fixture.core.FindClosestFittingPositionForWord(start));
  EXPECT_EQ(start.start, (GridCoord{5, 2}));
  GridWordVector tooLong = GridWordVector::Construct(1, {0, 0}, 0);
  EXPECT_FALSE(fixture.core.FindClosestFittingPositionForWord(tooLong));
}

TEST(PuzzleEngineCoreAttempt, UnplacedStartWordSweepsTheWholeGrid) {
  // The decoy start word is not placed; the first pass sweeps the grid unlinked, and the word
  // with the highest score wins at the first direction, lowest column and row where it fits.
  CoreFixture fixture({Word("DECOY", 2), Word("DOG"), Word("HORSE")}, 7, 7);
  fixture.core.mCountableAnswers = 2;
  // The start cell (3, 3) was meant for the decoy. HORSE landing at (0, 0) shows that the sweep
  // does not begin there.
  fixture.core.MakeCPuzzle(3, 3, 0, 0);
  const GridWordVector& horse = fixture.core.Words()[2];
  ASSERT_TRUE(horse.positioned);
  EXPECT_EQ(horse.start, (GridCoord{0, 0}));
  EXPECT_EQ(horse.direction, 0);
  EXPECT_FALSE(fixture.core.Words()[0].positioned);
}

TEST(PuzzleEngineCoreAttempt, WholeAttemptMakesAProperCrossword) {
  const std::vector<std::string> texts = {"PLANET", "ORANGE", "TIGER", "LEMON", "GARDEN", "ANCHOR", "PARROT",
                                          "WINTER", "TOMATO", "ISLAND", "CANDLE", "RABBIT", "SILVER", "NEEDLE"};
  for (bool dense : {false, true}) {
    CoreFixture first(Words(texts), 13, 13);
    first.core.mTryToMakeDensePuzzle = dense;
    first.core.MakeCPuzzle(3, 6, 0, 0);
    EXPECT_EQ(first.core.State(), PuzzleEngineCore::kFinished);
    EXPECT_GE(first.core.AnswersPositionedCount(), 6) << "dense " << dense;
    // Comparing with an empty list, instead of testing its size, makes a failure print the faults
    // themselves.
    EXPECT_EQ(CrosswordFaults(first.core), std::vector<std::string>()) << "dense " << dense;

    // A fresh core is needed because the first one still holds its placed words.
    CoreFixture second(Words(texts), 13, 13);
    second.core.mTryToMakeDensePuzzle = dense;
    second.core.MakeCPuzzle(3, 6, 0, 0);
    EXPECT_EQ(Rows(first.core), Rows(second.core)) << "without randomizing an attempt is repeatable";
  }
}

// An attempt on the largest grid keeps its search's refusals and candidate starts for the
// columns around its puzzle only: held for every word, direction and cell they would take
// several megabytes per attempt, and side by side attempts hold one such store each.
TEST(PuzzleEngineCoreAttempt, SearchStorageFollowsTheSearchedRegionNotTheGrid) {
  const std::vector<std::string> texts = {"PLANET", "ORANGE", "TIGER",  "LEMON",  "GARDEN", "ANCHOR", "PARROT",
                                          "WINTER", "TOMATO", "ISLAND", "CANDLE", "RABBIT", "SILVER", "NEEDLE"};
  const int32_t side = 1000;
  // Handed in from outside so that its buffers can be measured after the attempt.
  auto storage = std::make_shared<CoreStorage>();
  PuzzleEngineCore core(GridwellTest::Run(Words(texts), side, side), false, storage);
  core.mCountableAnswers = static_cast<int32_t>(texts.size());
  core.MakeCPuzzle(side / 2, side / 2, 0, 0);
  EXPECT_GE(core.AnswersPositionedCount(), 10);
  EXPECT_EQ(CrosswordFaults(core), std::vector<std::string>());
  // Every word, both directions, every column of 16 words of 64 rows.
  const size_t wholeGridWords = texts.size() * 2 * side * 16;
  // The full store would be 14 * 2 * 1000 * 16 = 448000 words, so the limit is 22400. The two
  // stores are held to it separately.
  EXPECT_LT(storage->refusedBits.size(), wholeGridWords / 20);
  EXPECT_LT(storage->candidateStarts.size(), wholeGridWords / 20);
}

TEST(PuzzleEngineCoreAttempt, MaximumCountStopsThePasses) {
  const std::vector<std::string> texts = {"PLANET", "ORANGE", "TIGER", "LEMON", "GARDEN",
                                          "ANCHOR", "PARROT", "WINTER", "TOMATO", "ISLAND"};
  CoreFixture fixture(Words(texts), 15, 15);
  fixture.core.mTryToFitMaxCount = 6;
  fixture.core.MakeCPuzzle(4, 7, 0, 0);
  // Exactly six, with the start word included in the limit: four of the ten words stay out
  // although the grid has room left.
  EXPECT_EQ(fixture.core.AnswersPositionedCount(), 6);
  EXPECT_TRUE(fixture.core.AreWeDoneYet());
}

TEST(PuzzleEngineCoreAttempt, IslandsStartNewGroups) {
  // No letter is shared between the two groups, so the second one can only be an island.
  const auto words = Words({"ABC", "CDE", "XYZ", "ZUV"});
  // ABC and CDE share the C, XYZ and ZUV the Z. Without islands the attempt cannot leave the start
  // word's group and ends with two words.
  CoreFixture linked(words, 12, 12);
  linked.core.MakeCPuzzle(1, 1, 0, 0);
  EXPECT_EQ(linked.core.AnswersPositionedCount(), 2);

  PuzzleEngineCore islands(GridwellTest::Run(words, 12, 12), true);
  islands.mCountableAnswers = 4;
  islands.MakeCPuzzle(1, 1, 0, 0);
  EXPECT_EQ(islands.AnswersPositionedCount(), 4);
  EXPECT_EQ(CrosswordFaults(islands), std::vector<std::string>());
}

TEST(PuzzleEngineCoreAttempt, StoppedBeforeThePassesKeepsTheStartWord) {
  for (const bool byRun : {false, true}) {
    SCOPED_TRACE(byRun ? "the run's stop request" : "Cancel");
    CoreFixture fixture(Words({"PLANET", "ORANGE", "TIGER"}), 10, 10);
    // The core is given a pointer to the flag, so the flag has to stay alive until MakeCPuzzle
    // returns.
    const std::atomic<bool> stopRequested{true};
    if (byRun)
      fixture.core.mRunStopRequested = &stopRequested;
    else
      fixture.core.Cancel();
    fixture.core.MakeCPuzzle(2, 5, 0, 0);
    // The start word is laid before the stop is looked at, so even an attempt stopped in advance
    // yields one word and ends as finished.
    EXPECT_EQ(fixture.core.AnswersPositionedCount(), 1);
    EXPECT_EQ(fixture.core.State(), PuzzleEngineCore::kFinished);
  }
}

TEST(PuzzleEngineCoreResults, DensityOfACross) {
  CoreFixture fixture(Words({"CAT", "BAD"}), 3, 3);
  EXPECT_DOUBLE_EQ(fixture.core.GetDensityRatio(), 0.0);
  fixture.Place(0, 0, 1, 0);
  // BAD runs down through CAT's A at (1, 1), so five of the nine cells hold letters. The ratio is
  // not that share, which would be 10 / 18.
  fixture.Place(1, 1, 0, 1);
  EXPECT_DOUBLE_EQ(fixture.core.GetDensityRatio(), 8.0 / 18.0);
}

TEST(PuzzleEngineCoreResults, BonusAnswerInReadingOrder) {
  // Grid rows "AB" and "C.": reading order A B C, column order A C B.
  struct Case {
    const char* name;
    const char* bonus;
    bool rightToLeft;
    bool positioned;
  };
  // B stands at (1, 0) and C at (0, 1). Right to left turns each row around but not the order of
  // the rows, which gives B A C. AA fails because the single A cannot serve two letters of the
  // answer.
  const std::vector<Case> cases = {
      {"row order, not column order", "BC", false, true},
      {"column order only", "CB", false, false},
      {"left to right", "AB", false, true},
      {"right to left reads B before A", "AB", true, false},
      {"right to left", "BAC", true, true},
      {"a letter used twice", "AA", false, false},
  };
  for (const Case& c : cases) {
    CoreFixture fixture({Word("AB"), Word("AC"), Word(c.bonus, 1)}, 2, 2);
    fixture.core.mBonusAnswerIndex = 2;
    fixture.core.mTextIsRightToLeft = c.rightToLeft;
    fixture.Place(0, 0, 0, 0);
    fixture.Place(1, 0, 0, 1);
    EXPECT_EQ(fixture.core.CanPositionBonusAnswerCPuzzleGrid(), c.positioned) << c.name;
  }
  // Without a bonus index there is no answer to look for, and the result is false.
  CoreFixture none(Words({"AB"}), 2, 2);
  EXPECT_FALSE(none.core.CanPositionBonusAnswerCPuzzleGrid());
}

TEST(PuzzleEngineCoreResults, BonusAnswerCountsTowardsTheWordsPositioned) {
  CoreFixture fixture({Word("PLANET"), Word("TIGER"), Word("PA", 1)}, 9, 9);
  fixture.core.mBonusAnswerIndex = 2;
  fixture.core.mCountableAnswers = 3;
  fixture.core.MakeCPuzzle(1, 4, 0, 0);
  // These two are PLANET and TIGER. PA is read off letters already on the grid, P before A in
  // PLANET, so it has its own counter and its entry stays unpositioned.
  EXPECT_EQ(fixture.core.AnswersPositionedCount(), 2);
  EXPECT_EQ(fixture.core.BonusAnswerPositioned(), 1);
  EXPECT_FALSE(fixture.core.Words()[2].positioned);
}
