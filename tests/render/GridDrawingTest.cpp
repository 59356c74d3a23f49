// Grid drawing on a recording surface: frames, blocks, hidden cells, letters and clue numbers.
#include "PreviewFakes.h"
#include "RecordingSubGraphics.h"

#include "core/MyRandom.h"

#include <gtest/gtest.h>

namespace {

// 3 by 3 cells of 20 points, centred on the 576-point printable width.
constexpr int kLeft = (576 - 60) / 2;

class GridDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Globals::gRandom) Globals::gRandom = std::make_unique<MyRandom>();
    doc.Settings().mBackdropColor = QColor(0, 0, 255);
  }
  // CAT across and PIG across, CUP and TUG down, around an enclosed hole at (1, 1).
  void MakeCrossword() {
    cat = doc.Place("CAT", 0, 0, 0);
    cup = doc.Place("CUP", 0, 0, 1);
    pig = doc.Place("PIG", 0, 2, 0);
    tug = doc.Place("TUG", 2, 0, 1);
  }
  int Draw(RecordingSubGraphics& g, int scrollX = 0, int gridTop = 0) {
    return doc.renderer.DrawGrid(doc.state->mMasterClues, g, doc.Settings(), scrollX, gridTop);
  }

  ScopedLanguageSet language;
  FakePreviewDocument doc{3, 3};
  std::shared_ptr<ClueAndAnswer> cat, cup, pig, tug;
};

TEST_F(GridDrawingTest, CrosswordCellsAreFramedNumberedAndLettered) {
  MakeCrossword();
  RecordingSubGraphics g;
  const int result = Draw(g);

  // Numbers in visiting order: rows from the top, each row from the left.
  EXPECT_EQ(cat->number, 1);
  EXPECT_EQ(cup->number, 1);
  EXPECT_EQ(tug->number, 2);
  EXPECT_EQ(pig->number, 3);
  EXPECT_EQ(doc.Cell(0, 0).dNum, 1);
  EXPECT_EQ(doc.Cell(1, 0).dNum, 0);
  EXPECT_EQ(doc.Cell(2, 0).dNum, 2);
  EXPECT_EQ(doc.Cell(0, 2).dNum, 3);

  EXPECT_EQ(g.Calls("FillAndFrameRect").size(), 8);
  EXPECT_EQ(g.Calls("FillAndFrameRect")[0],
            QString("FillAndFrameRect %1 0 20 20 fill 0 #ffffff frame 1 #0000ff").arg(kLeft));
  // The number two points in, its baseline one point below the ascent; the letter centred.
  const QStringList strings = g.Calls("DrawString");
  EXPECT_EQ(strings.filter("'1'"), QStringList({QString("DrawString '1' %1 10 0").arg(kLeft + 2)}));
  EXPECT_TRUE(strings.contains(QString("DrawString 'A' %1 14 0").arg(kLeft + 20 + 7)));
  EXPECT_EQ(g.DrawnTexts().size(), 8 + 3);

  // The enclosed hole is painted as a block; the result lies one cell below the last content.
  EXPECT_TRUE(g.calls.contains(QString("FillRect %1 20 21 21").arg(kLeft + 20)));
  EXPECT_TRUE(doc.Cell(1, 1).forcedBackColor);
  EXPECT_EQ(result, 60 + 20);
  EXPECT_EQ(doc.renderer.WebCluesStartPos(), 60);
  EXPECT_FALSE(doc.gridEmpty);
}

TEST_F(GridDrawingTest, RedrawingAnUnchangedCrosswordKeepsEveryNumber) {
  MakeCrossword();
  RecordingSubGraphics first, second;
  Draw(first);
  Draw(second);
  EXPECT_EQ(second.calls, first.calls);
  EXPECT_EQ(pig->number, 3);
}

