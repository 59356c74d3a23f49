/*
 * Exercises the puzzle mask in memory: the values of its cells, its cached clear answer, copying,
 * answers checked against it, words read from grid and mask together, and flood fill. A cell's
 * value is a string: empty for open, 1 for blocked, 2 for hidden, and 3 followed by a letter for a
 * fixed letter. Tests that need only a mask build their own, while word reading and flood fill use
 * the mask and the letters owned by the fake window, whose SetUpGrid has to run before SetLetters
 * because the letters are written into existing cells.
 */
#include "model/GridMask.h"
#include "model/GridMaskCopy.h"

#include "FakePuzzleWindow.h"
#include "MaskRows.h"
#include "framework/Dialogs.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class GridMaskTest : public ::testing::Test {
protected:
  void SetUp() override { InitTestCombiningMarks(); }

  // A mask of the given rows: "." open, "#" blocked, "h" hidden, other characters fixed letters.
  static void Fill(GridMask& mask, const QStringList& rows) {
    mask.Resize(int(rows[0].size()) - 1, int(rows.size()) - 1);
    for (int y = 0; y < rows.size(); ++y) {
      for (int x = 0; x < rows[y].size(); ++x) {
        const QChar c = rows[y][x];
        const QString value = c == '.' ? QString() : c == '#' ? "1" : c == 'h' ? "2" : GridMask::PrepareStringForMask(c);
        mask.SetCoordValue(GridCoord(x, y), value);
      }
    }
  }

  FakePuzzleWindow window;
};

TEST_F(GridMaskTest, NewMaskHasNoCells) {
  GridMask mask;
  EXPECT_EQ(mask.GetGridMaxX(), -1);
  EXPECT_EQ(mask.GetGridMaxY(), -1);
  EXPECT_TRUE(mask.IsClear());
  EXPECT_FALSE(mask.FindAnUnblockedCoord().has_value());
  window.state->mWordGrid.Resize(-1, -1);
  EXPECT_TRUE(mask.GetGridWords(window).empty());
  EXPECT_FALSE(mask.CoordsInBounds(GridCoord(0, 0)));
}

TEST_F(GridMaskTest, OutsideCoordinatesAreErrorsExceptWhereTheMaskTests) {
  GridMask mask;
  mask.Resize(1, 1);
  EXPECT_THROW(mask.SetCoordValue(GridCoord(2, 0), "1"), std::out_of_range);
  EXPECT_THROW(mask.GetCoordValue(GridCoord(0, -1)), std::out_of_range);
  EXPECT_THROW(mask.ToggleCoordValue(GridCoord(0, 2)), std::out_of_range);
  EXPECT_THROW(mask.IsCoordUnblocked(GridCoord(-1, 0)), std::out_of_range);
  // This query treats a place outside as free of conflict, so an answer may run past the mask; the
  // value accessors above throw.
  EXPECT_EQ(mask.IntersectsWithGridCoord(GridCoord(5, 5)), "");
}

TEST_F(GridMaskTest, ToggleCycles) {
  GridMask mask;
  mask.Resize(0, 0);
  const GridCoord cell(0, 0);
  QStringList seen;
  for (int i = 0; i < 4; ++i) seen << mask.ToggleCoordValue(cell);
  EXPECT_EQ(seen, QStringList({"1", "2", "", "1"}));
  for (const QString& value : {QStringLiteral("3A"), QStringLiteral("3"), QStringLiteral("35")}) {
    mask.SetCoordValue(cell, value);
    EXPECT_EQ(mask.ToggleCoordValue(cell), "") << value.toStdString();
  }
  // A toggle adds one to the number: 0 to 1, 1 to 2 and here -3 to -2. From 2 on it opens the cell
  // instead.
  mask.SetCoordValue(cell, "-3");
  EXPECT_EQ(mask.ToggleCoordValue(cell), "-2");
}

TEST_F(GridMaskTest, ValueParts) {
  struct Case {
    const char* value;
    const char* letter;
    int number;
    bool unblocked;
  };
  // The number is read from the digits at the front and the letter is what follows a leading 3, so
  // the two overlap for "35": number 35, letter 5. A bare 3 has no letter and counts as blocked,
  // while "3 " fixes a blank and counts as unblocked.
  const Case cases[] = {
      {"", "", 0, true},      {"1", "", 1, false},    {"2", "", 2, false},   {"3", "", 3, false},
      {"3A", "A", 3, true},   {"3 ", " ", 3, true},   {"35", "5", 35, true}, {"-3", "", -3, false},
  };
  GridMask mask;
  mask.Resize(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(GridMask::GetStringPartOfValue(c.value), c.letter);
    EXPECT_EQ(GridMask::GetNumberPartOfValue(c.value), c.number);
    mask.SetCoordValue(GridCoord(0, 0), c.value);
    EXPECT_EQ(mask.IsCoordUnblocked(GridCoord(0, 0)), c.unblocked);
  }
  EXPECT_EQ(GridMask::PrepareStringForMask("Q"), "3Q");
  EXPECT_EQ(GridMask::GetUniversalLineDelimiter(), "\r");
}

