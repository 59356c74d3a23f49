// The engine's shuffles.
#include "engine/RandomSource.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "tests/support/FixedRandom.h"

namespace {

// Hands out the draws of a fixed source and keeps each draw's range and result.
class RecordingRandom final : public RandomSource {
 public:
  explicit RecordingRandom(uint32_t seed) : mSource(seed) {}
  int32_t InRange(int32_t low, int32_t high) override {
    const int32_t drawn = mSource.InRange(low, high);
    draws.push_back({low, high, drawn});
    return drawn;
  }
  struct Draw {
    int32_t low, high, drawn;
    bool operator==(const Draw&) const = default;
  };
  std::vector<Draw> draws;

 private:
  FixedRandom mSource;
};

// The pair shuffle the word search makes at every cell is the list shuffle of a two-item list:
// the same draws and, after each, the same order, for any two values.
TEST(RandomSource, ShufflingTwoValuesIsShufflingTheirList) {
  const std::pair<int32_t, int32_t> pairs[] = {{0, 1}, {1, 0}, {5, 5}, {-3, 7}, {INT32_MIN, INT32_MAX}};
  for (const auto& [a, b] : pairs) {
    RecordingRandom forList(11), forPair(11);
    std::vector<int32_t> list = {a, b};
    int32_t first = a, second = b;
    for (int k = 0; k < 64; ++k) {
      Shuffle(list, forList);
      ShuffleTwo(first, second, forPair);
      ASSERT_EQ(std::vector<int32_t>({first, second}), list) << a << "," << b << " after " << k + 1;
    }
    EXPECT_EQ(forPair.draws, forList.draws);
  }
}

// The packed list the word search keeps its directions in shuffles as the list would, at every
// length it holds, values up to 255 included.
TEST(RandomSource, ShufflingAPackedListIsShufflingTheList) {
  const std::vector<int32_t> values = {0, 1, 3, 2, 255, 7, 0, 128};
  for (size_t count = 1; count <= values.size(); ++count) {
    RecordingRandom forList(23), forPacked(23);
    std::vector<int32_t> list(values.begin(), values.begin() + static_cast<ptrdiff_t>(count));
    PackedList packed(list);
    ASSERT_EQ(packed.Count(), static_cast<int32_t>(count));
    for (int k = 0; k < 32; ++k) {
      Shuffle(list, forList);
      packed.Shuffle(forPacked);
      std::vector<int32_t> unpacked;
      for (int32_t i = 0; i < packed.Count(); ++i) unpacked.push_back(packed.At(i));
      ASSERT_EQ(unpacked, list) << count << " values, after " << k + 1;
    }
    EXPECT_EQ(forPacked.draws, forList.draws) << count << " values";
  }
  EXPECT_THROW(PackedList(std::vector<int32_t>(9, 0)), std::length_error);
  EXPECT_THROW(PackedList({0, 256}), std::out_of_range);
  EXPECT_THROW(PackedList({-1}), std::out_of_range);
}

}  // namespace
