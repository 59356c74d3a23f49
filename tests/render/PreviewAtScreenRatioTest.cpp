// The preview on a screen at 200 % (this program starts the application at that scale): the
// page is drawn at the screen's detail, two pixels a point each way, in the points it always has.
#include "PreviewFakes.h"

#include "core/MyRandom.h"
#include "render/NativeSubGraphics.h"
#include "render/PainterGraphics.h"

#include <gtest/gtest.h>

namespace {

class PreviewAtScreenRatioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Globals::gRandom) Globals::gRandom = std::make_unique<MyRandom>();
  }
  PreviewPaneControl& Pane() { return doc.Pane(); }

  ScopedLanguageSet language;
  RecordedFailures failures;
  FakePreviewDocument doc{10, 10};
};

TEST_F(PreviewAtScreenRatioTest, ThePreviewHasTheDetailOfThePageDrawnAt144DotsPerInch) {
  Pane().show();
  Pane().resize(815, 724);  // canvas 800 by 709 points: page left (400 - 288) = 112
  ASSERT_EQ(Pane().PuzzleCanvas().devicePixelRatioF(), 2.0);
  doc.Place("CAT", 0, 0, 0, QStringLiteral("A pet that purrs"));
  doc.titles[0].text = "Pets";
  Pane().HandlePaint(doc.state->mMasterClues, false);
  ASSERT_TRUE(failures.failures.isEmpty());
  const QImage& canvas = Pane().CanvasImage();
  EXPECT_EQ(canvas.devicePixelRatio(), 2.0);
  ASSERT_EQ(canvas.size(), QSize(1600, 1418));

  // The page drawn on a picture of two pixels a point.
  const QSize page(576, 709);
  QImage drawn(page * 2, QImage::Format_RGB32);
  drawn.setDevicePixelRatio(2);
  drawn.fill(Qt::white);
  {
    PainterGraphics context(drawn);
    NativeSubGraphics surface(&context);
    doc.renderer.DrawCluesAndGrid(doc.state->mMasterClues, &surface, &doc.Settings(), ScrollOffset{});
  }
  const QImage shown = canvas.copy(QRect(QPoint(112, 0) * 2, page * 2));
  drawn.setDevicePixelRatio(1);
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if ((shown.pixel(x, y) & 0xFFFFFF) != (drawn.pixel(x, y) & 0xFFFFFF)) ++differing;
  EXPECT_EQ(differing, 0);

  // The geometry stays in points: the grid's first frame line, at a whole point, is two pixels
  // wide and starts on an even pixel.
  const int gridLeft = 112 + (576 - 200) / 2;
  int frameTop = -1;
  for (int y = 0; y < 120 && frameTop < 0; ++y)
    if ((canvas.pixel(2 * gridLeft, y) & 0xFFFFFF) == 0) frameTop = y;
  ASSERT_GE(frameTop, 0);
  const int row = frameTop + 10;
  EXPECT_EQ(canvas.pixel(2 * gridLeft - 1, row) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(canvas.pixel(2 * gridLeft, row) & 0xFFFFFF, 0u);
  EXPECT_EQ(canvas.pixel(2 * gridLeft + 1, row) & 0xFFFFFF, 0u);
  EXPECT_EQ(canvas.pixel(2 * gridLeft + 2, row) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
