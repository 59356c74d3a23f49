// 32-bit values for a few keys out of very many: an open-addressed table by 64-bit key that
// reads 0 for a key never set. Its size follows the number of keys set, not the key range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Gridwell {

class SparseValues {
 public:
  SparseValues() { Clear(); }

  // Forgets every key; the table keeps its size, so that a reuse asks the allocator for nothing.
  void Clear();
  int32_t Get(uint64_t key) const {
    for (size_t at = Home(key);; at = (at + 1) & mMask) {
      const Entry& entry = mEntries[at];
      if (entry.key == key) return entry.value;
      if (entry.key == kFree) return 0;
    }
  }
  void Set(uint64_t key, int32_t value);

 private:
  static constexpr uint64_t kFree = ~uint64_t{0};
  struct Entry {
    uint64_t key = kFree;
    int32_t value = 0;
  };
  size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> mShift) & mMask; }
  void Grow();

  std::vector<Entry> mEntries;
  size_t mMask = 0;
  int mShift = 64;
  size_t mCount = 0;
};

}  // namespace Gridwell
