// Trim, shift, mask and import actions, undone through the grid-state snapshot.
#include "FakeDocument.h"
#include "model/GridMask.h"
#include "model/PuzzleSettings.h"
#include "undo/GridActions.h"
#include "undo/ImportAction.h"

#include <gtest/gtest.h>

namespace {

// CAT across the top row, DOG across the second; the two lower rows are empty.
class GridActionsTest : public ::testing::Test {
 protected:
  // Both answers are placed and numbered before a test acts, so undo has letters, start positions
  // and numbers to bring back. Clearing the log last keeps the set-up calls out of the counts.
  GridActionsTest() {
    cat = window.AddClue("Pet that purrs", "cat");
    dog = window.AddClue("Pet that barks", "dog");
    window.Place(*cat, 0, 0, 1);
    window.Place(*dog, 0, 1, 2);
    window.log.clear();
  }

  // (4, 3) is the bottom right cell of the 5 by 4 grid. It lies in the last empty row, the one a
  // trim takes away, so a trim cannot leave this mark alone.
  void BlockCorner() { window.State().mGridMask->SetCoordValue(GridCoord(4, 3), "1"); }
  int LogCount(const QString& call) const { return int(window.log.count(call)); }

  FakeDocumentWindow window;
  // A reference into the window, which therefore has to be declared before it.
  UndoState& undo = window.undoState;
  std::shared_ptr<ClueAndAnswer> cat;
  std::shared_ptr<ClueAndAnswer> dog;
};

// Rows from top to bottom, separated by slashes: 5 columns and 4 rows, so the highest coordinates
// are 4 and 3.
const QString kStartGrid = "CAT../DOG../...../.....";

}  // namespace

// One trim takes one empty row here: 4 rows become 3, although the third is empty too. Redo has to
// start from the restored 4 rows to end at 3 again.
TEST_F(GridActionsTest, TrimIsUndoneWithGridSizeAndRedoneByTrimmingAgain) {
  undo.DoAction(std::make_shared<TrimPuzzleAction>(window));
  EXPECT_EQ(window.GridPicture(), "CAT../DOG../.....");
  EXPECT_TRUE(window.dirty);
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Trim Puzzle");

  undo.UndoIt();
  EXPECT_EQ(window.GridPicture(), kStartGrid);
  // The size field holds a count of rows, 4, not the highest row coordinate, 3.
  EXPECT_EQ(window.State().mPuzzleSettings->mNextPuzzleHeight, 4);
  EXPECT_EQ(window.log.last(), "UpdatePuzzleInfoWindow");

  undo.RedoIt();
  EXPECT_EQ(window.GridPicture(), "CAT../DOG../.....");
  undo.UndoIt();
  undo.RedoIt();
  EXPECT_EQ(window.GridPicture(), "CAT../DOG../.....") << "a second undo and redo end where the first did";
}

