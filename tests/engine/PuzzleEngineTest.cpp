// The shared helpers, the bounding box and the starting positions as the engine sees them.
#include "engine/PuzzleEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/EngineFakes.h"
#include "tests/support/FixedRandom.h"

namespace {

// Coordinates become texts of the form "x y", so that a failed comparison prints readable lists.
QStringList CoordTexts(const std::vector<GridCoord>& coords) {
  QStringList texts;
  for (const GridCoord& c : coords) texts << QString("%1 %2").arg(c.mX).arg(c.mY);
  return texts;
}

TEST(PuzzleEngine, ANewEngineWorksOnAnEmptyWordList) {
  FakeDocument doc(5, 5);
  doc.AddClue("CAT");
  // The clue is in the document, but without a call to Synchronize the engine still has an empty
  // word list. Making a puzzle then lays nothing, yet it has to run through to its cleanup.
  EXPECT_FALSE(doc.engine->ReAddAllWordsToGrid());
  EXPECT_TRUE(doc.engine->SortCluesForGrid().empty());
  doc.engine->MakeBestPuzzle(nullptr);
  EXPECT_FALSE(doc.state->mMasterClues[0]->Positioned());
  EXPECT_EQ(doc.calls.last(), "CleanupPuzzleMaking");
}

TEST(PuzzleEngine, GridBoundsAreInclusiveLastIndices) {
  FakeDocument doc(15, 11);
  doc.Synchronize();
  // A grid of 15 by 11 ends at (14, 10), so 15 and 11 are already outside.
  EXPECT_TRUE(doc.engine->IsXYInGridBounds(14, 10));
  EXPECT_TRUE(doc.engine->IsXYInGridBounds(0, 0));
  EXPECT_FALSE(doc.engine->IsXYInGridBounds(-1, 0));
  EXPECT_FALSE(doc.engine->IsXYInGridBounds(15, 0));
  EXPECT_FALSE(doc.engine->IsXYInGridBounds(0, 11));
}

TEST(PuzzleEngine, WordAndGridCoordinates) {
  // The arguments are x, y, the two steps and the length. A length of zero gives an empty list and
  // not the start cell.
  EXPECT_TRUE(PuzzleEngine::GetWordCoords(5, 2, 0, 1, 0).empty());
  EXPECT_EQ(CoordTexts(PuzzleEngine::GetWordCoords(5, 2, 0, 1, 3)), (QStringList{"5 2", "5 3", "5 4"}));
  FakeDocument doc(2, 3);
  // Unshuffled, the cells come column by column, with y running fastest. Code that takes the first
  // match depends on this order.
  EXPECT_EQ(CoordTexts(PuzzleEngine::GetXYCoords(doc.state->mWordGrid, false)),
            (QStringList{"0 0", "0 1", "0 2", "1 0", "1 1", "1 2"}));
  FixedRandom random(2);
  ScopedEngineRandom installed(random);
  QStringList shuffled = CoordTexts(PuzzleEngine::GetXYCoords(doc.state->mWordGrid, true));
  // The shuffled order is left open and only the contents are checked: sorting shows that no cell
  // was lost or doubled. Sorting as text works because each coordinate has one digit.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, (QStringList{"0 0", "0 1", "0 2", "1 0", "1 1", "1 2"}));
}

TEST(PuzzleEngine, WhichEntriesTakePartInCrosswordPlacement) {
  FakeDocument doc(5, 5);
  auto placed = doc.AddClue("CAT");
  placed->SetPosition(0, 0, 0, false, false);
  EXPECT_FALSE(doc.engine->ShouldTryAnswerInGrid(*placed, false));
  // The second argument lets answers that are already placed take part. It does not override the
  // other reasons for leaving an entry out, as the cases below show.
  EXPECT_TRUE(doc.engine->ShouldTryAnswerInGrid(*placed, true));
  for (int type : {ClueAndAnswer::Bonus, ClueAndAnswer::WordBankDecoy}) {
    auto entry = doc.AddClue("DOG", type);
    EXPECT_FALSE(doc.engine->ShouldTryAnswerInGrid(*entry, true));
    EXPECT_FALSE(doc.engine->ShouldTryAnswerInGrid(*entry, false));
  }
  auto tooShort = doc.AddClue("A");
  tooShort->answerTooShort = true;
  EXPECT_FALSE(doc.engine->ShouldTryAnswerInGrid(*tooShort, true));
  auto tooLong = doc.AddClue("ELEPHANT");
  // Being too long one way still leaves the other, so the entry drops out only once both flags are
  // set.
  tooLong->answerTooLongForHorizontal = true;
  EXPECT_TRUE(doc.engine->ShouldTryAnswerInGrid(*tooLong, true));
  tooLong->answerTooLongForVertical = true;
  EXPECT_FALSE(doc.engine->ShouldTryAnswerInGrid(*tooLong, true));
  auto unknown = doc.AddClue("EMU");
  // A type the engine does not know is reported through the error box but still takes part, so the
  // report does not stop the placement. The recorder has to exist before the call to catch the
  // message.
  unknown->mClueType = 7;
  RecordingErrorBox assertions;
  EXPECT_TRUE(doc.engine->ShouldTryAnswerInGrid(*unknown, true));
  ASSERT_EQ(assertions.messages.size(), 1);
  EXPECT_TRUE(assertions.messages[0].endsWith("Unknown Clue Type STAIG"));
}

TEST(PuzzleEngine, CopyClueArrayReplacesTheDestination) {
  FakeDocument doc(5, 5);
  auto a = doc.AddClue("ONE");
  auto b = doc.AddClue("TWO");
  // The destination starts longer than the source, so copying over the front alone would leave a
  // third entry behind. The comparison is of shared pointers: the copy refers to the same clues.
  ClueList destination{b, b, b};
  PuzzleEngine::CopyClueArray(doc.state->mMasterClues, destination);
  EXPECT_EQ(destination, (ClueList{a, b}));
}

TEST(PuzzleEngine, StartingPositionsFollowTheSettingAndTheGrid) {
  ScopedRandomizing randomizingOff(false);
  FakeDocument doc(15, 11);
  doc.Synchronize();
  // The setting is a global, so it is put back by hand before the test ends; otherwise later tests
  // would start from other positions.
  const QString saved = Globals::gPEStartingPositionType;
  Globals::gPEStartingPositionType = "CORNERS+CENTER";
  EXPECT_EQ(doc.engine->GetStartingPositions(), (QStringList{"0 0", "2 0", "1 1", "0 2", "2 2"}));
  Globals::gPEStartingPositionType = "";
  EXPECT_EQ(doc.engine->GetStartingPositions(), QStringList{"1 1"});
  Globals::gPEStartingPositionType = saved;
  // The text names column and row of a three by three division, so "1 1" is the middle. For five
  // letters going down in 15 by 11 that gives column 14 / 2 = 7 and row (10 - 5) / 2 = 2.5. The
  // result stays fractional and is not yet a cell.
  const StartingCell cell = doc.engine->GetStartingPositionFromString("1 1", 1, 5);
  EXPECT_FLOAT_EQ(cell.column, 7.0f);
  EXPECT_FLOAT_EQ(cell.row, 2.5f);
}

TEST(PuzzleEngine, CandidateStartsAroundTheBoundingBox) {
  ScopedRandomizing randomizingOff(false);
  FakeDocument doc(15, 11);
  auto answer = doc.AddClue("BEAR");
  doc.Synchronize();
  // The box begins as the single cell (7, 5), and laying BEAR stretches it to columns 7 to 10 of
  // row 5. The first column offered to a three-letter answer across is 7 - 2 = 5, from where its
  // last letter still reaches the box. The rows are the box's own and one on either side.
  doc.engine->InitPuzzleBBox(GridCoord(7, 5));
  doc.engine->AddAnswerToGrid(GridWordVector(answer.get(), &answer->answerPrepared4Grid, 0, 7, 5, 1, 0));
  EXPECT_EQ(doc.engine->GetMinMaxXCoords(0, 3), (std::vector<int32_t>{5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(doc.engine->GetMinMaxYCoords(0, 3), (std::vector<int32_t>{4, 5, 6}));
  doc.engine->InitMaxPuzzleBBox();
  // With the box set to its maximum all 11 rows come back, even rows 9 and 10, from which three
  // letters going down would run off the grid. Candidates are therefore not yet known to fit.
  EXPECT_EQ(doc.engine->GetMinMaxYCoords(1, 3).size(), 11u);
}

TEST(PuzzleEngine, FirstAnswerIsPulledBackIntoTheGrid) {
  FakeDocument doc(15, 11);
  auto answer = doc.AddClue("HELLO");
  doc.Synchronize();
  struct Case {
    int x, y, direction, expectedX, expectedY;
  };
  // HELLO can start no later than column 15 - 5 = 10 across or row 11 - 5 = 6 down, and a start
  // within that limit stays put. Only the axis of the direction is moved, and the diagonal start
  // is left alone although it runs off the grid.
  for (const Case& c : {Case{12, 3, 0, 10, 3}, Case{10, 3, 0, 10, 3}, Case{4, 8, 1, 4, 6},
                        Case{12, 8, 2, 12, 8}}) {
    int32_t x = c.x, y = c.y;
    doc.engine->FindClosestFittingPositionForWord(x, y, c.direction, answer->answerPrepared4Grid);
    EXPECT_EQ(x, c.expectedX);
    EXPECT_EQ(y, c.expectedY);
  }
  auto tooLong = doc.AddClue("ABCDEFGHIJKLMNOPQ");
  int32_t x = 3, y = 0;
  doc.engine->FindClosestFittingPositionForWord(x, y, 0, tooLong->answerPrepared4Grid);
  // Seventeen letters in 15 columns give 15 - 17 = -2. The result is not held at zero, so it can
  // lie outside the grid and the fit test has to refuse it.
  EXPECT_EQ(x, -2);
}

}  // namespace
