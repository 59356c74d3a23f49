// The mask editor's session on a real document window: symmetry partners, the pencil's draw
// values, strokes and the flood fill, the commit, the zoom arithmetic with the cell under a
// pixel, typing, movement and paste.
#include "tests/maskeditor/MaskEditorFixture.h"

#include "maskeditor/MaskEditorSession.h"

#include <QChar>

#include <algorithm>
#include <set>
#include <utility>

namespace {

// Drives a mask editor session directly, without its window, and reads the results back from the
// document. The session works on its own copy of the document's mask, so a case first sets up the
// document, then calls Bind to load the copy and fix the zoom, and then sends strokes, keys or
// pastes. Commits show up in the document's mask, word grid and undo list. A change made straight
// to the document after Bind does not reach the copy, which one case uses to make the session
// dirty.
class MaskEditorSessionTest : public MaskEditorFixture {
 protected:
  MaskEditorSessionTest() { Bind(); }

  // Binding again reloads the copy, which a case needs after changing the grid or mask by hand.
  // The chosen tool survives it; the flood fill case relies on that for its second fill.
  void Bind() {
    session.SetMainWindow(*window);
    session.SetSize(100);
    session.ZoomToSize(300, 300);
    session.UpdateTrueOffsets(0, 0);
  }
  GridMask& Copy() { return *session.GetGridMask(); }
  QString Value(int x, int y) { return Copy().GetCoordValue(GridCoord(x, y)); }
  QString DocumentValue(int x, int y) { return Mask().GetCoordValue(GridCoord(x, y)); }
  // One whole pencil or fill stroke on a cell.
  void Click(int x, int y) {
    session.MouseDown(GridCoord(x, y));
    session.MouseUp();
  }
  void Write(int x, int y) {
    session.SetCurrentTool(MaskEditorSession::LetterInsertionTool);
    session.MoveActiveGridBlock(GridCoord(x, y), false);
  }
  std::pair<int, int> Active() {
    const auto active = session.GetCurrentCoords();
    return active ? std::pair(active->mX, active->mY) : std::pair(-1, -1);
  }
  // Counts by undoing until nothing is left, so the document is back at its starting state
  // afterwards. Checks of the edited result must come first.
  int UndoSteps() {
    int steps = 0;
    while (Undo().CanUndo()) {
      Undo().UndoIt();
      ++steps;
    }
    return steps;
  }

