#include "framework/Allocator.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Allocator {

void ReturnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
}

void MergeFreedBlocks() {
  // Past the sizes the allocator keeps aside or in its thread's cache: such a request merges.
  constexpr size_t kMergingRequest = 4096;
  // Through a volatile pointer: the compiler drops a request whose block nothing uses.
  void* volatile block = std::malloc(kMergingRequest);
  std::free(block);
}

}  // namespace Allocator
