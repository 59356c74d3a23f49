/*
 * Checks how the application string is built from a fixed name and a platform version, and how
 * that version is cut from a kernel release. The running system's string is compared with one
 * built from its own version, so no particular kernel is expected.
 */
#include "shell/AppPlatform.h"

#include <gtest/gtest.h>

namespace {

TEST(AppPlatformTest, ApplicationStringNamesProductVersionAndPlatform) {
  EXPECT_EQ(AppPlatform::AppAndPlatformString("6.1.0"), "Wordloom v7.4 (Linux 6.1.0)");
  EXPECT_EQ(AppPlatform::AppAndPlatformString(""), "Wordloom v7.4 (Linux)");
}

TEST(AppPlatformTest, RunningSystemGivesACompleteApplicationString) {
  const QString text = AppPlatform::GetAppAndPlatformString();
  EXPECT_TRUE(text.startsWith("Wordloom v7.4 (Linux")) << text.toStdString();
  EXPECT_TRUE(text.endsWith(")")) << text.toStdString();
  const QString version = AppPlatform::GetPlatformVersionString();
  EXPECT_EQ(text, AppPlatform::AppAndPlatformString(version));
}

TEST(AppPlatformTest, PlatformVersionFromKernelRelease) {
  struct Case {
    const char* release;
    const char* expected;
  };
  // A version needs three leading numbers. A fourth number and a suffix are dropped, and 07 is
  // read as the number 7.
  const Case cases[] = {
      {"6.1.0-18-amd64", "6.1.0"},
      {"5.15.90.1-microsoft-standard-WSL2", "5.15.90"},
      {"4.19.07", "4.19.7"},
      {"6.8", ""},
      {"6.8-rc1", ""},
      {"", ""},
      {"unknown", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AppPlatform::PlatformVersionFromRelease(c.release), c.expected) << c.release;
  }
}

TEST(AppPlatformTest, ThisBuildIsNeverMacOSX) {
  EXPECT_FALSE(AppPlatform::IsOSX());
  EXPECT_FALSE(AppPlatform::IsOSX());
}

}  // namespace
