#include "core/MyRandom.h"

#include <time.h>

namespace {
// The quotient is 12773, not the textbook 127773: stored seeds were drawn with this one.
constexpr int32_t kQuotient = 12773;
constexpr int32_t kMultiplier = 16807;
constexpr int32_t kCorrection = 2836;
constexpr int32_t kModulus = 0x7FFFFFFF;
constexpr int kWarmUpSteps = 7;
// What a word-search seed of 0 stands for; documents without a stored seed were always read
// with it.
constexpr int32_t kNoStoredWordSearchSeed = 242395;

// Sixtieths of a second since the system started. The program's own clock counts from its
// launch, which would give nearly the same seed at every start-up.
int64_t SystemTicks() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * 60 +
         static_cast<int64_t>(now.tv_nsec) * 60 / 1000000000;
}
}  // namespace

double MyRandom::NewNumber() {
  if (randSeed == 0) GenerateNewSeed(1);
  const int32_t hi = randSeed / kQuotient;
  const int32_t lo = randSeed % kQuotient;
  // For every 32-bit seed, negative ones included, both products and their difference stay
  // inside 32 bits, and so does the corrected value.
  const int32_t s = lo * kMultiplier - hi * kCorrection;
  randSeed = s > 0 ? s : s + kModulus;
  return static_cast<double>(randSeed & 0xFFFFF) / 1048576.0;
}

void MyRandom::Randomize() {
  randSeed = 0;
  GenerateNewSeed(0);
}

void MyRandom::GenerateNewSeed(int32_t offset) {
  const int64_t ticks = SystemTicks();
  randSeed = static_cast<int32_t>((ticks + offset) & kModulus);
  if (randSeed == 0) randSeed = 1;
  for (int i = 0; i < kWarmUpSteps; ++i) NewNumber();
}

namespace Globals {

std::unique_ptr<MyRandom> gRandom;

int32_t WordSearchSeed(int32_t seed) { return seed == 0 ? kNoStoredWordSearchSeed : seed; }

void SeedFillerLetters(int32_t documentSeed) { gRandom->randSeed = WordSearchSeed(documentSeed); }

}  // namespace Globals
