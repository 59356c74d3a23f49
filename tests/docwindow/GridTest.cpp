// The document window's grid operations on a real window: cell size, trimming, shifting,
// centring and resizing with their refusals, grid building, clue indices and numbers, density.
#include "tests/docwindow/DocWindowFixture.h"

#include "cluelist/LineBasedEditField.h"
#include "framework/AlertSound.h"
#include "framework/CooperativeThread.h"
#include "model/GridMask.h"
#include "model/PuzzleState.h"
#include "render/PageSetup.h"
#include "undo/GridActions.h"
#include "undo/UndoState.h"

#include <QLabel>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Counts of empty rows and columns, held in the order of GetPuzzlePadding's output arguments, so a
// whole result can be compared with one brace list.
struct Padding {
  int32_t top, left, bottom, right;
  bool operator==(const Padding&) const = default;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Padding; a failed comparison then prints the four counts by side.
void PrintTo(const Padding& p, std::ostream* os) {
  *os << "top " << p.top << ", left " << p.left << ", bottom " << p.bottom << ", right " << p.right;
}

// The base constructor has already built the window and its new document when this constructor
// runs, so the accessors below are usable from its body on. They go through the window on each
// call and cache nothing.
class GridTest : public DocWindowFixture {
 protected:
  // Each case lays its own answers into an empty 25 by 17 grid.
  GridTest() {
    // Lay numbers an answer by the length of this list, so starting from an empty list gives the
    // first answer of a case index 0.
    State().mMasterClues.clear();
    // The arguments are the highest column and row, not counts: 24 and 16 give 25 columns by 17
    // rows.
    SizeGrid(24, 16);
  }

  PuzzleState& State() { return *window->GetPuzzleState(); }
  WordGrid& Grid() { return State().mWordGrid; }
  GridMask& Mask() { return *State().mGridMask; }
  PuzzleSettings& Settings() { return *State().mPuzzleSettings; }

  // Gives the grid and the mask new bounds with empty cells, as a new document has them.
  void SizeGrid(int maxX, int maxY) {
    // A highest index of -1 leaves room for no cell, so nothing from the previous contents can
    // carry over into the size set next. Cases that loop rely on this to start from blank cells.
    Grid().Resize(-1, -1);
    Grid().Resize(maxX, maxY);
    Grid().NewCells(false);
    Mask().Resize(maxX, maxY);
  }

  // Adds a clue and lays its answer into the grid at (x, y), across (direction 0) or down (1).
  ClueAndAnswer& Lay(const QString& word, int x, int y, int direction) {
    // The whole answer must fit in the grid, because each cell is dereferenced without a check.
    // The clue is kept alive by mMasterClues, so the returned reference holds only until that list
    // is cleared; laying more answers does not disturb it.
    auto clue = std::make_shared<ClueAndAnswer>(&window->ActionWindow());
    clue->answer = word;
    clue->answerLength = int(word.size());
    // Taken before the clue is appended, so it equals the position the clue will have in the list,
    // which is what the cells store in nums.
    const int index = int(State().mMasterClues.size());
    for (int i = 0; i < word.size(); ++i) {
      const int cx = x + (direction == 0 ? i : 0);
      const int cy = y + (direction == 0 ? 0 : i);
      GridClass& cell = *Grid().At(cx, cy);
      // At a crossing the later answer's letter replaces the earlier one, while nums keeps both
      // indices. Cases that care about the letter give crossing answers the same one.
      cell.c = word.mid(i, 1);
      cell.nums.append(index);
      clue->mPositions.emplace_back(cx, cy);
    }
    clue->SetPosition(x, y, direction, false, true);
    State().mMasterClues.push_back(clue);
    return *clue;
  }

  // Fills the block of cells from (x0, y0) to (x1, y1) with one answer per row.
  void FillBlock(int x0, int y0, int x1, int y1) {
    // Each row becomes a clue of its own: (3, 2) to (10, 8) makes seven answers of eight letters,
    // with indices following the rows from top to bottom.
    for (int y = y0; y <= y1; ++y) Lay(QString(x1 - x0 + 1, QChar('A')), x0, y, 0);
  }

