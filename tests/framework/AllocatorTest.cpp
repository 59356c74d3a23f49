#include "framework/Allocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>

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

}  // namespace
