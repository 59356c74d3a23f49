#pragma once
// The unseeded randomness of the in-process engine: shuffles of candidate lists and random start
// cells. It never draws from the program's seeded generator, so the filler letters of a word
// search stay reproducible. Tests install a source of their own (a Seam::StandIn) to make runs
// repeatable.
#include "framework/Seam.h"

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A whole number from low to high, both included (low when high < low).
  virtual int32_t InRange(int32_t low, int32_t high) = 0;
};

// The process's own unseeded source.
template <>
RandomSource& Seam::RealService<RandomSource>();

// The source the engine and the clue ordering use: the installed stand-in, else the process's
// own.
RandomSource& EngineRandom();

// A uniform in-place shuffle of count items drawing from the given source. The exchange is made
// even when j is i: a branch on a random draw is mispredicted half the time, which costs more
// than the copies. Small enough to be inlined into a loop that shuffles a short list at every
// step, where a call would cost more than the exchanges.
template <typename T>
inline void Shuffle(T* items, int32_t count, RandomSource& random) {
  for (int32_t i = count - 1; i > 0; --i) {
    const int32_t j = random.InRange(0, i);
    T item = items[i];
    items[i] = items[j];
    items[j] = item;
  }
}

template <typename T>
void Shuffle(std::vector<T>& items, RandomSource& random = EngineRandom()) {
  Shuffle(items.data(), static_cast<int32_t>(items.size()), random);
}

// The same draw and exchange as Shuffle of the two-item list {first, second}, made on values
// without a branch: a loop of these waits only on its draws, where a list in memory would make
// each exchange wait for the one before, whose place is known only with its draw.
inline void ShuffleTwo(int32_t& first, int32_t& second, RandomSource& random) {
  const int32_t exchange = (first ^ second) & -(random.InRange(0, 1) ^ 1);
  first ^= exchange;
  second ^= exchange;
}

// A list of up to eight values of 0 to 255 held in one word, a byte each, the first lowest: a
// list shuffled at every step of a loop, whose exchanges then stay in registers. In memory each
// exchange would store to a place known only with its draw, and the next draw's read of the
// source's state could be held until that place is known.
class PackedList {
 public:
  static constexpr size_t kMaxCount = 8;

  // Refuses more than kMaxCount values and a value outside 0 to 255.
  explicit PackedList(const std::vector<int32_t>& values) {
    if (values.size() > kMaxCount)
      throw std::length_error("a packed list holds at most eight values");
    for (size_t k = 0; k < values.size(); ++k) {
      if (values[k] < 0 || values[k] > 255)
        throw std::out_of_range("a packed list holds values of 0 to 255");
      mBytes |= static_cast<uint64_t>(values[k]) << (8 * k);
    }
    mCount = static_cast<int32_t>(values.size());
  }
  int32_t Count() const { return mCount; }
  int32_t At(int32_t k) const { return static_cast<int32_t>((mBytes >> (8 * k)) & 0xFF); }
  // The same draws and exchanges as Shuffle of the list.
  void Shuffle(RandomSource& random) {
    for (int32_t i = mCount - 1; i > 0; --i) {
      const int32_t j = random.InRange(0, i);
      const uint64_t exchange = ((mBytes >> (8 * i)) ^ (mBytes >> (8 * j))) & 0xFF;
      mBytes ^= (exchange << (8 * i)) | (exchange << (8 * j));
    }
  }

 private:
  uint64_t mBytes = 0;
  int32_t mCount = 0;
};
