#include "Gridwell/PuzzleEngineCore/ColumnPages.h"

#include <gtest/gtest.h>

using namespace Gridwell;

// Slots never written read zeros and cost no block; a written slot keeps its words apart from
// every other slot; pages made again over the same pool (the next attempt) start all zero.
TEST(ColumnPages, WrittenSlotsKeepTheirWordsAndAFreshStartReadsZero) {
  std::vector<uint64_t> pool;
  const size_t blockWords = 3;
  {
    ColumnPages pages(pool, 1000, blockWords);
    for (size_t slot : {size_t{7}, size_t{999}, size_t{0}}) {
      uint64_t* block = pages.Write(slot);
      for (size_t k = 0; k < blockWords; ++k) block[k] = slot * 10 + k + 1;
    }
    pages.Write(7)[1] |= uint64_t{1} << 63;
    EXPECT_EQ(pool.size(), 4 * blockWords) << "the zero block and one block per written slot";
    for (size_t slot : {size_t{7}, size_t{999}, size_t{0}})
      for (size_t k = 0; k < blockWords; ++k)
        EXPECT_EQ(pages.Read(slot)[k] & ~(uint64_t{1} << 63), slot * 10 + k + 1) << slot << " word " << k;
    EXPECT_EQ(pages.Read(7)[1] >> 63, 1u);
    for (size_t k = 0; k < blockWords; ++k) EXPECT_EQ(pages.Read(500)[k], 0u);
  }
  ColumnPages again(pool, 1000, blockWords);
  for (size_t slot : {size_t{7}, size_t{999}, size_t{0}})
    for (size_t k = 0; k < blockWords; ++k) EXPECT_EQ(again.Read(slot)[k], 0u) << slot;
  again.Write(999)[0] = 5;
  EXPECT_EQ(again.Read(999)[0], 5u);
  EXPECT_EQ(again.Read(7)[0], 0u);
}
