// Making and updating word searches.
#include <gtest/gtest.h>

#include "tests/support/EngineFakes.h"
#include "tests/support/FixedRandom.h"
#include "core/MyRandom.h"
#include "engine/RestrictedWordChecker.h"
#include "framework/Dialogs.h"

namespace {

// Two random sources are at work: the engine's shuffles draw from the one installed here, while
// the filler letters depend on the seed of Globals::gRandom. The member order matters, because the
// installer refers to the source declared before it and the document comes last, so it is
// destroyed while both still exist.
class WordSearch : public ::testing::Test {
 protected:
  WordSearch() : doc(10, 10) { doc.state->mPuzzleType = PuzzleState::WordSearch; }
  void Add(const QStringList& answers) {
    for (const QString& a : answers) doc.AddClue(a);
    // Sorting comes after all clues are added, since it builds the order in which the engine tries
    // them.
    doc.SortForRun(3);
  }
  ClueList& clues() { return doc.state->mMasterClues; }

  ScopedRandomizing randomizingOff{false};
  FixedRandom random{23};
  ScopedEngineRandom installed{random};
  ScriptedDialogs dialogs;
  FakeDocument doc;
};

TEST_F(WordSearch, EveryAnswerIsLaidInTheAllowedDirectionsWithTheSeedStored) {
  struct Case {
    bool diagonal, backward;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    FakeDocument d(10, 10);
    d.state->mPuzzleType = PuzzleState::WordSearch;
    d.state->mPuzzleSettings->mAllowDiagonalPlacement = c.diagonal;
    d.state->mPuzzleSettings->mAllowBackwardPlacement = c.backward;
    for (const char* a : {"APPLE", "BANANA", "CHERRY", "DATE", "FIG", "GRAPE", "LEMON", "MANGO"}) d.AddClue(a);
    d.SortForRun(3);
    // The seed is set just before making, so finding 4242 in the settings shows that the run
    // recorded the seed it met and did not choose another.
    Globals::gRandom->randSeed = 4242;
    d.engine->MakeBestPuzzle(nullptr);
    EXPECT_EQ(d.state->mPuzzleSettings->mWordSearchRandomSeed, 4242);
    bool sawOther = false;
    for (const auto& clue : d.state->mMasterClues) {
      ASSERT_TRUE(clue->Positioned()) << clue->answer.toStdString();
      if (!c.diagonal) {
        EXPECT_LE(clue->mDirection, 1);
      }
      if (!c.backward) {
        EXPECT_FALSE(clue->mBackwards);
      }
      sawOther = sawOther || clue->mDirection >= 2 || clue->mBackwards;
    }
    // Both permissions are switched together, so one flag stands for both here. The check works in
    // both directions: nothing diagonal or backward when forbidden, and at least one such answer
    // when allowed.
    EXPECT_EQ(sawOther, c.diagonal) << "diagonal and backward answers appear when allowed";
    EXPECT_TRUE(d.PlacementsAgreeWithGrid());
    EXPECT_EQ(d.lastWSTryCount, 0);
    EXPECT_TRUE(d.calls.contains("UpdateDataViews"));
  }
}

// Which answers land where depends on every draw of the shuffles, in number and order: a
// crowded grid in all eight directions, with answers that fit nowhere and tries that fail, lands
// them where it always has and draws as often.
TEST_F(WordSearch, ASeededMakeKeepsItsPlacesAndItsDraws) {
  // Passes each draw on unchanged and counts it, so a shuffle that draws more or less often shows
  // up even if the places happen to agree.
  class CountingRandom final : public RandomSource {
   public:
    int32_t InRange(int32_t low, int32_t high) override {
      ++count;
      return source.InRange(low, high);
    }
    FixedRandom source{5};
    int64_t count = 0;
  } counting;
  ScopedEngineRandom installedHere(counting);
  FakeDocument d(6, 6);
  d.state->mPuzzleType = PuzzleState::WordSearch;
  d.state->mPuzzleSettings->mAllowDiagonalPlacement = true;
  d.state->mPuzzleSettings->mAllowBackwardPlacement = true;
  for (const char* a : {"APPLE", "BANANA", "CHERRY", "DATE", "FIG", "GRAPE", "LEMON", "MANGO", "KIWI", "PEAR", "LIME", "PLUM"})
    d.AddClue(a);
  d.SortForRun(3);
  d.engine->MakeBestPuzzle(nullptr);
  // Each text is the answer, its start as x,y, its direction and a "b" for backward; a dash means
  // not placed. The start is the first cell in the grid even for a backward answer: "FIG 2,0 0b"
  // lies as GIF on columns 2 to 4, and its G is shared with GRAPE going down from the same cell.
  // PEAR from (2, 5) in direction 3 rises to (5, 2) and shares the E of LEMON at (3, 4).
  QStringList places;
  for (const auto& clue : d.state->mMasterClues)
    places << (clue->Positioned() ? QStringLiteral("%1 %2,%3 %4%5")
                                        .arg(clue->answer)
                                        .arg(clue->mXStartPos)
                                        .arg(clue->mYStartPos)
                                        .arg(clue->mDirection)
                                        .arg(clue->mBackwards ? "b" : "")
                                  : clue->answer + " -");
  EXPECT_EQ(places.join("; "), "APPLE 0,5 0; BANANA 0,0 1; CHERRY 5,0 1b; DATE 4,2 1; FIG 2,0 0b; GRAPE 2,0 1; "
                               "LEMON 3,1 1b; MANGO 1,0 1; KIWI -; PEAR 2,5 3; LIME -; PLUM -");
  EXPECT_EQ(counting.count, 141533);
  EXPECT_TRUE(d.PlacementsAgreeWithGrid());
}

TEST_F(WordSearch, TheStoredSeedRedrawsTheSameFillerLetters) {
  Add({"APPLE", "FIG"});
  doc.engine->MakeBestPuzzle(nullptr);
  // Filler letters are not kept in the grid but drawn anew for each copy. The copy starts from the
  // stored seed, so randomizing the global source in between changes nothing, while a seed one
  // higher gives other letters.
  const LetterGrid first = RestrictedWordChecker::CopyLetterGrid(doc);
  Globals::gRandom->Randomize();
  EXPECT_EQ(RestrictedWordChecker::CopyLetterGrid(doc), first);
  doc.state->mPuzzleSettings->mWordSearchRandomSeed += 1;
  EXPECT_NE(RestrictedWordChecker::CopyLetterGrid(doc), first);

  // Right to left the draws fill each row from its last column.
  FakeDocument rtl(3, 2);
  FakeDocument ltr(3, 2);
  rtl.rightToLeft = true;
  rtl.state->mPuzzleSettings->mWordSearchRandomSeed = ltr.state->mPuzzleSettings->mWordSearchRandomSeed = 99;
  const LetterGrid a = RestrictedWordChecker::CopyLetterGrid(ltr);
  const LetterGrid b = RestrictedWordChecker::CopyLetterGrid(rtl);
  // The letter grid is indexed by column, then row. With no answers laid every letter is a draw,
  // so the same seed must give mirrored rows: column 0 of one equals column 2 of the other.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(b[2 - x][y], a[x][y]);
}

TEST_F(WordSearch, FiftyOneTriesResortedEveryFifteenAndCornersFirstFromTheSixth) {
  // Sixteen letters cannot fit in ten rows or columns, so no try can succeed and all of them are
  // used.
  Add({"ABCDEFGHIJKLMNOP", "BANANA", "FIG"});  // the first never fits
  std::vector<const void*> orders;
  std::vector<bool> firstFitAtCorner;
  // The callback runs before each try. It notes which order list the engine holds, by address, and
  // whether BANANA, the first answer that fits, lies at the top left corner.
  doc.onTry = [&](int32_t) {
    orders.push_back(doc.engine->BestFitOrderClueIndices().get());
    const auto& banana = clues()[1];
    firstFitAtCorner.push_back(banana->Positioned() && banana->mXStartPos == 0 && banana->mYStartPos == 0);
  };
  doc.engine->MakeBestPuzzle(nullptr);
  EXPECT_EQ(doc.lastWSTryCount, 50);
  EXPECT_EQ(doc.progressReports.size(), 51);
  EXPECT_TRUE(doc.calls.contains("SetupStatusWindow 50"));
  ASSERT_EQ(orders.size(), 51u);
  std::vector<int> resortedBefore;
  for (size_t i = 1; i < orders.size(); ++i)
    if (orders[i] != orders[i - 1]) resortedBefore.push_back(static_cast<int>(i) - 1);
  // Each number is the last try that used the old list. Tries 0 to 14 share the first one, and a
  // new list follows after every fifteen.
  EXPECT_EQ(resortedBefore, (std::vector<int>{14, 29, 44}));
  // Resorting gives the engine a new list and does not write into the shared one, so the
  // document's pointer still refers to the original.
  EXPECT_EQ(doc.order.get(), orders.front()) << "the controller keeps its own list";
  // onTry(i) sees the grid of try i - 1.
  for (size_t i = 6; i < firstFitAtCorner.size(); ++i) EXPECT_TRUE(firstFitAtCorner[i]) << "try " << i - 1;
  int atCorner = 0;
  for (size_t i = 1; i <= 5; ++i) atCorner += firstFitAtCorner[i];
  // Before the sixth try the start is left to the shuffles, so the corner must not come up in all
  // five.
  EXPECT_LT(atCorner, 5);
}

TEST_F(WordSearch, AMaximumAnswerCountEndsTheFirstTryWithSuccess) {
  doc.state->mPuzzleSettings->mMaxAnswerCount = 3;
  Add({"ONE", "TWO", "SIX", "TEN", "FOUR", "FIVE", "NINE", "ZERO", "EIGHT", "SEVEN"});
  // The order is copied before making, so the check below uses the sequence the run began with.
  // The first three answers in it are laid and the other seven are left out, which still counts as
  // success and needs no progress report.
  const std::vector<int32_t> order = *doc.order;
  doc.engine->MakeBestPuzzle(nullptr);
  EXPECT_EQ(doc.lastWSTryCount, 0);
  EXPECT_TRUE(doc.progressReports.isEmpty());
  for (size_t k = 0; k < order.size(); ++k)
    EXPECT_EQ(clues()[order[k]]->Positioned(), k < 3) << clues()[order[k]]->answer.toStdString();
}

TEST_F(WordSearch, ADecoyKeepsTriesFromSucceedingButNothingMissingEndsMaking) {
  // The decoy goes in first and takes index 0, so APPLE and FIG are clues 1 and 2. A decoy is
  // never placed, yet making has to stop at the first try once no real answer is missing.
  doc.AddClue("DECOY", ClueAndAnswer::WordBankDecoy);
  Add({"APPLE", "FIG"});
  doc.engine->MakeBestPuzzle(nullptr);
  EXPECT_EQ(doc.lastWSTryCount, 0);
  EXPECT_TRUE(clues()[1]->Positioned());
  EXPECT_TRUE(clues()[2]->Positioned());
}

TEST_F(WordSearch, TheTryThatSucceedsStaysInTheGrid) {
  // Four answers fill a 4 x 4 grid only when they lie side by side; a diagonal one blocks the
  // others. Over many shuffles some runs fail first and succeed later.
  int succeededLater = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    FixedRandom shuffles(seed);
    ScopedEngineRandom installedHere(shuffles);
    FakeDocument d(4, 4);
    d.state->mPuzzleType = PuzzleState::WordSearch;
    d.state->mPuzzleSettings->mAllowDiagonalPlacement = true;
    for (const char* a : {"ABCD", "EFGH", "IJKL", "MNOP"}) d.AddClue(a);
    d.SortForRun(3);
    d.engine->MakeBestPuzzle(nullptr);
    // Zero means success at the first try and 50 that the tries ran out. Only runs between these
    // show that a later success is kept and not replaced by an earlier, poorer try.
    if (d.lastWSTryCount == 0 || d.lastWSTryCount == 50) continue;
    ++succeededLater;
    for (const auto& clue : d.state->mMasterClues)
      EXPECT_TRUE(clue->Positioned()) << "seed " << seed << " " << clue->answer.toStdString();
  }
  // Without this check the test would pass even if every seed had been skipped above.
  EXPECT_GT(succeededLater, 0);
}

