#include "engine/RandomSource.h"

#include <random>

namespace {

// Seeded once from the system's entropy, like the framework's own generator that the program
// never seeds.
class SystemRandomSource final : public RandomSource {
 public:
  SystemRandomSource() : mEngine(std::random_device{}()) {}
  int32_t InRange(int32_t low, int32_t high) override {
    if (high <= low) return low;
    return std::uniform_int_distribution<int32_t>(low, high)(mEngine);
  }

 private:
  std::mt19937 mEngine;
};

}  // namespace

template <>
RandomSource& Seam::RealService<RandomSource>() {
  static SystemRandomSource systemSource;
  return systemSource;
}

RandomSource& EngineRandom() { return Seam::Current<RandomSource>(); }
