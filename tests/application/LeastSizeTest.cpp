// Every window's least size lies inside the screen's available area, frame included, so that its
// bottom edge and the controls along it stay in reach. The CTest entry window_least_size_1440x900
// runs this on a 1440x900 screen at a scale of 1.5, where the document window's design asks for
// more than the 600 points of height the screen has.
#include "AppFixture.h"

#include "framework/ScreenFit.h"
#include "prefswindow/PrefsWindow.h"

#include <QApplication>
#include <QScreen>

namespace {

class LeastSizeTest : public AppFixture {
 protected:
  static void ExpectLeastSizeInside(QWidget& window) {
    window.show();
    QApplication::processEvents();
    const QRect available = window.screen()->availableGeometry();
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint()) + frame;
    EXPECT_LE(least.width(), available.width()) << window.metaObject()->className();
    EXPECT_LE(least.height(), available.height()) << window.metaObject()->className();
  }
};

TEST_F(LeastSizeTest, TheDocumentWindowAndPreferencesFitTheScreen) {
  ExpectLeastSizeInside(NewWindow());
  PrefsWindow& preferences = PrefsWindow::Get();
  ExpectLeastSizeInside(preferences);
  // A modal window left up would hold every later test's windows.
  preferences.close();
}

// The first document window opens wholly inside the available area, frame and all, at the top
// where it fits there (at a scale of 1.5 it used to start lower and pass the bottom).
TEST_F(LeastSizeTest, TheFirstDocumentWindowOpensWhollyInsideTheScreen) {
  MainWindow& window = NewWindow();
  window.show();
  QApplication::processEvents();
  const QRect available = window.screen()->availableGeometry();
  const QRect frame = window.frameGeometry();
  EXPECT_TRUE(available.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                         << frame.height() << " on " << available.width() << "x" << available.height();
}

// On a screen with room (the CTest entry window_least_size_1920x1200), where nothing makes it
// smaller, the document window's least size still fits the smallest screen the program is made
// for, 1024 by 768, with the tallest frame a window manager gives it (41 pixels): the pane area
// scrolls for the rest.
TEST_F(LeastSizeTest, TheDocumentWindowsLeastSizeFitsTheSmallestScreenWithItsFrame) {
  MainWindow& window = NewWindow();
  window.show();
  QApplication::processEvents();
  const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
  EXPECT_LE(least.height() + 41, 768);
  EXPECT_LE(least.width() + 8, 1024);
}

}  // namespace