TEST_F(GridActionsTest, AChangeThatMovedNothingLeavesNoStepAndNoChangedMark) {
  struct Case {
    const char* name;
    std::function<ActionPtr(FakeDocumentWindow&)> make;
  };
  // CAT and DOG start in column 0 and CAT lies in row 0, so a step of -1 in either direction would
  // push letters out of the grid.
  const Case cases[] = {
      {"shift against the left edge", [](FakeDocumentWindow& w) { return std::make_shared<ShiftPuzzleAction>(w, -1, 0); }},
      {"shift against the top edge", [](FakeDocumentWindow& w) { return std::make_shared<ShiftPuzzleAction>(w, 0, -1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    undo.DoAction(c.make(window));
    EXPECT_EQ(window.GridPicture(), kStartGrid);
    EXPECT_TRUE(undo.UndoListEmpty());
    // Checked inside the loop, because the trims below do change the document.
    EXPECT_FALSE(window.dirty);
  }
  // Nothing left to trim once the empty rows are gone.
  undo.DoAction(std::make_shared<TrimPuzzleAction>(window));
  // The three trims go from 4 rows to 3, to 2, and then find DOG in the last row. Two undos
  // therefore empty the list.
  undo.DoAction(std::make_shared<TrimPuzzleAction>(window));
  undo.DoAction(std::make_shared<TrimPuzzleAction>(window));
  EXPECT_EQ(window.GridPicture(), "CAT../DOG..");
  undo.UndoIt();
  undo.UndoIt();
  EXPECT_TRUE(undo.UndoListEmpty()) << "the trim that found nothing to trim is no step";
}

TEST_F(GridActionsTest, TrimWithAMaskAsksAndCancelChangesNothing) {
  BlockCorner();
  window.dialogs.WillPress("Cancel");
  undo.DoAction(std::make_shared<TrimPuzzleAction>(window));
  // An assertion that stops the test, since the next line reads the first question.
  ASSERT_EQ(window.dialogs.Questions().size(), 1u);
  const auto& question = window.dialogs.Questions()[0];
  EXPECT_EQ(question.Dialog.Message, "Wordloom can't proceed without first clearing the puzzle mask.");
  EXPECT_TRUE(question.AsSheet);
  EXPECT_TRUE(undo.UndoListEmpty());
  // The question comes before the window is asked to trim, so cancelling leaves nothing to roll
  // back.
  EXPECT_EQ(LogCount("TrimPuzzle"), 0);
  EXPECT_FALSE(window.State().mGridMask->IsClear());
}

TEST_F(GridActionsTest, TrimAfterClearingTheMaskIsUndoneWithTheMask) {
  BlockCorner();
  window.dialogs.WillPress("Clear Puzzle Mask");
  undo.DoAction(std::make_shared<TrimPuzzleAction>(window));
  EXPECT_TRUE(window.State().mGridMask->IsClear());
  EXPECT_EQ(window.GridPicture(), "CAT../DOG../.....");
  undo.UndoIt();
  EXPECT_EQ(window.GridPicture(), kStartGrid);
  // Clearing the mask belongs to the trim's step: a single undo brings back both the row and the
  // mark in it.
  EXPECT_EQ(window.State().mGridMask->GetCoordValue(GridCoord(4, 3)), "1");
}

TEST_F(GridActionsTest, ShiftIsUndoneWithThePlacementsAndRedoneByShiftingAgain) {
  undo.DoAction(std::make_shared<ShiftPuzzleAction>(window, 1, 1));
  EXPECT_EQ(window.GridPicture(), "...../.CAT./.DOG./.....");
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Shift Puzzle");
  // The letters and the entry's own start position are separate data and have to move together,
  // here from column 0 to 1.
  EXPECT_EQ(cat->mXStartPos, 1);
  undo.UndoIt();
  EXPECT_EQ(window.GridPicture(), kStartGrid);
  EXPECT_EQ(cat->mXStartPos, 0);
  EXPECT_EQ(cat->number, 1);
  undo.RedoIt();
  EXPECT_EQ(window.GridPicture(), "...../.CAT./.DOG./.....");
}

TEST_F(GridActionsTest, AMaskChangeReloadsTheMaskEditorOnlyOnUndoAndRedo) {
  GridMask mask;
  // Takes the highest coordinates, not counts, and so matches the 5 by 4 grid.
  mask.Resize(4, 3);
  mask.SetCoordValue(GridCoord(4, 0), "2");
  auto action = std::make_shared<ChangePuzzleMaskAction>(window, mask, false);
  mask.SetCoordValue(GridCoord(3, 0), "1");  // later edits in the mask editor do not reach the action
  undo.DoAction(action);
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Puzzle Mask Change");
  EXPECT_EQ(window.State().mGridMask->GetCoordValue(GridCoord(4, 0)), "2");
  EXPECT_EQ(window.State().mGridMask->GetCoordValue(GridCoord(3, 0)), "");
  // On the first run the new mask comes from the caller, so the action does not reload the editor.
  EXPECT_EQ(LogCount("UpdatePuzzleMaskEditor"), 0);
  // Cell (4, 0) is empty, as CAT covers columns 0 to 2, and the last argument asks for no
  // clearing.
  EXPECT_EQ(window.GridPicture(), kStartGrid);

  undo.UndoIt();
  EXPECT_TRUE(window.State().mGridMask->IsClear());
  EXPECT_GE(LogCount("UpdatePuzzleMaskEditor"), 1);
  // Drops the reloads logged by the undo, so that the exact count below belongs to the redo alone.
  window.log.clear();
  undo.RedoIt();
  EXPECT_EQ(LogCount("UpdatePuzzleMaskEditor"), 1);
  EXPECT_EQ(window.State().mGridMask->GetCoordValue(GridCoord(4, 0)), "2");
}

TEST_F(GridActionsTest, AClearingMaskChangeEmptiesTheGridAndUndoBringsThePuzzleBack) {
  GridMask mask;
  mask.Resize(4, 3);
  // With true as last argument even a mask without marks blanks the puzzle. The entries stay in
  // the list but lose their placement, which undo has to give back with the letters.
  undo.DoAction(std::make_shared<ChangePuzzleMaskAction>(window, mask, true));
  EXPECT_EQ(window.GridPicture(), "...../...../...../.....");
  EXPECT_FALSE(cat->Positioned());
  undo.UndoIt();
  EXPECT_EQ(window.GridPicture(), kStartGrid);
  EXPECT_TRUE(cat->Positioned());
  EXPECT_TRUE(dog->Positioned());
  EXPECT_EQ(dog->number, 2);
}

TEST_F(GridActionsTest, ImportAppendsClonesOfTheImportingDocumentAndUndoGivesTheOldListBack) {
  FakeDocumentWindow source;
  ClueList imported;
  for (const char* answer : {"ant", "bee", "cow"}) imported.push_back(source.AddClue("", answer));
  undo.DoAction(std::make_shared<ImportAction>(window, imported, false));

  ClueList& master = window.State().mMasterClues;
  ASSERT_EQ(master.size(), 5u);
  // The document's own two entries come first, so index 2 is ant, 3 is bee and 4 is cow.
  for (size_t i = 2; i < 5; ++i) {
    EXPECT_EQ(master[i]->mMainWindow, &window);
    EXPECT_NE(master[i], imported[i - 2]) << "the caller's entries never enter the document";
    EXPECT_EQ(master[i]->answer, imported[i - 2]->answer);
  }
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Import");
  EXPECT_TRUE(window.log.contains("SynchronizePuzzleEngineManager 1"));
  EXPECT_TRUE(window.log.contains("ReAddAllWordsToGrid"));
  EXPECT_TRUE(window.dirty);
  // Holding the pointer keeps the first clone alive through the undo, so a fresh clone cannot
  // reuse its address and make the comparison after the redo fail by chance.
  const auto firstRunEntry = master[2];

  undo.UndoIt();
  ASSERT_EQ(master.size(), 2u);
  // Compares pointers: undo gives back the same entry objects, not equal copies.
  EXPECT_EQ(master[0], cat);
  EXPECT_EQ(master[1], dog);
  undo.RedoIt();
  ASSERT_EQ(master.size(), 5u);
  EXPECT_NE(master[2], firstRunEntry) << "a redo appends fresh clones";
  EXPECT_EQ(master[4]->answer, "cow");
}

// Unlike a shift that moves nothing, an import of an empty list is recorded and marks the document
// changed.
TEST_F(GridActionsTest, ImportingNothingIsStillAStep) {
  undo.DoAction(std::make_shared<ImportAction>(window, ClueList{}, false));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Import");
  EXPECT_TRUE(window.log.contains("ReAddAllWordsToGrid"));
  EXPECT_TRUE(window.dirty);
}
