/*
 * Fills, clears and grows an open-addressed hash table, where a key's search starts at its hashed
 * slot and steps forward, wrapping round, to the key or a free slot.
 */
#include "Gridwell/PuzzleEngineCore/SparseValues.h"

#include <algorithm>
#include <bit>

namespace Gridwell {

namespace {
// Must be a power of two: 1024 gives mask 1023 and shift 54, so the hash's top 10 bits pick the
// slot.
constexpr size_t kFirstSize = 1024;
}

void SparseValues::Clear() {
  if (mEntries.empty()) mEntries.resize(kFirstSize);
  std::fill(mEntries.begin(), mEntries.end(), Entry{});
  mMask = mEntries.size() - 1;
  mShift = 64 - std::countr_zero(mEntries.size());
  mCount = 0;
}

void SparseValues::Set(uint64_t key, int32_t value) {
  size_t at = Home(key);
  for (; mEntries[at].key != kFree; at = (at + 1) & mMask) {
    if (mEntries[at].key == key) {
      mEntries[at].value = value;
      return;
    }
  }
  mEntries[at] = {key, value};
  // Kept at most half full, so that a look-up of a missing key ends after a step or two.
  if (++mCount * 2 > mEntries.size()) Grow();
}

void SparseValues::Grow() {
  std::vector<Entry> old(mEntries.size() * 2);
  old.swap(mEntries);
  mMask = mEntries.size() - 1;
  mShift = 64 - std::countr_zero(mEntries.size());
  for (const Entry& entry : old) {
    if (entry.key == kFree) continue;
    // A slot depends on the table's size, so entries are placed afresh.
    size_t at = Home(entry.key);
    while (mEntries[at].key != kFree) at = (at + 1) & mMask;
    mEntries[at] = entry;
  }
}

}  // namespace Gridwell
