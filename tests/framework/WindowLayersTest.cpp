// Where a window opens clear of others, and the title-bar buttons a window asks for.
#include "framework/WindowLayers.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(WindowLayersTest, AFreePlaceIsTheNearestThatCoversNothing) {
  const QRect area(0, 0, 1000, 800);
  const QSize size(200, 100);
  struct Case {
    const char* name;
    std::vector<QRect> keepClear;
    QPoint preferred;
    std::optional<QPoint> expected;
  };
  // In the second row the obstacle spans x 250 to 349. Moving right to 350 costs 50, while moving
  // left to 50 costs 250 and up to 150 costs 150, so right wins. The fourth row is clamped to 1000
  // - 200 and 800 - 100.
  const std::vector<Case> cases = {
      {"the preferred place when it is free", {QRect(0, 0, 100, 100)}, QPoint(300, 300), QPoint(300, 300)},
      {"just right of what it would cover", {QRect(250, 250, 100, 400)}, QPoint(300, 300), QPoint(350, 300)},
      {"just below a wide strip", {QRect(0, 280, 1000, 40)}, QPoint(300, 300), QPoint(300, 320)},
      {"pulled inside the area", {}, QPoint(900, 750), QPoint(800, 700)},
      {"beside the rectangle when the rest of the area is taken",
       {QRect(0, 0, 1000, 300), QRect(0, 500, 1000, 300), QRect(0, 300, 700, 200)}, QPoint(0, 300), QPoint(700, 300)},
      {"nowhere when everything is taken", {QRect(0, 0, 1000, 800)}, QPoint(10, 10), std::nullopt},
      {"nowhere when the window is larger than the area", {}, QPoint(0, 0), std::nullopt},
  };
  for (const Case& c : cases) {
    // The oversized window is chosen by the row's name, so renaming that row means changing this
    // line too. Comparing through std::string compares the characters, not the pointers.
    const QSize wanted = c.name == std::string("nowhere when the window is larger than the area") ? QSize(1200, 100) : size;
    EXPECT_EQ(WindowLayers::FreePlace(wanted, area, c.keepClear, c.preferred), c.expected) << c.name;
  }
}

TEST(WindowLayersTest, WhereEveryFreePlaceCoversSomeOfTheRectanglesToSpareTheLeastCoveredOneWins) {
  const QRect area(0, 0, 1000, 800);
  const QSize size(200, 100);
  struct Case {
    const char* name;
    // keepClear may not be covered at all; spare may be, but as little as possible.
    std::vector<QRect> keepClear, spare;
    QPoint preferred;
    QPoint expected;
  };
  // In the gap row 70 free pixels lie between y 450 and 520, so a window 100 high covers at least
  // 30. Every y from 420 to 450 does that, and 420 is nearest to the preferred 100. In the next
  // row the right edge may not pass 850, which puts x at 650 and covers 50 columns.
  const std::vector<Case> cases = {
      {"the nearest place clear of them when there is one", {}, {QRect(0, 0, 600, 800)}, QPoint(100, 300),
       QPoint(600, 300)},
      {"half over the strip the screen leaves", {}, {QRect(0, 0, 900, 800)}, QPoint(100, 300), QPoint(800, 300)},
      {"across the gap between two, not the nearest place", {},
       {QRect(0, 0, 1000, 450), QRect(0, 520, 1000, 280)}, QPoint(100, 100), QPoint(100, 420)},
      {"the least cover among the places clear of what to keep clear", {QRect(850, 0, 150, 800)},
       {QRect(0, 0, 700, 800)}, QPoint(100, 300), QPoint(650, 300)},
      {"equally covered everywhere: the nearest", {}, {QRect(0, 0, 1000, 800)}, QPoint(300, 300),
       QPoint(300, 300)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowLayers::FreePlace(size, area, c.keepClear, c.preferred, c.spare), c.expected) << c.name;
}

TEST(WindowLayersTest, AWindowAsksForExactlyItsTitleBarButtons) {
  struct Case {
    const char* name;
    Qt::WindowType type;
    int buttons;
    Qt::WindowFlags shown;
  };
  const std::vector<Case> cases = {
      {"close and minimise", Qt::Tool, WindowLayers::kCloseButton | WindowLayers::kMinimizeButton,
       Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint},
      {"close only", Qt::Tool, WindowLayers::kCloseButton, Qt::WindowCloseButtonHint},
      {"none", Qt::Dialog, WindowLayers::kNoButtons, {}},
  };
  // Masks out the button hints, so an extra button fails the test as surely as a missing one.
  const Qt::WindowFlags buttons = Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                  Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint;
  for (const Case& c : cases) {
    // The stay-on-top hint is set beforehand to show that changing the buttons keeps unrelated
    // flags.
    QWidget window(nullptr, c.type | Qt::WindowStaysOnTopHint);
    WindowLayers::SetTitleButtons(window, c.buttons);
    EXPECT_EQ(window.windowType(), c.type) << c.name;
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << c.name << ": other hints stay";
    // This hint turns off Qt's default title-bar hints; without it the platform could add buttons
    // nobody asked for.
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::CustomizeWindowHint)) << c.name;
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowTitleHint)) << c.name;
    EXPECT_EQ(window.windowFlags() & buttons, c.shown) << c.name;
  }
}

}  // namespace