TEST_F(WordSearch, StoppingKeepsTheBestOrTheLatestTry) {
  for (int32_t choice : {0, -1}) {
    FakeDocument d(8, 8);
    d.state->mPuzzleType = PuzzleState::WordSearch;
    for (const char* a : {"ABCDEFGHIJKLMNOP", "BANANA", "FIG", "KIWI"}) d.AddClue(a);  // the first never fits
    d.SortForRun(3);
    QStringList firstTry;
    d.onTry = [&](int32_t attempt) {
      // When the callback announces try 1, the grid still holds the result of try 0, which is the
      // state the best choice should bring back.
      if (attempt == 1) firstTry = d.Rows();
    };
    d.cancelAtReport = 2;
    // Choice 0 goes back to the best try and -1 keeps the latest. Tries that miss equally many
    // answers do not replace the best, so the earlier one stands.
    d.cancelChoice = choice;
    d.engine->MakeBestPuzzle(nullptr);
    EXPECT_EQ(d.lastWSTryCount, 1);
    // Every try leaves the same one answer missing, so the best is the first.
    if (choice == 0) {
      EXPECT_EQ(d.Rows(), firstTry);
    } else {
      EXPECT_NE(d.Rows(), firstTry);
    }
    EXPECT_TRUE(d.PlacementsAgreeWithGrid());
  }
}

