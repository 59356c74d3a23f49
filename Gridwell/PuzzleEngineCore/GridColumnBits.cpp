#include "Gridwell/PuzzleEngineCore/GridColumnBits.h"

#include <algorithm>

namespace Gridwell {

GridColumnBits::GridColumnBits(const PreparedRun& run)
    : mWidth(std::max(0, run.Width())),
      mHeight(std::max(0, run.Height())),
      mWordsPerColumn(std::max(1, (mHeight + 63) / 64)),
      mIsMaskClear(run.IsMaskClear()),
      mLetterSlot(static_cast<size_t>(run.LetterCount()), -1),
      mFixedSlot(static_cast<size_t>(run.LetterCount()), -1),
      mScratch(static_cast<size_t>(mWordsPerColumn) * 2),
      mRun(run) {
  const size_t size = At(mWidth);
  mRows.assign(size, 0);
  mOccupied.assign(size, 0);
  mNearAcross.assign(size, 0);
  mNearDown.assign(size, 0);
  for (int32_t x = 0; x < mWidth; ++x)
    for (int32_t y = 0; y < mHeight; ++y) mRows[At(x) + static_cast<size_t>(y / 64)] |= uint64_t{1} << (y % 64);
  mFree = mRows;
  ReadMask(run);
  if (run.LetterCount() > kMostLettersWithParts) return;
  mLetters.assign(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight), kNoLetter);
  for (std::vector<uint64_t>& linkable : mLinkable) {
    linkable.assign(static_cast<size_t>(run.LetterCount()) * size, 0);
    for (Letter letter = 1; letter < static_cast<Letter>(run.LetterCount()); ++letter)
      for (size_t at = 0; at < size; ++at) linkable[letter * size + at] = MaskLets(letter, at, mRows[at]);
  }
}

size_t GridColumnBits::GridBytes(const PreparedRun& run) {
  const size_t width = static_cast<size_t>(std::max(0, run.Width()));
  const size_t height = static_cast<size_t>(std::max(0, run.Height()));
  const size_t words = width * std::max<size_t>(1, (height + 63) / 64);
  const size_t letters = static_cast<size_t>(run.LetterCount());
  const bool withParts = run.LetterCount() <= kMostLettersWithParts;
  // Six per-column sets, the laid letters' sets (mask letters' at most as many), and with parts
  // the cells' letters and the two sets per letter.
  size_t bytes = words * sizeof(uint64_t) * (6 + 2 * letters + letters);
  if (withParts) bytes += width * height * sizeof(Letter) + words * sizeof(uint64_t) * 2 * letters;
  return bytes;
}

void GridColumnBits::ReadMask(const PreparedRun& run) {
  if (mIsMaskClear) return;
  const size_t size = At(mWidth);
  mMaskOpen.assign(size, 0);
  const std::vector<GridSpotX2Data>& cells = run.MaskGrid();  // a mask that is not clear has cells
  for (int32_t y = 0; y < mHeight; ++y) {
    for (int32_t x = 0; x < mWidth; ++x) {
      const GridSpotX2Data& cell = cells[static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)];
      const size_t at = At(x) + static_cast<size_t>(y / 64);
      const uint64_t bit = uint64_t{1} << (y % 64);
      if (cell.maskValue == 0) mMaskOpen[at] |= bit;
      if (cell.maskValue != 3 || cell.maskLetter == kNoLetter) continue;
      int32_t& slot = mFixedSlot[cell.maskLetter];
      if (slot < 0) {
        slot = static_cast<int32_t>(mFixedCells.size());
        mFixedCells.resize(mFixedCells.size() + size, 0);
      }
      mFixedCells[static_cast<size_t>(slot) + at] |= bit;
    }
  }
}

