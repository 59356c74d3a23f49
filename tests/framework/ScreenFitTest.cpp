#include "framework/ScreenFit.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// A 1440x900 screen at a scale of 1.5 offers 960x600 points; a title bar takes 22 of them.
TEST(ScreenFitTest, TheLeastSizeGivesWayOnlyWhereTheScreenIsTooSmall) {
  struct Case {
    const char* name;
    QSize least;
    QSize available;
    QSize kept;
  };
  const Case cases[] = {
      {"the document window at 1.5 on 1440x900", {425, 641}, {960, 600}, {425, 578}},
      {"a screen with room", {425, 641}, {1920, 1080}, {425, 641}},
      {"too narrow and too low", {768, 700}, {640, 480}, {640, 458}},
      {"a screen smaller than the frame", {100, 100}, {10, 10}, {10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScreenFit::LeastSize(c.least, ScreenFit::Room(c.available, QMargins(0, 22, 0, 0))), c.kept);
  }
}

// What the window's frame adds to its least size, against the screen's available area.
QSize LeastFrameSize(const QWidget& window) {
  return window.minimumSize() + (window.frameGeometry().size() - window.size());
}

class ScreenFitWindowTest : public ::testing::Test {
 protected:
  QRect available = QGuiApplication::primaryScreen()->availableGeometry();
};

TEST_F(ScreenFitWindowTest, AMainWindowsCentralWidgetGivesWaySoTheWindowFitsWithItsBars) {
  QMainWindow window;
  auto* bar = new QToolBar(&window);
  bar->addAction(QStringLiteral("Make Puzzle"));
  window.addToolBar(bar);
  auto* central = new QWidget(&window);
  central->setMinimumSize(300, available.height() + 100);
  window.setCentralWidget(central);
  window.show();
  QApplication::processEvents();
  ScreenFit::KeepLeastSizeOnScreen(window);
  EXPECT_LE(LeastFrameSize(window).height(), available.height());
  EXPECT_LE(window.frameGeometry().height(), available.height());
  EXPECT_EQ(central->minimumWidth(), 300) << "the direction with room keeps its least size";
  EXPECT_GT(central->minimumHeight(), 0);
}

TEST_F(ScreenFitWindowTest, AFixedWindowLargerThanTheScreenIsFixedAtTheRoomAndASmallOneIsLeft) {
  QWidget large;
  large.setFixedSize(available.width() + 50, 200);
  large.show();
  ScreenFit::KeepLeastSizeOnScreen(large);
  EXPECT_LE(LeastFrameSize(large).width(), available.width());
  EXPECT_EQ(large.minimumSize(), large.maximumSize()) << "still of a fixed size";
  EXPECT_EQ(large.size(), large.minimumSize());
  EXPECT_EQ(large.height(), 200);

  QWidget small;
  small.setFixedSize(300, 200);
  small.show();
  ScreenFit::KeepLeastSizeOnScreen(small);
  EXPECT_EQ(small.minimumSize(), QSize(300, 200));
  EXPECT_EQ(small.maximumSize(), QSize(300, 200));
}

}  // namespace