TEST_F(GridMaskTest, EachMaskCachesItsOwnClearAnswer) {
  GridMask clear;
  clear.Resize(2, 2);
  GridMask blocked;
  blocked.Resize(2, 2);
  blocked.SetCoordValue(GridCoord(1, 2), "1");
  // The masks are asked in turn and twice, so an answer cached in a place they share would come
  // back for the wrong one.
  EXPECT_TRUE(clear.IsClear());
  EXPECT_FALSE(blocked.IsClear());
  EXPECT_TRUE(clear.IsClear());
  EXPECT_FALSE(blocked.IsClear());
  clear.SetCoordValue(GridCoord(0, 0), "3X");
  EXPECT_FALSE(clear.IsClear());
  blocked.ResetToggles();
  EXPECT_TRUE(blocked.IsClear());
  blocked.ToggleCoordValue(GridCoord(2, 2));
  EXPECT_FALSE(blocked.IsClear());
  auto clone = blocked.Clone();
  EXPECT_FALSE(clone->IsClear());
  EXPECT_EQ(clone->GetCoordValue(GridCoord(2, 2)), "1");
}

TEST_F(GridMaskTest, ResizeKeepsValuesInsideAndOpensNewCells) {
  GridMask mask;
  Fill(mask, {"#.", ".A"});
  mask.Resize(2, 0);
  EXPECT_EQ(MaskRows(mask), QStringList({"1||"}));
}

TEST_F(GridMaskTest, ACopyComesBackWithItsBoundsAndValuesAndOnlyThose) {
  GridMask source;
  Fill(source, {".#h", "A..", "..#"});
  source.SetCoordValue(GridCoord(1, 2), "3 ");
  const GridMaskCopy copy(source);
  GridMask target;
  Fill(target, {"#####", "hhhhh"});
  for (int round = 0; round < 2; ++round) {
    copy.RestoreInto(target);
    EXPECT_EQ(MaskRows(target), MaskRows(source));
    EXPECT_FALSE(target.IsClear());
    target.SetCoordValue(GridCoord(0, 0), "2");
  }
  GridMask clear;
  clear.Resize(2, 2);
  GridMaskCopy(clear).RestoreInto(target);
  EXPECT_EQ(MaskRows(target), QStringList({"||", "||", "||"}));
  EXPECT_TRUE(target.IsClear());
}

TEST_F(GridMaskTest, FirstUnblockedCellGoesDownColumnsFirst) {
  GridMask mask;
  Fill(mask, {"##", "#."});
  EXPECT_EQ(mask.FindAnUnblockedCoord(), GridCoord(1, 1));
  Fill(mask, {"#h", "3#"});
  // Fill turns the character 3 into the fixed letter "33", so the bare 3 is set by hand; having no
  // letter, it counts as blocked.
  mask.SetCoordValue(GridCoord(0, 1), "3");
  EXPECT_FALSE(mask.FindAnUnblockedCoord().has_value());
}

