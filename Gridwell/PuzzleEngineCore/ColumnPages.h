// Blocks of 64-bit words, one per slot (a word, a direction and a column of the grid), made on
// the first write and all zero before it. An attempt's search only ever writes the columns
// around its puzzle, so what it keeps grows with that region instead of with the whole grid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Gridwell {

class ColumnPages {
 public:
  // `slots` blocks of `blockWords` words each, all zero. The blocks live in `pool`, kept by the
  // caller from one attempt to the next so that its memory is reused.
  ColumnPages(std::vector<uint64_t>& pool, size_t slots, size_t blockWords);

  // The block of the slot; a block never written reads as zeros. Valid until the next Write.
  const uint64_t* Read(size_t slot) const { return &mPool[static_cast<size_t>(mBlock[slot]) * mBlockWords]; }
  uint64_t* Write(size_t slot) {
    if (mBlock[slot] == 0) Make(slot);
    return &mPool[static_cast<size_t>(mBlock[slot]) * mBlockWords];
  }

 private:
  void Make(size_t slot);

  std::vector<uint64_t>& mPool;  // block 0 is the zero block every unwritten slot reads
  std::vector<uint32_t> mBlock;
  size_t mBlockWords;
};

}  // namespace Gridwell
