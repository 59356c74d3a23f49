#pragma once
// The letters of a word grid as one flat array of letter keys (xString::LetterKey), so that the
// word-search placement test compares numbers in a plain array instead of reaching every cell's
// text. The owner reads the grid before its tries and again after each placement it makes.
#include <cstddef>
#include <cstdint>
#include <vector>

class WordGrid;
class xString;

class LetterKeyGrid {
 public:
  // The key of a place without a letter (no cell, or an empty one).
  static constexpr uint32_t kNoLetter = 0;

  // Takes the letters of the places 0..maxX, 0..maxY of the grid; a place outside it holds none.
  void Read(const WordGrid& grid, int32_t maxX, int32_t maxY);
  // Takes again the letters of count places from (x, y) by (xInc, yInc), all inside the bounds read.
  void ReadRun(const WordGrid& grid, int32_t x, int32_t y, int32_t xInc, int32_t yInc, int32_t count);
  uint32_t KeyAt(int32_t x, int32_t y) const { return mKeys[Index(x, y)]; }

  // Whether each of the letters, the k-th laid on the k-th cell from (x, y) by (xInc, yInc),
  // meets an empty place or the same letter. Every place of the run lies inside the bounds
  // read, and the grid is the one last read.
  bool LettersAgree(const WordGrid& grid, const xString& letters, int32_t x, int32_t y, int32_t xInc,
                    int32_t yInc) const;

 private:
  size_t Index(int32_t x, int32_t y) const { return static_cast<size_t>(y) * mColumns + static_cast<size_t>(x); }
  void ReadCell(const WordGrid& grid, int32_t x, int32_t y);

  size_t mColumns = 0;
  std::vector<uint32_t> mKeys;  // row by row
};
