#include "docfile/Version.h"

#include <gtest/gtest.h>

TEST(VersionTest, ComparesPartsAsNumbersAndMorePartsAsNewer) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"7.2", "7.2.1", -1}, {"7.10", "7.2.1", 1}, {"5.5.3", "5.5.4", -1}, {"5.5.4", "5.5.4", 0},
      {"", "5.5.4", -1},    {"", "0", 0},         {"7.4", "7.4", 0},       {"8", "7.9.9", 1},
      {"6.0.1", "6", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Version::CompareVersionStrings(c.a, c.b), c.expected) << c.a << " vs " << c.b;
  }
}
