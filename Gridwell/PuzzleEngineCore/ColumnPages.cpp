#include "Gridwell/PuzzleEngineCore/ColumnPages.h"

namespace Gridwell {

ColumnPages::ColumnPages(std::vector<uint64_t>& pool, size_t slots, size_t blockWords)
    : mPool(pool), mBlock(slots, 0), mBlockWords(blockWords) {
  // Shrinking keeps the vector's capacity, so later attempts make their blocks without asking
  // the allocator.
  mPool.assign(mBlockWords, 0);
}

void ColumnPages::Make(size_t slot) {
  mBlock[slot] = static_cast<uint32_t>(mPool.size() / mBlockWords);
  mPool.resize(mPool.size() + mBlockWords, 0);
}

}  // namespace Gridwell
