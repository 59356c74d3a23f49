#pragma once
// The rectangle around the answers a crossword attempt has laid so far. It limits the start
// cells tried for the next answer to the neighbourhood of the puzzle, and never shrinks.
#include <cstdint>
#include <vector>

#include "engine/RandomSource.h"

class PuzzleBBox {
 public:
  // The box becomes the single cell.
  void InitCell(int32_t x, int32_t y);
  // The box becomes the whole grid.
  void InitWhole(int32_t lastColumn, int32_t lastRow);
  // Grows the box to take in an answer laid from its first to its last cell. The first cell
  // only lowers the low corner and the last only raises the high corner, which suits answers
  // that run rightwards or downwards. A box never set up is left alone.
  void Grow(int32_t firstX, int32_t firstY, int32_t lastX, int32_t lastY);

  bool IsSet() const { return mSet; }
  int32_t MinX() const { return mMinX; }
  int32_t MinY() const { return mMinY; }
  int32_t MaxX() const { return mMaxX; }
  int32_t MaxY() const { return mMaxY; }

  // The bounds of the start columns for an answer of the given direction and length: an across
  // answer may start far enough left to reach the box and as far right as the box's right
  // edge plus its length less one; other directions one column either side of the box. Clipped
  // to 0 and lastColumn.
  void ColumnBounds(int32_t direction, int32_t length, int32_t lastColumn, int32_t& low,
                    int32_t& high) const;
  // The same on rows, for down answers (direction 1) and the others.
  void RowBounds(int32_t direction, int32_t length, int32_t lastRow, int32_t& low,
                 int32_t& high) const;

 private:
  bool mSet = false;
  int32_t mMinX = 0;
  int32_t mMinY = 0;
  int32_t mMaxX = 0;
  int32_t mMaxY = 0;
};

// Every whole number from low to high in ascending order, shuffled when randomize is set.
std::vector<int32_t> CandidateRange(int32_t low, int32_t high, bool randomize,
                                    RandomSource& random = EngineRandom());
// The same into values, which keeps its room for the next range.
void CandidateRange(int32_t low, int32_t high, bool randomize, std::vector<int32_t>& values,
                    RandomSource& random = EngineRandom());
