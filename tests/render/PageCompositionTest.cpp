// Page composition: page origin, title block, backdrop picture, hidden-cell masking, printing.
#include "PreviewFakes.h"
#include "RecordingSubGraphics.h"

#include "render/PDFSubGraphics.h"
#include "tests/pdf/PDFTestSupport.h"
#include "tests/render/ScriptedPrintDialog.h"
#include "pdf/PDFPage.h"
#include "core/MyRandom.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives each test a ten by ten document and short ways to run the title and backdrop steps on a
// recording surface. The language set and the failure recorder are declared ahead of doc, so they
// exist before it is built and outlive it.
class PageCompositionTest : public ::testing::Test {
 protected:
  // The generator is global and outlives a test, so it is only created where none exists yet.
  void SetUp() override {
    if (!Globals::gRandom) Globals::gRandom = std::make_unique<MyRandom>();
  }
  // DrawTitle moves the top it is given past the title block; starting at 0, the result is the
  // block's height less any vertical scroll.
  int Title(RecordingSubGraphics& g, int originX = 0, int originY = 0, bool draw = true) {
    int top = 0;
    doc.renderer.DrawTitle(g, top, originX, originY, draw);
    return top;
  }
  // Only the picture's size matters, because the recorded calls show sizes and positions and no
  // pixels.
  void UsePicture(int width, int height, int placement) {
    doc.Settings().mBackdropImage = std::make_shared<QImage>(width, height, QImage::Format_RGB32);
    doc.Settings().mBackdropHasImageFill = true;
    doc.Settings().mImagePlacement = placement;
  }
  int Backdrop(RecordingSubGraphics& g, double scale = 1.0, int top = 0) {
    return doc.renderer.DrawBackDropPicture(g, doc.Settings(), 0, top, scale);
  }

  ScopedLanguageSet language;
  RecordedFailures failures;
  FakePreviewDocument doc{10, 10};
};

TEST_F(PageCompositionTest, EmptyTitlesMakeATenPointBlock) {
  RecordingSubGraphics g;
  EXPECT_EQ(Title(g), 10);
  // The white band ends 4 points above the returned top: 10 - 4 = 6. With the origin at 4, 3 it
  // starts at -4 and loses 3 of its height.
  EXPECT_EQ(g.calls, QStringList({"ForeColor #ffffff", "FillRect 0 0 576 6"}));
  RecordingSubGraphics scrolled;
  EXPECT_EQ(Title(scrolled, 4, 3), 10 - 3);
  EXPECT_EQ(scrolled.calls[1], "FillRect -4 0 576 3");
  // Measuring only: the same top, nothing painted.
  RecordingSubGraphics measured;
  EXPECT_EQ(Title(measured, 0, 0, false), 10);
  EXPECT_TRUE(measured.calls.isEmpty());
}

TEST_F(PageCompositionTest, TitleLinesTakeALineEachAndEmptyLinesAreNotDrawn) {
  doc.titles[0].text = "One\r\rThree";
  doc.titles[0].style.TextColor = QColor(0, 128, 0);
  RecordingSubGraphics g;
  // The text splits at carriage returns into three lines of 12, and the empty one still takes its
  // room: Three sits at 14 + 24 = 38. White is set for the band, so the title colour has to be set
  // again before the text.
  EXPECT_EQ(Title(g), 5 + 36 + 5);
  EXPECT_EQ(g.calls, QStringList({"ForeColor #008000", "ForeColor #ffffff", "FillRect 0 0 576 42",
                                  "ForeColor #008000", "DrawString 'One' 1 14 0",
                                  "DrawString 'Three' 1 38 0"}));
}