TEST_F(GridDrawingTest, HiddenAnswersAndHiddenCluesLeaveOutLettersOrNumbers) {
  MakeCrossword();
  doc.Settings().mAnswersVisible = false;
  RecordingSubGraphics g;
  Draw(g);
  EXPECT_EQ(g.DrawnTexts(), QStringList({"1", "2", "3"}));

  FakePreviewDocument noClues(3, 3);
  noClues.Settings().mCWShowClues = false;
  auto word = noClues.Place("CAT", 0, 0, 0);
  RecordingSubGraphics h;
  noClues.renderer.DrawGrid(noClues.state->mMasterClues, h, noClues.Settings(), 0, 0);
  EXPECT_EQ(h.DrawnTexts(), QStringList({"C", "A", "T"}));
  EXPECT_EQ(word->number, 0);
}

TEST_F(GridDrawingTest, EmptyCellsAreBlocksByTheRules) {
  struct Case {
    const char* name;
    int type;
    bool solidFill;
    bool imageFill;
    QString maskValue;
    bool block;
  };
  const Case cases[] = {
      {"crossword open border cell", PuzzleState::Crossword, false, false, "", false},
      {"crossword blocked cell", PuzzleState::Crossword, false, false, "1", true},
      {"crossword blocked cell over a picture", PuzzleState::Crossword, false, true, "1", false},
      {"solid fill paints every empty cell", PuzzleState::Crossword, true, false, "", true},
      {"matching with solid fill", PuzzleState::Matching, true, false, "", true},
      {"matching without fill", PuzzleState::Matching, false, false, "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePreviewDocument one(1, 1);
    one.state->mPuzzleType = c.type;
    one.Settings().mBackdropColor = QColor(0, 0, 255);
    one.Settings().mBackdropHasSolidColorFill = c.solidFill;
    one.Settings().mBackdropHasImageFill = c.imageFill;
    if (c.imageFill) one.Settings().mBackdropImage = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
    one.GetGridMask().SetCoordValue(GridCoord(0, 0), c.maskValue);
    one.Cell(0, 0).forcedBackColor = !c.block;
    RecordingSubGraphics g;
    one.renderer.DrawGrid(one.state->mMasterClues, g, one.Settings(), 0, 0);
    EXPECT_EQ(one.Cell(0, 0).forcedBackColor, c.block);
    EXPECT_EQ(g.calls.contains(QString("FillRect %1 0 21 21").arg((576 - 20) / 2)), c.block);
  }
}

TEST_F(GridDrawingTest, WordSearchFrameHiddenAndBlockedCells) {
  doc.state->mPuzzleType = PuzzleState::WordSearch;
  doc.GetGridMask().SetCoordValue(GridCoord(0, 0), "2");
  doc.GetGridMask().SetCoordValue(GridCoord(1, 0), "1");
  RecordingSubGraphics g;
  const int result = Draw(g, 0, 100);
  // The outline 3 points outside the grid, in the backdrop colour.
  EXPECT_EQ(g.calls[0], "ForeColor #0000ff");
  EXPECT_EQ(g.calls[1], QString("DrawRect %1 97 66 66").arg(kLeft - 3));
  // The hidden cell is whitened and gets no letter; the blocked one gets a filler letter.
  EXPECT_TRUE(g.calls.contains(QString("FillRect %1 101 20 20").arg(kLeft + 1)));
  EXPECT_EQ(g.DrawnTexts().size(), 8);
  // Word search: half a cell below the last cell's top, plus 3, plus a cell.
  EXPECT_EQ(result, 140 + 10 + 3 + 20);
}

TEST_F(GridDrawingTest, WordSearchLettersGetAWhiteCopyOverAColouredBackdrop) {
  FakePreviewDocument one(1, 1);
  const int left = (576 - 20) / 2;
  one.state->mPuzzleType = PuzzleState::WordSearch;
  one.Settings().mBackdropHasSolidColorFill = true;
  one.Settings().mBackdropColor = QColor(0, 0, 255);
  one.Cell(0, 0).c = "W";
  RecordingSubGraphics g;
  one.renderer.DrawGrid(one.state->mMasterClues, g, one.Settings(), 0, 0);
  EXPECT_EQ(g.Calls("DrawString"), QStringList({QString("DrawString 'W' %1 15 0").arg(left + 8),
                                                QString("DrawString 'W' %1 14 0").arg(left + 7)}));
  EXPECT_TRUE(g.calls.contains(QString("FillAndFrameRect %1 0 20 20 fill 1 #0000ff frame 0 #000000").arg(left)));

  // Solid fill in white: no white copy.
  one.Settings().mBackdropColor = Qt::white;
  RecordingSubGraphics h;
  one.renderer.DrawGrid(one.state->mMasterClues, h, one.Settings(), 0, 0);
  EXPECT_EQ(h.Calls("DrawString").size(), 1);
}

TEST_F(GridDrawingTest, GridOnlyLayoutStartsAtTheScrollPosition) {
  doc.Cell(0, 0).c = "X";
  doc.Settings().mExportLayout = 1;
  RecordingSubGraphics g;
  Draw(g, 5, 0);
  EXPECT_EQ(g.Calls("FillAndFrameRect")[0].section(' ', 1, 2), "-5 0");

  // Wider than the page, the grid is centred all the same: the offset is negative.
  FakePreviewDocument wide(40, 1);
  wide.Cell(0, 0).c = "X";
  RecordingSubGraphics h;
  wide.renderer.DrawGrid(wide.state->mMasterClues, h, wide.Settings(), 0, 0);
  EXPECT_EQ(h.Calls("FillAndFrameRect")[0].section(' ', 1, 1), QString::number((576 - 800) / 2));
}

TEST_F(GridDrawingTest, NumberFontByResolutionAndDirection) {
  doc.Place("AB", 0, 0, 0);
  RecordingSubGraphics g;
  g.recordTextState = true;
  doc.Settings().mDPI = 150;
  Draw(g);
  // Up to 150 dpi the small system font, rounded to whole points: 20 / 2.85 = 7.02.
  ASSERT_TRUE(g.DrawnTexts().contains("1"));
  EXPECT_TRUE(g.Calls("DrawString '1'")[0].endsWith("[Geneva 7 #000000]"));

  RecordingSubGraphics h;
  h.recordTextState = true;
  doc.Settings().mDPI = 151;
  doc.renderer.DrawGrid(doc.state->mMasterClues, h, doc.Settings(), 0, 0);
  EXPECT_TRUE(h.Calls("DrawString '1'")[0].endsWith("[Helvetica 5.88235 #000000]"));

  // Right to left: the word's first cell in visiting order is its right one, and the number
  // ends two points inside the cell's right edge.
  FakePreviewDocument rtl(3, 3);
  rtl.rightToLeft = true;
  rtl.Place("AB", 0, 0, 0);
  RecordingSubGraphics r;
  rtl.renderer.DrawGrid(rtl.state->mMasterClues, r, rtl.Settings(), 0, 0);
  EXPECT_EQ(rtl.Cell(1, 0).dNum, 1);
  EXPECT_EQ(r.Calls("DrawString '1'")[0].section(' ', 2, 3), QString("%1 10").arg(kLeft + 20 + 20 - 2 - 6));
}

TEST_F(GridDrawingTest, CellsTheSurfaceCannotShowAreWalkedButNotDrawn) {
  // Twelve columns of 20 points; the surface shows only the left edge of the grid. A cell is
  // drawn while it lies within two cells and four points of what shows: columns 0 to 3.
  struct Case {
    const char* name;
    PuzzleState::PuzzleType type;
  };
  for (const Case& c : {Case{"crossword", PuzzleState::Crossword}, Case{"word search", PuzzleState::WordSearch}}) {
    SCOPED_TRACE(c.name);
    auto make = [&] {
      auto document = std::make_unique<FakePreviewDocument>(12, 2);
      document->state->mPuzzleType = c.type;
      document->Settings().mBackdropColor = QColor(0, 0, 255);
      document->Settings().mWordSearchRandomSeed = 99;
      document->Place("LOOP", 0, 0, 0);
      document->Place("LAMP", 7, 1, 0);
      document->Place("OX", 1, 0, 1);
      document->Place("UP", 10, 0, 1);
      document->GetGridMask().SetCoordValue(GridCoord(11, 1), "1");
      document->GetGridMask().SetCoordValue(GridCoord(4, 1), "2");
      return document;
    };
    auto whole = make();
    auto edge = make();
    const int left = (576 - 240) / 2;
    RecordingSubGraphics all;
    RecordingSubGraphics part;
    part.shownArea = QRect(0, 0, left + 20, 100);
    const int wholeResult = whole->renderer.DrawGrid(whole->state->mMasterClues, all, whole->Settings(), 0, 0);
    const int partResult = edge->renderer.DrawGrid(edge->state->mMasterClues, part, edge->Settings(), 0, 0);

    // What was drawn is the whole drawing's calls for columns 0 to 3 (x below the fifth column).
    auto drawnNear = [&](const RecordingSubGraphics& g) {
      QStringList kept;
      for (const QString& call : g.calls) {
        if (call.startsWith("ForeColor")) continue;
        const QStringList fields = call.section('\'', -1).split(' ', Qt::SkipEmptyParts);
        const int x = call.startsWith("DrawString") ? fields.value(0).toInt() : call.section(' ', 1, 1).toInt();
        if (x < left + 4 * 20) kept << call;
      }
      return kept;
    };
    EXPECT_EQ(drawnNear(part), drawnNear(all));
    auto drawingCalls = [](const RecordingSubGraphics& g) {
      return g.calls.size() - g.Calls("ForeColor").size();
    };
    EXPECT_LT(drawingCalls(part), drawingCalls(all) / 2);
    // Everything else comes out as if every cell had been drawn.
    EXPECT_EQ(partResult, wholeResult);
    EXPECT_EQ(edge->renderer.WebCluesStartPos(), whole->renderer.WebCluesStartPos());
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(edge->Cell(x, y).dNum, whole->Cell(x, y).dNum) << x << "," << y;
        EXPECT_EQ(edge->Cell(x, y).forcedBackColor, whole->Cell(x, y).forcedBackColor) << x << "," << y;
      }
    }
    for (size_t i = 0; i < whole->state->mMasterClues.size(); ++i)
      EXPECT_EQ(edge->state->mMasterClues[i]->number, whole->state->mMasterClues[i]->number);
    EXPECT_EQ(part.ForeColor(), all.ForeColor());
    EXPECT_EQ(part.TextFont(), all.TextFont());
    EXPECT_EQ(part.TextSize(), all.TextSize());
  }
}

