// Actions that put a whole clue list back: the puzzle-type change and the clue order change.
#include "FakeDocument.h"
#include "tests/support/RecordingErrorBox.h"
#include "model/PuzzleSettings.h"
#include "undo/ChangeClueOrderAction.h"
#include "undo/ChangePuzzleTypeAction.h"

#include <gtest/gtest.h>

namespace {

// PEAR starts in row 0 and FIG in row 2 of a grid five cells wide and four high; rows 1 and 3 are
// empty.
const QString kMadeGrid = "PEAR./...../FIG../.....";
const QString kBlankGrid = "...../...../...../.....";

// PEAR and FIG are placed, APPLE is not.
class ClueListActionsTest : public ::testing::Test {
 protected:
  // The list order gives PEAR index 0, APPLE 1 and FIG 2, and grid cells refer to clues by these
  // indexes. The last argument of Place is the printed number, which is something else: PEAR has
  // index 0 but number 1.
  ClueListActionsTest() {
    pear = window.AddClue("Pear", "pear");
    apple = window.AddClue("Apple", "apple");
    fig = window.AddClue("Fig", "fig");
    window.Place(*pear, 0, 0, 1);
    window.Place(*fig, 0, 2, 2);
  }

  // Reads the answers in list order, so a single comparison checks both the order and the length
  // of the list.
  QStringList Answers() const {
    QStringList answers;
    for (const auto& clue : window.GetPuzzleStateConst().mMasterClues) answers << clue->answer;
    return answers;
  }

  FakeDocumentWindow window;
  UndoState& undo = window.undoState;
  std::shared_ptr<ClueAndAnswer> pear;
  std::shared_ptr<ClueAndAnswer> apple;
  std::shared_ptr<ClueAndAnswer> fig;
};

}  // namespace

TEST_F(ClueListActionsTest, AnotherPuzzleTypeBlanksThePuzzleAndUndoBringsItBackExactly) {
  undo.DoAction(std::make_shared<ChangePuzzleTypeAction>(window, PuzzleState::WordSearch));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Puzzle Type Change");
  EXPECT_EQ(window.State().mPuzzleType, PuzzleState::WordSearch);
  EXPECT_EQ(window.GridPicture(), kBlankGrid);
  EXPECT_FALSE(pear->Positioned());

  undo.UndoIt();
  EXPECT_EQ(window.State().mPuzzleType, PuzzleState::Crossword);
  EXPECT_EQ(window.GridPicture(), kMadeGrid);
  // The first cell of FIG must again hold list index 2. The grid picture shows only letters and
  // would not notice a wrong index.
  EXPECT_EQ(window.State().mWordGrid.At(0, 2)->nums, QList<int>{2});
  EXPECT_TRUE(pear->Positioned());
  EXPECT_EQ(fig->number, 2);

  undo.RedoIt();
  EXPECT_EQ(window.GridPicture(), kBlankGrid);
  EXPECT_EQ(window.State().mPuzzleType, PuzzleState::WordSearch);
}

// Choosing the type the puzzle already has is not treated as a change of nothing: the grid is
// still blanked, so a step is needed to bring it back.
TEST_F(ClueListActionsTest, TheCurrentPuzzleTypeIsStillAStepThatBlanks) {
  undo.DoAction(std::make_shared<ChangePuzzleTypeAction>(window, PuzzleState::Crossword));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Puzzle Type Change");
  EXPECT_EQ(window.GridPicture(), kBlankGrid);
}

TEST_F(ClueListActionsTest, ASolidBlackBackdropLostToAWordSearchComesBackOnUndo) {
  // Type 1 is the solid fill. The fake window drops it on leaving a crossword only when its color
  // is black, and the test sets no color, so it relies on new settings starting with black.
  window.Act_SetBackdropType(1, true);
  undo.DoAction(std::make_shared<ChangePuzzleTypeAction>(window, PuzzleState::WordSearch));
  EXPECT_EQ(window.State().mPuzzleSettings->GetPuzzleBackdropType(), 0);
  undo.UndoIt();
  EXPECT_EQ(window.State().mPuzzleSettings->GetPuzzleBackdropType(), 1);
  // The radio button is state of its own in the pane, so undo has to set it along with the
  // settings.
  EXPECT_TRUE(window.EditorPane().BackgroundRadioIsOn(1));
}

