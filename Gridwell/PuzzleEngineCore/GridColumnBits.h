// The permanent letters of an attempt's grid as bit sets, one per column (bit y for row y, in
// 64-row words), so that a pass can tell for all rows of a column at once where a word could
// start: the cells it would cover free or holding its own letter with no word running its way,
// the cells before and after it free, the mask's cells open to it, and whether it would touch a
// letter. Only letters laid for good are kept; the search's contingent letters never enter.
#pragma once

#include "Gridwell/PuzzleEngineCore/GridTypes.h"
#include "Gridwell/PuzzleEngineCore/PreparedRun.h"

#include <cstdint>
#include <vector>

namespace Gridwell {

class GridColumnBits {
 public:
  explicit GridColumnBits(const PreparedRun& run);
  // What the column bits of a grid of the run hold at most.
  static size_t GridBytes(const PreparedRun& run);

  // 64-row words per column.
  int32_t WordsPerColumn() const { return mWordsPerColumn; }
  // A permanent letter laid at (x, y) by a word running in the direction (0 or 1).
  void AddLetter(int32_t x, int32_t y, Letter letter, int32_t direction);
  // Into `starts` (WordsPerColumn words): bit y is set when the word of these letters, started at
  // (x, y) in direction 0 or 1, ends inside the grid and is refused by none of the tests above on
  // the letters laid so far; with `mustTouch`, only where it would also cover a letter or lie
  // right beside one across its direction.
  void CandidateStarts(const Letter* letters, int32_t length, int32_t direction, int32_t x, bool mustTouch,
                       uint64_t* starts) const;
  // As CandidateStarts with mustTouch, less the starts where a free cell of the word has letters
  // beside it, across the word, that form with the word's letter a part no normal word
  // contains: the search refuses those at once, and keeps refusing them while the cell stays
  // free, since letters beside it only ever grow into longer parts containing that one. (For
  // alphabets too large to keep that, just the touching starts.)
  void LinkableStarts(const Letter* letters, int32_t length, int32_t direction, int32_t x, uint64_t* starts) const;
  // The free cell (x, y), with the letters beside it now, forms with the letter a part that no
  // word can cover any more in a word of the direction (0 or 1): the linkable starts leave out
  // the words putting that letter there while it stays free, as they do for absent parts.
  void CloseCell(int32_t x, int32_t y, Letter letter, int32_t direction);
  // Whether a word of the direction may put the letter into the free cell (x, y) as far as the
  // linkable starts tell: false where the cell is closed to it or forms an absent part there (or
  // the mask keeps it out). Always true when the alphabet is too large to keep that.
  bool IsLinkable(int32_t x, int32_t y, Letter letter, int32_t direction) const {
    if (mLinkable[0].empty() || (direction != 0 && direction != 1)) return true;
    const size_t at = static_cast<size_t>(letter) * At(mWidth) + At(x) + static_cast<size_t>(y / 64);
    return ((mLinkable[static_cast<size_t>(direction)][at] >> (y % 64)) & 1) != 0;
  }

 private:
  size_t At(int32_t x) const { return static_cast<size_t>(x) * static_cast<size_t>(mWordsPerColumn); }
  // Word `chunk` of the column moved `shift` rows up: its bit b is the column's bit
  // 64 × chunk + b + shift (0 past the column's end).
  template <int32_t kWords>
  uint64_t Shifted(const uint64_t* column, int32_t chunk, int32_t shift) const {
    const int32_t words = kWords > 0 ? kWords : mWordsPerColumn;
    const int32_t word = chunk + shift / 64;
    const int32_t bits = shift % 64;
    const uint64_t low = word < words ? column[word] : 0;
    if (bits == 0) return low;
    const uint64_t high = word + 1 < words ? column[word + 1] : 0;
    return (low >> bits) | (high << (64 - bits));
  }
  // kWords is WordsPerColumn, or 0 for any number of words.
  template <int32_t kWords>
  void Starts(const Letter* letters, int32_t length, int32_t direction, int32_t x, bool mustTouch, bool withParts,
              uint64_t* starts) const;
  // Cells of column x that a word of this letter may cover in the direction: the mask lets the
  // letter in and the cell is free, or holds the same letter with no word in that direction.
  // (Less the cells forming an absent part: the linkable cells, which Starts reads itself.)
  uint64_t Open(Letter letter, int32_t direction, int32_t x, int32_t chunk) const {
    const size_t at = At(x) + static_cast<size_t>(chunk);
    const int32_t slot = mLetterSlot[letter];
    uint64_t open = mFree[at];
    if (slot >= 0) open |= mSameLetter[static_cast<size_t>(direction)][static_cast<size_t>(slot) + at];
    return MaskLets(letter, at, open);
  }
  // Of the cells `cells` of word `at`, those the mask lets the letter into.
  uint64_t MaskLets(Letter letter, size_t at, uint64_t cells) const {
    if (mIsMaskClear) return cells;
    const int32_t fixedSlot = mFixedSlot[letter];
    return cells & (mMaskOpen[at] | (fixedSlot >= 0 ? mFixedCells[static_cast<size_t>(fixedSlot) + at] : 0));
  }
  void ReadMask(const PreparedRun& run);

  int32_t mWidth;
  int32_t mHeight;
  int32_t mWordsPerColumn;
  bool mIsMaskClear;
  std::vector<uint64_t> mRows;      // per column: the rows that exist
  std::vector<uint64_t> mOccupied;  // per column: cells holding a letter
  // Per column: the rows with a letter in the cell, the row above or the row below; and the rows
  // with a letter in the cell, the column left or the column right. A word across or down
  // touches a letter where it covers one of those.
  std::vector<uint64_t> mNearAcross;
  std::vector<uint64_t> mNearDown;
  std::vector<uint64_t> mFree;      // per column: rows that exist and hold no letter
  std::vector<uint64_t> mMaskOpen;  // per column: open mask cells (any letter may go there)
  // Per letter: where its columns start in mSameLetter (-1: not laid yet), and the same for the
  // mask's fixed-letter cells in mFixedCells. mSameLetter[d]: cells holding the letter with no
  // word of direction d through them.
  std::vector<int32_t> mLetterSlot;
  std::vector<uint64_t> mSameLetter[2];
  std::vector<int32_t> mFixedSlot;
  std::vector<uint64_t> mFixedCells;
  mutable std::vector<uint64_t> mScratch;
  // The letter of each cell, row by row, and per direction and letter (letter × columns) the
  // cells open to that letter, free cells forming an absent part left out: Open with parts in
  // one word. Only kept for alphabets of at most kMostLettersWithParts letters, so that it stays
  // small and quick to keep; larger ones leave no starts out for their parts.
  static constexpr int32_t kMostLettersWithParts = 64;
  void UpdateLinkable(int32_t x, int32_t y, int32_t direction);
  const PreparedRun& mRun;
  std::vector<Letter> mLetters;
  std::vector<uint64_t> mLinkable[2];
};

}  // namespace Gridwell