TEST_F(GridMaskTest, AnswerAgainstFixedLettersAndBlocks) {
  struct Case {
    const char* name;
    QStringList rows;
    bool conflict;
  };
  const Case cases[] = {
      {"open", {"..."}, false},
      {"fixed A", {".A."}, false},
      {"fixed lower-case a", {".a."}, false},
      {"fixed O", {".O."}, true},
      {"blocked", {"..#"}, true},
      {"hidden", {"..h"}, true},
  };
  const std::vector<GridCoord> cells{{0, 0}, {1, 0}, {2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridMask mask;
    Fill(mask, c.rows);
    EXPECT_EQ(mask.IntersectsWithGridCoordSet(xString("CAT"), cells), c.conflict);
    std::vector<GridCoord> withOutside = cells;
    withOutside.push_back(GridCoord(3, 0));
    EXPECT_EQ(mask.IntersectsWithGridCoordSet(xString("CATS"), withOutside), c.conflict);
  }
}

TEST_F(GridMaskTest, AnswerShorterThanItsCellsChecksOnlyItsLetters) {
  GridMask mask;
  // AB ends before the third cell, so the block there isn't reached.
  Fill(mask, {"..#"});
  EXPECT_FALSE(mask.IntersectsWithGridCoordSet(xString("AB"), {{0, 0}, {1, 0}, {2, 0}}));
}

TEST_F(GridMaskTest, GridWordsReadAcrossThenDown) {
  window.SetUpGrid(2, 2);
  // The top row spells CAT and the left column COW. The other runs, such as T or Z down the right
  // column, have one cell and make no word.
  window.SetLetters({"CAT", "O  ", "W Z"});
  GridMask& mask = *window.state->mGridMask;
  ClueList words = mask.GetGridWords(window);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0]->answer, "CAT");
  EXPECT_EQ(words[0]->mXStartPos, 0);
  EXPECT_EQ(words[0]->mYStartPos, 0);
  EXPECT_EQ(words[0]->mDirection, 0);
  EXPECT_FALSE(words[0]->mBackwards);
  EXPECT_TRUE(words[0]->clue.isEmpty());
  EXPECT_TRUE(words[0]->Positioned());
  EXPECT_EQ(words[0]->mLastStartX, -1);
  EXPECT_EQ(words[1]->answer, "COW");
  EXPECT_EQ(words[1]->mDirection, 1);
  EXPECT_EQ(words[1]->mMainWindow, &window);
}

TEST_F(GridMaskTest, RightToLeftAcrossWordsStartAtTheirRightmostCell) {
  window.SetUpGrid(2, 2);
  window.SetLetters({"CAT", "O  ", "W  "});
  window.rightToLeft = true;
  ClueList words = window.state->mGridMask->GetGridWords(window);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0]->answer, "TAC");
  EXPECT_EQ(words[0]->mXStartPos, 2);
  EXPECT_EQ(words[0]->mYStartPos, 0);
  EXPECT_TRUE(words[0]->mBackwards);
  EXPECT_EQ(words[1]->answer, "COW");
  EXPECT_FALSE(words[1]->mBackwards);
}

TEST_F(GridMaskTest, FixedLettersSpellWordsWhereTheGridIsEmpty) {
  window.SetUpGrid(2, 1);
  window.SetLetters({"B  ", "   "});
  GridMask& mask = *window.state->mGridMask;
  // Row 0 reads B from the grid and E, E from the mask, and column 0 B from the grid and Q from
  // the mask; the empty grid cells don't end a word where a letter is fixed.
  mask.SetCoordValue(GridCoord(1, 0), "3E");
  mask.SetCoordValue(GridCoord(2, 0), "3E");
  mask.SetCoordValue(GridCoord(0, 1), "3Q");
  ClueList words = mask.GetGridWords(window);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0]->answer, "BEE");
  EXPECT_EQ(words[1]->answer, "BQ");
  EXPECT_EQ(words[1]->mDirection, 1);
}

TEST_F(GridMaskTest, ALetterWithAMarkIsOneCellNotAWord) {
  window.SetUpGrid(1, 0);
  // E followed by U+0301 is two QChars in a single cell; words are counted in cells, so this is
  // too short.
  window.state->mWordGrid.At(0, 0)->c = QString::fromUtf8("E\xCC\x81");
  EXPECT_TRUE(window.state->mGridMask->GetGridWords(window).empty());
}

// Runs fills on the window's own mask, since FloodFill looks up letters in the window's grid. Its
// Fill hides the base class's Fill, so mask patterns need the name GridMaskTest::Fill.
class FloodFillTest : public GridMaskTest {
protected:
  GridMask& Mask() { return *window.state->mGridMask; }
  QStringList Fill(const GridCoord& start, const QString& replacement) {
    // The target is the start cell's own value, read before the fill overwrites it; a start
    // outside the mask would throw here.
    const QString target = Mask().GetCoordValue(start);
    Mask().FloodFill(window, start, target, replacement);
    return MaskRows(Mask());
  }
};

TEST_F(FloodFillTest, ToggleFillInsideARingSkipsLetterCells) {
  window.SetUpGrid(4, 4);
  GridMaskTest::Fill(Mask(), {"#####", "#...#", "#...#", "#...#", "#####"});
  window.SetLetters({"     ", "  X  ", "     ", "     ", "     "});
  // With 999999 the cells move on by kind and don't take it as a value: open cells without a
  // letter become 1. The X at (2, 1) stays open, and the ring, already blocked, doesn't match.
  EXPECT_EQ(Fill(GridCoord(1, 1), "999999"),
            QStringList({"1|1|1|1|1", "1|1||1|1", "1|1|1|1|1", "1|1|1|1|1", "1|1|1|1|1"}));
}