TEST_F(PageCompositionTest, BothTitlesStackWithTheirOwnStyles) {
  doc.titles[0].text = "Big";
  doc.titles[0].style.setTextSize(24);
  doc.titles[0].style.Bold = true;
  doc.titles[1].text = "Small";
  RecordingSubGraphics g;
  g.recordTextState = true;
  // Each line counts 12 on this surface, even at size 24, so the second baseline is 14 + 12 = 26.
  EXPECT_EQ(Title(g), 5 + 12 + 12 + 5);
  const QStringList draws = g.Calls("DrawString");
  EXPECT_EQ(draws, QStringList({"DrawString 'Big' 1 14 0 [Times 24 B #000000]",
                                "DrawString 'Small' 1 26 0 [Times 12 #000000]"}));
}

// The printable width is 576, so a centred title starts at (576 - 30) / 2 = 273. A left margin of
// 36 leaves 558 and gives 264. Right alignment keeps one point free, 576 - 30 - 1 = 545, as left
// alignment does at 1.
TEST_F(PageCompositionTest, TitleAlignmentFollowsThePrintableWidth) {
  struct Case {
    const char* name;
    int alignment;
    int leftMargin;
    int originX;
    int x;
  };
  // "Title" is 30 points wide.
  const Case cases[] = {
      {"left", StyledEditField::AlignLeft, 18, 0, 1},
      {"left scrolled", StyledEditField::AlignLeft, 18, 7, -6},
      {"centred", StyledEditField::AlignCenter, 18, 0, 273},
      {"centred on a narrower printable area", StyledEditField::AlignCenter, 36, 0, 264},
      {"right", StyledEditField::AlignRight, 18, 0, 545},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePreviewDocument d(1, 1);
    d.pageSetup.LeftMargin(c.leftMargin);
    d.titles[0].text = "Title";
    d.titles[0].alignment = c.alignment;
    RecordingSubGraphics g;
    int top = 0;
    d.renderer.DrawTitle(g, top, c.originX, 0, true);
    EXPECT_EQ(g.Calls("DrawString"), QStringList({QString("DrawString 'Title' %1 14 0").arg(c.x)}));
  }
}

TEST_F(PageCompositionTest, LayoutsChooseWhatThePageShows) {
  doc.titles[0].text = "T";
  doc.Place("AB", 0, 0, 0);
  auto draw = [&](int layout) {
    doc.Settings().mExportLayout = layout;
    doc.Settings().mMarginType = 1;
    RecordingSubGraphics g;
    doc.renderer.DrawCluesAndGrid(doc.state->mMasterClues, &g, &doc.Settings());
    return g;
  };
  // Whole puzzle: the title band, the grid below the title, the clue column titles.
  const RecordingSubGraphics whole = draw(0);
  EXPECT_TRUE(whole.calls.contains("FillRect 0 0 576 18"));
  // The grid is 200 wide and centred, (576 - 200) / 2 = 188, and starts where the one-line title
  // block ends, 5 + 12 + 5 = 22.
  EXPECT_EQ(whole.Calls("FillAndFrameRect")[0], "FillAndFrameRect 188 22 20 20 fill 0 #ffffff frame 1 #000000");
  EXPECT_TRUE(whole.DrawnTexts().contains("Across"));
  // Grid only: no title block, the grid at (0, 0), no clues.
  const RecordingSubGraphics gridOnly = draw(1);
  EXPECT_TRUE(gridOnly.Calls("FillRect 0 0 576").isEmpty());
  EXPECT_EQ(gridOnly.Calls("FillAndFrameRect")[0], "FillAndFrameRect 0 0 20 20 fill 0 #ffffff frame 1 #000000");
  EXPECT_FALSE(gridOnly.DrawnTexts().contains("Across"));
  // Title and grid: layout 2 on a surface that is not a PDF draws what layout 3 draws.
  const RecordingSubGraphics titleAndGrid = draw(3);
  EXPECT_FALSE(titleAndGrid.DrawnTexts().contains("Across"));
  EXPECT_EQ(draw(2).calls, titleAndGrid.calls);
}

