/*
 * Supplies random numbers two ways: a small seeded generator whose state advances with each draw,
 * and a separately seeded standard engine per thread.
 */
#include "Gridwell/PuzzleEngineCore/RandomNumbers.h"

#include <atomic>
#include <cmath>
#include <ctime>
#include <functional>
#include <thread>

namespace Gridwell {

void MyRandom::GenerateNewSeed(int32_t offset) {
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  mSeed = static_cast<int32_t>((now + offset) & 0x7FFFFFFF);
  // Zero means unseeded to NewNumber, which would call back here.
  if (mSeed == 0) mSeed = 1;
  for (int i = 0; i < 7; ++i) NewNumber();
}

// Schrage's multiplicative step with the application generator's constants (12773, 2836).
double MyRandom::NewNumber() {
  if (mSeed == 0) GenerateNewSeed(1);
  const int32_t hi = mSeed / 12773;
  const int32_t lo = mSeed % 12773;
  int32_t t = 16807 * lo - 2836 * hi;
  // Keeps the seed in 1 to 2147483647; seed 1 gives 16807.
  if (t <= 0) t += 2147483647;
  mSeed = t;
  return static_cast<double>(mSeed & 0xFFFFF) / 1048576.0;
}

double MyRandom::InRange(double a, double b) {
  // The width loses its fraction: 0 to 2.5 yields values from 0 to below 2.
  const auto range = static_cast<int64_t>(std::fabs(b - a));
  const double v = NewNumber();
  return static_cast<double>(range) * v + (a <= b ? a : b);
}

std::mt19937_64& ThreadRandomGenerator() {
  static std::atomic<uint64_t> threadsSeeded{0};
  thread_local std::mt19937_64 generator([] {
    std::random_device device;
    // The counter keeps seed input distinct even if a thread id is reused.
    std::seed_seq seed{device(), device(), static_cast<unsigned>(std::hash<std::thread::id>()(std::this_thread::get_id())),
                       static_cast<unsigned>(threadsSeeded.fetch_add(1, std::memory_order_relaxed))};
    return std::mt19937_64(seed);
  }());
  return generator;
}

}  // namespace Gridwell
