#include "framework/ScreenFit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QScreen>
#include <QToolBar>

#include <gtest/gtest.h>

#include <vector>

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

// A message box is told of its screen before it fixes its size to its texts, and again once it
// is shown on another monitor: the size it fixed in between is its own, not nothing.
TEST_F(ScreenFitWindowTest, ALeastSizeTheWindowSetsAfterAFitIsKeptAtTheNextFit) {
  QWidget box;
  ScreenFit::KeepLeastSizeOnScreen(box);
  box.setFixedSize(500, 114);
  box.show();
  ScreenFit::KeepLeastSizeOnScreen(box);
  EXPECT_EQ(box.minimumSize(), QSize(500, 114));
  EXPECT_EQ(box.maximumSize(), QSize(500, 114));
  EXPECT_EQ(box.size(), QSize(500, 114));
  EXPECT_TRUE(box.isVisible());
}

// Preferences at a large scale: a tab widget above a row of buttons, designed taller and wider
// than the room. Made smaller, the tabs scroll and the buttons stay in the window, the right-hand
// ones at its right edge; at the design's size again, all is where the design has it.
TEST(ScreenFitScrollTest, AWindowSmallerThanItsDesignScrollsAndKeepsItsButtonsInSight) {
  QWidget window;
  const QSize design(800, 1000);
  window.setFixedSize(design);
  auto* tabs = new QTabWidget(&window);
  tabs->addTab(new QWidget(), QStringLiteral("General"));
  tabs->setGeometry(20, 15, 760, 900);
  auto* defaults = new QPushButton(QStringLiteral("Load Defaults"), &window);
  defaults->setGeometry(20, 940, 120, 30);
  auto* ok = new QPushButton(QStringLiteral("OK"), &window);
  ok->setGeometry(680, 940, 100, 30);
  window.show();
  const QSize given(600, 500);
  window.setFixedSize(given);
  ScreenFit::ScrollContentsWithin(window, design, given);
  QApplication::processEvents();
  for (const QPushButton* button : {defaults, ok}) {
    SCOPED_TRACE(button->text().toStdString());
    EXPECT_EQ(button->parentWidget(), &window);
    EXPECT_TRUE(window.rect().contains(button->geometry())) << "off the window";
    EXPECT_TRUE(button->isVisible());
  }
  EXPECT_EQ(defaults->pos(), QPoint(20, 440));
  EXPECT_EQ(ok->pos(), QPoint(480, 440));
  auto* view = qobject_cast<QScrollArea*>(tabs->parentWidget()->parentWidget()->parentWidget());
  ASSERT_NE(view, nullptr) << "the tabs are not in a view that scrolls";
  EXPECT_LE(view->geometry().bottom(), ok->geometry().top()) << "the view runs under the buttons";
  EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(tabs->geometry(), QRect(20, 15, 760, 900));
  EXPECT_TRUE(tabs->isVisible());

  window.setFixedSize(design);
  ScreenFit::ScrollContentsWithin(window, design, design);
  EXPECT_EQ(tabs->parentWidget(), &window);
  EXPECT_EQ(tabs->geometry(), QRect(20, 15, 760, 900));
  EXPECT_EQ(ok->pos(), QPoint(680, 940));
  EXPECT_EQ(window.findChild<QScrollArea*>(), nullptr);
}

// A laid-out window whose rows need more height than the screen has, its OK and Cancel in a row
// at the bottom: its rows go into a view that scrolls, uncrushed, the row of buttons stays below
// the view inside the window, and the window fits the screen with its frame. The view follows the
// keyboard down the rows.
TEST_F(ScreenFitWindowTest, ALaidOutWindowTallerThanTheScreenScrollsItsRowsAndKeepsItsButtonsInSight) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  std::vector<QLineEdit*> rows;
  while (int(rows.size()) * 30 < available.height() + 200) {
    rows.push_back(new QLineEdit(&window));
    rows.back()->setMinimumHeight(30);
    column->addWidget(rows.back());
  }
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &window);
  auto* ok = new QPushButton(QStringLiteral("OK"), &window);
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  column->addLayout(buttons);
  window.show();
  QApplication::processEvents();
  ScreenFit::KeepLeastSizeOnScreen(window);
  QApplication::processEvents();

  EXPECT_LE(window.frameGeometry().height(), available.height());
  auto* view = window.findChild<QScrollArea*>();
  ASSERT_NE(view, nullptr) << "the rows are not in a view that scrolls";
  EXPECT_TRUE(view->widget()->isAncestorOf(rows.front()));
  EXPECT_GE(view->widget()->height(), view->widget()->layout()->totalMinimumSize().height()) << "crushed";
  for (const QPushButton* button : {cancel, ok}) {
    SCOPED_TRACE(button->text().toStdString());
    EXPECT_FALSE(view->isAncestorOf(button));
    EXPECT_TRUE(window.rect().contains(QRect(button->mapTo(&window, QPoint(0, 0)), button->size())));
    EXPECT_GE(button->mapTo(&window, QPoint(0, 0)).y(), view->geometry().bottom());
  }
  window.activateWindow();
  rows.back()->setFocus();
  QApplication::processEvents();
  EXPECT_GT(view->verticalScrollBar()->value(), 0) << "the last row is not scrolled into sight";
}

}  // namespace
