// Make and update actions: the captured state comes back on undo, the recorded result on redo.
#include "FakeDocument.h"
#include "model/GridMask.h"
#include "model/PuzzleSettings.h"
#include "undo/ClueActions.h"
#include "undo/MakePuzzleAction.h"

#include <gtest/gtest.h>

namespace {

// A run that grows the grid, lays both answers, numbers them, draws a new seed and fixes a
// letter in the mask, as a finished make may.
void LayBoth(FakeDocumentWindow& w) {
  PuzzleState& state = w.State();
  // The arguments are the highest coordinates, so the grid grows from 5 by 4 to 6 by 4.
  w.ResizePuzzle(5, 3, false);
  w.InitGrid();
  w.Place(*state.mMasterClues[0], 0, 0, 1);
  // Column 1 of row 2 gives the picture's third row, .DOG.. in the wider grid.
  w.Place(*state.mMasterClues[1], 1, 2, 2);
  w.SetRandomSeed(777);
  // Column 5 exists only after the resize above, so this mark also shows whether undo and redo
  // carry the mask's size along with its values.
  state.mGridMask->SetCoordValue(GridCoord(5, 3), "3Z");
}

// Fixture for runs that start with two entries not yet placed. Its two check methods describe the
// document on either side of a make, so a test can step back and forth and compare the grid, mask,
// seed and entries at each end.
class MakePuzzleActionTest : public ::testing::Test {
 protected:
  MakePuzzleActionTest() {
    cat = window.AddClue("Pet that purrs", "cat");
    dog = window.AddClue("Pet that barks", "dog");
    // A mark from before the run, in the corner of the old grid, that undo has to bring back.
    window.State().mGridMask->SetCoordValue(GridCoord(4, 3), "1");
    // Only the default run; a test can install another before its next action.
    window.makeRun = LayBoth;
  }

  // Holds after the make is undone. Sizes appear in two forms: the highest column is 4, while the
  // next puzzle width is the count, 5.
  void ExpectTheStateBeforeTheMake() {
    const PuzzleState& state = window.State();
    EXPECT_EQ(window.GridPicture(), "...../...../...../.....");
    EXPECT_EQ(state.mWordGrid.MaxX(), 4);
    EXPECT_EQ(state.mGridMask->GetGridMaxX(), 4);
    EXPECT_EQ(state.mGridMask->GetCoordValue(GridCoord(4, 3)), "1");
    EXPECT_EQ(state.mPuzzleSettings->mNextPuzzleWidth, 5) << "the editor's size fields follow the grid";
    EXPECT_EQ(window.RandomSeed(), 1234);
    EXPECT_FALSE(cat->Positioned());
    EXPECT_EQ(cat->number, 0);
    EXPECT_EQ(state.mMasterClues.size(), 2u);
  }

  // Holds after the run and after a redo. It leaves out the next puzzle width, because a redo does
  // not set that field.
  void ExpectTheMadePuzzle() {
    const PuzzleState& state = window.State();
    EXPECT_EQ(window.GridPicture(), "CAT.../....../.DOG../......");
    EXPECT_EQ(state.mGridMask->GetCoordValue(GridCoord(5, 3)), "3Z");
    EXPECT_EQ(window.RandomSeed(), 777);
    EXPECT_TRUE(cat->Positioned());
    EXPECT_EQ(dog->mXStartPos, 1);
    EXPECT_EQ(dog->number, 2);
  }

  FakeDocumentWindow window;
  // This reference and the next point into the window, so the window has to stay declared above
  // them.
  UndoState& undo = window.undoState;
  FakeController& controller = window.PuzzleEngineManager();
  std::shared_ptr<ClueAndAnswer> cat;
  std::shared_ptr<ClueAndAnswer> dog;
};

}  // namespace

