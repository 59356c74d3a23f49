#pragma once
// The letters of a word grid as sets of places, one bit per place row by row: the empty places
// and, for each letter key (xString::LetterKey), the places holding it. The word search asks it
// for every start from which an answer fits in a direction at once, shifting and intersecting
// whole words of bits instead of reading the cells of each start. The owner reads the grid
// before its tries and again after each placement it makes.
//
// Each row has one bit more than the bounds have places: a place past the row's end that no
// letter may take. A run that crosses a row's end by steps of one column lands on it, so the
// sets need no mask of the starts that stay inside the rows.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class WordGrid;
class xString;

class LetterKeyGrid {
 public:
  // A set of places: bit y * (maxX + 2) + x for the place (x, y).
  using Places = std::vector<uint64_t>;

  // Takes the letters of the places 0..maxX, 0..maxY of the grid; a place outside it holds none.
  void Read(const WordGrid& grid, int32_t maxX, int32_t maxY);
  // Takes again the letters of count places from (x, y) by (xInc, yInc), all inside the bounds read.
  void ReadRun(const WordGrid& grid, int32_t x, int32_t y, int32_t xInc, int32_t yInc, int32_t count);

  // Works out for each letter the places it may take, empty ones and those holding the same
  // letter, and keeps them under slot (0 or 1) for FindStarts. The grid is the one last read.
  void PrepareLetters(int32_t slot, const WordGrid& grid, const xString& letters);
  // The starts from which the letters prepared under slot, the k-th laid on the k-th place by
  // (xInc, yInc), each -1, 0 or 1, stay inside the bounds and each take a place it may.
  void FindStarts(int32_t slot, int32_t xInc, int32_t yInc, Places& starts) const;
  // A place outside the bounds read is never a start.
  bool IsStart(const Places& starts, int32_t x, int32_t y) const {
    if (x < 0 || x > mMaxX || y < 0 || y > mMaxY) return false;
    const size_t bit = Index(x, y);
    return (starts[bit >> 6] >> (bit & 63)) & 1u;
  }

 private:
  static constexpr uint32_t kNoLetter = 0;  // the key of a place without a letter

  size_t Index(int32_t x, int32_t y) const { return static_cast<size_t>(y) * mRowBits + static_cast<size_t>(x); }
  uint32_t KeyOfCell(const WordGrid& grid, int32_t x, int32_t y) const;
  // The entry of a letter key in mLetters, made when the key has none: its places may take the
  // key only where they are empty.
  size_t EntryOf(uint32_t key) {
    if (key < 128 && mPlainEntries[key] >= 0) return static_cast<size_t>(mPlainEntries[key]);
    return FindOrAddEntry(key);
  }
  // EntryOf for a key the small table of plain keys does not answer.
  size_t FindOrAddEntry(uint32_t key);
  // The padded set of places that may take the letter of an entry.
  uint64_t* MayTake(size_t entry) { return &mMayTake[entry * mStride]; }

  int32_t mMaxX = -1;
  int32_t mMaxY = -1;
  size_t mRowBits = 0;  // the places of a row and the one past its end
  size_t mWords = 0;    // words of one set of places
  size_t mPad = 0;      // zero words on each side of a padded set, wide enough for any shift FindStarts makes
  size_t mStride = 0;   // words of a padded set
  std::vector<uint32_t> mKeys;     // the key of each place, row by row
  Places mEmpty;                   // the places without a letter
  std::vector<uint32_t> mLetters;  // the keys that have an entry, in order of first use
  std::vector<int32_t> mPlainEntries;  // the entry of each key below 128, -1 for none
  // For each entry, padded, the places that may take its letter: the empty ones and those
  // holding the same letter. They are kept as places change, so that preparing an answer only
  // names them; a letter keys cannot tell (several code points) gets a set of its own instead.
  std::vector<uint64_t> mMayTake;
  std::vector<std::pair<size_t, uint64_t>> mRunWords;  // ReadRun's lettered places, by word of bits
  struct Prepared {
    int32_t length = 0;
    std::vector<size_t> sets;    // where each letter's padded set starts: in mMayTake, or in own
    std::vector<uint8_t> ownSet;  // the letter's set is in own
    std::vector<uint64_t> own;   // the sets of the letters keys cannot tell
  };
  Prepared mPrepared[2];
};
