#pragma once
// The program's own seeded generator. A word search stores only its seed and redraws its
// filler letters from it whenever it is drawn or exported, so the arithmetic of NewNumber is
// part of the document format and must never change.
#include <cstdint>
#include <memory>

class MyRandom {
 public:
  virtual ~MyRandom() = default;

  // The next number r with 0 <= r < 1, a multiple of 1/1048576. A seed of 0 is first
  // replaced by one taken from the clock.
  virtual double NewNumber();
  // Starts a fresh sequence from the clock; the seed is never 0 afterwards.
  virtual void Randomize();

  // The current seed: callers set it to restart a stored sequence and read it to store one.
  // 0 means not seeded yet; after any step it lies in 1..2147483647.
  int32_t randSeed = 0;

 private:
  void GenerateNewSeed(int32_t offset);
};

namespace Globals {
// The program-wide generator, made and randomized at start-up before the preferences load.
extern std::unique_ptr<MyRandom> gRandom;

// The seed a document draws its word-search filler letters from. A seed of 0 (a document that
// stores none, or a caller that sets none) stands for the fixed seed such documents have always
// been read with; left as 0, the generator would seed itself from the clock and the letters
// would change at every drawing.
int32_t WordSearchSeed(int32_t seed);
// Restarts Globals::gRandom at the document's word-search seed, before a grid's filler letters
// are drawn, one per cell.
void SeedFillerLetters(int32_t documentSeed);
// The column of a row's step-th cell in the order its filler letters are drawn: from the side the
// row is read from, the right for right-to-left text. Every output of a word search takes one
// letter per cell in this order, so that all of them show the same grid.
inline int FillerLetterColumn(int step, int columns, bool rightToLeft) {
  return rightToLeft ? columns - 1 - step : step;
}
}  // namespace Globals