TEST_F(MakePuzzleActionTest, MakeThenUndoRestoresEverythingAndRedoNeedsNoRun) {
  undo.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Make Puzzle");
  ExpectTheMadePuzzle();

  undo.UndoIt();
  ExpectTheStateBeforeTheMake();
  EXPECT_EQ(undo.GetNextRedoText(), "&Redo Make Puzzle");

  // Undo has set this to 5, and it stays 5 although the redone grid is 6 columns wide.
  const int nextWidthBeforeRedo = window.State().mPuzzleSettings->mNextPuzzleWidth;
  window.log.clear();
  undo.RedoIt();
  ExpectTheMadePuzzle();
  EXPECT_EQ(controller.runs, 1);
  // Comparing the whole log, not single entries, makes a stray resize or controller call fail the
  // test.
  EXPECT_EQ(window.log, (CallLog{"UpdateDataViews", "UpdatePuzzleInfoWindow", "RepaintPreview", "UpdatePuzzleMaskEditor"}))
      << "a redo puts the recorded puzzle back without asking the controller or resizing";
  EXPECT_EQ(window.State().mPuzzleSettings->mNextPuzzleWidth, nextWidthBeforeRedo) << "redo keeps the next size";

  // Undoing a second time shows that the redo did not use up or alter the captured state.
  undo.UndoIt();
  ExpectTheStateBeforeTheMake();
}

// The made puzzle is recorded when the make is undone: the steps after it are undone first, and
// redoing them all brings back the puzzle with their changes, not their changes lost.
TEST_F(MakePuzzleActionTest, AStepAfterTheMakeIsUndoneAndRedoneWithIt) {
  undo.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
  undo.DoAction(std::make_shared<ChangeClueAction>(window, *dog, ChangeClueAction::ClueText, "Loyal pet", false));
  ASSERT_EQ(dog->clue, "Loyal pet");
  // This undo takes back only the clue text; the puzzle made before it stays in the grid.
  undo.UndoIt();
  EXPECT_EQ(dog->clue, "Pet that barks");
  ExpectTheMadePuzzle();
  undo.UndoIt();
  ExpectTheStateBeforeTheMake();
  EXPECT_EQ(dog->clue, "Pet that barks");

  undo.RedoIt();
  ExpectTheMadePuzzle();
  // The make was undone after the clue change, so its record holds the old text. The new text
  // returns only with the second redo.
  EXPECT_EQ(dog->clue, "Pet that barks");
  undo.RedoIt();
  ExpectTheMadePuzzle();
  EXPECT_EQ(dog->clue, "Loyal pet");
  EXPECT_EQ(controller.runs, 1);
}

TEST_F(MakePuzzleActionTest, AMakeThatFinishesLaterIsRecordedWhenItCompletes) {
  controller.finishLater = true;
  undo.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Make Puzzle");
  ASSERT_TRUE(controller.waiting);
  // The action is on the undo list while its run is still open, and the controller holds that same
  // object, which is how the completion finds its step.
  EXPECT_EQ(controller.waiting.get(), undo.GetLastAction());

  // Plays the part of the run's end. Without it the action would count as unfinished and the redo
  // would start another run, as the next test shows.
  undo.LastActionCompleted(controller.waiting.get());
  undo.UndoIt();
  ExpectTheStateBeforeTheMake();
  undo.RedoIt();
  ExpectTheMadePuzzle();
  EXPECT_EQ(controller.runs, 1);
}

TEST_F(MakePuzzleActionTest, RedoOfAMakeThatNeverEndedRunsAgain) {
  controller.finishLater = true;
  undo.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
  // Undone without a completion, so there is no recorded result and the redo has to ask the
  // controller again.
  undo.UndoIt();
  undo.RedoIt();
  EXPECT_EQ(controller.runs, 2);
}

TEST_F(MakePuzzleActionTest, ARefusedMakeLeavesNoStepAndKeepsTheRedoList) {
  undo.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
  // Puts the first make on the redo list, which the refused one must leave untouched.
  undo.UndoIt();
  controller.refuse = true;
  undo.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
  EXPECT_TRUE(undo.UndoListEmpty());
  EXPECT_EQ(undo.GetNextRedoText(), "&Redo Make Puzzle");
}

TEST_F(MakePuzzleActionTest, AnUpdateWithNothingToDoIsRefusedBeforeAnyRun) {
  undo.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
  // Mode 1 is an update, mode 0 a full make. Right after a make no entry is marked as changed, so
  // the action gives up before the controller counts a run.
  undo.DoAction(std::make_shared<MakePuzzleAction>(window, 1));
  EXPECT_EQ(controller.runs, 1);
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Make Puzzle");

  // One entry with a dirty position is enough to make the same update go ahead.
  dog->SetPositionDirty(true);
  undo.DoAction(std::make_shared<MakePuzzleAction>(window, 1));
  EXPECT_EQ(controller.runs, 2);
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Update Puzzle");
}

