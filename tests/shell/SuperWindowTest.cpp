/*
 * Checks how a window's place is judged against the screens and corrected before it is shown. The
 * functions that take a rectangle and a screen list are tried on a made-up pair of screens, while
 * the last two tests show real windows on the screens the system reports. Touching a screen is
 * enough to be assigned to it, but a window stays put only if it lies wholly in that screen's
 * available area; otherwise it goes to the main screen's top left.
 */
#include "shell/SuperWindow.h"

#include <gtest/gtest.h>

namespace {

// A main screen with a menu bar and a second screen to its right with a panel at its top.
const std::vector<ScreenArea> kTwoScreens = {
    {QRect(0, 0, 1024, 768), QRect(0, 25, 1024, 743)},
    {QRect(1024, 0, 800, 600), QRect(1024, 30, 800, 570)},
};

TEST(SuperWindowTest, IntersectRectCountsTouchingEdgesAndCorners) {
  // The first rectangle reaches to 10, so one that starts at 10 still touches it and one that
  // starts at 11 doesn't.
  EXPECT_TRUE(SuperWindow::IntersectRect(0, 0, 10, 10, 10, 10, 20, 20));
  EXPECT_FALSE(SuperWindow::IntersectRect(0, 0, 10, 10, 11, 0, 20, 10));
  EXPECT_TRUE(SuperWindow::IntersectRect(0, 0, 10, 10, 10, 0, 20, 10));
  EXPECT_TRUE(SuperWindow::IntersectRect(0, 0, 100, 100, 20, 20, 30, 30));
  EXPECT_FALSE(SuperWindow::IntersectRect(0, 0, 10, 10, 0, 11, 10, 20));
}

TEST(SuperWindowTest, FindScreenTakesTheFirstScreenTheWindowTouches) {
  struct Case {
    QRect window;
    int expected;
    const char* shows;
  };
  // The third window spans x from 900 to 1200 and so crosses the border at 1024. Index 0 is also
  // the answer when no screen is touched, so it doesn't prove that the window can be seen.
  const Case cases[] = {
      {QRect(100, 100, 300, 200), 0, "on the main screen"},
      {QRect(1200, 100, 300, 200), 1, "on the second screen"},
      {QRect(900, 100, 300, 200), 0, "across both: the lower number"},
      {QRect(5000, 5000, 300, 200), 0, "on no screen: the main screen"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SuperWindow::FindScreen(c.window, kTwoScreens), c.expected) << c.shows;
  }
}

TEST(SuperWindowTest, WindowIsKeptWhereItIsOnlyWhenWhollyOnItsScreen) {
  struct Case {
    QRect window;
    QPoint expected;
    const char* shows;
  };
  // The main screen's available area starts at y = 25; the further 22 is the same offset the real
  // window gets below.
  const QPoint moved(0, 25 + 22);
  // The second screen ends at 1024 + 800 = 1824. A window 300 wide fits exactly at x = 1524 and
  // sticks out at 1525. A misplaced window goes to the main screen even if it was on the second
  // one.
  const Case cases[] = {
      {QRect(100, 100, 300, 200), QPoint(100, 100), "inside the main screen"},
      {QRect(1200, 100, 300, 200), QPoint(1200, 100), "inside the second screen"},
      {QRect(1524, 100, 300, 200), QPoint(1524, 100), "right edge on the available edge"},
      {QRect(1525, 100, 300, 200), moved, "one pixel out to the right: to the main screen"},
      {QRect(1200, 10, 300, 200), moved, "under the second screen's panel"},
      {QRect(900, 100, 300, 200), moved, "across both screens"},
      {QRect(-50, 100, 300, 200), moved, "left of every screen"},
      {QRect(5000, 5000, 300, 200), moved, "on no screen"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SuperWindow::KeptInScreenBoundsPosition(c.window, kTwoScreens), c.expected)
        << c.shows;
  }
}

TEST(SuperWindowTest, TopLeftOnScreenLooksAtTheCornerOnly) {
  // The corner 1000, 700 is on the main screen, though the window runs on to 1300, 900.
  EXPECT_TRUE(SuperWindow::TopLeftOnScreen(QRect(1000, 700, 300, 200), kTwoScreens));
  EXPECT_FALSE(SuperWindow::FullyOnScreen(QRect(1000, 700, 300, 200), kTwoScreens));
  // The corner is on the screen but above the available area, which starts at y = 25, and that
  // doesn't count.
  EXPECT_FALSE(SuperWindow::TopLeftOnScreen(QRect(10, 10, 30, 20), kTwoScreens));
}

TEST(SuperWindowTest, ShowKeepInScreenBoundsMovesAWindowOffScreenAndShowsIt) {
  const std::vector<ScreenArea> screens = SuperWindow::Screens();
  ASSERT_FALSE(screens.empty());
  // Real screens differ in size, so every position is worked out from this area. The first screen
  // is the main one.
  const QRect available = screens.front().available;

  SuperWindow inside;
  inside.setGeometry(available.x() + 10, available.y() + 40, 200, 100);
  inside.ShowKeepInScreenBounds();
  EXPECT_TRUE(inside.isVisible());
  EXPECT_EQ(inside.geometry().topLeft(), QPoint(available.x() + 10, available.y() + 40));

  // Nothing lies where the window is moved to (a window there would be kept clear of).
  inside.hide();
  SuperWindow outside;
  // 200 wide but only 100 from the right edge, so half of it hangs over.
  outside.setGeometry(available.x() + available.width() - 100, available.y() + 40, 200, 100);
  outside.ShowKeepInScreenBounds();
  EXPECT_TRUE(outside.isVisible());
  EXPECT_EQ(outside.geometry(), QRect(available.x(), available.y() + 22, 200, 100));
  EXPECT_EQ(outside.FindScreen(), 0);
}

TEST(SuperWindowTest, BesideWindowsThatLeaveItNoClearPlaceItCoversTheLeastOfThem) {
  const std::vector<ScreenArea> screens = SuperWindow::Screens();
  ASSERT_FALSE(screens.empty());
  const QRect available = screens.front().available;
  // The window it goes with leaves a strip half as wide as this window at the screen's right.
  const QRect companion(available.topLeft(), available.size() - QSize(150, 0));
  SuperWindow window;
  window.resize(300, 200);
  window.ShowBeside(available.topLeft() + QPoint(50, 100), {companion});
  EXPECT_TRUE(window.isVisible());
  // Flush right, the window overlaps the companion by 300 - 150 = 150; further left it would cover
  // more. The companion fills the full height, so moving up or down gains nothing and the
  // requested y stays.
  EXPECT_EQ(window.geometry().topLeft(), QPoint(available.x() + available.width() - 300, available.y() + 100));
}

}  // namespace