TEST_F(ClueListActionsTest, RestoringIntoAShorterListDoesNotWritePastItsEnd) {
  undo.DoAction(std::make_shared<ChangePuzzleTypeAction>(window, PuzzleState::WordSearch));
  window.State().mMasterClues.pop_back();  // the list changed behind the undo history's back
  undo.UndoIt();
  // Three clues were saved and two are left in the live list. Undo must bring the list back to
  // three entries; writing by index into the shorter list would run over its end.
  EXPECT_EQ(Answers(), (QStringList{"pear", "apple", "fig"}));
}

TEST_F(ClueListActionsTest, AlphabetizingOrdersByPreparedAnswerAndBlanksThePuzzle) {
  undo.DoAction(std::make_shared<ChangeClueOrderAction>(window, ChangeClueOrderAction::Alphabetize));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Alphabetize Answers");
  EXPECT_EQ(Answers(), (QStringList{"apple", "fig", "pear"}));
  EXPECT_EQ(window.GridPicture(), kBlankGrid);
  for (const auto& clue : window.State().mMasterClues) EXPECT_FALSE(clue->Positioned());
  // The clue views show the blanked puzzle: no row keeps the position it had.
  EXPECT_GT(window.log.lastIndexOf("UpdateDataViews"), window.log.lastIndexOf("InitGrid"));

  // The seed is changed behind the step's back so that the check for 1234, the fixture's seed,
  // proves that undo really restores it.
  window.SetRandomSeed(99);
  undo.UndoIt();
  EXPECT_EQ(Answers(), (QStringList{"pear", "apple", "fig"}));
  EXPECT_EQ(window.GridPicture(), kMadeGrid);
  EXPECT_TRUE(window.State().mMasterClues[0]->Positioned());
  EXPECT_EQ(window.State().mMasterClues[2]->number, 2);
  EXPECT_EQ(window.RandomSeed(), 1234);

  undo.RedoIt();
  EXPECT_EQ(Answers(), (QStringList{"apple", "fig", "pear"}));
  EXPECT_EQ(window.GridPicture(), kBlankGrid);
}

// Prepared for the grid, the answers are ICECREAM and ICEBERG, and B sorts before C. Comparing the
// raw answers without regard to case would give the reverse, because the space in "ice cream"
// sorts before the b.
TEST_F(ClueListActionsTest, TheSortKeyIsTheAnswerPreparedForTheGrid) {
  ClueList clues;
  for (const char* answer : {"ice cream", "Iceberg"}) {
    auto clue = std::make_shared<ClueAndAnswer>(&window);
    clue->answer = answer;
    clues.push_back(clue);
  }
  ChangeClueOrderAction::AlphabetizeClues(clues);
  EXPECT_EQ(clues[0]->answer, "Iceberg");
  // The test never prepared these answers, so the text must have been filled in by
  // AlphabetizeClues itself before sorting.
  EXPECT_EQ(clues[0]->answerPrepared4Grid.ToText(), "ICEBERG");
}

TEST_F(ClueListActionsTest, RedoOfARandomOrderGivesExactlyTheOrderOfItsFirstRun) {
  // With ten clues there are 3,628,800 orders, so a redo that shuffled afresh would hardly hit the
  // first one by chance. The answers are all different, which lets the list of texts identify the
  // order.
  for (const char* answer : {"kiwi", "lime", "mango", "olive", "plum", "quince", "date"}) window.AddClue(answer, answer);
  const QStringList original = Answers();
  undo.DoAction(std::make_shared<ChangeClueOrderAction>(window, ChangeClueOrderAction::Randomize));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Randomize Answers");
  const QStringList shuffled = Answers();
  undo.UndoIt();
  EXPECT_EQ(Answers(), original);
  undo.RedoIt();
  EXPECT_EQ(Answers(), shuffled);
}

