/*
 * Checks the program's version string and the comparison of dotted versions, which gives 1, 0 or
 * -1 as the first is later, equal or earlier. Parts are compared as numbers from the left, and the
 * count of parts decides only when the shared ones are equal.
 */
#include "shell/Version.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionTest, VersionStringIsTheProgramsVersion) {
  EXPECT_EQ(Version::GetVersionString(), "7.4");
}

TEST(VersionTest, CompareVersionStrings) {
  struct Case {
    const char* first;
    const char* second;
    int expected;
    const char* shows;
  };
  const Case cases[] = {
      {"7.4", "7.0", 1, "a later minor version wins"},
      {"7.0", "7.4", -1, "an earlier minor version loses"},
      {"7.4", "7.4", 0, "equal versions"},
      {"7.4", "7.10", -1, "parts compare as numbers, not as text"},
      {"7.04", "7.4", 0, "leading zeros do not count"},
      {"7.4.0", "7.4", 1, "more parts win once the shared parts are equal"},
      {"7.4", "7.4.0", -1, "fewer parts lose once the shared parts are equal"},
      {"5.5", "5.5.4", -1, "a shorter earlier version"},
      {"6", "5.5.4", 1, "the first part decides"},
      {"7.2.1", "7.2.0.9", 1, "a later part decides before the count of parts"},
      {"5.5.4", "7.2.1", -1, "a document older than both fix-up versions"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Version::CompareVersionStrings(c.first, c.second), c.expected) << c.shows;
  }
}

TEST(VersionTest, TextThatIsNoVersionRaisesNothing) {
  EXPECT_EQ(Version::CompareVersionStrings("", ""), 0);
  // A part that is no number counts as 0, and so does the empty part in 7..4, which makes it equal
  // to 7.0.4.
  EXPECT_EQ(Version::CompareVersionStrings("abc", "0"), 0);
  EXPECT_EQ(Version::CompareVersionStrings("7..4", "7.0.4"), 0);
}

}  // namespace
