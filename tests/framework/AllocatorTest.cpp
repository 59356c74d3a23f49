#include "framework/Allocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <vector>

namespace {

size_t MappedApart() { return mallinfo2().hblkhd; }

// Written through so the allocation cannot be left out.
void* volatile gSink = nullptr;

void* Touched(size_t bytes) {
  void* block = std::malloc(bytes);
  std::memset(block, 1, bytes);
  gSink = block;
  return block;
}

TEST(AllocatorTest, AGridSizedBlockIsMappedApartEvenAfterALargerOneWasFreed) {
  Allocator::ReturnLargeBlocksToTheSystem();
  std::free(Touched(24u << 20));
  const size_t before = MappedApart();
  void* block = Touched(16u << 20);
  EXPECT_GE(MappedApart(), before + (16u << 20)) << "the block came out of the heap";
  std::free(block);
  EXPECT_EQ(MappedApart(), before) << "a freed block goes back to the system";
}

TEST(AllocatorTest, SmallFreedBlocksAreMergedWhenAsked) {
  // More than the thread's cache keeps of one size: the rest wait aside to be merged. Other
  // threads' blocks count too, and stay: their own heaps are theirs to merge.
  constexpr size_t kBlocks = 200;
  std::vector<void*> blocks;
  for (size_t i = 0; i < kBlocks; ++i) blocks.push_back(Touched(32));
  for (void* block : blocks) std::free(block);
  const size_t aside = mallinfo2().smblks;
  ASSERT_GE(aside, kBlocks / 2) << "the small freed blocks were not kept aside";
  Allocator::MergeFreedBlocks();
  EXPECT_LE(mallinfo2().smblks, aside - kBlocks / 2);
}

}  // namespace
