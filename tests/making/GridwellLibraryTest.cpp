// Loading the engine library where there is none. A library once loaded stays loaded for the
// life of the process, so this lives in a test program that never loads one.
#include "making/GridwellLibrary.h"

#include <gtest/gtest.h>

namespace {

TEST(GridwellLibraryTest, ALibraryThatIsNotThereIsReported) {
  ASSERT_FALSE(GridwellLibrary::IsLoaded()) << "no test of this program loads the library";
  QString error;
  EXPECT_FALSE(GridwellLibrary::Load({"/nonexistent/libGridwell.so"}, error));
  EXPECT_TRUE(error.contains("/nonexistent/libGridwell.so")) << error.toStdString();
  EXPECT_FALSE(GridwellLibrary::IsLoaded());
  EXPECT_EQ(GridwellLibrary::NewX2PuzzleEngine(), nullptr);
}

}  // namespace
