// The deferred surface: what it draws later is what drawing at once draws, every mark lies in its
// bounds, and two recordings are equal exactly when they draw the same.
#include "render/DeferredSurface.h"
#include "render/NativeSubGraphics.h"
#include "render/PainterGraphics.h"
#include "render/VectorShape.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Calls of every kind: state set twice over, text placed by a measure taken between them, and a
// filled rectangle that leaves its colour behind, after which black is set again.
void DrawEveryKind(SubGraphics& g, const QImage& tile) {
  g.TextFont(QStringLiteral("DejaVu Sans"));
  g.TextSize(14);
  g.ForeColor(kBlack);
  g.DrawString(QStringLiteral("Wide"), 10, 30, 0, false);
  g.Bold(true);
  g.Bold(true);
  const int width = int(g.StringWidth(QStringLiteral("Wide")));
  g.DrawString(QStringLiteral("after"), 10 + width, 30, 0, false);
  g.FillAndFrameRect(10, 40, 30, 20, true, 0xCC0000, false, kBlack);
  g.ForeColor(kBlack);
  g.DrawRect(50, 40, 30, 20);
  g.FillAndFrameRect(90, 40, 30, 20, false, 0x00CC00, false, kBlack);
  g.FillRect(10, 70, 20, 20);
  g.ClearRect(12, 72, 5, 5);
  g.DrawOval(40, 70, 20, 20);
  g.FillOval(70, 70, 20, 20);
  g.DrawLine(100, 70, 140, 95);
  RoundRectShape rounded;
  rounded.X = 60, rounded.Y = 120, rounded.Width = 60, rounded.Height = 20, rounded.Rotation = 0.4;
  rounded.CornerWidth = rounded.CornerHeight = 8, rounded.Fill = 0, rounded.BorderColor = 0x0000CC;
  g.DrawObject(rounded, 0, 0);
  OvalShape oval;
  oval.X = 140, oval.Y = 120, oval.Width = 20, oval.Height = 10, oval.FillColor = 0x00AA00;
  g.DrawObject(oval, 3, 4);
  g.DrawPicture(&tile, 170, 110, 20, 20, 0, 0, -1, 0);
  g.Italic(true);
  g.Underline(true);
  g.TextSize(9);
  g.DrawString(QStringLiteral("last"), 10, 160, 0, false);
}

struct Drawn {
  QImage image;
  SurfaceRecording::State end;
  QRectF bounds;
  SurfaceRecording recording;
};

enum class Through { Nothing, Later, AtOnce };

// The calls drawn on a fresh picture: straight on its surface, or through a recording that
// draws them at the end or as they come.
Drawn DrawOnPicture(const std::function<void(SubGraphics&)>& calls, Through through = Through::Later) {
  Drawn drawn;
  drawn.image = QImage(220, 180, QImage::Format_RGB32);
  drawn.image.fill(Qt::white);
  PainterGraphics context(drawn.image);
  NativeSubGraphics surface(&context);
  if (through == Through::Nothing) {
    calls(surface);
  } else {
    DeferredSurface recording(surface, {},
                              through == Through::Later ? DeferredSurface::Drawing::Later
                                                        : DeferredSurface::Drawing::AtOnce);
    calls(recording);
    drawn.bounds = recording.Bounds();
    recording.DrawRecorded();
    drawn.recording = recording.TakeRecording();
  }
  drawn.end = SurfaceRecording::StateOf(surface);
  context.End();
  return drawn;
}

QImage Tile() {
  QImage tile(8, 8, QImage::Format_RGB32);
  tile.fill(0x336699);
  return tile;
}

TEST(DeferredSurfaceTest, DrawsLaterWhatDrawingAtOnceDrawsAndEndsInItsState) {
  const QImage tile = Tile();
  const auto calls = [&](SubGraphics& g) { DrawEveryKind(g, tile); };
  const Drawn straight = DrawOnPicture(calls, Through::Nothing);
  for (const Through through : {Through::Later, Through::AtOnce}) {
    const Drawn recorded = DrawOnPicture(calls, through);
    EXPECT_EQ(recorded.image, straight.image);
    EXPECT_EQ(recorded.end, straight.end);
  }
  EXPECT_EQ(straight.end.colour, kBlack);
  EXPECT_TRUE(straight.end.bold && straight.end.italic && straight.end.underline);
  // Drawn at once or later, the same calls make the same recording.
  EXPECT_EQ(DrawOnPicture(calls, Through::AtOnce).recording, DrawOnPicture(calls, Through::Later).recording);
}

TEST(DeferredSurfaceTest, EveryMarkLiesInsideTheBounds) {
  const QImage tile = Tile();
  const Drawn drawn = DrawOnPicture([&](SubGraphics& g) { DrawEveryKind(g, tile); });
  const QRect bounds = drawn.bounds.toAlignedRect();
  int marks = 0;
  for (int y = 0; y < drawn.image.height(); ++y)
    for (int x = 0; x < drawn.image.width(); ++x) {
      if ((drawn.image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
      ++marks;
      EXPECT_TRUE(bounds.contains(x, y)) << x << "," << y;
    }
  EXPECT_GT(marks, 0);
}

TEST(DeferredSurfaceTest, RecordingsAreEqualExactlyWhenTheyDrawTheSame) {
  const auto record = [](const std::function<void(SubGraphics&)>& calls) {
    return DrawOnPicture(calls).recording;
  };
  const auto letters = [](RGBColor colour, const QString& text) {
    return [=](SubGraphics& g) {
      g.ForeColor(colour);
      g.TextSize(12);
      g.DrawString(text, 5, 20, 0, false);
    };
  };
  EXPECT_EQ(record(letters(kBlack, "A")), record(letters(kBlack, "A")));
  EXPECT_NE(record(letters(kBlack, "A")), record(letters(kBlack, "B")));
  EXPECT_NE(record(letters(kBlack, "A")), record(letters(0x0000CC, "A")));
  // Setting what is set already draws nothing different.
  EXPECT_EQ(record([&](SubGraphics& g) {
              g.TextSize(12);
              letters(kBlack, "A")(g);
            }),
            record(letters(kBlack, "A")));
}

TEST(DeferredSurfaceTest, SkippedCallsLeaveNoMarkAndTheStateTheyWouldLeave) {
  QImage image(60, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QImage blank = image.copy();
  PainterGraphics context(image);
  NativeSubGraphics surface(&context);
  DeferredSurface later(surface);
  later.ForeColor(0x00CC00);
  later.FillRect(5, 5, 10, 10);
  SurfaceRecording::State end = later.TargetState();
  end.colour = 0x00CC00;
  end.size = 17;
  later.SkipRecorded(end);
  EXPECT_EQ(surface.ForeColor(), 0x00CC00u);
  EXPECT_EQ(surface.TextSize(), 17);
  // Drawn as they come from now on.
  surface.ForeColor(kBlack);
  later.FillRect(30, 5, 10, 10);
  context.End();
  EXPECT_EQ(image.pixel(10, 10), blank.pixel(10, 10));
  EXPECT_EQ(image.pixel(35, 10) & 0xFFFFFF, 0u);
}

}  // namespace