TEST_F(ClueListActionsTest, AnUnknownReorderingIsAnAssertionAndNoStep) {
  RecordingErrorBox box;
  undo.DoAction(std::make_shared<ChangeClueOrderAction>(window, 2));
  EXPECT_TRUE(undo.UndoListEmpty());
  // The unknown value is rejected before the grid is touched. Blanking first would lose the puzzle
  // with no step to undo it.
  EXPECT_EQ(window.GridPicture(), kMadeGrid);
  ASSERT_EQ(box.messages.size(), 1);
  EXPECT_TRUE(box.messages[0].endsWith("Unknown reordering requested"));
}

TEST_F(ClueListActionsTest, ReorderingAnEmptyListStillBlanksAndUndoes) {
  // Only the list is emptied; the letters stay in the cells, and GridPicture reads nothing but
  // cells. So the test can still see the grid being blanked and restored with no clue to reorder.
  window.State().mMasterClues.clear();
  undo.DoAction(std::make_shared<ChangeClueOrderAction>(window, ChangeClueOrderAction::Alphabetize));
  EXPECT_EQ(window.GridPicture(), kBlankGrid);
  undo.UndoIt();
  EXPECT_EQ(window.GridPicture(), kMadeGrid);
}

namespace {

TEST_F(ClueListActionsTest, MovingEntriesKeepsThePuzzleWithTheGridFollowingThem) {
  const QList<int> pearCell = window.State().mWordGrid.At(0, 0)->nums;
  ASSERT_EQ(pearCell, QList<int>{0});
  // The index counts in the list without the moved entries. Taking PEAR out leaves APPLE and FIG,
  // and index 2 is then the end. Counted in the full list, 2 would put PEAR between them.
  undo.DoAction(std::make_shared<ChangeClueOrderAction>(window, ClueList{pear}, 2));
  EXPECT_EQ(Answers(), (QStringList{"apple", "fig", "pear"}));
  EXPECT_EQ(window.GridPicture(), kMadeGrid);
  // PEAR went from index 0 to 2 and FIG from 2 to 1, so the indexes stored in their cells have to
  // be changed with the list. Otherwise a cell would refer to the wrong clue while its letter
  // still looked right.
  EXPECT_EQ(window.State().mWordGrid.At(0, 0)->nums, QList<int>{2});
  EXPECT_EQ(window.State().mWordGrid.At(0, 2)->nums, QList<int>{1});
  EXPECT_TRUE(pear->Positioned());
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Drag and Drop");
  undo.UndoIt();
  EXPECT_EQ(Answers(), (QStringList{"pear", "apple", "fig"}));
  EXPECT_EQ(window.State().mMasterClues[0], pear);
  EXPECT_EQ(window.State().mWordGrid.At(0, 0)->nums, QList<int>{0});
  undo.RedoIt();
  EXPECT_EQ(Answers(), (QStringList{"apple", "fig", "pear"}));
  EXPECT_EQ(window.State().mWordGrid.At(0, 2)->nums, QList<int>{1});
}

// Without APPLE the list is PEAR, FIG, and inserting at index 1 gives the old order again. Neither
// this nor an empty selection may leave a step that undoes nothing.
TEST_F(ClueListActionsTest, AMoveToWhereTheEntriesAreIsNoStep) {
  struct Case {
    const char* name;
    ClueList entries;
    int32_t index;
  } cases[] = {{"same place", {apple}, 1}, {"nothing to move", {}, 0}};
  for (const Case& c : cases) {
    undo.DoAction(std::make_shared<ChangeClueOrderAction>(window, c.entries, c.index));
    EXPECT_TRUE(undo.UndoListEmpty()) << c.name;
  }
  // Two entries moved together keep their order; an index past the end puts them last.
  undo.DoAction(std::make_shared<ChangeClueOrderAction>(window, ClueList{fig, pear}, 9));
  // The argument names FIG first, yet PEAR comes out ahead of it: the order kept is that of the
  // list, not that of the argument.
  EXPECT_EQ(Answers(), (QStringList{"apple", "pear", "fig"}));
}

}  // namespace
