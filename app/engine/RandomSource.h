#pragma once
// The unseeded randomness of the in-process engine: shuffles of candidate lists and random start
// cells. It never draws from the program's seeded generator, so the filler letters of a word
// search stay reproducible. Tests install a source of their own (a Seam::StandIn) to make runs
// repeatable.
#include "framework/Seam.h"

#include <cstdint>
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