TEST_F(PageCompositionTest, TitleAndGridCutThePDFPageOneCellBelowTheGrid) {
  doc.Place("AB", 0, 0, 0);
  doc.Settings().mMarginType = 3;
  auto pageSetup = std::make_shared<PageSetup>();
  for (int layout : {2, 3}) {
    SCOPED_TRACE(layout);
    doc.Settings().mExportLayout = layout;
    PDFSubGraphics pdf(std::nullopt, WriteTarget::UsersFile, pageSetup);
    doc.renderer.DrawCluesAndGrid(doc.state->mMasterClues, &pdf, &doc.Settings());
    // Empty titles end at 10; ten rows of 20 points and one more.
    const int contentHeight = layout == 2 ? 10 + 200 + 20 : 756;
    EXPECT_EQ(pdf.CurrentPage()->mContentHeight, contentHeight);
    // The margins of 18 above and below come on top, so layout 2 gives a page 230 + 36 = 266 high,
    // while layout 3 keeps the full 792.
    EXPECT_EQ(pdf.CurrentPage()->Height, contentHeight + 36);
  }
  EXPECT_TRUE(failures.failures.isEmpty());
}

TEST_F(PageCompositionTest, AWholePuzzleInPDFContinuesItsCluesOnANewPage) {
  doc.titles[0].text = "Animals";
  for (int i = 0; i < 10; ++i) doc.Place("CAT", 0, i, 0, QString("Clue number %1").arg(i + 1));
  doc.pageSetup.mHeight = 330;  // room for the grid and a few clues only
  doc.Settings().mMarginType = 3;
  QTemporaryDir folder;
  const QString file = folder.filePath("puzzle.pdf");
  {
    auto pageSetup = std::make_shared<PageSetup>(doc.pageSetup);
    PDFSubGraphics pdf(file, WriteTarget::UsersFile, pageSetup);
    doc.renderer.DrawCluesAndGrid(doc.state->mMasterClues, &pdf, &doc.Settings());
    EXPECT_TRUE(pdf.Close());
  }
  EXPECT_TRUE(failures.failures.isEmpty());
  // The low page forces a break, and the renderer's own page count must then agree with the pages
  // really in the file.
  EXPECT_GT(doc.results.mPuzzlePageCount, 1);
  const OutsideCheck check = CheckWithOutsidePrograms(file);
  EXPECT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
  EXPECT_EQ(check.pages.size(), doc.results.mPuzzlePageCount);
  EXPECT_TRUE(check.extractedText.contains("Animals"));
  // The last clue proves that the text ran on to the end and was not cut at the first page.
  EXPECT_TRUE(check.extractedText.contains("Clue number 10"));
}

TEST_F(PageCompositionTest, AMatchingPuzzleStartsItsCluesBelowTheTitle) {
  doc.state->mPuzzleType = PuzzleState::Matching;
  doc.Settings().mMarginType = 1;
  // Text from an earlier layout is planted here to show that a matching puzzle leaves the across
  // clues alone.
  doc.results.mAcrossClues = "kept";
  RecordingSubGraphics g;
  doc.renderer.DrawCluesAndGrid(doc.state->mMasterClues, &g, &doc.Settings());
  EXPECT_TRUE(g.Calls("FillAndFrameRect").isEmpty());
  EXPECT_TRUE(g.Calls("DrawString").isEmpty());
  EXPECT_EQ(g.Calls("FillRect"), QStringList({"FillRect 0 0 576 6"}));
  EXPECT_EQ(doc.results.mPuzzlePageCount, 1);
  EXPECT_EQ(doc.results.mAcrossClues, "kept");
}