  MaskEditorSession session;
};

// Coordinates run from 0 to 14, so H takes row 3 to 14 - 3 = 11, V takes column 2 to 14 - 2 = 12,
// and D does both at once. H and V together do not add the diagonal cell (12, 11).
TEST_F(MaskEditorSessionTest, PencilClickChangesTheCellAndItsSymmetryPartners) {
  struct Case {
    const char* name;
    bool h, v, d;
    std::set<std::pair<int, int>> changed;
  };
  const Case cases[] = {
      {"none", false, false, false, {{2, 3}}},
      {"H", true, false, false, {{2, 3}, {2, 11}}},
      {"V", false, true, false, {{2, 3}, {12, 3}}},
      {"D", false, false, true, {{2, 3}, {12, 11}}},
      {"H and V, not the half turn", true, true, false, {{2, 3}, {2, 11}, {12, 3}}},
      {"all three", true, true, true, {{2, 3}, {2, 11}, {12, 3}, {12, 11}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left blocked cells behind. If they stayed, the click on (2, 3) would go on
    // to hidden instead of giving 1.
    Mask().ResetToggles();
    Bind();
    session.SetSymmetry(c.h, c.v, c.d);
    Click(2, 3);
    std::set<std::pair<int, int>> changed;
    for (int x = 0; x <= 14; ++x)
      for (int y = 0; y <= 14; ++y)
        if (!DocumentValue(x, y).isEmpty()) changed.insert({x, y});
    EXPECT_EQ(changed, c.changed);
    for (const auto& [x, y] : c.changed) EXPECT_EQ(DocumentValue(x, y), "1");
  }
}

TEST_F(MaskEditorSessionTest, MirrorPartnersFollowTheGridSize) {
  SizeGrid(9, 4);
  Bind();
  session.SetSymmetry(false, true, false);
  // The partner list includes the cell itself, so with one mirror on, the last entry is the
  // mirrored cell. On columns 0 to 9, column 4 gives 9 - 4 = 5.
  const auto partners = [this](int x) { return session.SymmetryPartners(GridCoord(x, 0)).back().mX; };
  EXPECT_EQ(partners(4), 5);
  EXPECT_EQ(partners(0), 9);
  // The centre of an odd grid is its own partner every way: one cell, cycled once.
  SizeGrid(14, 14);
  Bind();
  session.SetSymmetry(true, true, true);
  EXPECT_EQ(session.SymmetryPartners(GridCoord(7, 7)).size(), 1u);
  Click(7, 7);
  EXPECT_EQ(DocumentValue(7, 7), "1");
}

TEST_F(MaskEditorSessionTest, SeparateClicksCycleOpenBlockedHiddenEachAsOneUndoStep) {
  for (const char* expected : {"1", "2", ""}) {
    Click(4, 4);
    EXPECT_EQ(DocumentValue(4, 4), expected);
  }
  EXPECT_EQ(Undo().GetNextUndoText(), "&Undo Puzzle Mask Change");
  EXPECT_TRUE(window->GetDirtyFlag());
  EXPECT_EQ(UndoSteps(), 3);
  EXPECT_EQ(DocumentValue(4, 4), "");
}

// By its own cycle the hidden partner would go from 2 to empty. It gets 1 because the new value
// comes from the clicked cell.
TEST_F(MaskEditorSessionTest, PartnersTakeTheClickedCellsNewValue) {
  Mask().SetCoordValue(GridCoord(2, 11), "2");
  Bind();
  session.SetSymmetry(true, false, false);
  Click(2, 3);
  EXPECT_EQ(DocumentValue(2, 3), "1");
  EXPECT_EQ(DocumentValue(2, 11), "1");
}

// The open first cell sets the stroke's value to 1, and the drag writes that without cycling, so
// the hidden cells 1 and 3 turn blocked rather than open. Cell 2 holds a puzzle letter and stays
// open.
TEST_F(MaskEditorSessionTest, ADragRepeatsTheFirstCellsValueAndSparesPuzzleLetters) {
  Paint(Mask(), {".h.h"});
  PuzzleLetter(2, 0, "B");
  Bind();
  session.MouseDown(GridCoord(0, 0));
  for (int x = 1; x <= 3; ++x) session.MouseDrag(GridCoord(x, 0));
  session.MouseDrag(GridCoord(-1, 0));  // outside the mask: ignored
  session.MouseDrag(GridCoord(3, 0));   // the same cell again: painted once
  session.MouseUp();
  EXPECT_EQ(Picture(Mask())[0].left(4), "##.#");
  EXPECT_EQ(UndoSteps(), 1);
}

// A cell with a puzzle letter switches between open and fixed, so the click on B stores 3B where a
// plain cell would get 1.
TEST_F(MaskEditorSessionTest, PuzzleLettersAreFixedAndFreedNeverBlocked) {
  PuzzleLetter(1, 1, "B");
  PuzzleLetter(2, 1, "C");
  Mask().SetCoordValue(GridCoord(3, 1), "1");
  Bind();
  Click(1, 1);
  EXPECT_EQ(DocumentValue(1, 1), "3B");
  // A stroke that starts on a fixed puzzle letter empties every cell it enters.
  session.MouseDown(GridCoord(1, 1));
  session.MouseDrag(GridCoord(2, 1));
  session.MouseDrag(GridCoord(3, 1));
  session.MouseUp();
  EXPECT_EQ(Picture(Mask())[1].left(4), "....");
}

TEST_F(MaskEditorSessionTest, FloodFillBlocksTheOpenRegionInsideARing) {
  Paint(Mask(), {"#####", "#...#", "#...#", "#####"});
  PuzzleLetter(2, 2, "Q");
  Bind();
  session.SetCurrentTool(MaskEditorSession::FloodFillTool);
  // The fill takes the 3 by 2 open interior except (2, 2), whose puzzle letter keeps it open. The
  // ring stops it, so column 5 stays open too.
  Click(1, 1);
  const auto rows = Picture(Mask());
  EXPECT_EQ(rows[0].left(6), "#####.");
  EXPECT_EQ(rows[1].left(6), "#####.");
  EXPECT_EQ(rows[2].left(6), "##.##.");
  EXPECT_EQ(rows[3].left(6), "#####.");
  // A hidden region opens again.
  Paint(Mask(), {"hh.", "h.."});
  Bind();
  Click(0, 0);
  EXPECT_EQ(Picture(Mask())[0].left(3), "...");
  EXPECT_EQ(Picture(Mask())[1].left(3), "...");
}

TEST_F(MaskEditorSessionTest, GesturesThatChangeNothingRecordNothing) {
  Mask().SetCoordValue(GridCoord(0, 0), "3A");
  Bind();
  Click(20, 20);  // outside the mask
  Write(0, 0);
  session.HandleKeyDown("a", false);  // the same fixed letter again
  EXPECT_TRUE(Undo().UndoListEmpty());
  EXPECT_FALSE(window->GetDirtyFlag());
}

// The copy stays 15 by 15 while the document's mask is resized. The second resize keeps the width,
// so the height has to be compared as well.
TEST_F(MaskEditorSessionTest, ACopyOfAnotherSizeIsDirty) {
  EXPECT_FALSE(session.IsDirty());
  Mask().Resize(9, 9);
  EXPECT_TRUE(session.IsDirty());
  Mask().Resize(14, 20);
  EXPECT_TRUE(session.IsDirty());
}

TEST_F(MaskEditorSessionTest, ClearingThePuzzleIsOneStepWithTheMask) {
  PuzzleLetter(0, 0, "B");
  Bind();
  session.ClearMask();
  session.mWillClearPuzzle = true;
  session.UpdatePuzzleWithAnyGridMaskChanges();
  EXPECT_EQ(State().mWordGrid.At(0, 0)->c, "");
  EXPECT_FALSE(session.mWillClearPuzzle);
  Undo().UndoIt();
  EXPECT_EQ(State().mWordGrid.At(0, 0)->c, "B");
}

// A positive size is a percentage of the block width, cut to whole pixels: 75% of 25 gives 18, and
// 15 blocks take 270 of 284 pixels, leaving 14 / 2 = 7 on each side. A larger grid scrolls
// instead: 30 * 15 = 450 gives a range of 450 - 284 = 166 and no offset. Size -1 takes the largest
// block that fits both ways, here the smaller of 582 / 15 and 378 / 15, cut to 25. A pane of 10
// pixels still gets a block of 1, without scrolling.
TEST_F(MaskEditorSessionTest, ZoomPlacesTheGridInThePane) {
  struct Case {
    const char* name;
    int columns, rows, paneW, paneH, size, blockWidth;
    MaskEditorSession::Zoom expected;
  };
  const Case cases[] = {
      {"150% scrolls", 15, 15, 284, 284, 150, 20, {30, 166, 166, 450, 450, 0, 0}},
      {"50% centres", 15, 15, 284, 284, 50, 20, {10, 0, 0, 150, 150, 67, 67}},
      {"75% of 25 drops the fraction", 15, 15, 284, 284, 75, 25, {18, 0, 0, 270, 270, 7, 7}},
      {"fit a wide pane", 15, 15, 582, 378, -1, 20, {25, 0, 0, 375, 375, 103, 1}},
      {"fit 21 by 13", 21, 13, 284, 284, -1, 20, {13, 0, 0, 273, 169, 5, 57}},
      {"fit a pane smaller than the grid", 15, 15, 10, 10, -1, 20, {1, 0, 0, 15, 15, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto z = MaskEditorSession::ComputeZoom(c.columns, c.rows, c.paneW, c.paneH, c.size, c.blockWidth);
    const auto& e = c.expected;
    EXPECT_EQ(std::tuple(z.mBlockSize, z.mHScrollMax, z.mVScrollMax, z.mBWidth, z.mBHeight, z.mOffsetX, z.mOffsetY),
              std::tuple(e.mBlockSize, e.mHScrollMax, e.mVScrollMax, e.mBWidth, e.mBHeight, e.mOffsetX, e.mOffsetY));
  }
  EXPECT_EQ(MaskEditorSession::GetSizeText(-1), "size to fit");
  EXPECT_EQ(MaskEditorSession::GetSizeText(125), "125%");
}

TEST_F(MaskEditorSessionTest, PixelsMapToCellsRoundingDown) {
  State().mPuzzleSettings->mBlockWidth = 20;
  session.SetSize(50);
  session.ZoomToSize(284, 284);
  session.UpdateTrueOffsets(0, 0);
  const auto cell = [this](int x, int y) {
    const GridCoord c = session.GetGridCoord(x, y);
    return std::pair(c.mX, c.mY);
  };
  EXPECT_EQ(cell(67, 67), std::pair(0, 0));
  EXPECT_EQ(cell(76, 76), std::pair(0, 0));
  EXPECT_EQ(cell(77, 67), std::pair(1, 0));
  EXPECT_EQ(cell(217, 67), std::pair(15, 0));
  // Less than one cell left of and above the grid is outside it, not in column or row 0.
  EXPECT_EQ(cell(60, 60), std::pair(-1, -1));
  // The grid starts at pixel 67, so pixel 60 gives -7 / 10, which integer division would cut to
  // column 0. Rounded down it is -1, and the press paints nothing.
  session.MouseDown(session.GetGridCoord(60, 67));
  session.MouseUp();
  EXPECT_TRUE(Undo().UndoListEmpty());
}

TEST_F(MaskEditorSessionTest, TypingFixesLettersAndAdvancesWithWrap) {
  Write(0, 0);
  EXPECT_TRUE(session.HandleKeyDown("a", false));
  EXPECT_EQ(DocumentValue(0, 0), "3A");
  EXPECT_EQ(Active(), std::pair(1, 0));
  Write(14, 3);
  session.HandleKeyDown("b", false);
  EXPECT_EQ(Active(), std::pair(0, 4));
  Write(14, 14);
  session.HandleKeyDown("c", false);
  EXPECT_EQ(Active(), std::pair(0, 0));
  // Backspace from (0, 0) lands on the last cell and empties it.
  session.HandleKeyDown(QString(QChar(8)), false);
  // Stepping back wraps from the first cell to the last, so the c typed just before is emptied,
  // not the A at (0, 0).
  EXPECT_EQ(Active(), std::pair(14, 14));
  EXPECT_EQ(DocumentValue(14, 14), "");
  EXPECT_EQ(DocumentValue(0, 0), "3A");
}

TEST_F(MaskEditorSessionTest, SpaceDeleteAndTab) {
  Write(0, 0);
  session.HandleKeyDown(" ", false);
  EXPECT_EQ(DocumentValue(0, 0), "1");
  // The first space already moved on to (1, 0). With Shift held, space fixes a locked blank there
  // instead of blocking the cell.
  keyboard.Press(Qt::Key_Shift);
  session.HandleKeyDown(" ", false);
  keyboard.Release(Qt::Key_Shift);
  EXPECT_EQ(DocumentValue(1, 0), "3 ");
  Write(1, 0);
  session.HandleKeyDown(QString(QChar(127)), false);
  EXPECT_EQ(DocumentValue(1, 0), "");
  EXPECT_EQ(Active(), std::pair(2, 0));
  session.HandleKeyDown("\t", false);
  EXPECT_EQ(session.KeyAdvanceDirection(), 1);
  session.HandleKeyDown("x", false);
  EXPECT_EQ(Active(), std::pair(2, 1));
  session.HandleKeyDown("\t", false);
  EXPECT_EQ(session.KeyAdvanceDirection(), 0);
}

TEST_F(MaskEditorSessionTest, TypingMirrorsAndTheCaretShowsOnThePartners) {
  SizeGrid(4, 4);
  Bind();
  session.SetSymmetry(false, true, false);
  Write(0, 0);
  session.HandleKeyDown("A", false);
  EXPECT_EQ(Picture(Mask())[0], "A...A");
  const auto& caret = session.HighlightedCoords();
  ASSERT_EQ(caret.size(), 2u);
  EXPECT_EQ(std::pair(caret[0].mX, caret[1].mX), std::pair(1, 3));
  EXPECT_TRUE(session.CaretVisible());
}

TEST_F(MaskEditorSessionTest, ALetterOverADifferentPuzzleLetterAsksToClearThePuzzle) {
  PuzzleLetter(3, 3, "B");
  Bind();
  Write(3, 3);
  session.HandleKeyDown("b", false);
  EXPECT_TRUE(dialogs.Questions().empty());
  EXPECT_EQ(DocumentValue(3, 3), "3B");
  // The accepted letter moved the active cell on, so it is put back. After Cancel it stays, and
  // the next key hits the same cell.
  Write(3, 3);
  dialogs.WillPress("Cancel");
  session.HandleKeyDown("C", false);
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, "Do you want to clear the current puzzle configuration?");
  EXPECT_EQ(DocumentValue(3, 3), "3B");
  EXPECT_EQ(Active(), std::pair(3, 3));
  dialogs.WillPress("Clear Current Puzzle");
  session.HandleKeyDown("C", false);
  EXPECT_EQ(DocumentValue(3, 3), "3C");
  EXPECT_EQ(State().mWordGrid.At(3, 3)->c, "");
}

TEST_F(MaskEditorSessionTest, MovementKeysStayInsideTheMask) {
  struct Case {
    const char* name;
    std::pair<int, int> from;
    int code;
    std::pair<int, int> to;
    int beeps;
  };
  const Case cases[] = {
      {"left", {3, 3}, 28, {2, 3}, 0},       {"right", {3, 3}, 29, {4, 3}, 0},
      {"up", {3, 3}, 30, {3, 2}, 0},         {"down", {3, 3}, 31, {3, 4}, 0},
      {"home", {3, 3}, 1, {0, 3}, 0},        {"end", {3, 3}, 4, {14, 3}, 0},
      {"page up", {3, 3}, 11, {3, 0}, 0},    {"page down", {3, 3}, 12, {3, 14}, 0},
      {"return", {3, 3}, 13, {0, 4}, 0},     {"return on the last row", {3, 14}, 13, {3, 14}, 1},
      {"left at the edge", {0, 3}, 28, {0, 3}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = beeps.Beeps();
    Write(c.from.first, c.from.second);
    EXPECT_TRUE(session.HandleKeyDown(QString(QChar(c.code)), false));
    EXPECT_EQ(Active(), c.to);
    EXPECT_EQ(beeps.Beeps() - before, c.beeps);
  }
  EXPECT_TRUE(Undo().UndoListEmpty());
}

// Without the write tool the key is refused with false. With the tool but no active cell it counts
// as handled, yet does nothing but beep.
TEST_F(MaskEditorSessionTest, KeysNeedTheWriteToolAndAnActiveCell) {
  session.MoveActiveGridBlock(GridCoord(0, 0), false);
  EXPECT_FALSE(session.HandleKeyDown("a", false));
  EXPECT_EQ(beeps.Beeps(), 1);
  session.SetCurrentTool(MaskEditorSession::LetterInsertionTool);
  session.EraseOldHighlightedCoords();
  EXPECT_TRUE(session.HandleKeyDown("a", false));
  EXPECT_EQ(beeps.Beeps(), 2);
  EXPECT_TRUE(Undo().UndoListEmpty());
}

// With a single column each step changes the row. The second argument of WrapInteger is the
// highest valid value, not a count: with 4, both 0 and 4 are valid and 5 wraps to 0.
TEST_F(MaskEditorSessionTest, AStepBackInOneColumnGoesUpOneRow) {
  SizeGrid(0, 4);
  Bind();
  Write(0, 3);
  session.AdvanceActiveGridBlock(-1);
  EXPECT_EQ(Active(), std::pair(0, 2));
  EXPECT_EQ(MaskEditorSession::WrapInteger(-1, 4), 4);
  EXPECT_EQ(MaskEditorSession::WrapInteger(5, 4), 0);
}

TEST_F(MaskEditorSessionTest, PasteTypesEachCharacterAsItsOwnStep) {
  SizeGrid(4, 4);
  Bind();
  session.MoveActiveGridBlock(GridCoord(0, 0), false);  // paste works with any tool
  // The carriage return moves to the start of the next row and records nothing, so five characters
  // make four undo steps.
  session.HandlePaste(QStringLiteral("AB\rCD"));
  const auto rows = Picture(Mask());
  EXPECT_EQ(rows[0], "AB...");
  EXPECT_EQ(rows[1], "CD...");
  EXPECT_EQ(UndoSteps(), 4);
}

TEST_F(MaskEditorSessionTest, PasteStopsAtTheNumberOfCellsWithOneBeep) {
  SizeGrid(4, 4);
  Bind();
  session.MoveActiveGridBlock(GridCoord(0, 0), false);
  // The mask has 5 * 5 = 25 cells, so the last five letters are dropped, with one beep for the
  // whole paste rather than one each.
  session.HandlePaste(QString(30, QChar('Z')));
  for (const QString& row : Picture(Mask())) EXPECT_EQ(row, "ZZZZZ");
  EXPECT_EQ(beeps.Beeps(), 1);
}

TEST_F(MaskEditorSessionTest, TheCaretBlinksOnlyWithTheWriteTool) {
  Write(2, 2);
  EXPECT_TRUE(session.CaretVisible());
  // The flag holds the state the next blink will apply, not the present one. CursorBlink hides the
  // caret here and flips the flag for the blink after it.
  session.mCursorBlinkStateVisible = false;
  session.CursorBlink();
  EXPECT_FALSE(session.CaretVisible());
  EXPECT_TRUE(session.mCursorBlinkStateVisible);
  session.CursorBlink();
  EXPECT_TRUE(session.CaretVisible());
  session.SetCurrentTool(MaskEditorSession::PencilTool);
  session.MoveActiveGridBlock(GridCoord(3, 3), false);
  EXPECT_FALSE(session.CaretVisible());
}

}  // namespace