TEST_F(GridDrawingTest, AMissingCellStopsTheWalk) {
  MakeCrossword();
  RecordingSubGraphics whole;
  Draw(whole, 0, 40);
  EXPECT_EQ(doc.renderer.WebCluesStartPos(), 40 + 60);
  doc.state->mWordGrid.Set(1, 1, nullptr);
  RecordingSubGraphics g;
  EXPECT_EQ(Draw(g), 3 * 20);
  EXPECT_EQ(doc.renderer.WebCluesStartPos(), 40 + 60);  // kept from the whole drawing
  EXPECT_EQ(g.Calls("FillAndFrameRect").size(), 4);  // the first row and (0, 1)
}

TEST_F(GridDrawingTest, AClueIndexOutsideTheListIsSkipped) {
  auto word = doc.Place("AB", 0, 0, 0);
  doc.Cell(0, 0).nums.prepend(99);
  RecordingSubGraphics g;
  Draw(g);
  EXPECT_EQ(word->number, 1);
  EXPECT_EQ(doc.Cell(0, 0).dNum, 1);
}

TEST_F(GridDrawingTest, DrawGridLetterColourArgument) {
  doc.styles[1].style.TextColor = QColor(255, 0, 0);
  RecordingSubGraphics g;
  g.recordTextState = true;
  doc.renderer.DrawGridLetter(g, 0, 0, 20, 20, "Q", false, kBlack);
  doc.renderer.DrawGridLetter(g, 0, 0, 20, 20, "Q", false, 0x00FF00);
  const QStringList draws = g.Calls("DrawString");
  EXPECT_TRUE(draws[0].endsWith("[Times 11.976 #ff0000]"));
  EXPECT_TRUE(draws[1].endsWith("[Times 11.976 #00ff00]"));
}

TEST_F(GridDrawingTest, AnEmptyGridKeepsTheGridEmptyFlag) {
  RecordingSubGraphics g;
  doc.gridEmpty = false;
  Draw(g);
  EXPECT_TRUE(doc.gridEmpty);
  EXPECT_TRUE(g.DrawnTexts().isEmpty());
}

}  // namespace
