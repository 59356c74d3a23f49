// The preview pane: scroll ranges, wheel and arrow keys, and real renderings of the page.
#include "PreviewFakes.h"

#include "render/KeptGridPicture.h"
#include "render/NativeSubGraphics.h"
#include "render/PainterGraphics.h"
#include "core/MyRandom.h"
#include "framework/KeyState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

class PreviewPaneControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Globals::gRandom) Globals::gRandom = std::make_unique<MyRandom>();
  }
  PreviewPaneControl& Pane() { return doc.Pane(); }
  // Shows the pane (it opens) at the size; its canvas is 15 points smaller each way.
  void Show(int width, int height) {
    Pane().show();
    Pane().resize(width, height);
  }
  QRgb Pixel(int x, int y) { return Pane().CanvasImage().pixel(x, y) & 0xFFFFFF; }

  ScopedLanguageSet language;
  RecordedFailures failures;
  FakePreviewDocument doc{10, 10};
};

TEST_F(PreviewPaneControlTest, ScrollRangesOfTheDesignSize) {
  Show(587, 724);
  EXPECT_EQ(Pane().PuzzleCanvas().size(), QSize(572, 709));
  EXPECT_EQ(Pane().HScroller().maximum(), 4);
  EXPECT_EQ(Pane().VScroller().maximum(), 47);
  EXPECT_EQ(Pane().VScroller().pageStep(), 709 - 40);
  // A wide canvas has no horizontal range.
  Pane().resize(815, 724);
  EXPECT_EQ(Pane().HScroller().maximum(), 0);
}

TEST_F(PreviewPaneControlTest, ARangeThatShrinksUnderTheValueResetsItWithoutARepaint) {
  Show(587, 724);
  doc.results.mPuzzlePageCount = 3;
  Pane().SetScrollBars();
  EXPECT_EQ(Pane().VScroller().maximum(), 3 * 756 - 709);
  Pane().VScroller().setValue(1000);
  EXPECT_EQ(doc.repaints, 1);  // a value change repaints

  doc.results.mPuzzlePageCount = 1;
  Pane().SetScrollBars();
  EXPECT_EQ(Pane().VScroller().value(), 47);
  EXPECT_EQ(doc.repaints, 1);
  EXPECT_EQ(doc.redrawTimer->starts, 1);
  doc.redrawTimer->Fire();
  EXPECT_EQ(doc.repaints, 2);

  // Pages shorter than the canvas: no range at all, the value back to 0.
  Pane().resize(587, 1000);
  EXPECT_EQ(Pane().VScroller().maximum(), 0);
  EXPECT_EQ(Pane().VScroller().value(), 0);
  EXPECT_EQ(doc.repaints, 2);
}

TEST_F(PreviewPaneControlTest, SuppressedScrollBarsDoNotRepaint) {
  Show(587, 724);
  doc.Suppress(&Pane().HScroller());
  Pane().HScroller().setValue(3);
  EXPECT_EQ(doc.repaints, 0);
  doc.Unsuppress(&Pane().HScroller());
  Pane().HScroller().setValue(1);
  EXPECT_EQ(doc.repaints, 1);
}

TEST_F(PreviewPaneControlTest, WheelStepsScrollTenPointsEachWithinTheRange) {
  Show(587, 724);
  Pane().HandleMouseWheel(0, 3);
  EXPECT_EQ(Pane().VScroller().value(), 30);
  Pane().HandleMouseWheel(0, 3);
  EXPECT_EQ(Pane().VScroller().value(), 47);
  Pane().HandleMouseWheel(-1, -1);
  EXPECT_EQ(Pane().VScroller().value(), 37);
  EXPECT_EQ(Pane().HScroller().value(), 0);
}

TEST_F(PreviewPaneControlTest, ArrowKeysShiftThePuzzleByOneUndoableStep) {
  FakeKeyboard keyboard;
  EXPECT_FALSE(Pane().Event_KeyDown());
  EXPECT_TRUE(doc.calls.filter("Shift").isEmpty());
  keyboard.Press(Qt::Key_Left);
  keyboard.Press(Qt::Key_Up);
  EXPECT_FALSE(Pane().Event_KeyDown());
  keyboard.Release(Qt::Key_Up);
  EXPECT_FALSE(Pane().Event_KeyDown());
  EXPECT_EQ(doc.calls.filter("Shift"), QStringList({"Shift 0 -1", "Shift -1 0"}));
}

