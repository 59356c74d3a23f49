/*
 * Follows a start description to a seed cell, together with the random numbers behind it. A
 * description becomes a list of codes, with 0, 1 and 2 for the near edge, middle and far edge of
 * an axis and -1 for a random cell. A code then becomes a cell, given the word's direction and
 * length and the grid's size. MyRandom and shuffleVector are checked for range, evenness and
 * seeding.
 */
#include "Gridwell/PuzzleCreationTask/StartingPositions.h"
#include "Gridwell/PuzzleEngineCore/RandomNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <set>
#include <thread>

using namespace Gridwell;

TEST(StartingPositions, CodesForEachCodeWord) {
  struct Case {
    const char* description;
    std::vector<GridCoord> codes;
  };
  const std::vector<Case> cases = {
      {"CENTER", {{1, 1}}},
      {"TOPLEFT", {{0, 0}}},
      {"CORNERS+CENTER", {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}},
      {"9POS", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
      {"1RANDOMALL", {{-1, -1}}},
      {"center", {{1, 1}}},
      {"", {{1, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(GetStartingPositionCodes(c.description, false), c.codes) << c.description;
}

TEST(StartingPositions, RandomizingPermutesTheCodes) {
  const std::vector<GridCoord> ordered = GetStartingPositionCodes("9POS", false);
  // Numbers the codes row by row, (2, 1) giving 5, which is the order 9POS lists them in; sorting
  // by it must restore that list.
  const auto key = [](GridCoord c) { return c.y * 3 + c.x; };
  bool anyOtherOrder = false;
  for (int run = 0; run < 20; ++run) {
    std::vector<GridCoord> shuffled = GetStartingPositionCodes("9POS", true);
    anyOtherOrder |= shuffled != ordered;
    std::sort(shuffled.begin(), shuffled.end(), [&](GridCoord a, GridCoord b) { return key(a) < key(b); });
    EXPECT_EQ(shuffled, ordered);
  }
  // A single shuffle may return the original order by chance, so one differing run out of twenty
  // is enough.
  EXPECT_TRUE(anyOtherOrder);
}

TEST(StartingPositions, OneRandomOfNineDrawsOverTheWholeRange) {
  for (int run = 0; run < 50; ++run) {
    const std::vector<GridCoord> codes = GetStartingPositionCodes("1RANDOM9POS", false);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_TRUE(codes[0].x >= 0 && codes[0].x <= 2 && codes[0].y >= 0 && codes[0].y <= 2);
  }
  // The draw behind it reaches the third value too.
  std::set<int32_t> seen;
  MyRandom random;
  // The cast cuts the fraction off, so 2 appears only if draws get beyond 2.0, and 3 is excluded.
  for (int i = 0; i < 2000; ++i) seen.insert(static_cast<int32_t>(random.InRange(0, 3)));
  EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2}));
}

TEST(StartingPositions, SeedCellsOnAFifteenByElevenGrid) {
  struct Case {
    GridCoord code;
    int32_t direction;
    int32_t length;
    GridCoord seed;
  };
  // Length 5 moves the seed back by 3 along the word: column 7 becomes 4, and the far edge gives
  // 15 - 3 = 12. Length 20 would go below zero and stops at 0. Five letters from column 12 still
  // overhang the grid, so a seed is not yet a fitting start.
  const std::vector<Case> cases = {
      {{1, 1}, 0, 5, {4, 5}},  {{1, 1}, 1, 5, {7, 2}},  {{2, 2}, 1, 5, {14, 8}}, {{2, 2}, 0, 5, {12, 10}},
      {{0, 0}, 0, 5, {0, 0}},  {{0, 0}, 1, 5, {0, 0}},  {{2, 0}, 0, 5, {12, 0}}, {{0, 2}, 1, 5, {0, 8}},
      {{1, 1}, 0, 20, {0, 5}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetStartingPositionFromCode(c.code, c.direction, c.length, 15, 11), c.seed)
        << c.code.x << "," << c.code.y << " direction " << c.direction;
}

TEST(StartingPositions, RandomCellAnywhereWithoutShift) {
  for (int i = 0; i < 50; ++i) {
    // Fourteen letters fit 15 columns from two starts only, yet a seed in another column is
    // accepted.
    const GridCoord seed = GetStartingPositionFromCode({-1, -1}, 0, 14, 15, 11);
    EXPECT_GE(seed.x, 0);
    EXPECT_LT(seed.x, 15);
    EXPECT_GE(seed.y, 0);
    EXPECT_LT(seed.y, 11);
  }
}

TEST(MyRandomTest, RangesAndClockSeeding) {
  MyRandom random;
  for (int i = 0; i < 1000; ++i) {
    const double v = random.InRange(0, 2);
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 2.0);
    // Bounds in reverse order are swapped, with the larger one still excluded.
    const double reversed = random.InRange(5, 2);
    EXPECT_GE(reversed, 2.0);
    EXPECT_LT(reversed, 5.0);
  }
  // Two generators first used in the same second draw alike.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::time_t before = std::time(nullptr);
    MyRandom first;
    MyRandom second;
    const double a = first.NewNumber();
    const double b = second.NewNumber();
    // If the clock ticked in between, the two seeds may differ, so the pair is dropped and another
    // one tried.
    if (std::time(nullptr) != before) continue;
    EXPECT_EQ(a, b);
    break;
  }
}

TEST(ShuffleVectorTest, PermutesWithoutBias) {
  std::vector<int32_t> empty;
  shuffleVector(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int32_t> one = {7};
  shuffleVector(one);
  EXPECT_EQ(one, std::vector<int32_t>{7});

  // Every one of the six orders of three elements comes up about equally often.
  std::map<std::vector<int32_t>, int> counts;
  const int runs = 60000;
  for (int i = 0; i < runs; ++i) {
    std::vector<int32_t> values = {0, 1, 2};
    shuffleVector(values);
    ++counts[values];
  }
  ASSERT_EQ(counts.size(), 6u);
  for (const auto& [order, count] : counts) {
    // About 10000 per order is expected with a deviation near 91, so the 10 percent margin does
    // not fail by chance.
    EXPECT_GT(count, runs / 6 * 0.9);
    EXPECT_LT(count, runs / 6 * 1.1);
  }
}

TEST(ShuffleVectorTest, ThreadsStartedTogetherShuffleDifferently) {
  std::vector<std::vector<int32_t>> orders(4);
  std::vector<std::thread> threads;
  for (auto& order : orders) {
    // Each thread writes to its own element, and the outer vector keeps its size until they are
    // joined.
    threads.emplace_back([&order] {
      order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
      shuffleVector(order);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_FALSE(orders[0] == orders[1] && orders[1] == orders[2] && orders[2] == orders[3]);
}