TEST_F(FloodFillTest, ToggleFillFromALetterCellFixesTheConnectedLetters) {
  window.SetUpGrid(3, 0);
  window.SetLetters({"AB D"});
  // A start on a letter reverses the choice: A and B are fixed as 3A and 3B, the blank stops the
  // fill, and D stays open beyond it.
  EXPECT_EQ(Fill(GridCoord(0, 0), "999999"), QStringList({"3A|3B||"}));
  // From a fixed letter the same fill unlocks the connected fixed letters.
  EXPECT_EQ(Fill(GridCoord(1, 0), "999999"), QStringList({"|||"}));
}

TEST_F(FloodFillTest, PlainReplacementStopsAtOtherValues) {
  window.SetUpGrid(3, 1);
  GridMaskTest::Fill(Mask(), {"..#.", "#..."});
  // Cells connect along rows and columns: the fill goes from (1, 0) down to (1, 1), along row 1
  // and up to (3, 0), which takes it around the block at (2, 0).
  EXPECT_EQ(Fill(GridCoord(0, 0), "2"), QStringList({"2|2|1|2", "1|2|2|2"}));
  // Equal replacement and target changes nothing, also when they differ only in letter case.
  EXPECT_EQ(Fill(GridCoord(2, 0), "1"), QStringList({"2|2|1|2", "1|2|2|2"}));
  Mask().SetCoordValue(GridCoord(3, 0), "3a");
  EXPECT_EQ(Fill(GridCoord(3, 0), "3A"), QStringList({"2|2|1|3a", "1|2|2|2"}));
}

TEST_F(FloodFillTest, EndsWhenFilledCellsKeepMatching) {
  window.SetUpGrid(3, 2);
  GridMaskTest::Fill(Mask(), {"A.#.", "....", "B..."});
  // Same number part as the target: every filled cell would match again.
  EXPECT_EQ(Fill(GridCoord(1, 1), "0"), QStringList({"3A|0|1|0", "0|0|0|0", "3B|0|0|0"}));
  // A target of -3 matches every unblocked cell, letters or not, and so does a filled one.
  GridMaskTest::Fill(Mask(), {"A.#.", "....", "B..."});
  // Called directly because Fill would pass the start cell's own value as the target.
  Mask().FloodFill(window, GridCoord(1, 1), "-3", "3Z");
  EXPECT_EQ(MaskRows(Mask()), QStringList({"3Z|3Z|1|3Z", "3Z|3Z|3Z|3Z", "3Z|3Z|3Z|3Z"}));
}

TEST_F(FloodFillTest, StartOutsideTheMaskChangesNothing) {
  window.SetUpGrid(1, 0);
  EXPECT_EQ(Fill(GridCoord(0, 0), "1"), QStringList({"1|1"}));
  Mask().FloodFill(window, GridCoord(5, 5), "1", "2");
  EXPECT_EQ(MaskRows(Mask()), QStringList({"1|1"}));
}

TEST_F(GridMaskTest, ClearingQuestionIsAskedOnlyForAMaskThatIsNotClear) {
  ScriptedDialogs dialogs;
  GridMask mask;
  mask.Resize(1, 1);
  EXPECT_TRUE(mask.ShouldProceedActionRequiresClearingMask(window));
  EXPECT_TRUE(dialogs.Questions().empty());
  mask.SetCoordValue(GridCoord(0, 0), "1");
  // Presses are used up in order, so the first call meets Cancel and returns false, the second
  // Clear Puzzle Mask and returns true.
  dialogs.WillPress("Cancel");
  dialogs.WillPress("Clear Puzzle Mask");
  EXPECT_FALSE(mask.ShouldProceedActionRequiresClearingMask(window));
  EXPECT_TRUE(mask.ShouldProceedActionRequiresClearingMask(window));
  // Consent alone changes nothing: after true the caller still has to clear the mask.
  EXPECT_EQ(mask.GetCoordValue(GridCoord(0, 0)), "1");
  ASSERT_EQ(dialogs.Questions().size(), 2u);
  const ScriptedDialogs::Question& question = dialogs.Questions()[0];
  EXPECT_TRUE(question.AsSheet);
  EXPECT_EQ(question.Parent, window.DialogParent());
  EXPECT_EQ(question.Dialog.Message, "Wordloom can't proceed without first clearing the puzzle mask.");
  EXPECT_TRUE(question.Scripted);
  EXPECT_TRUE(dialogs.Questions()[1].Scripted);
}

}  // namespace
