/*
 * Drives a surface that passes drawing calls on to a Graphics context, and compares what a
 * recording context receives. Each drawing call shows up in context.calls as one line with its
 * numbers and the colour in force, so list comparisons check order, arguments and colour together.
 * Text state is set through the surface, then read both from the context's fields and back through
 * the surface. A context can be borrowed by plain pointer or held through a shared_ptr. A missing
 * context or picture raises MissingObjectError, while StringHeight reports to the application and
 * answers 0.
 */
#include "render/NativeSubGraphics.h"

#include "render/MissingObjectError.h"
#include "render/VectorShape.h"
#include "RenderTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The outline and the fill differ by one unit: DrawRect 10 10 20 5 reaches the context as 21 by 6,
// while FillRect keeps 20 by 5 and adds an outline of that same size. FillAndFrameRect chains
// both, so the frame's 4 by 5 outline comes last and lies over the fill's 3 by 4 one.
TEST(NativeSubGraphicsTest, RectanglesCarryTheSurfaceAdjustments) {
  struct Case {
    const char* name;
    std::function<void(SubGraphics&)> draw;
    QStringList expected;
  };
  const Case cases[] = {
      {"outline one unit wider and taller", [](SubGraphics& s) { s.DrawRect(10, 10, 20, 5); },
       {"DrawRect 10 10 21 6 #ff0000"}},
      {"fill followed by a same-size outline",
       [](SubGraphics& s) { s.FillRect(10, 10, 20, 5); },
       {"FillRect 10 10 20 5 #ff0000", "DrawRect 10 10 20 5 #ff0000"}},
      {"fill and frame: fill, then the wider outline",
       [](SubGraphics& s) { s.FillAndFrameRect(1, 2, 3, 4, true, 0x00ff00, true, 0x0000ff); },
       {"FillRect 1 2 3 4 #00ff00", "DrawRect 1 2 3 4 #00ff00", "DrawRect 1 2 4 5 #0000ff"}},
      {"frame only", [](SubGraphics& s) { s.FillAndFrameRect(1, 2, 3, 4, false, 0x00ff00, true,
                                                             0x0000ff); },
       {"DrawRect 1 2 4 5 #0000ff"}},
      {"nothing to fill or frame",
       [](SubGraphics& s) { s.FillAndFrameRect(1, 2, 3, 4, false, 0x00ff00, false, 0x0000ff); },
       {}},
      {"ovals, lines and clearing pass through",
       [](SubGraphics& s) {
         // The arguments all differ within a call, so a swapped pair would change the recorded
         // line.
         s.DrawOval(1, 2, 3, 4);
         s.FillOval(5, 6, 7, 8);
         s.DrawLine(0, 1, 2, 3);
         s.ClearRect(4, 5, 6, 7);
       },
       {"DrawOval 1 2 3 4 #ff0000", "FillOval 5 6 7 8 #ff0000", "DrawLine 0 1 2 3 #ff0000",
        "ClearRect 4 5 6 7 #ff0000"}},
      {"text, shapes and pages pass through",
       [](SubGraphics& s) {
         s.DrawString(QStringLiteral("Clue"), 3, 14, 80, false);
         s.DrawObject(RectShape(), 7, 8);
         s.NextPage();
       },
       {"DrawString Clue 3 14 80 0 #ff0000", "DrawObject 7 8 #ff0000", "NextPage #ff0000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingGraphics context;
    NativeSubGraphics surface(&context);
    // Setting the colour records no line of its own; it appears only at the end of the drawing
    // lines.
    surface.ForeColor(0xff0000);
    c.draw(surface);
    // The whole list is compared, so an extra, missing or reordered call fails the case too.
    EXPECT_EQ(context.calls, c.expected);
  }
}

// The surface does not restore the colour after FillAndFrameRect. The frame is drawn last, so its
// colour stays when both parts are asked for; with neither part, 0x123456 is left untouched.
TEST(NativeSubGraphicsTest, FillAndFrameLeavesTheLastColourUsed) {
  struct Case {
    bool fill, frame;
    RGBColor expected;
  };
  for (const Case& c : {Case{false, false, 0x123456}, Case{true, false, 0x00ff00},
                        Case{false, true, 0x0000ff}, Case{true, true, 0x0000ff}}) {
    SCOPED_TRACE(testing::Message() << "fill " << c.fill << " frame " << c.frame);
    RecordingGraphics context;
    NativeSubGraphics surface(&context);
    surface.ForeColor(0x123456);
    surface.FillAndFrameRect(0, 0, 5, 5, c.fill, 0x00ff00, c.frame, 0x0000ff);
    EXPECT_EQ(surface.ForeColor(), c.expected);
  }
}

// A source width of -1 stands for the whole picture and overrides the height as well: the 7 passed
// with it becomes 20, the picture's own height. Any other width, as in the second call, leaves 5 6
// 7 8 as given.
TEST(NativeSubGraphicsTest, WholePictureReplacesBothSourceSizes) {
  RecordingGraphics context;
  NativeSubGraphics surface(&context);
  const QImage picture(30, 20, QImage::Format_RGB32);
  surface.DrawPicture(&picture, 1, 2, 60, 40, 0, 0, -1, 7);
  surface.DrawPicture(&picture, 1, 2, 10, 10, 5, 6, 7, 8);
  EXPECT_EQ(context.calls, QStringList({"DrawPicture 30x20 1 2 60 40 0 0 30 20 #000000",
                                        "DrawPicture 30x20 1 2 10 10 5 6 7 8 #000000"}));
}

TEST(NativeSubGraphicsTest, MissingPictureFailsBeforeDrawing) {
  RecordingGraphics context;
  NativeSubGraphics surface(&context);
  EXPECT_THROW(surface.DrawPicture(nullptr, 0, 0, 10, 10, 0, 0, -1, -1), MissingObjectError);
  EXPECT_TRUE(context.calls.isEmpty());
}

// The surface keeps no second copy that could drift apart: what is set through it is found in the
// context, and its getters agree with that.
TEST(NativeSubGraphicsTest, TextStateAndMeasuresLiveInTheContext) {
  RecordingGraphics context;
  NativeSubGraphics surface(&context);
  surface.TextFont(QStringLiteral("Helvetica"));
  surface.TextSize(10.5);
  surface.Bold(true);
  surface.Underline(true);
  surface.Italic(true);
  surface.UseOldRenderer(true);
  EXPECT_EQ(context.font, QStringLiteral("Helvetica"));
  EXPECT_EQ(context.size, 10.5);
  EXPECT_TRUE(context.bold && context.underline && context.italic && context.oldRenderer);
  EXPECT_EQ(surface.TextSize(), 10.5);
  EXPECT_TRUE(surface.Bold() && surface.Underline() && surface.Italic());
  EXPECT_TRUE(surface.UseOldRenderer());

  // These figures are the recording context's answers handed on, not something the surface works
  // out.
  EXPECT_EQ(surface.StringWidth(QStringLiteral("abcd")), 20.0);
  EXPECT_EQ(surface.StringHeight(QStringLiteral("abcd"), 10), 12.0);
  EXPECT_EQ(surface.TextHeight(), 12.0);
  EXPECT_EQ(surface.TextAscent(), 9);
  EXPECT_EQ(surface.PageWidth(), 400);
  EXPECT_EQ(surface.PageHeight(), 300);
}

// Unlike a drawing call, StringHeight does not let the context's error through. It turns it into
// one application report and a height of 0.
TEST(NativeSubGraphicsTest, FailingStringHeightReportsOnceAndAnswersZero) {
  RecordingApplication application;
  RecordingGraphics context;
  context.failMeasuring = true;
  NativeSubGraphics surface(&context);
  EXPECT_EQ(surface.StringHeight(QStringLiteral("Across"), 100), 0.0);
  EXPECT_EQ(application.reports, QStringList({"measuring failed"}));
  // The failed measurement leaves the surface usable: the text still reaches the context as its
  // single call.
  surface.DrawString(QStringLiteral("Across"), 0, 10, 100, false);
  EXPECT_EQ(context.calls.size(), 1);
}

TEST(NativeSubGraphicsTest, WithoutContextEveryOperationButStringHeightFails) {
  RecordingApplication application;
  // The cast selects the constructor that borrows a plain pointer; a bare nullptr would fit a
  // shared_ptr as well.
  NativeSubGraphics surface(static_cast<Graphics*>(nullptr));
  const QImage picture(2, 2, QImage::Format_RGB32);
  // The last entry asks for neither fill nor frame, so the missing context has to be noticed even
  // when there is nothing to draw.
  const std::function<void()> operations[] = {
      [&] { surface.DrawRect(0, 0, 1, 1); },
      [&] { surface.FillRect(0, 0, 1, 1); },
      [&] { surface.NextPage(); },
      [&] { surface.ForeColor(0); },
      [&] { (void)surface.ForeColor(); },
      [&] { surface.DrawString(QStringLiteral("a"), 0, 0, 0, false); },
      [&] { surface.TextSize(1); },
      [&] { (void)surface.TextSize(); },
      [&] { surface.TextFont(QString()); },
      [&] { (void)surface.TextFont(); },
      [&] { surface.Bold(true); },
      [&] { (void)surface.Bold(); },
      [&] { surface.Underline(true); },
      [&] { (void)surface.Underline(); },
      [&] { surface.Italic(true); },
      [&] { (void)surface.Italic(); },
      [&] { surface.DrawPicture(&picture, 0, 0, 1, 1, 0, 0, -1, -1); },
      [&] { (void)surface.StringWidth(QStringLiteral("a")); },
      [&] { surface.ClearRect(0, 0, 1, 1); },
      [&] { surface.DrawObject(RectShape(), 0, 0); },
      [&] { (void)surface.PageWidth(); },
      [&] { (void)surface.PageHeight(); },
      [&] { (void)surface.TextHeight(); },
      [&] { (void)surface.TextAscent(); },
      [&] { surface.DrawLine(0, 0, 1, 1); },
      [&] { surface.UseOldRenderer(true); },
      [&] { (void)surface.UseOldRenderer(); },
      [&] { surface.DrawOval(0, 0, 1, 1); },
      [&] { surface.FillOval(0, 0, 1, 1); },
      [&] { surface.FillAndFrameRect(0, 0, 1, 1, false, 0, false, 0); },
  };
  for (size_t i = 0; i < std::size(operations); ++i) {
    // The number counts from 0 in list order, so operation 3 is the ForeColor setter.
    SCOPED_TRACE(testing::Message() << "operation " << i);
    EXPECT_THROW(operations[i](), MissingObjectError);
  }
  // This must come before the StringHeight call, so that the single report counted at the end can
  // only be from there.
  EXPECT_TRUE(application.reports.isEmpty());
  EXPECT_EQ(surface.StringHeight(QStringLiteral("a"), 0), 0.0);
  EXPECT_EQ(application.reports.size(), 1);
}

// A context given as a shared_ptr is owned by the surface and dies with it. The weak pointer
// watches it without keeping it alive.
TEST(NativeSubGraphicsTest, KeepsAGivenContextUntilReleased) {
  auto context = std::make_shared<RecordingGraphics>();
  std::weak_ptr<RecordingGraphics> watch = context;
  // Moving the pointer in leaves the surface as the only owner, so releasing the surface must end
  // the context.
  auto surface = std::make_unique<NativeSubGraphics>(std::move(context));
  surface->DrawLine(0, 0, 1, 1);
  EXPECT_FALSE(watch.expired());
  surface.reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
