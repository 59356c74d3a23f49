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

  // Which of two letter sequences of one length agree with the run of cells from (x, y) by
  // (xInc, yInc): each letter, the k-th laid on the k-th cell, meets an empty place or the same
  // letter. Bit 0 answers for first, bit 1 for second (none when second is null). Every place
  // of the run lies inside the bounds read, and the grid is the one last read.
  uint32_t Agreeing(const WordGrid& grid, const xString& first, const xString* second, int32_t x, int32_t y,
                    int32_t xInc, int32_t yInc) const;

 private:
  size_t Index(int32_t x, int32_t y) const { return static_cast<size_t>(y) * mColumns + static_cast<size_t>(x); }
  void ReadCell(const WordGrid& grid, int32_t x, int32_t y);
  // Whether the k-th letter is the letter of key, the key of the place (x, y).
  static bool SameLetterAs(const WordGrid& grid, uint32_t key, int32_t x, int32_t y, const xString& letters,
                           int32_t k);

  size_t mColumns = 0;
  std::vector<uint32_t> mKeys;  // row by row
};
