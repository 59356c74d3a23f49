#pragma once
// A map from 64-bit keys other than 0 to small values, in one flat table with linear probing. The
// crossword search looks word parts up millions of times an update; a table of nodes spends most
// of that time waiting for memory, while this one mostly answers from the cache line it lands on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

template <typename Value>
class FlatKeyMap {
 public:
  // The value stored under the key, nullptr when there is none.
  const Value* Find(uint64_t key) const {
    if (mKeys.empty()) return nullptr;
    for (size_t slot = SlotOf(key);; slot = (slot + 1) & mMask) {
      if (mKeys[slot] == key) return &mValues[slot];
      if (mKeys[slot] == 0) return nullptr;
    }
  }
  bool Contains(uint64_t key) const { return Find(key) != nullptr; }
  // The value under the key, a new Value{} when the key was not there.
  Value& operator[](uint64_t key) {
    // Kept at most half full, so that a miss ends after a probe or two.
    if ((mSize + 1) * 2 > mKeys.size()) Grow();
    size_t slot = SlotOf(key);
    for (; mKeys[slot] != 0; slot = (slot + 1) & mMask)
      if (mKeys[slot] == key) return mValues[slot];
    mKeys[slot] = key;
    mValues[slot] = Value{};
    ++mSize;
    return mValues[slot];
  }
  size_t Size() const { return mSize; }
  // Forgets every key and keeps the room.
  void Clear() {
    std::fill(mKeys.begin(), mKeys.end(), uint64_t{0});
    mSize = 0;
  }

 private:
  size_t SlotOf(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> mShift); }
  void Grow() {
    std::vector<uint64_t> keys = std::move(mKeys);
    std::vector<Value> values = std::move(mValues);
    const size_t capacity = keys.empty() ? 64 : keys.size() * 2;
    mKeys.assign(capacity, 0);
    mValues.assign(capacity, Value{});
    mMask = capacity - 1;
    mShift = 64;
    for (size_t c = capacity; c > 1; c >>= 1) --mShift;
    mSize = 0;
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] != 0) (*this)[keys[i]] = values[i];
  }

  std::vector<uint64_t> mKeys;  // 0 for a free slot
  std::vector<Value> mValues;
  size_t mSize = 0;
  size_t mMask = 0;
  int mShift = 64;
};