// A modifier pressed alone raises no key event of the pane, though an arrow key is held.
TEST_F(PreviewPaneControlTest, AModifierPressedWhileAnArrowIsHeldShiftsNothing) {
  FakeKeyboard keyboard;
  keyboard.Press(Qt::Key_Left);
  const auto press = [this](Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&Pane(), &event);
  };
  for (const Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt}) press(modifier);
  EXPECT_TRUE(doc.calls.filter("Shift").isEmpty());
  press(Qt::Key_Left);
  EXPECT_EQ(doc.calls.filter("Shift"), QStringList({"Shift -1 0"}));
}

TEST_F(PreviewPaneControlTest, ThePageSitsOnASheetOnTheGreyDesk) {
  Show(815, 724);  // canvas 800 wide: page left (400 - 288) = 112
  doc.Place("CAT", 0, 0, 0);
  Pane().HandlePaint(doc.state->mMasterClues, false);
  EXPECT_TRUE(failures.failures.isEmpty());
  EXPECT_EQ(Pixel(93, 300), 0xC0C0C0u);   // the desk
  EXPECT_EQ(Pixel(95, 300), 0xF4F4F4u);   // the sheet's left margin
  EXPECT_EQ(Pixel(120, 2), 0xFFFFFFu);    // the page's title band
  EXPECT_EQ(Pixel(112 + 288, 250), 0xFFFFFFu);
  EXPECT_EQ(Pane().TopOfPage(), 0);
  EXPECT_TRUE(doc.calls.contains("EnableToolbar"));
  // The grid's frame lines, in the backdrop colour (black), centred on the page.
  const int gridLeft = 112 + (576 - 200) / 2;
  bool frameFound = false;
  for (int y = 0; y < 60; ++y) frameFound = frameFound || Pixel(gridLeft, y) == 0;
  EXPECT_TRUE(frameFound);
}

TEST_F(PreviewPaneControlTest, ThePageFollowsTheScrollBarsAndItsLayoutSetsTheirRanges) {
  Show(587, 300);  // canvas 572 by 285: page left 0, horizontal range 0 to 4
  for (int i = 0; i < 10; ++i) doc.Place("CAT", 0, i, 0, QString("Clue number %1").arg(i + 1));
  doc.pageSetup.mHeight = 300;  // the clues run on over further pages
  auto firstInk = [&] {
    for (int x = 100; x < 300; ++x)
      if (Pixel(x, 15) == 0) return x;
    return -1;
  };
  Pane().HandlePaint(doc.state->mMasterClues, false);
  ASSERT_GT(doc.results.mPuzzlePageCount, 1);
  EXPECT_EQ(Pane().VScroller().maximum(), 300 * doc.results.mPuzzlePageCount - 285);
  EXPECT_EQ(firstInk(), (576 - 200) / 2);  // the first cell's frame
  Pane().HScroller().setValue(4);
  Pane().HandlePaint(doc.state->mMasterClues, false);
  EXPECT_EQ(firstInk(), (576 - 200) / 2 - 4);
  EXPECT_TRUE(failures.failures.isEmpty());
}

TEST_F(PreviewPaneControlTest, PagesShorterThanTheCanvasAreCentredVertically) {
  Show(587, 1000);  // canvas 985 high, one page 756 high
  Pane().HandlePaint(doc.state->mMasterClues, false);
  EXPECT_EQ(Pane().TopOfPage(), (985 - 756) / 2);
  EXPECT_EQ(Pixel(300, 2), 0xC0C0C0u);
}

TEST_F(PreviewPaneControlTest, WithoutAPagePictureThePageIsDrawnStraightOntoTheCanvas) {
  Show(587, 1000);  // the page is centred on the taller canvas
  Pane().HandlePaint(doc.state->mMasterClues, false);
  const int top = Pane().TopOfPage();
  EXPECT_GT(top, 0);
  doc.pageSetup.mWidth = 0;  // no picture can be made
  doc.titles[0].text = "T";
  Pane().HandlePaint(doc.state->mMasterClues, false);
  EXPECT_TRUE(failures.failures.isEmpty());
  EXPECT_EQ(Pane().TopOfPage(), top);
  EXPECT_TRUE(doc.calls.contains("EnableToolbar"));
}

