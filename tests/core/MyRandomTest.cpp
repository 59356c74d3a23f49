#include "core/MyRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MyRandomTest, StepsTheStoredSeedWithTheDocumentArithmetic) {
  MyRandom random;
  random.randSeed = 1;
  EXPECT_EQ(random.NewNumber(), 16807 / 1048576.0);
  EXPECT_EQ(random.randSeed, 16807);
  EXPECT_EQ(random.NewNumber(), 0.6558780670166016);
  const std::vector<int32_t> seeds = {157910185, 139045081, 153603772};
  for (int32_t expected : seeds) {
    const double r = random.NewNumber();
    EXPECT_EQ(random.randSeed, expected);
    EXPECT_EQ(r, (expected & 0xFFFFF) / 1048576.0);
  }
}

TEST(MyRandomTest, SequenceFromAStoredSeed) {
  MyRandom random;
  random.randSeed = 123456789;
  for (int32_t expected : {69129468, 18131112, 100599291, 177938712}) {
    random.NewNumber();
    EXPECT_EQ(random.randSeed, expected);
  }
}

TEST(MyRandomTest, WrapsLargeAndNegativeSeedsIntoRange) {
  MyRandom random;
  random.randSeed = 2147483647;
  random.NewNumber();
  EXPECT_EQ(random.randSeed, 1842933254);
  for (int32_t seed : {-1, -2147483647 - 1, -12773, 12773, 2147483646}) {
    random.randSeed = seed;
    const double r = random.NewNumber();
    EXPECT_GE(random.randSeed, 1) << seed;
    EXPECT_LT(r, 1.0) << seed;
    EXPECT_GE(r, 0.0) << seed;
  }
}

TEST(MyRandomTest, SameSeedSameSequence) {
  MyRandom a;
  MyRandom b;
  a.randSeed = b.randSeed = 987654321;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.NewNumber(), b.NewNumber()) << i;
}

TEST(MyRandomTest, UnseededGeneratorSeedsItselfFromTheClock) {
  MyRandom random;
  const double r = random.NewNumber();
  EXPECT_GE(r, 0.0);
  EXPECT_LT(r, 1.0);
  EXPECT_NE(random.randSeed, 0);
  random.Randomize();
  EXPECT_GE(random.randSeed, 1);
}

TEST(MyRandomTest, AWordSearchSeedOfZeroStandsForOneFixedSeed) {
  EXPECT_EQ(Globals::WordSearchSeed(0), 242395);
  EXPECT_EQ(Globals::WordSearchSeed(7), 7);
  EXPECT_EQ(Globals::WordSearchSeed(-5), -5);

  auto saved = std::move(Globals::gRandom);
  Globals::gRandom = std::make_unique<MyRandom>();
  Globals::SeedFillerLetters(0);
  EXPECT_EQ(Globals::gRandom->randSeed, 242395);
  Globals::SeedFillerLetters(2147483647);
  EXPECT_EQ(Globals::gRandom->randSeed, 2147483647);
  Globals::gRandom = std::move(saved);
}

}  // namespace
