#pragma once
// A repeatable random source for tests: a small linear congruential sequence, so a "fixed
// shuffle" is the same on every run and every machine.
#include "engine/RandomSource.h"

class FixedRandom final : public RandomSource {
 public:
  explicit FixedRandom(uint32_t seed = 1) : mState(seed) {}
  int32_t InRange(int32_t low, int32_t high) override {
    if (high <= low) return low;
    mState = mState * 1103515245u + 12345u;
    const uint32_t span = static_cast<uint32_t>(high - low) + 1u;
    return low + static_cast<int32_t>((mState >> 8) % span);
  }

 private:
  uint32_t mState;
};

// Installs a source for the engine for the lifetime of a test; the source installed before it
// comes back when it goes.
using ScopedEngineRandom = Seam::StandIn<RandomSource>;