TEST_F(PreviewPaneControlTest, ALivePaintKeepsTheDeskAsItWas) {
  Show(815, 724);
  doc.pageSetup.LeftMargin(50);  // page 544 wide from x 128, its sheet from 78
  Pane().HandlePaint(doc.state->mMasterClues, false);
  EXPECT_EQ(Pixel(80, 300), 0xF4F4F4u);
  doc.pageSetup.LeftMargin(18);  // the sheet now starts at 94
  Pane().HandlePaint(doc.state->mMasterClues, true);
  EXPECT_EQ(Pixel(80, 300), 0xF4F4F4u);
  Pane().HandlePaint(doc.state->mMasterClues, false);
  EXPECT_EQ(Pixel(80, 300), 0xC0C0C0u);
}

TEST_F(PreviewPaneControlTest, AWordSearchLooksTheSameOnEveryDrawing) {
  doc.state->mPuzzleType = PuzzleState::WordSearch;
  doc.Place("WORD", 1, 1, 0);
  auto render = [&] {
    QImage image(576, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      PainterGraphics context(image);
      NativeSubGraphics surface(&context);
      doc.renderer.DrawGrid(doc.state->mMasterClues, surface, doc.Settings(), 0, 10);
    }
    return image;
  };
  const QImage first = render();
  EXPECT_EQ(render(), first);
  doc.Settings().mWordSearchRandomSeed = 4242;
  EXPECT_NE(render(), first);
}

// The pane keeps the grid's pixels of its last paint and copies them into the next one where
// nothing they were drawn from, or over, has changed (a grid of the fewest cells kept, and then
// one of fewer, drawn at every paint): after every kind of change its picture is the one a pane
// that never painted before draws.
TEST_F(PreviewPaneControlTest, AKeptGridShowsWhatAFreshDrawingShows) {
  doc.Resize(500, KeptGridPicture::kFewestCells / 500);
  doc.state->mPuzzleType = PuzzleState::WordSearch;
  doc.Settings().mAnswersVisible = true;
  doc.Place("WORD", 1, 1, 0);
  doc.Place("SEEK", 2, 2, 1);
  doc.titles[0].text = "Tea";
  QImage backdrop(200, 200, QImage::Format_RGB32);
  backdrop.fill(0xDDEEFF);
  doc.Settings().mBackdropImage = std::make_shared<QImage>(backdrop);
  doc.Settings().mBackdropHasImageFill = true;
  Show(587, 300);
  struct Case {
    const char* change;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"nothing", [] {}},
      {"a title letter, the grid where it was", [&] { doc.titles[0].text = "Tee"; }},
      {"a letter of the grid", [&] { doc.Cell(5, 5).c = "Q"; }},
      {"the filler letters' seed", [&] { doc.Settings().mWordSearchRandomSeed = 999; }},
      {"the picture under the grid", [&] {
         backdrop.fill(0xFFEEDD);
         doc.Settings().mBackdropImage = std::make_shared<QImage>(backdrop);
       }},
      {"the answer outlines hidden", [&] { doc.Settings().mAnswersVisible = false; }},
      {"the scroll position", [&] { Pane().HScroller().setValue(3); }},
      {"a letter, the page prepared beforehand", [&] {
         doc.Cell(6, 6).c = "Z";
         const QImage shown = Pane().CanvasImage().copy();
         Pane().PreparePaint(doc.state->mMasterClues);
         EXPECT_EQ(Pane().CanvasImage(), shown);  // prepared, not shown
       }},
      {"a grid of fewer cells than are kept", [&] { doc.Resize(499, KeptGridPicture::kFewestCells / 500); }},
      {"a letter of the smaller grid", [&] { doc.Cell(7, 7).c = "X"; }},
  };
  for (const Case& c : cases) {
    Pane().HandlePaint(doc.state->mMasterClues, false);
    c.make();
    Pane().HandlePaint(doc.state->mMasterClues, false);
    PreviewPaneControl fresh(doc, nullptr, std::make_unique<FakeRedrawTimer>());
    fresh.show();
    fresh.resize(Pane().size());
    fresh.HScroller().setValue(Pane().HScroller().value());
    fresh.HandlePaint(doc.state->mMasterClues, false);
    EXPECT_EQ(Pane().CanvasImage(), fresh.CanvasImage()) << "after " << c.change;
  }
  EXPECT_TRUE(failures.failures.isEmpty());
}

}  // namespace
