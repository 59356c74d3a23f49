#include "core/WindowExtensions.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace WindowExtensions;

namespace {

TEST(WindowExtensionsTest, WindowShowsItsFileAndModifiedMark) {
  QWidget window;
  window.setWindowTitle("Puzzle[*]");
  UpdateDirtyWindowUI(&window, true);
  EXPECT_TRUE(window.isWindowModified());

  // Opening or saving shows the file and clears the mark.
  SetProxyIcon(&window, QFileInfo("/tmp/Puzzles/Week 1.wlz"));
  EXPECT_EQ(window.windowFilePath(), "/tmp/Puzzles/Week 1.wlz");
  EXPECT_FALSE(window.isWindowModified());

  UpdateDirtyWindowUI(&window, true);
  SetProxyIcon(&window, std::nullopt);
  EXPECT_EQ(window.windowFilePath(), "");
  EXPECT_TRUE(window.isWindowModified());

  SetProxyIcon(nullptr, QFileInfo("/tmp/x.wlz"));
  UpdateDirtyWindowUI(nullptr, true);
}

}  // namespace