  Padding PaddingOf(bool includeMask = false) {
    Padding p{};
    window->GetPuzzlePadding(p.top, p.left, p.bottom, p.right, includeMask);
    return p;
  }

  // The letters of the grid, one string per row, "." for an empty cell.
  std::vector<QString> Picture() {
    // A missing cell and an empty one both show as ".", so a test that needs the cell to exist
    // checks the pointer itself.
    std::vector<QString> rows;
    for (int y = 0; y <= Grid().MaxY(); ++y) {
      QString row;
      for (int x = 0; x <= Grid().MaxX(); ++x) {
        const GridClass* cell = Grid().At(x, y);
        row += cell && !cell->c.isEmpty() ? cell->c : QStringLiteral(".");
      }
      rows.push_back(row);
    }
    return rows;
  }

  void SetMaskValue(int x, int y) { Mask().SetCoordValue(GridCoord(x, y), QStringLiteral("1")); }

  // Both titles empty: the title block is then its fixed spacing alone, 10 points.
  void ClearTitles() {
    for (int i = 0; i < 2; ++i) window->EditorPane().TitleEdit(i).SetTextNoTextChange(QString(), 0);
  }

  // Built after the base fixture's window and anew for each test, so a test can compare absolute
  // counts; cases looping within one test compare differences instead.
  CountingAlertSound alerts;
};

// --- Padding

TEST_F(GridTest, PaddingCountsTheEmptyLinesOnEachSide) {
  EXPECT_EQ(PaddingOf(), (Padding{17, 25, 17, 25})) << "no filled cell: every count is the full extent";
  SetMaskValue(0, 0);
  EXPECT_EQ(PaddingOf(false), (Padding{17, 25, 17, 25}));
  // The single value at (0, 0) leaves 16 rows below it and 24 columns to its right.
  EXPECT_EQ(PaddingOf(true), (Padding{0, 0, 16, 24})) << "a mask value counts as filled only when asked";
  FillBlock(3, 2, 10, 8);
  // Bottom is 16 - 8 = 8 and right is 24 - 10 = 14. The mask value at (0, 0) is still there and
  // would make top and left 0 if it were counted.
  EXPECT_EQ(PaddingOf(), (Padding{2, 3, 8, 14}));
}

// --- Trim

TEST_F(GridTest, TrimCutsTheGridToItsContentAndMovesTheAnswers) {
  FillBlock(3, 2, 10, 8);
  // A marker off the block's corner: trimming removes 3 columns and 2 rows before the content, so
  // it should arrive at (1, 3).
  Grid().At(4, 5)->c = QStringLiteral("X");
  // Lies outside the answers, so the expected 8 by 7 result also shows that mask values do not
  // hold the trim back.
  SetMaskValue(20, 15);
  ClueAndAnswer& first = *State().mMasterClues.front();

  ASSERT_TRUE(window->TrimPuzzle());

  // Bounds are highest indices: 10 - 3 = 7 across and 8 - 2 = 6 down.
  EXPECT_EQ(Grid().MaxX(), 7);
  EXPECT_EQ(Grid().MaxY(), 6);
  EXPECT_EQ(Picture().front(), QStringLiteral("AAAAAAAA"));
  EXPECT_EQ(Grid().At(1, 3)->c, QStringLiteral("X")) << "the content keeps its layout";
  EXPECT_EQ(first.mXStartPos, 0);
  EXPECT_EQ(first.mYStartPos, 0);
  EXPECT_EQ(first.mPositions.back().mX, 7);
  EXPECT_TRUE(Mask().IsClear());
  EXPECT_EQ(Mask().GetGridMaxX(), 7);
  EXPECT_EQ(Mask().GetGridMaxY(), 6);
  EXPECT_EQ(PaddingOf(), (Padding{0, 0, 0, 0}));
  EXPECT_EQ(alerts.Beeps(), 0);
}

// Runs the trim through its undo action rather than by calling TrimPuzzle, so the refusal is
// checked together with the undo list and the dirty flag. The two cases have opposite reasons: no
// empty edge to cut, and no content to cut to.
TEST_F(GridTest, TrimWithNothingToTrimIsRefusedBeforeTheMaskIsTouched) {
  struct Case {
    const char* name;
    bool fillToEdges;
  };
  // The grid is 5 by 4. The four answers of the first case together cover its whole border; their
  // shared corners are overwritten, which does not matter because the picture is taken afterwards.
  for (const Case& c : {Case{"content touches all four edges", true}, Case{"empty grid", false}}) {
    SCOPED_TRACE(c.name);
    SizeGrid(4, 3);
    State().mMasterClues.clear();
    if (c.fillToEdges) {
      Lay("ABCDE", 0, 0, 0);
      Lay("FGHI", 4, 0, 1);
      Lay("JKLM", 0, 0, 1);
      Lay("NOPQ", 1, 3, 0);
    }
    SetMaskValue(2, 2);
    const std::vector<QString> before = Picture();
    // The counter runs on through both cases, so the beep is measured against its value at this
    // point.
    const int beeps = alerts.Beeps();
    // The user agrees to lose the mask; the refusal must leave it all the same.
    dialogs.WillPress(QStringLiteral("Clear Puzzle Mask"));
    window->GetUndoState().DoAction(std::make_shared<TrimPuzzleAction>(window->ActionWindow()));

    EXPECT_EQ(alerts.Beeps(), beeps + 1);
    EXPECT_TRUE(window->GetUndoState().UndoListEmpty()) << "a refused trim leaves no undo step";
    EXPECT_FALSE(window->GetDirtyFlag());
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(Grid().MaxX(), 4);
    EXPECT_EQ(Grid().MaxY(), 3);
    EXPECT_FALSE(Mask().IsClear()) << "the mask is kept when nothing is trimmed";
  }
}

// --- Shift

TEST_F(GridTest, ShiftMovesCellsAndAnswersAndIsRefusedPastThePadding) {
  FillBlock(22, 4, 23, 4);  // right padding 1
  ClueAndAnswer& clue = *State().mMasterClues.front();
  Lay("Q", 0, 10, 0);  // column 0 is filled: no left padding

  EXPECT_FALSE(window->ShiftPuzzle(-1, 0, true)) << "toward a side without padding";
  EXPECT_EQ(alerts.Beeps(), 1);
  EXPECT_EQ(clue.mXStartPos, 22);

  ASSERT_TRUE(window->ShiftPuzzle(1, 0, true));
  EXPECT_EQ(clue.mXStartPos, 23);
  EXPECT_EQ(clue.mLastStartX, 23);
  EXPECT_EQ(clue.mPositions.front().mX, 23);
  EXPECT_EQ(Grid().At(24, 4)->c, QStringLiteral("A"));
  EXPECT_EQ(Grid().At(24, 4)->nums, QList<int>{0});
  EXPECT_EQ(Grid().At(1, 10)->c, QStringLiteral("Q"));
  // The vacated column must hold real empty cells: the pointer is asserted first because the next
  // line reads through it, and leftover indices would tie the cell to an answer that has moved
  // away.
  for (int y = 0; y <= Grid().MaxY(); ++y) {
    ASSERT_NE(Grid().At(0, y), nullptr);
    EXPECT_TRUE(Grid().At(0, y)->c.isEmpty() && !Grid().At(0, y)->HasNums()) << "row " << y;
  }
  EXPECT_EQ(PaddingOf().right, 0);
  EXPECT_FALSE(window->ShiftPuzzle(1, 0, true)) << "the right padding is used up";
  EXPECT_EQ(alerts.Beeps(), 2);

  // More rows than the padding holds would push answers out of the grid.
  const std::vector<QString> before = Picture();
  // The answers are in rows 4 and 10, so the padding is 4 above and 6 below. Shifts of 7 down and
  // 5 up are refused, each with a beep, and 6 down brings the lower answer to row 16.
  const Padding padding = PaddingOf();
  EXPECT_FALSE(window->ShiftPuzzle(0, padding.bottom + 1, true));
  EXPECT_FALSE(window->ShiftPuzzle(0, -(padding.top + 1), true));
  EXPECT_EQ(alerts.Beeps(), 4);
  EXPECT_EQ(Picture(), before);
  EXPECT_TRUE(window->ShiftPuzzle(0, padding.bottom, true)) << "exactly the padding fits";
  EXPECT_EQ(PaddingOf().bottom, 0);
}

TEST_F(GridTest, ShiftClearsTheMaskOnlyWhenItMoves) {
  Lay("ABC", 0, 0, 0);
  SetMaskValue(5, 5);
  EXPECT_FALSE(window->ShiftPuzzle(-1, 0, true));
  EXPECT_FALSE(Mask().IsClear()) << "a refused shift keeps the mask";
  EXPECT_TRUE(window->ShiftPuzzle(1, 1, true));
  EXPECT_TRUE(Mask().IsClear()) << "the mask does not move with the content";
}

// A refused shift must leave neither an undo step nor a dirty document. After a real one, undo has
// to restore both the cells and the clue's start position, since the two are stored separately.
TEST_F(GridTest, UndoableShiftIsRecordedOnlyWhenItMoves) {
  Lay("ABC", 0, 0, 0);
  window->ShiftPuzzleUndoably(-1, 0);
  EXPECT_EQ(alerts.Beeps(), 1);
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
  EXPECT_FALSE(window->GetDirtyFlag());

  window->ShiftPuzzleUndoably(2, 1);
  EXPECT_FALSE(window->GetUndoState().UndoListEmpty());
  EXPECT_EQ(Grid().At(2, 1)->c, QStringLiteral("A"));
  window->GetUndoState().UndoIt();
  EXPECT_EQ(Grid().At(0, 0)->c, QStringLiteral("A"));
  EXPECT_EQ(State().mMasterClues.front()->mXStartPos, 0);
}

// --- Centre

TEST_F(GridTest, CentringMovesAcrossAlwaysAndDownOnlyOverAFilledBackdrop) {
  struct Case {
    const char* name;
    bool solid, image;
    int dx, dy;
  };
  // Across, the move is half the difference of the paddings, (12 - 2) / 2 = 5. Down, a filled
  // backdrop gives (7 - 3) / 2 = 2, while without a fill the content goes up by its whole top
  // padding, -3, to row 0.
  for (const Case& c : {Case{"solid colour", true, false, 5, 2}, Case{"picture", false, true, 5, 2},
                        Case{"no fill", false, false, 5, -3}}) {
    SCOPED_TRACE(c.name);
    SizeGrid(24, 16);
    State().mMasterClues.clear();
    FillBlock(2, 3, 12, 9);  // padding top 3, left 2, bottom 7, right 12
    Settings().mBackdropHasSolidColorFill = c.solid;
    Settings().mBackdropHasImageFill = c.image;
    window->CenterPuzzleInGrid();
    EXPECT_EQ(State().mMasterClues.front()->mXStartPos, 2 + c.dx);
    EXPECT_EQ(State().mMasterClues.front()->mYStartPos, 3 + c.dy);
    EXPECT_EQ(PaddingOf().left, 7);
  }
}

// The block sits in the top left corner with plenty of room to move, so an unchanged picture means
// centring declined. A shift would have cleared the mask.
TEST_F(GridTest, CentringLeavesAPuzzleMadeIntoAMaskWhereItIs) {
  FillBlock(0, 0, 3, 1);
  SetMaskValue(10, 10);
  const std::vector<QString> before = Picture();
  window->CenterPuzzleInGrid();
  EXPECT_EQ(Picture(), before);
  EXPECT_FALSE(Mask().IsClear());
}

// --- Resize, building

TEST_F(GridTest, ResizeKeepsCellsInsideBothBoundsAndFillsTheRest) {
  // B lands on the last cell, (24, 16), so growing must keep the old corner; shrinking to 4 by 3
  // later drops this answer and keeps C.
  Lay("AB", 23, 16, 0);
  Lay("C", 0, 0, 0);
  window->ResizePuzzle(29, 19, false);
  EXPECT_EQ(Grid().MaxX(), 29);
  EXPECT_EQ(Grid().MaxY(), 19);
  EXPECT_EQ(Mask().GetGridMaxX(), 29);
  EXPECT_EQ(Grid().At(24, 16)->c, QStringLiteral("B"));
  ASSERT_NE(Grid().At(29, 19), nullptr);
  EXPECT_TRUE(Grid().At(29, 19)->c.isEmpty());

  window->ResizePuzzle(3, 2, false);
  EXPECT_EQ(Picture(), (std::vector<QString>{"C...", "....", "...."}));
  EXPECT_EQ(Mask().GetGridMaxY(), 2);
}

TEST_F(GridTest, InitGridWithNewSizeResizesAndBlanksAsAsked) {
  SizeGrid(9, 9);
  Lay("WORD", 1, 1, 0);
  // One negative bound is enough to keep both: the 5 is ignored and the rows stay at ten. Blanking
  // still happens, and it unplaces the clue without removing it from the list.
  window->InitGridWithNewSize(-1, 5, true);
  EXPECT_EQ(Grid().MaxX(), 9) << "a negative bound keeps the size";
  EXPECT_EQ(Grid().MaxY(), 9);
  EXPECT_EQ(Picture()[1], QStringLiteral(".........."));
  EXPECT_FALSE(Grid().At(1, 1)->HasNums());
  EXPECT_FALSE(State().mMasterClues.front()->Positioned());

  Lay("MORE", 2, 2, 0);
  window->InitGridWithNewSize(24, 16, false);
  EXPECT_EQ(Grid().MaxX(), 24);
  EXPECT_EQ(Grid().MaxY(), 16);
  EXPECT_EQ(Grid().At(2, 2)->c, QStringLiteral("M")) << "not blanked";
}

// A cancelled make's preparation is stopped at a yield deep in these steps: the stop goes on to
// the preparation, which puts the puzzle back; it is no failure to tell the user of.
TEST_F(GridTest, AStopInTheGridStepsOfAPreparationGoesOnToThePreparationUnreported) {
  // Each step must reach a yield and let the stop pass through; one that caught it and reported it
  // would leave the flag below false or a question recorded.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"InitGridWithNewSize", [this] { window->InitGridWithNewSize(24, 16, true); }},
      {"InitGrid", [this] { window->InitGrid(); }},
      {"CalculateActualBlockSize", [this] { window->CalculateActualBlockSize(); }},
  };
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    bool stopped = false;
    const auto thread = std::make_shared<CooperativeThread>([&] {
      // Stands in for the preparation that receives the stop. The catch has to be inside the
      // thread's own body, since the exception unwinds there.
      try {
        step();
      } catch (const Threads::StopRequested&) {
        stopped = true;
      }
    });
    // The stop is requested before the loop drives the thread to its end. The loop must finish
    // before the locals leave scope, because the thread's body holds references to them.
    thread->Run();
    thread->RequestStop();
    while (thread->GetState() != CooperativeThread::State::NotRunning) Threads::RunReadyThreads();
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(dialogs.Questions().empty()) << "no internal error shown";
  }
}

