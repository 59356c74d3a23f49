#include "Gridwell/PuzzleEngineCore/SparseValues.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace Gridwell;

// Keys spread over the whole 64-bit range and keys in one dense run, far more than the table
// first holds: every value set reads back, overwritten values read their last value, keys never
// set read 0, and after Clear nothing of the earlier keys is left.
TEST(SparseValues, KeepsEveryKeyThroughGrowthAndForgetsThemOnClear) {
  std::mt19937_64 random(5);
  std::map<uint64_t, int32_t> expected;
  SparseValues values;
  for (int32_t i = 0; i < 20000; ++i) {
    const uint64_t key = i % 2 == 0 ? random() : static_cast<uint64_t>(i / 2);
    const int32_t value = i % 7 == 0 ? -2 - i : i + 1;
    values.Set(key, value);
    expected[key] = value;
    if (i % 3 == 0) {  // an overwrite of a key set before
      values.Set(key, -1);
      expected[key] = -1;
    }
  }
  for (const auto& [key, value] : expected) ASSERT_EQ(values.Get(key), value) << key;
  EXPECT_EQ(values.Get(uint64_t{1} << 40), 0);

  values.Clear();
  for (const auto& [key, value] : expected) ASSERT_EQ(values.Get(key), 0) << key;
  values.Set(3, 9);
  EXPECT_EQ(values.Get(3), 9);
}