TEST_F(WordSearch, DemotingTheTopAnswers) {
  Add({"A", "B", "C", "D", "E"});
  *doc.order = {4, 0, 3, 1, 2};
  doc.engine->DemoteTopNAnswers(2);
  // The top two, 4 and 0, move to the end in reversed order, so the former first is now the very
  // last; the rest move up unchanged. A count of zero or less does nothing.
  EXPECT_EQ(*doc.order, (std::vector<int32_t>{3, 1, 2, 0, 4}));
  doc.engine->DemoteTopNAnswers(0);
  doc.engine->DemoteTopNAnswers(-3);
  EXPECT_EQ(*doc.order, (std::vector<int32_t>{3, 1, 2, 0, 4}));
}

TEST_F(WordSearch, AnswersCrossOnlyWhereTheirLettersAgree) {
  FakeDocument small(3, 3);
  small.state->mPuzzleType = PuzzleState::WordSearch;
  small.AddClue("CAT");
  small.AddClue("ACE");
  small.Synchronize();
  ASSERT_TRUE(small.engine->AddWordToWPuzzleGrid(0, 0, 1, 0, false));  // CAT across the middle row
  // Down from (1, 0) the C of ACE would fall on the A of CAT at (1, 1). One column to the left it
  // falls on the C at (0, 1), and the shared cell is accepted.
  EXPECT_FALSE(small.engine->AddWordToWPuzzleGrid(1, 1, 0, 1, false)) << "ACE down: its C on the A";
  EXPECT_TRUE(small.engine->AddWordToWPuzzleGrid(1, 0, 0, 1, false)) << "ACE down: its C on the C";
  EXPECT_EQ(small.Rows(), (QStringList{"A..", "CAT", "E.."}));
}