// --- Clue indices and numbers

TEST_F(GridTest, UpdateGridMakesTheCellIndicesFollowTheClueList) {
  struct Case {
    const char* name;
    int32_t index, type;
    QList<int> nums;
    bool renumbered;
  };
  // All cases start from indices 1, 3, 5. Deleting 3 drops it and lowers 5 to 4; inserting at 3
  // raises 3 and 5 to 4 and 6; leaving drops 3 and keeps 5, as the clue stays in the list. The
  // last column tells whether the cell's and the clue's numbers are reset to 0.
  const Case cases[] = {
      {"deleted", 3, MainWindow::Deleted, {1, 4}, true},
      {"inserted", 3, MainWindow::Inserted, {1, 4, 6}, true},
      {"inserted past every index", 9, MainWindow::Inserted, {1, 3, 5}, false},
      {"left, renumber", 3, MainWindow::LeaveAndRenumber, {1, 5}, true},
      {"left, numbers stay", 3, MainWindow::Leave, {1, 5}, false},
      {"unknown type", 3, 7, {1, 3, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State().mMasterClues.clear();
    auto clue = std::make_shared<ClueAndAnswer>(&window->ActionWindow());
    clue->number = 7;
    State().mMasterClues.push_back(clue);
    GridClass& cell = *Grid().At(4, 4);
    cell.c = QStringLiteral("A");
    cell.nums = {1, 3, 5};
    cell.dNum = 2;

    window->UpdateGrid(c.index, c.type);
    EXPECT_EQ(cell.nums, c.nums);
    EXPECT_EQ(cell.dNum == 0 && clue->number == 0, c.renumbered);
    EXPECT_EQ(cell.c, QStringLiteral("A"));
  }
}

// Removing index 0 leaves the first cell with no answer, so its letter goes too. The second never
// had an index, and is cleaned although the update does not name it.
TEST_F(GridTest, UpdateGridBlanksLettersNoAnswerPassesThrough) {
  GridClass& sole = *Grid().At(1, 1);
  sole.c = QStringLiteral("S");
  sole.nums = {0};
  GridClass& stray = *Grid().At(2, 2);
  stray.c = QStringLiteral("T");
  window->UpdateGrid(0, MainWindow::Leave);
  EXPECT_TRUE(sole.nums.isEmpty());
  EXPECT_TRUE(sole.c.isEmpty());
  EXPECT_TRUE(stray.c.isEmpty()) << "a letter without indices goes at any update";
}

TEST_F(GridTest, ResetClueNumberingClearsEveryNumber) {
  ClueAndAnswer& clue = Lay("ABC", 0, 0, 0);
  clue.number = 4;
  Grid().At(0, 0)->dNum = 4;
  // No answer passes through this far corner, so the reset has to walk the cells of the grid and
  // not just those of the clues.
  Grid().At(24, 16)->dNum = 9;
  window->ResetClueNumbering();
  EXPECT_EQ(clue.number, 0);
  EXPECT_EQ(Grid().At(0, 0)->dNum, 0);
  EXPECT_EQ(Grid().At(24, 16)->dNum, 0);
}

// --- Density, directions, word bank

TEST_F(GridTest, DirectionCountFollowsThePuzzleType) {
  struct Case {
    int type;
    bool diagonal;
    int32_t count;
  };
  // The diagonal setting matters for type 1 alone, raising 2 to 4. Type 2 has no directions even
  // with the setting on, which the density calculation has to cope with.
  for (const Case& c : {Case{0, false, 2}, Case{0, true, 2}, Case{1, false, 2}, Case{1, true, 4},
                        Case{2, true, 0}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " diagonal " << c.diagonal);
    State().mPuzzleType = c.type;
    Settings().mAllowDiagonalPlacement = c.diagonal;
    EXPECT_EQ(window->GetMaxDirectionCount(), c.count);
  }
}

// Each cell adds the square of its number of answers, and the sum is divided by cells times
// directions. Here eight cells count 1 and the crossing at (2, 2) counts 4; four directions
// instead of two halve the result.
TEST_F(GridTest, DensityIsTheSquaredCrossingsPerCellAndDirection) {
  SizeGrid(4, 4);
  EXPECT_EQ(window->GetDensityRatio(), 0.0f);
  Lay("ABCDE", 0, 2, 0);
  Lay("FGCHI", 2, 0, 1);
  EXPECT_FLOAT_EQ(window->GetDensityRatio(), 0.24f);  // (8 + 4) / (5 * 5 * 2)

  State().mPuzzleType = PuzzleState::WordSearch;
  Settings().mAllowDiagonalPlacement = true;
  EXPECT_FLOAT_EQ(window->GetDensityRatio(), 0.12f);

  State().mPuzzleType = PuzzleState::Matching;
  EXPECT_EQ(window->GetDensityRatio(), 0.0f) << "no directions: no density, and no division by zero";
}

// Each of the four cells adds 2 * 2 = 4, giving 16 / (4 * 2) = 2, so the ratio is not capped at 1.
// The cells have no letters: density is read from the indices.
TEST_F(GridTest, DensityOfAGridCrossedTwiceEverywhereIsTwo) {
  SizeGrid(1, 1);
  for (int x = 0; x <= 1; ++x)
    for (int y = 0; y <= 1; ++y) Grid().At(x, y)->nums = {0, 1};
  EXPECT_FLOAT_EQ(window->GetDensityRatio(), 2.0f);
}

TEST_F(GridTest, WordBankAnswerIsScrambledOnlyForTheTypeThatAsks) {
  ClueAndAnswer clue(&window->ActionWindow());
  clue.answer = QStringLiteral("Otter");
  clue.answerScrambled = QStringLiteral("TTERO");
  // One flag per puzzle type, looked up by the current type. The scrambled text comes from the
  // clue as stored and is not shuffled anew.
  Settings().mWordBankScramble = {false, true, false};
  State().mPuzzleType = PuzzleState::Crossword;
  EXPECT_EQ(window->GetWordBankAnswer(clue), QStringLiteral("Otter"));
  State().mPuzzleType = PuzzleState::WordSearch;
  EXPECT_EQ(window->GetWordBankAnswer(clue), QStringLiteral("TTERO"));
}

// --- Block size

// With both titles empty the title block ends 10 points down (its fixed spacing), so the
// default page leaves 576 by 746 points for the grid.
TEST_F(GridTest, BlockSizeIsTheDesiredSizeWhenItFitsElseTheLargestThatFits) {
  struct Case {
    int desired, columns, rows;
    int32_t block;
    const char* label;
  };
  // The maximum is the smaller of 576 / columns and 746 / rows, rounded down: 25 columns give 23
  // and 192 give 3. A desired size of 0 or less becomes 20, and sizes under 5 are raised to 5,
  // even where the maximum is smaller, as with 192 columns.
  const Case cases[] = {
      {22, 25, 17, 22, "Actual Block Size = 22    Maximum Block Size = 23"},
      {30, 25, 17, 23, "Actual Block Size = 23    Maximum Block Size = 23"},
      {24, 24, 17, 24, "Actual Block Size = 24    Maximum Block Size = 24"},  // fits exactly
      {0, 25, 17, 20, "Actual Block Size = 20    Maximum Block Size = 23"},
      {-3, 25, 17, 20, "Actual Block Size = 20    Maximum Block Size = 23"},
      {3, 25, 17, 5, "Actual Block Size = 5    Maximum Block Size = 23"},
      {22, 192, 17, 5, "Actual Block Size = 5    Maximum Block Size = 3"},
      {100, 0, -4, 100, "Actual Block Size = 100    Maximum Block Size = 576"},  // sizes below 1 count as 1
  };
  ClearTitles();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "desired " << c.desired << ", " << c.columns << " by " << c.rows);
    Settings().mDesiredBlockSize = c.desired;
    // The size is worked out from the next puzzle's dimensions in the settings; the grid itself
    // stays 25 by 17 throughout these cases.
    Settings().mNextPuzzleWidth = c.columns;
    Settings().mNextPuzzleHeight = c.rows;
    window->CalculateActualBlockSize();
    EXPECT_EQ(Settings().mBlockWidth, c.block);
    EXPECT_EQ(Settings().mBlockHeight, c.block);
    EXPECT_EQ(window->IdealBlockWidth(), window->IdealBlockHeight());
    EXPECT_EQ(window->EditorPane().ActualAndMaxBlockSizeText()->text(), QString::fromLatin1(c.label));
  }
}

TEST_F(GridTest, BlockSizeOnAPageWithoutRoomForTheGridSaysItDoesNotFit) {
  ClearTitles();
  Settings().mDesiredBlockSize = 22;
  Settings().mNextPuzzleWidth = 25;
  Settings().mNextPuzzleHeight = 17;
  // With 10 points taken by the title block nothing is left for rows, so the maximum is 0. The
  // block size then drops to 1, below the usual minimum of 5, and the label gains its extra words.
  window->GetPageSetup().mHeight = 8;  // less than the title block
  window->CalculateActualBlockSize();
  EXPECT_EQ(Settings().mBlockWidth, 1) << "the smallest size, not one that overflows the page further";
  EXPECT_EQ(Settings().mBlockHeight, 1);
  EXPECT_EQ(window->EditorPane().ActualAndMaxBlockSizeText()->text(),
            QStringLiteral("Actual Block Size = 1    Maximum Block Size = 0: grid does not fit"));
}

}  // namespace