// Type 0 takes the origin handed in, types 1 and 3 start at 0, type 2 goes back by the page
// margins, and type 4 also by the printer's own page offset.
TEST_F(PageCompositionTest, PageOriginByMarginType) {
  doc.pageSetup.LeftMargin(36);
  doc.pageSetup.TopMargin(30);
  struct Case {
    int marginType;
    int originX;
    int originY;
  };
  const PrinterSetup& printer = doc.printerSetup;
  const Case cases[] = {
      {0, 11, 13},
      {1, 0, 0},
      {2, -36, -30},
      {3, 0, 0},
      {4, -36 - printer.PageLeft(), -30 - printer.PageTop()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marginType);
    doc.Settings().mMarginType = c.marginType;
    RecordingSubGraphics g;
    doc.renderer.DrawCluesAndGrid(doc.state->mMasterClues, &g, &doc.Settings(), {11, 13});
    // The title band serves as the probe: it lies at minus the origin, with a height of 6 less
    // originY. For type 2 that is x = 36 and a height of 6 + 30 = 36.
    EXPECT_EQ(g.calls[1], QString("FillRect %1 0 %2 %3").arg(-c.originX).arg(doc.pageSetup.mWidth).arg(6 - c.originY));
  }
}

TEST_F(PageCompositionTest, NoSurfaceOrSettingsDrawsNothing) {
  RecordingSubGraphics g;
  doc.renderer.DrawCluesAndGrid(doc.state->mMasterClues, nullptr, &doc.Settings());
  doc.renderer.DrawCluesAndGrid(doc.state->mMasterClues, &g, nullptr);
  EXPECT_TRUE(g.calls.isEmpty());
  EXPECT_TRUE(failures.failures.isEmpty());
}

TEST_F(PageCompositionTest, AFailingGridIsReportedAndThePageGoesOn) {
  Prefs::gLangSet.clear();  // the grid cannot find the document's language set
  doc.Settings().mMarginType = 1;
  doc.Settings().mExportLayout = 3;
  RecordingSubGraphics g;
  doc.renderer.DrawCluesAndGrid(doc.state->mMasterClues, &g, &doc.Settings());
  EXPECT_EQ(failures.failures.size(), 1);
  // The two calls are the white colour and the band, painted before the grid failed.
  EXPECT_EQ(g.calls.size(), 2);  // the title band stays
}

TEST_F(PageCompositionTest, BackdropBoxOfCrosswordsAndWordSearches) {
  UsePicture(40, 40, 3);
  RecordingSubGraphics crossword;
  // The returned value is the top of the grid's last row. The box is one point larger than ten
  // cells of 20, hence 201; a word search starts one point further in and takes 200.
  EXPECT_EQ(Backdrop(crossword, 1.0, 50), 50 + 9 * 20);
  EXPECT_EQ(crossword.calls, QStringList({"DrawPicture 188 50 201 201 0 0 40 40"}));
  doc.state->mPuzzleType = PuzzleState::WordSearch;
  RecordingSubGraphics wordSearch;
  Backdrop(wordSearch, 1.0, 50);
  EXPECT_EQ(wordSearch.calls, QStringList({"DrawPicture 189 51 200 200 0 0 40 40"}));
  // Grid only: centred in the grid's own width.
  doc.Settings().mExportLayout = 1;
  RecordingSubGraphics gridOnly;
  Backdrop(gridOnly);
  EXPECT_EQ(gridOnly.calls, QStringList({"DrawPicture 2 1 200 200 0 0 40 40"}));
}