TEST_F(WordSearch, AnUpdateLaysOnlyTheUnplacedAnswersAndKeepsTheSeed) {
  Add({"APPLE", "FIG", "KIWI"});
  doc.engine->MakeBestPuzzle(nullptr);
  const int seed = doc.state->mPuzzleSettings->mWordSearchRandomSeed;
  auto kiwi = clues()[2];
  const GridCoord appleStart(clues()[0]->mXStartPos, clues()[0]->mYStartPos);
  // KIWI is taken out by hand: the letters and its index 2 leave the cells first, then the clue is
  // marked as not placed, and Synchronize tells the engine. Skipping one of these would leave grid
  // and clue disagreeing.
  for (const GridCoord& cell : kiwi->mPositions) {
    doc.Cell(cell.mX, cell.mY).c.clear();
    doc.Cell(cell.mX, cell.mY).nums.removeAll(2);
  }
  kiwi->SetPositioned(false, false);
  doc.Synchronize();
  EXPECT_TRUE(doc.engine->UpdateWPuzzle(false));
  EXPECT_TRUE(kiwi->Positioned());
  EXPECT_EQ(GridCoord(clues()[0]->mXStartPos, clues()[0]->mYStartPos), appleStart);
  // An unchanged seed means that the filler letters are drawn from the same starting point as
  // before the update.
  EXPECT_EQ(doc.state->mPuzzleSettings->mWordSearchRandomSeed, seed);
  EXPECT_TRUE(doc.PlacementsAgreeWithGrid());
}

}  // namespace