void GridColumnBits::AddLetter(int32_t x, int32_t y, Letter letter, int32_t direction) {
  const size_t at = At(x) + static_cast<size_t>(y / 64);
  const uint64_t bit = uint64_t{1} << (y % 64);
  int32_t& slot = mLetterSlot[letter];
  if (slot < 0) {
    slot = static_cast<int32_t>(mSameLetter[0].size());
    for (std::vector<uint64_t>& same : mSameLetter) same.resize(same.size() + mOccupied.size(), 0);
  }
  if ((mOccupied[at] & bit) == 0) {
    mOccupied[at] |= bit;
    mFree[at] &= ~bit;
    for (int32_t row = std::max(0, y - 1); row <= std::min(mHeight - 1, y + 1); ++row)
      mNearAcross[At(x) + static_cast<size_t>(row / 64)] |= uint64_t{1} << (row % 64);
    for (int32_t column = std::max(0, x - 1); column <= std::min(mWidth - 1, x + 1); ++column)
      mNearDown[At(column) + static_cast<size_t>(y / 64)] |= bit;
    for (std::vector<uint64_t>& same : mSameLetter) same[static_cast<size_t>(slot) + at] |= bit;
    if (!mLetters.empty()) {
      mLetters[static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)] = letter;
      // The cell is open to its own letter alone now.
      const size_t size = At(mWidth);
      for (std::vector<uint64_t>& linkable : mLinkable) {
        for (Letter other = 1; other < static_cast<Letter>(mRun.LetterCount()); ++other) linkable[other * size + at] &= ~bit;
        linkable[letter * size + at] |= MaskLets(letter, at, bit);
      }
      // The new letter stands beside the cells above and below it for words across, and beside
      // the cells left and right of it for words down.
      UpdateLinkable(x, y - 1, 0);
      UpdateLinkable(x, y + 1, 0);
      UpdateLinkable(x - 1, y, 1);
      UpdateLinkable(x + 1, y, 1);
    }
  }
  if (direction != 0 && direction != 1) return;
  mSameLetter[static_cast<size_t>(direction)][static_cast<size_t>(slot) + at] &= ~bit;
  if (!mLinkable[0].empty()) mLinkable[static_cast<size_t>(direction)][letter * At(mWidth) + at] &= ~bit;
}

// The letters beside the free cell (x, y) across a word of the direction changed: the letters
// forming an absent part there are closed out. Letters beside a cell only ever grow into longer
// parts containing the shorter ones, so a cell once closed to a letter never opens again.
void GridColumnBits::UpdateLinkable(int32_t x, int32_t y, int32_t direction) {
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
  if (mLetters[static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)] != kNoLetter) return;
  const auto letterAt = [this](int32_t cx, int32_t cy) {
    if (cx < 0 || cy < 0 || cx >= mWidth || cy >= mHeight) return kNoLetter;
    return mLetters[static_cast<size_t>(cy) * static_cast<size_t>(mWidth) + static_cast<size_t>(cx)];
  };
  const Letter first = direction == 0 ? letterAt(x, y - 1) : letterAt(x - 1, y);
  const Letter second = direction == 0 ? letterAt(x, y + 1) : letterAt(x + 1, y);
  const size_t at = At(x) + static_cast<size_t>(y / 64);
  const uint64_t bit = uint64_t{1} << (y % 64);
  std::vector<uint64_t>& linkable = mLinkable[static_cast<size_t>(direction)];
  for (Letter letter = 1; letter < static_cast<Letter>(mRun.LetterCount()); ++letter) {
    Letter part[3];
    int32_t length = 0;
    if (first != kNoLetter) part[length++] = first;
    part[length++] = letter;
    if (second != kNoLetter) part[length++] = second;
    if (length > 1 && mRun.FindPart(part, length).empty()) linkable[static_cast<size_t>(letter) * At(mWidth) + at] &= ~bit;
  }
}

void GridColumnBits::CloseCell(int32_t x, int32_t y, Letter letter, int32_t direction) {
  if (mLinkable[0].empty() || x < 0 || y < 0 || x >= mWidth || y >= mHeight || (direction != 0 && direction != 1)) return;
  if (mLetters[static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)] != kNoLetter) return;
  mLinkable[static_cast<size_t>(direction)][letter * At(mWidth) + At(x) + static_cast<size_t>(y / 64)] &=
      ~(uint64_t{1} << (y % 64));
}

void GridColumnBits::CandidateStarts(const Letter* letters, int32_t length, int32_t direction, int32_t x,
                                     bool mustTouch, uint64_t* starts) const {
  if (mWordsPerColumn == 1) return Starts<1>(letters, length, direction, x, mustTouch, false, starts);
  Starts<0>(letters, length, direction, x, mustTouch, false, starts);
}