// A small picture is centred in the 201 box: 188 + (201 - 50) / 2 = 263 in whole numbers. A larger
// one gives its middle, from (400 - 201) / 2 = 99; at zoom 2 the box needs only 100 source points,
// from (400 - 100) / 2 = 150. Scaling to fit triples 67 by 50 to 201 by 150 and leaves 25 above.
TEST_F(PageCompositionTest, BackdropPlacements) {
  struct Case {
    const char* name;
    int width, height, placement;
    double scale;
    QString picture;
  };
  const Case cases[] = {
      {"centre, smaller than the box", 50, 40, 0, 1.0, "DrawPicture 263 80 50 40 0 0 50 40"},
      {"centre, larger: its middle", 400, 300, 0, 1.0, "DrawPicture 188 0 201 201 99 49 201 201"},
      {"centre at zoom 2: half the box from the middle", 400, 300, 0, 2.0,
       "DrawPicture 188 0 201 201 150 100 100 100"},
      {"scale to fit", 67, 50, 1, 1.0, "DrawPicture 187 25 201 150 0 0 67 50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UsePicture(c.width, c.height, c.placement);
    RecordingSubGraphics g;
    Backdrop(g, c.scale);
    EXPECT_EQ(g.calls, QStringList({c.picture}));
  }
}

TEST_F(PageCompositionTest, TilesAreCutAtTheBoxEdges) {
  UsePicture(80, 60, 2);
  RecordingSubGraphics g;
  EXPECT_EQ(Backdrop(g), 180);
  // Tiles run row by row, three across and four down. The third column starts at 188 + 160 = 348
  // and has 41 points left before the edge at 389; the last row has 201 - 180 = 21.
  ASSERT_EQ(g.calls.size(), 3 * 4);
  EXPECT_EQ(g.calls[0], "DrawPicture 188 0 80 60 0 0 80 60");
  EXPECT_EQ(g.calls[2], "DrawPicture 348 0 41 60 0 0 41 60");
  EXPECT_EQ(g.calls[11], "DrawPicture 348 180 41 21 0 0 41 21");
  // At zoom 2 the cut source is half the cut size.
  RecordingSubGraphics zoomed;
  Backdrop(zoomed, 2.0);
  EXPECT_EQ(zoomed.calls.last(), "DrawPicture 348 120 41 81 0 0 20 40");
}

// The answer -1 tells that no backdrop was drawn, whether there is no picture, the image fill is
// off, or the tile shrinks to nothing.
TEST_F(PageCompositionTest, NoBackdropDrawsNothing) {
  RecordingSubGraphics g;
  EXPECT_EQ(Backdrop(g), -1);
  UsePicture(80, 60, 2);
  doc.Settings().mBackdropHasImageFill = false;
  EXPECT_EQ(Backdrop(g), -1);
  doc.Settings().mBackdropHasImageFill = true;
  EXPECT_EQ(Backdrop(g, 0.001), -1);  // a tile 0 points wide
  EXPECT_TRUE(g.calls.isEmpty());
}

TEST_F(PageCompositionTest, HiddenCellsAreWhitenedOverTheBackdrop) {
  doc.GetGridMask().SetCoordValue(GridCoord(0, 0), "2");
  doc.GetGridMask().SetCoordValue(GridCoord(3, 1), "2");
  doc.GetGridMask().SetCoordValue(GridCoord(2, 2), "1");
  RecordingSubGraphics g;
  doc.renderer.MaskBackdropPicture(g, 0, 0);
  // Only the value 2 is whitened; the cell marked 1 keeps the picture. The cell at 3, 1 starts at
  // 3 * 20 + 1 = 61 and 1 * 20 + 1 = 21.
  EXPECT_EQ(g.calls, QStringList({"ForeColor #ffffff", "FillRect 1 1 20 20", "ForeColor #ffffff",
                                  "FillRect 61 21 20 20"}));
}

TEST_F(PageCompositionTest, PrintingUsesThePrinterOriginAndACancelledDialogPrintsNothing) {
  QTemporaryDir folder;
  const QString file = folder.filePath("print.pdf");
  ScriptedPrintDialog dialog(file);
  dialog.cancel = true;
  // HandlePrint changes the settings it is given, setting margin type 4 even when the dialog is
  // cancelled, so the test hands it a copy.
  auto settings = doc.Settings().Clone();
  EXPECT_FALSE(doc.renderer.HandlePrint(doc.state->mMasterClues, *settings));
  EXPECT_EQ(settings->mMarginType, 4);
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_FALSE(QFileInfo::exists(file));

  dialog.cancel = false;
  doc.Place("AB", 0, 0, 0);
  // The answer is false here just as after a cancel, so the size of the file is what shows that
  // something was printed.
  EXPECT_FALSE(doc.renderer.HandlePrint(doc.state->mMasterClues, *settings));
  EXPECT_TRUE(failures.failures.isEmpty());
  EXPECT_GT(QFileInfo(file).size(), 0);
}

}  // namespace
