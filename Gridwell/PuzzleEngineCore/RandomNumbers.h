// The library's sources of randomness: the small seeded generator `MyRandom` (random start
// codes and cells) and the shuffles of direction, code and coordinate lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace Gridwell {

// Seeded from the calendar clock on first use, so two generators first used in the same second
// draw the same numbers.
class MyRandom {
 public:
  void GenerateNewSeed(int32_t offset);
  double NewNumber();  // in [0, 1)
  // In [min(a, b), min(a, b) + |b − a| truncated), b excluded.
  double InRange(double a, double b);
  int32_t Seed() const { return mSeed; }

 private:
  int32_t mSeed = 0;
};

// One generator per thread, seeded once when the thread first shuffles, so that attempts
// started together still shuffle differently.
std::mt19937_64& ThreadRandomGenerator();

// An unbiased (Fisher–Yates) shuffle from the calling thread's generator.
template <class T>
void shuffleVector(T* first, size_t count) {
  if (count < 2) return;
  std::mt19937_64& generator = ThreadRandomGenerator();
  for (size_t i = count - 1; i > 0; --i) {
    std::uniform_int_distribution<size_t> pick(0, i);
    std::swap(first[i], first[pick(generator)]);
  }
}

template <class T>
void shuffleVector(std::vector<T>& values) {
  shuffleVector(values.data(), values.size());
}

}  // namespace Gridwell