TEST_F(MakePuzzleActionTest, TheBlankingWarningIsASheetWhoseActionButtonProceeds) {
  // The answers are used up in order: the first call gets Action and returns true, the second gets
  // Cancel and returns false.
  window.dialogs.WillAnswer(MessageButton::Action);
  window.dialogs.WillAnswer(MessageButton::Cancel);
  EXPECT_TRUE(MakePuzzleAction::WarnUserAboutPuzzleInit(window));
  EXPECT_FALSE(MakePuzzleAction::WarnUserAboutPuzzleInit(window));
  const auto& question = window.dialogs.Questions().at(0);
  EXPECT_EQ(question.Dialog.Message,
            "This action changes a word that is already placed in the puzzle.  If you proceed, the puzzle will "
            "be blanked out and will have to be remade.");
  EXPECT_EQ(question.Dialog.Explanation, "If you change your mind, you can undo the change.");
  EXPECT_TRUE(question.AsSheet);
  EXPECT_EQ(question.Parent, &window.widget);
  EXPECT_TRUE(question.Dialog.ActionVisible);
  EXPECT_TRUE(question.Dialog.CancelVisible);
}

TEST_F(MakePuzzleActionTest, UpdateWithSelectedCluesPlacesThemAgainAndUndoRestoresThem) {
  undo.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
  // Noted from inside the run, because the mark has to be set by then and does not show whether it
  // was set once the action is over.
  bool catWasDirtyDuringTheRun = false;
  // The lambda captures locals by reference and stays installed in the window, so no run may start
  // after this test body ends.
  window.makeRun = [&](FakeDocumentWindow& w) {
    catWasDirtyDuringTheRun = cat->IsPositionDirty();
    // Empties only the C at the old place before CAT goes one row down. Undo has to restore the
    // picture whatever the run left behind.
    w.State().mWordGrid.At(0, 0)->c.clear();
    w.Place(*cat, 0, 1, 1);
  };
  undo.DoAction(std::make_shared<UpdatePuzzleIncludeSelectedAction>(window, ClueList{cat}));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Update Puzzle (New, Changed, or Selected)");
  EXPECT_TRUE(catWasDirtyDuringTheRun);
  EXPECT_EQ(cat->mYStartPos, 1);
  const QString updated = window.GridPicture();

  undo.UndoIt();
  EXPECT_EQ(cat->mYStartPos, 0);
  // The mark was set by the action itself, so undo has to take it away along with the new
  // placement.
  EXPECT_FALSE(cat->IsPositionDirty());
  EXPECT_EQ(window.GridPicture(), "CAT.../....../.DOG../......");
  undo.RedoIt();
  EXPECT_EQ(window.GridPicture(), updated);
  EXPECT_EQ(cat->mYStartPos, 1);
  // One make and one update; the redo adds no third run.
  EXPECT_EQ(controller.runs, 2);
}

TEST_F(MakePuzzleActionTest, ARefusedUpdateWithSelectedCluesLeavesTheirMarksAsTheyWere) {
  undo.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
  controller.refuse = true;
  // The selected entries get marked for the run, so a refusal has to take the marks back.
  // Otherwise a later update would place them again unasked.
  undo.DoAction(std::make_shared<UpdatePuzzleIncludeSelectedAction>(window, ClueList{cat, dog}));
  EXPECT_FALSE(cat->IsPositionDirty());
  EXPECT_FALSE(dog->IsPositionDirty());
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Make Puzzle");
}

TEST_F(MakePuzzleActionTest, UpdateWithoutSelectionOrAnythingNewIsRefused) {
  undo.DoAction(std::make_shared<MakePuzzleAction>(window, 0));
  // With nothing selected and nothing changed there is no entry to place, so the count stays at
  // the make's one run.
  undo.DoAction(std::make_shared<UpdatePuzzleIncludeSelectedAction>(window, ClueList{}));
  EXPECT_EQ(controller.runs, 1);
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Make Puzzle");
}
