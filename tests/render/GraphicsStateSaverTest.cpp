/*
 * Puts a known text state on a native surface, saves it, overwrites it and checks what restoring
 * brings back: the size returns rounded to whole points, the rest unchanged.
 */
#include "render/GraphicsStateSaver.h"

#include "render/NativeSubGraphics.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(GraphicsStateSaverTest, RestoresTheStoredTextStateWithAWholeSize) {
  RecordingGraphics context;
  NativeSubGraphics surface(&context);
  surface.TextFont(QStringLiteral("Georgia"));
  surface.TextSize(10.5);
  surface.Bold(true);
  surface.Underline(false);
  surface.Italic(true);
  surface.ForeColor(0x336699);

  const GraphicsStateSaver saver(surface);
  // Each property now differs from its saved value, so one left unrestored fails its check below.
  surface.TextFont(QStringLiteral("Courier"));
  surface.TextSize(24);
  surface.Bold(false);
  surface.Underline(true);
  surface.Italic(false);
  surface.ForeColor(0xffffff);
  saver.RestoreState(surface);

  EXPECT_EQ(surface.TextFont(), QStringLiteral("Georgia"));
  // A half rounds up: 10.5 comes back as 11.
  EXPECT_EQ(surface.TextSize(), 11.0);
  EXPECT_TRUE(surface.Bold());
  EXPECT_FALSE(surface.Underline());
  EXPECT_TRUE(surface.Italic());
  EXPECT_EQ(surface.ForeColor(), 0x336699u);
}

TEST(GraphicsStateSaverTest, StoreStateTakesTheStateAnew) {
  RecordingGraphics context;
  NativeSubGraphics surface(&context);
  surface.TextSize(9);
  GraphicsStateSaver saver(surface);
  surface.TextSize(14.4);
  saver.StoreState(surface);
  surface.TextSize(30);
  saver.RestoreState(surface);
  // 14.4 rounds down to 14; 9 would mean the constructor's state was kept, 30 that nothing was
  // restored.
  EXPECT_EQ(surface.TextSize(), 14.0);
}

}  // namespace
