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

RandomSource* gInstalledSource = nullptr;

}  // namespace

RandomSource& EngineRandom() {
  static SystemRandomSource systemSource;
  return gInstalledSource ? *gInstalledSource : systemSource;
}

void SetEngineRandom(RandomSource* source) { gInstalledSource = source; }
