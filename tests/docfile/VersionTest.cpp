/*
 * Fixes the order of version texts: CompareVersionStrings gives 1, 0 or -1 as the first text is
 * later than, equal to or earlier than the second. The program's own version is held to the same
 * rules.
 */
#include "docfile/Version.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The pattern takes "7" and "7.4" but not "7." or "7.4b". The comparison must give 1, so a plain
// "7.0" would not pass.
TEST(VersionTest, TheProgramsVersionIsADottedNumberAtLeastTheEngineThreshold) {
  const QString version = Version::GetVersionString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+(\\.[0-9]+)*$")).match(version).hasMatch())
      << version.toStdString();
  // The library engine is the default only from 7.0 on, and the reader expects documents of
  // this version to carry every element the writer writes.
  EXPECT_EQ(Version::CompareVersionStrings(version, "7.0"), 1);
  EXPECT_EQ(Version::CompareVersionStrings(version, version), 0);
}

// Parts are compared from the left as numbers, and the number of parts counts only when the shared
// ones are equal: "7.4" against "7.10" is settled by 4 < 10.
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
      {"7.10", "7.2.1", 1, "a larger part decides before the count of parts"},
      {"7.04", "7.4", 0, "leading zeros do not count"},
      {"7.4.0", "7.4", 1, "more parts win once the shared parts are equal"},
      {"7.4", "7.4.0", -1, "fewer parts lose once the shared parts are equal"},
      {"5.5", "5.5.4", -1, "a shorter earlier version"},
      {"6", "5.5.4", 1, "the first part decides"},
      {"7.2.1", "7.2.0.9", 1, "a later part decides before the count of parts"},
      {"5.5.3", "5.5.4", -1, "the last part decides"},
      {"", "5.5.4", -1, "no version is older than any with a first part above 0"},
      {"", "0", 0, "the empty text is one part of value 0"},
      {"99999999999999999999", "9223372036854775807", 1, "parts beyond 64 bits still compare"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Version::CompareVersionStrings(c.first, c.second), c.expected) << c.shows;
  }
}

// A part that is empty or not a number counts as 0, so "abc" equals "0" and the gap in "7..4"
// reads as 7.0.4.
TEST(VersionTest, TextThatIsNoVersionRaisesNothing) {
  EXPECT_EQ(Version::CompareVersionStrings("", ""), 0);
  EXPECT_EQ(Version::CompareVersionStrings("abc", "0"), 0);
  EXPECT_EQ(Version::CompareVersionStrings("7..4", "7.0.4"), 0);
}

}  // namespace
