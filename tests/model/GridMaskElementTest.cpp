// The GridMask element as documents and mask files store it.
#include "model/GridMask.h"

#include "FakePuzzleWindow.h"
#include "MaskRows.h"
#include "core/UberMemoryBlock.h"

#include "framework/Dialogs.h"
#include "model/InputLimits.h"
#include "model/WordGrid.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray ReadFixture(const char* name) {
  QFile file(QStringLiteral(WL_TEST_DATA) + "/" + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// Cells past the end of values keep what they had; more values than the mask has columns would
// throw from SetCoordValue.
void SetRow(GridMask& mask, int y, const QStringList& values) {
  for (int x = 0; x < values.size(); ++x) mask.SetCoordValue(GridCoord(x, y), values[x]);
}

class GridMaskElementTest : public ::testing::Test {
protected:
  // Asked only when the element's size differs from the mask's.
  bool SizeQuestionAsked() const {
    return !dialogs.Questions().empty() &&
           dialogs.Questions().back().Dialog.Message ==
               "The size of the mask you have chosen doesn't match the size of your puzzle.  Do you "
               "want Wordloom to trim and/or extend the mask to fit the puzzle?";
  }
  // Answers the dialogs that Load opens and records them. A button must be queued with WillPress
  // before the Load that asks.
  ScriptedDialogs dialogs;
  // Gives the element as UTF-8 bytes, the form Load takes, so a saved mask can go straight back
  // in.
  QByteArray Saved(const GridMask& mask) {
    UberMemoryBlock block;
    mask.Save(block);
    return block.StringValue().toUtf8();
  }
};

TEST_F(GridMaskElementTest, SavesRowsWithSpacesCarriageReturnsAndTabs) {
  GridMask mask;
  mask.Resize(2, 1);
  SetRow(mask, 0, {"1", "", ""});
  SetRow(mask, 1, {"", "3 ", "3A"});
  // Each value is followed by a space and each row ends in a carriage return. An open cell is
  // written as 0, and the locked blank "3 " as 3 and a tab, since a space there would read as the
  // end of the cell.
  EXPECT_EQ(Saved(mask), QByteArray("<GridMask hBound=\"2\" vBounds=\"1\">\n"
                                    "1 0 0 \r"
                                    "0 3\t 3A \r"
                                    "</GridMask>\n"));
}

TEST_F(GridMaskElementTest, MaskWithoutCellsSavesOnlyItsTags) {
  GridMask mask;
  EXPECT_EQ(Saved(mask), QByteArray("<GridMask hBound=\"-1\" vBounds=\"-1\">\n</GridMask>\n"));
}

TEST_F(GridMaskElementTest, SaveThenLoadGivesBackEveryValue) {
  GridMask mask;
  mask.Resize(3, 2);
  SetRow(mask, 0, {"1", "2", "3", "3 "});
  // These values are the ones most easily lost: a letter of two bytes in UTF-8, and a blank inside
  // a value although blanks separate cells.
  SetRow(mask, 1, {"3" + QString::fromUtf8("\xC3\x89"), "", "35", "x y"});
  SetRow(mask, 2, {"", "", "1", "3 "});  // a locked blank in the bottom-right cell keeps its TAB
  GridMask loaded;
  // Load keeps the mask's own size, so the bounds must be set first for the values to have a
  // place.
  loaded.Resize(3, 2);
  loaded.Load(Saved(mask), false);
  EXPECT_EQ(MaskRows(loaded), MaskRows(mask));
  EXPECT_FALSE(SizeQuestionAsked());
  EXPECT_FALSE(loaded.IsClear());
}

TEST_F(GridMaskElementTest, StoredZeroLoadsAsOpen) {
  GridMask mask;
  mask.Resize(1, 0);
  // MaskRows puts a bar between cells, so "|1" is an open cell and a blocked one: the stored 0
  // comes back as the empty value.
  mask.Load("<GridMask hBound=\"1\" vBounds=\"0\">\n0 1 \r</GridMask>\n", false);
  EXPECT_EQ(MaskRows(mask), QStringList({"|1"}));
}

TEST_F(GridMaskElementTest, FindsTheFirstElementInAWholeDocument) {
  GridMask mask;
  mask.Resize(2, 1);
  mask.Load(ReadFixture("document-with-two-masks.wlz"), false);
  EXPECT_EQ(MaskRows(mask), QStringList({"1||", "|3 |3A"}));
}

TEST_F(GridMaskElementTest, SmallerElementAfterTrimFillsOnlyItsPart) {
  GridMask mask;
  mask.Resize(4, 3);
  for (int y = 0; y <= 3; ++y) SetRow(mask, y, {"2", "2", "2", "2", "2"});
  dialogs.WillPress("Trim Mask");
  mask.Load(ReadFixture("document-with-two-masks.wlz"), false);
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_TRUE(SizeQuestionAsked());
  EXPECT_FALSE(dialogs.Questions()[0].AsSheet);
  EXPECT_TRUE(dialogs.Questions()[0].Scripted);
  // The mask has 5 by 4 cells and the element 3 by 2. Columns 0 to 2 of rows 0 and 1 are
  // overwritten, the open cells included, and the rest keep their 2.
  EXPECT_EQ(MaskRows(mask), QStringList({"1|||2|2", "|3 |3A|2|2", "2|2|2|2|2", "2|2|2|2|2"}));
}

TEST_F(GridMaskElementTest, AnOverlongCellIsKeptToTheLimitAndNoted) {
  const QByteArray huge = "3" + QByteArray(1024 * 1024, 'A');
  GridMask mask;
  mask.Resize(1, 0);
  const QStringList notes =
      mask.Load("<GridMask hBound=\"1\" vBounds=\"0\">\n1 " + huge + " \r</GridMask>\n", false);
  EXPECT_EQ(mask.GetCoordValue(GridCoord(0, 0)), "1");
  // The limit counts the whole value, leading 3 included. Notes number cells from 1, so column 1,
  // row 0 is called cell 2, 1.
  EXPECT_EQ(mask.GetCoordValue(GridCoord(1, 0)).size(), InputLimits::kMaxAnswerLength);
  ASSERT_EQ(notes.size(), 1);
  EXPECT_TRUE(notes[0].contains("cell 2, 1")) << notes[0].toStdString();
  EXPECT_TRUE(mask.Load("<GridMask hBound=\"1\" vBounds=\"0\">\n1 3A \r</GridMask>\n", false).isEmpty());
}

// Cells of the same spelling are read once: every overlong one is still noted by its own place,
// and a short spelling read before stands for itself alone.
TEST_F(GridMaskElementTest, RepeatedSpellingsEachKeepTheirCellsAndNotes) {
  const QByteArray huge = "3" + QByteArray(InputLimits::kMaxAnswerLength + 5, 'B');
  GridMask mask;
  mask.Resize(2, 1);
  // The first row holds the overlong spelling, 3A and the overlong spelling again; the second 3A,
  // 0 and a locked blank whose tab is directly followed by the row end.
  const QStringList notes = mask.Load("<GridMask hBound=\"2\" vBounds=\"1\">\n" + huge + " 3A " + huge +
                                          " \r3A 0 3\t\r</GridMask>\n",
                                      false);
  ASSERT_EQ(notes.size(), 2);
  EXPECT_TRUE(notes[0].contains("cell 1, 1")) << notes[0].toStdString();
  EXPECT_TRUE(notes[1].contains("cell 3, 1")) << notes[1].toStdString();
  EXPECT_EQ(mask.GetCoordValue(GridCoord(0, 0)), mask.GetCoordValue(GridCoord(2, 0)));
  EXPECT_EQ(mask.GetCoordValue(GridCoord(1, 0)), "3A");
  EXPECT_EQ(mask.GetCoordValue(GridCoord(0, 1)), "3A");
  EXPECT_EQ(mask.GetCoordValue(GridCoord(1, 1)), "");
  EXPECT_EQ(mask.GetCoordValue(GridCoord(2, 1)), "3 ");
}

TEST_F(GridMaskElementTest, LargerElementIsCutToTheMasksSize) {
  GridMask big;
  big.Resize(4, 3);
  // The first column carries the row number, 30 to 33, so a row that slipped while columns 3 and 4
  // were being cut would show.
  for (int y = 0; y <= 3; ++y) SetRow(big, y, {QString("3%1").arg(y), "1", "2", "1", "2"});
  GridMask mask;
  mask.Resize(2, 1);
  mask.Load(Saved(big), false);
  EXPECT_EQ(mask.GetGridMaxX(), 2);
  EXPECT_EQ(mask.GetGridMaxY(), 1);
  EXPECT_EQ(MaskRows(mask), QStringList({"30|1|2", "31|1|2"}));
}

TEST_F(GridMaskElementTest, AMaskPastTheLargestGridIsRefusedWithTheLimit) {
  const int past = WordGrid::kMaxSide;  // an upper bound: one cell more than the largest grid
  struct Case {
    const char* name;
    QByteArray element;
  };
  const Case cases[] = {
      {"too wide", "<GridMask hBound=\"" + QByteArray::number(past) + "\" vBounds=\"1\">1 1\r1 1</GridMask>"},
      {"too tall", "<GridMask hBound=\"1\" vBounds=\"" + QByteArray::number(past) + "\">1 1\r1 1</GridMask>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A scripted set of its own for each case keeps the count below at one, that of the limit
    // message.
    ScriptedDialogs told;
    GridMask mask;
    mask.Resize(1, 1);
    mask.SetCoordValue(GridCoord(0, 0), "2");
    mask.Load(c.element, false);
    EXPECT_EQ(MaskRows(mask), QStringList({"2|", "|"}));
    ASSERT_EQ(told.Questions().size(), 1u);
    EXPECT_TRUE(told.Questions()[0].Dialog.Message.endsWith(
        QString("at most %1 columns and %1 rows.").arg(WordGrid::kMaxSide)));
  }
}

TEST_F(GridMaskElementTest, CancelledSizeQuestionLeavesTheMask) {
  GridMask mask;
  mask.Resize(4, 3);
  mask.SetCoordValue(GridCoord(0, 0), "1");
  EXPECT_FALSE(mask.IsClear());
  dialogs.WillPress("Cancel");
  mask.Load(ReadFixture("document-with-two-masks.wlz"), false);
  EXPECT_EQ(MaskRows(mask)[0], "1||||");
  EXPECT_EQ(MaskRows(mask)[1], "||||");
}

TEST_F(GridMaskElementTest, TextWithoutTheElement) {
  GridMask empty;
  // Without the element the size counts as that of a mask with no cells: the first mask matches
  // and nothing is asked, the 2 by 2 one differs and is asked about, yet keeps its 2.
  empty.Load("<PuzzleType>0</PuzzleType>\n", false);
  EXPECT_FALSE(SizeQuestionAsked());
  GridMask mask;
  mask.Resize(1, 1);
  mask.SetCoordValue(GridCoord(1, 1), "2");
  mask.Load("<PuzzleType>0</PuzzleType>\n", false);
  EXPECT_TRUE(SizeQuestionAsked());
  EXPECT_EQ(MaskRows(mask), QStringList({"|", "|2"}));
}

TEST_F(GridMaskElementTest, DamagedElementNeverReachesOutsideTheMask) {
  struct Case {
    const char* name;
    QByteArray text;
    QStringList values;
  };
  // The mask starts with 2 everywhere, so kept and written cells can be told apart. Surplus cells
  // and rows are dropped; a row that ends early opens its remaining cells, while absent rows keep
  // theirs. Bounds that aren't numbers act as 0, which covers just the cell (0, 0), and negative
  // bounds or an unclosed element write nothing.
  const Case cases[] = {
      {"more rows and cells than its bounds say",
       "<GridMask hBound=\"1\" vBounds=\"1\">\n1 1 1 1 \r2 2 2 \r1 1 \r1 1 \r</GridMask>\n", {"1|1", "2|2"}},
      {"bounds beyond the rows it holds", "<GridMask hBound=\"9\" vBounds=\"9\">\n1 \r</GridMask>\n", {"1|", "2|2"}},
      {"bounds that are not numbers", "<GridMask hBound=\"x\" vBounds=\"\">\n1 1 \r</GridMask>\n", {"1|2", "2|2"}},
      {"negative bounds", "<GridMask hBound=\"-7\" vBounds=\"-3\">\n1 1 \r</GridMask>\n", {"2|2", "2|2"}},
      {"no end tag", "<GridMask hBound=\"1\" vBounds=\"1\">\n1 1 \r", {"2|2", "2|2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridMask mask;
    mask.Resize(1, 1);
    for (int y = 0; y <= 1; ++y) SetRow(mask, y, {"2", "2"});
    mask.Load(c.text, false);
    EXPECT_EQ(mask.GetGridMaxX(), 1);
    EXPECT_EQ(mask.GetGridMaxY(), 1);
    EXPECT_EQ(MaskRows(mask), c.values);
  }
}

TEST_F(GridMaskElementTest, OlderFormatFixReadsLockedBlanksWrittenBeforeLineEnds) {
  const QByteArray older = ReadFixture("older-format-locked-blank.txt");
  GridMask fixed;
  fixed.Resize(2, 1);
  // The second argument is the only difference between the two loads of these bytes. With it the
  // last cell is 3B, without it that cell comes out open.
  fixed.Load(older, true);
  EXPECT_EQ(MaskRows(fixed), QStringList({"1|3 |", "||3B"}));

  GridMask unfixed;
  unfixed.Resize(2, 1);
  unfixed.Load(older, false);
  EXPECT_NE(MaskRows(unfixed), MaskRows(fixed));
  EXPECT_EQ(unfixed.GetCoordValue(GridCoord(2, 1)), "");
}

TEST_F(GridMaskElementTest, ConsecutiveSpacesGiveOpenCells) {
  GridMask mask;
  mask.Resize(2, 0);
  SetRow(mask, 0, {"2", "2", "2"});
  // Nothing between two separators is a cell of its own; the row starts as 2s, so the empty middle
  // shows it was written and not skipped.
  mask.Load("<GridMask hBound=\"2\" vBounds=\"0\">\n1  1 \r</GridMask>\n", false);
  EXPECT_EQ(MaskRows(mask), QStringList({"1||1"}));
}

}  // namespace