void GridColumnBits::LinkableStarts(const Letter* letters, int32_t length, int32_t direction, int32_t x,
                                    uint64_t* starts) const {
  if (mWordsPerColumn == 1) return Starts<1>(letters, length, direction, x, true, true, starts);
  Starts<0>(letters, length, direction, x, true, true, starts);
}

template <int32_t kWords>
void GridColumnBits::Starts(const Letter* letters, int32_t length, int32_t direction, int32_t x, bool mustTouch,
                            bool withParts, uint64_t* starts) const {
  const int32_t words = kWords > 0 ? kWords : mWordsPerColumn;
  std::fill(starts, starts + words, 0);
  if (length <= 0 || x < 0 || x >= mWidth || (direction != 0 && direction != 1)) return;
  uint64_t* scratch = mScratch.data();
  uint64_t* touch = mScratch.data() + words;
  // With parts, Open is one word of the direction's linkable cells: read straight, as this is
  // the passes' most frequent step.
  const uint64_t* linkable =
      withParts && !mLinkable[0].empty() ? mLinkable[static_cast<size_t>(direction)].data() : nullptr;
  const size_t letterStride = At(mWidth);
  const auto open = [&](Letter letter, int32_t column, int32_t chunk) {
    const size_t at = At(column) + static_cast<size_t>(chunk);
    return linkable ? linkable[static_cast<size_t>(letter) * letterStride + at] : Open(letter, direction, column, chunk);
  };
  if (direction == 0) {
    if (x + length > mWidth) return;
    const uint64_t* nearAcross = mNearAcross.data();
    for (int32_t k = 0; k < words; ++k) {
      uint64_t can = mRows[At(x) + static_cast<size_t>(k)];
      uint64_t near = 0;
      // Most columns of a word offer no start: once no row is left, none comes back.
      for (int32_t i = 0; i < length && can != 0; ++i) {
        can &= open(letters[i], x + i, k);
        near |= nearAcross[At(x + i) + static_cast<size_t>(k)];
      }
      if (x > 0) can &= ~mOccupied[At(x - 1) + static_cast<size_t>(k)];
      if (x + length < mWidth) can &= ~mOccupied[At(x + length) + static_cast<size_t>(k)];
      starts[k] = mustTouch ? can & near : can;
    }
    return;
  }
  if (length > mHeight) return;
  const uint64_t* rows = &mRows[At(x)];
  const uint64_t* occupied = &mOccupied[At(x)];
  for (int32_t k = 0; k < words; ++k) {
    // Rows from which the word ends inside the grid; before the word, row y - 1 free or none.
    uint64_t can = Shifted<kWords>(rows, k, length - 1);
    can &= ~(occupied[k] << 1) & ~(k > 0 ? occupied[k - 1] >> 63 : 0);
    // After the word, row y + length free or past the last row.
    can &= ~Shifted<kWords>(occupied, k, length);
    starts[k] = can;
    touch[k] = 0;
  }
  const uint64_t* near = &mNearDown[At(x)];
  if constexpr (kWords == 1) {
    // One word per column: the same steps in registers.
    uint64_t can = starts[0];
    uint64_t touching = 0;
    for (int32_t i = 0; i < length && can != 0; ++i) {
      can &= open(letters[i], x, 0) >> i;
      touching |= near[0] >> i;
    }
    starts[0] = mustTouch ? can & touching : can;
    return;
  }
  for (int32_t i = 0; i < length; ++i) {
    for (int32_t k = 0; k < words; ++k) scratch[k] = open(letters[i], x, k);
    for (int32_t k = 0; k < words; ++k) starts[k] &= Shifted<kWords>(scratch, k, i);
  }
  if (!mustTouch) return;
  for (int32_t i = 0; i < length; ++i)
    for (int32_t k = 0; k < words; ++k) touch[k] |= Shifted<kWords>(near, k, i);
  for (int32_t k = 0; k < words; ++k) starts[k] &= touch[k];
}

}  // namespace Gridwell
