/*
 * Stores a small puzzle, changes it and restores it, then compares the document with the state
 * that was stored. The fixture fills the grid, mask, settings and two clues; Scramble alters them
 * and ExpectStored holds the expected values, so the fixture tests differ mainly in when they call
 * Store, Restore and DiscardInTurns. Results are read from the fake window's state and from the
 * calls it and its pane recorded. The ClueListSnapshot tests drive the clue list part by itself,
 * without a grid.
 */
#include "model/GridStateSaver.h"

#include "FakePuzzleWindow.h"

#include "framework/CooperativeThread.h"

#include <gtest/gtest.h>

namespace {

// The fixture leaves two clues in a fixed order: cat at index 0, placed in the grid, and owl at
// index 1, not placed. Both are kept as pointers so that tests can tell a restored entry from a
// replaced one.
class GridStateSaverTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitTestCombiningMarks();
    window.SetUpGrid(3, 2);
    window.SetLetters({"CAT ", "    ", "    "});
    for (int x = 0; x < 3; ++x) state.mWordGrid.At(x, 0)->nums = {0};
    state.mGridMask->SetCoordValue(GridCoord(3, 2), "1");
    state.mPuzzleSettings->mWordSearchRandomSeed = 4242;
    cat = window.AddClue("Pet", "CAT");
    cat->SyncAnswerPrepared4Grid();
    cat->SetPosition(0, 0, 0, false, true);
    cat->number = 1;
    cat->mPositions = {{0, 0}, {1, 0}, {2, 0}};
    owl = window.AddClue("Bird", "OWL");
  }

  // Changes everything a snapshot holds, and the grid size.
  void Scramble() {
    state.mPuzzleSettings->mWordSearchRandomSeed = 7;
    state.mWordGrid.Resize(5, 5);
    state.mWordGrid.At(0, 0)->c = "X";
    // Appending after the resize leaves the first cell with 0 and 5, while ExpectStored wants the
    // single 0 back.
    state.mWordGrid.At(0, 0)->nums.append(5);
    state.mGridMask->Resize(5, 5);
    state.mGridMask->SetCoordValue(GridCoord(0, 0), "2");
    state.mPuzzleSettings->mNextPuzzleWidth = 6;
    cat->SetPositioned(false, true);
    cat->answer = "DOG";
    // A third clue makes the list longer than the stored one, so a restore has to drop it as well
    // as rewrite the first two.
    window.AddClue("", "EXTRA");
  }

  void ExpectStored() {
    EXPECT_EQ(state.mPuzzleSettings->mWordSearchRandomSeed, 4242);
    EXPECT_EQ(state.mWordGrid.MaxX(), 3);
    EXPECT_EQ(state.mWordGrid.MaxY(), 2);
    EXPECT_EQ(state.mWordGrid.At(0, 0)->c, "C");
    EXPECT_EQ(state.mWordGrid.At(0, 0)->nums, QList<int>({0}));
    EXPECT_EQ(state.mGridMask->GetGridMaxX(), 3);
    EXPECT_EQ(state.mGridMask->GetCoordValue(GridCoord(0, 0)), "");
    EXPECT_EQ(state.mGridMask->GetCoordValue(GridCoord(3, 2)), "1");
    // The grid limits are highest indexes and the next puzzle size is a count of cells, so limits
    // of 3 and 2 come back as a size of 4 by 3.
    EXPECT_EQ(state.mPuzzleSettings->mNextPuzzleWidth, 4);
    EXPECT_EQ(state.mPuzzleSettings->mNextPuzzleHeight, 3);
    ASSERT_EQ(state.mMasterClues.size(), 2u);
    // These compare pointers: the restore must write into the entries already in the list, because
    // other holders of cat and owl would otherwise be left with stale objects.
    EXPECT_EQ(state.mMasterClues[0], cat);
    EXPECT_EQ(state.mMasterClues[1], owl);
    EXPECT_EQ(cat->answer, "CAT");
    EXPECT_TRUE(cat->Positioned());
    EXPECT_EQ(cat->number, 1);
    EXPECT_EQ(cat->mLastStartX, 0);
    EXPECT_EQ(cat->mPositions.size(), 3u);
  }

  FakePuzzleWindow window;
  // Declared after window because members are initialised in declaration order and this reference
  // is taken from the window's state.
  PuzzleState& state = *window.state;
  std::shared_ptr<ClueAndAnswer> cat;
  std::shared_ptr<ClueAndAnswer> owl;
};

