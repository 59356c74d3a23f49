#pragma once
// The program's own seeded generator. A word search stores only its seed and redraws its
// filler letters from it whenever it is drawn or exported, so the arithmetic of NewNumber is
// part of the document format and must never change.
#include "core/xString.h"

#include <QString>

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

// The filler letter a draw r picks from an alphabet of letterCount clusters: 1..letterCount.
int FillerLetterPosition(double r, int letterCount);
// Draws the next filler letter of a word-search grid: one step of the generator, one cluster of
// the alphabet (which has at least one). Redrawing from a stored seed gives the same letters.
QString DrawFillerLetter(MyRandom& random, const xString& alphabet);
}  // namespace Globals