TEST_F(GridStateSaverTest, RestoreWithoutStoreChangesNothing) {
  GridStateSaver saver;
  Scramble();
  saver.Restore();
  EXPECT_EQ(state.mWordGrid.MaxX(), 5);
  EXPECT_EQ(state.mMasterClues.size(), 3u);
  // Without a snapshot Restore returns before it refreshes anything, so the window has recorded no
  // call.
  EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(GridStateSaverTest, RestoreBringsBackGridSizeMaskSeedAndClues) {
  GridStateSaver saver;
  saver.Store(window);
  Scramble();
  saver.Restore();
  ExpectStored();
  // The whole list is compared, so a missing, extra or reordered refresh fails the test. The first
  // two arguments of the resize call are the highest indexes, not the cell counts.
  EXPECT_EQ(window.calls, QStringList({"ResizePuzzle 3 2 0", "UpdatePuzzleInfoWindow", "RepaintPreview",
                                       "UpdatePuzzleMaskEditor"}));
  EXPECT_EQ(window.pane.calls, QStringList({"UpdateDataViews"}));
}

TEST_F(GridStateSaverTest, RestoringTwiceGivesTheSameStateEvenAfterEdits) {
  GridStateSaver saver;
  saver.Store(window);
  Scramble();
  saver.Restore();
  // What the restore wrote into the document must not reach back into the snapshot.
  state.mWordGrid.At(1, 0)->c = "Q";
  state.mGridMask->SetCoordValue(GridCoord(1, 1), "3Q");
  cat->mPositions.clear();
  // The second round scrambles a document that the first restore wrote. Had that restore handed
  // over the snapshot's own cells, mask or clues, the edits above would now be in the snapshot
  // too.
  Scramble();
  saver.Restore();
  ExpectStored();
  EXPECT_EQ(state.mWordGrid.At(1, 0)->c, "A");
  EXPECT_EQ(state.mGridMask->GetCoordValue(GridCoord(1, 1)), "");
}

TEST_F(GridStateSaverTest, StoringAgainReplacesTheSnapshot) {
  GridStateSaver saver;
  saver.Store(window);
  state.mWordGrid.At(3, 0)->c = "S";
  saver.Store(window);
  // Clearing the cell makes the three candidates differ: the first snapshot holds a blank here,
  // the document nothing, and the second snapshot "S".
  state.mWordGrid.At(3, 0)->c.clear();
  saver.Restore();
  EXPECT_EQ(state.mWordGrid.At(3, 0)->c, "S");
}

TEST_F(GridStateSaverTest, KeepingThePuzzleSizeLeavesTheNextSizeAlone) {
  GridStateSaver saver;
  saver.Store(window);
  Scramble();
  saver.Restore(GridStateSaver::PuzzleSize::Keep);
  EXPECT_EQ(state.mWordGrid.MaxX(), 3);
  // The word grid goes back to its old limits, but the next width keeps the 6 that Scramble wrote.
  EXPECT_EQ(state.mPuzzleSettings->mNextPuzzleWidth, 6);
  EXPECT_FALSE(window.calls.join(' ').contains("ResizePuzzle"));
}

TEST(ClueListSnapshotTest, PlainFormWritesByPositionAndKeepsLaterEntries) {
  InitTestCombiningMarks();
  FakePuzzleWindow window;
  auto first = window.AddClue("one", "ONE");
  auto second = window.AddClue("two", "TWO");
  ClueListSnapshot snapshot;
  snapshot.Save(window);
  first->answer = "CHANGED";
  auto third = window.AddClue("three", "THREE");
  // The plain form writes the two saved entries over positions 0 and 1 and leaves the list's
  // length alone, so the clue added at position 2 survives.
  snapshot.Restore(window, ClueListSnapshot::Form::Plain);
  const ClueList& master = window.state->mMasterClues;
  ASSERT_EQ(master.size(), 3u);
  EXPECT_EQ(master[0], first);
  EXPECT_EQ(first->answer, "ONE");
  EXPECT_EQ(master[2], third);
  EXPECT_EQ(window.pane.calls, QStringList({"UpdateDataViews"}));
  EXPECT_TRUE(window.calls.isEmpty());
  // The resizing form also cuts the list to the snapshot's length, here from three entries to two,
  // and refreshes the info window.
  snapshot.Restore(window, ClueListSnapshot::Form::Resizing);
  EXPECT_EQ(master.size(), 2u);
  EXPECT_EQ(window.calls, QStringList({"UpdatePuzzleInfoWindow"}));
}

TEST(ClueListSnapshotTest, EntriesMissingFromTheListComeBackAsNewOnes) {
  InitTestCombiningMarks();
  FakePuzzleWindow window;
  window.AddClue("one", "ONE");
  window.AddClue("two", "TWO");
  ClueListSnapshot snapshot;
  snapshot.Save(window);
  window.state->mMasterClues.pop_back();
  snapshot.Restore(window, ClueListSnapshot::Form::Resizing);
  ASSERT_EQ(window.state->mMasterClues.size(), 2u);
  EXPECT_EQ(window.state->mMasterClues[1]->answer, "TWO");
  // The recreated entry must be a separate object from the snapshot's clone; otherwise editing the
  // document would change what a later restore writes.
  EXPECT_NE(window.state->mMasterClues[1], snapshot.Clues()[1]);
}

TEST(ClueListSnapshotTest, EmptyListGivesEmptySnapshotAndStillRefreshes) {
  FakePuzzleWindow window;
  ClueListSnapshot snapshot;
  snapshot.Save(window);
  EXPECT_TRUE(snapshot.Clues().empty());
  snapshot.Restore(window, ClueListSnapshot::Form::Resizing);
  EXPECT_TRUE(window.state->mMasterClues.empty());
  EXPECT_EQ(window.pane.calls, QStringList({"UpdateDataViews"}));
}

TEST_F(GridStateSaverTest, ADiscardInTurnsFreesOnlyTheClonesAndLeavesNothingToRestore) {
  auto saver = std::make_shared<GridStateSaver>();
  saver->Store(window);
  const std::weak_ptr<ClueAndAnswer> liveCat = cat;
  auto discard = std::make_shared<CooperativeThread>([saver] { saver->DiscardInTurns(); });
  // The discard runs as a cooperative thread, so it may need several turns. The loop keeps giving
  // ready threads their turn until it reports that it has stopped.
  discard->Run();
  while (discard->GetState() != CooperativeThread::State::NotRunning) Threads::RunReadyThreads();
  EXPECT_FALSE(liveCat.expired());
  EXPECT_EQ(cat->answer, "CAT");
  ASSERT_EQ(state.mMasterClues.size(), 2u);
  Scramble();
  saver->Restore();
  EXPECT_EQ(state.mWordGrid.MaxX(), 5) << "nothing is stored after the discard";
  EXPECT_EQ(cat->answer, "DOG");
}

}  // namespace
