#include "engine/LetterKeyGrid.h"

#include "engine/EngineSupport.h"
#include "model/WordGrid.h"

#include <algorithm>
#include <cstdlib>

void LetterKeyGrid::Read(const WordGrid& grid, int32_t maxX, int32_t maxY) {
  mMaxX = maxX;
  mMaxY = maxY;
  const size_t columns = static_cast<size_t>(std::max(maxX + 1, 0));
  const size_t rows = static_cast<size_t>(std::max(maxY + 1, 0));
  mRowBits = columns + 1;
  const size_t places = mRowBits * rows;
  mWords = (places + 63) / 64;
  mPad = mWords + 1;
  mStride = 2 * mPad + mWords;
  mKeys.assign(places, kNoLetter);
  mEmpty.assign(mWords, 0);
  mLetters.clear();
  mPlainEntries.assign(128, -1);
  mMayTake.clear();
  // The keys and the empty places first, then each letter's places into its set: every set
  // starts as the empty places.
  for (int32_t y = 0; y <= maxY; ++y)
    for (int32_t x = 0; x <= maxX; ++x) {
      const size_t index = Index(x, y);
      mKeys[index] = KeyOfCell(grid, x, y);
      if (mKeys[index] == kNoLetter) mEmpty[index >> 6] |= uint64_t{1} << (index & 63);
    }
  for (size_t index = 0; index < places; ++index)
    if (mKeys[index] != kNoLetter) MayTake(EntryOf(mKeys[index]))[mPad + (index >> 6)] |= uint64_t{1} << (index & 63);
}

void LetterKeyGrid::ReadRun(const WordGrid& grid, int32_t x, int32_t y, int32_t xInc, int32_t yInc,
                            int32_t count) {
  // The keys and the empty places first; a place that lost its letter may take every letter
  // again. Then every letter's set loses the run's places that hold a letter, a word of bits at
  // a time, and each of them joins its own letter's set again: for a place that kept its letter
  // that changes nothing.
  mRunWords.clear();
  for (int32_t k = 0; k < count; ++k) {
    const int32_t cx = x + k * xInc, cy = y + k * yInc;
    const uint32_t key = KeyOfCell(grid, cx, cy);
    const size_t index = Index(cx, cy);
    const uint64_t bit = uint64_t{1} << (index & 63);
    const size_t word = index >> 6;
    if (key == kNoLetter) {
      if (mKeys[index] != kNoLetter) {
        mEmpty[word] |= bit;
        for (size_t entry = 0; entry < mLetters.size(); ++entry) MayTake(entry)[mPad + word] |= bit;
      }
    } else {
      mEmpty[word] &= ~bit;
      if (!mRunWords.empty() && mRunWords.back().first == word)
        mRunWords.back().second |= bit;
      else
        mRunWords.emplace_back(word, bit);
    }
    mKeys[index] = key;
  }
  for (size_t entry = 0; entry < mLetters.size(); ++entry) {
    uint64_t* const takes = MayTake(entry) + mPad;
    for (const auto& [word, bits] : mRunWords) takes[word] &= ~bits;
  }
  for (int32_t k = 0; k < count; ++k) {
    const size_t index = Index(x + k * xInc, y + k * yInc);
    if (mKeys[index] == kNoLetter) continue;
    const size_t own = EntryOf(mKeys[index]);
    MayTake(own)[mPad + (index >> 6)] |= uint64_t{1} << (index & 63);
  }
}

uint32_t LetterKeyGrid::KeyOfCell(const WordGrid& grid, int32_t x, int32_t y) const {
  const GridClass* cell = grid.Contains(x, y) ? grid.At(x, y) : nullptr;
  if (!cell || cell->c.isEmpty()) return kNoLetter;
  const uint32_t key = xString::LetterKey(cell->c);
  // A lone NUL folds to the empty key; its text decides, as for any cluster keys cannot.
  return key == kNoLetter ? xString::kComplexLetter : key;
}

size_t LetterKeyGrid::FindOrAddEntry(uint32_t key) {
  if (key >= 128) {
    const auto found = std::find(mLetters.begin(), mLetters.end(), key);
    if (found != mLetters.end()) return static_cast<size_t>(found - mLetters.begin());
  }
  const size_t entry = mLetters.size();
  mLetters.push_back(key);
  if (key < 128) mPlainEntries[key] = static_cast<int32_t>(entry);
  mMayTake.resize(mMayTake.size() + mStride, 0);
  std::copy(mEmpty.begin(), mEmpty.end(), MayTake(entry) + mPad);
  return entry;
}

void LetterKeyGrid::PrepareLetters(int32_t slot, const WordGrid& grid, const xString& letters) {
  Prepared& prepared = mPrepared[slot];
  prepared.length = letters.Len();
  // Each letter below sets its place in both.
  prepared.sets.resize(static_cast<size_t>(prepared.length));
  prepared.ownSet.resize(static_cast<size_t>(prepared.length));
  prepared.own.clear();
  // A letter of one code point is the same as a place's letter exactly when their keys are
  // equal, so its kept set serves; a letter of several code points can only be the same as such
  // a letter, and the texts of those places decide.
  for (int32_t k = 1; k <= prepared.length; ++k) {
    const size_t letter = static_cast<size_t>(k - 1);
    const uint32_t key = letters.KeyAt(k);
    if (key != xString::kComplexLetter) {
      prepared.sets[letter] = EntryOf(key) * mStride;
      prepared.ownSet[letter] = 0;
      continue;
    }
    prepared.sets[letter] = prepared.own.size();
    prepared.ownSet[letter] = 1;
    prepared.own.resize(prepared.own.size() + mStride, 0);
    uint64_t* allowed = &prepared.own[prepared.sets[letter] + mPad];
    std::copy(mEmpty.begin(), mEmpty.end(), allowed);
    const auto complex = std::find(mLetters.begin(), mLetters.end(), xString::kComplexLetter);
    if (complex == mLetters.end()) continue;
    const uint64_t* complexTakes = MayTake(static_cast<size_t>(complex - mLetters.begin())) + mPad;
    for (size_t w = 0; w < mWords; ++w) {
      for (uint64_t bits = complexTakes[w] & ~mEmpty[w]; bits != 0; bits &= bits - 1) {
        const size_t index = w * 64 + static_cast<size_t>(__builtin_ctzll(bits));
        const int32_t x = static_cast<int32_t>(index % mRowBits);
        const int32_t y = static_cast<int32_t>(index / mRowBits);
        if (SameLetter(grid.At(x, y)->c, letters.El(k))) allowed[w] |= uint64_t{1} << (index & 63);
      }
    }
  }
}

void LetterKeyGrid::FindStarts(int32_t slot, int32_t xInc, int32_t yInc, Places& starts) const {
  const Prepared& prepared = mPrepared[slot];
  // No letters never fit, nor letters that reach past the bounds from every start; for all
  // others every shift below stays inside the padding around the sets.
  const int32_t span = prepared.length - 1;
  if (span < 0 || span * std::abs(xInc) > mMaxX || span * std::abs(yInc) > mMaxY) {
    starts.assign(mWords, 0);
    return;
  }
  // A start keeps its bit when the place of the k-th letter, k steps on, may take that letter:
  // the letter's set shifted down by k steps. The first letter's set holds places of the grid
  // only, so it makes the starts; a later letter that would fall past a row's end falls on the
  // place no letter takes, and one beyond the first or last row on the zero words around.
  starts.assign(mWords, ~uint64_t{0});
  const ptrdiff_t step = yInc * static_cast<ptrdiff_t>(mRowBits) + xInc;
  uint64_t* const kept = starts.data();
  // Held apart: a store to the starts could otherwise change the grid's own sizes.
  const size_t words = mWords;
  for (int32_t k = 0; k < prepared.length; ++k) {
    // The word and bit of the offset, rounded down also below zero.
    const ptrdiff_t offset = k * step;
    const int shift = static_cast<int>(offset & 63);
    const size_t letter = static_cast<size_t>(k);
    const uint64_t* const allowed = (prepared.ownSet[letter] ? prepared.own.data() : mMayTake.data()) +
                                    prepared.sets[letter] + static_cast<ptrdiff_t>(mPad) +
                                    (offset >> 6);
    uint64_t any = 0;
    if (shift == 0) {
      for (size_t w = 0; w < words; ++w) any |= kept[w] &= allowed[w];
    } else {
      // Each word of the shifted set joins the high bits of one word to the low bits of the
      // next; every word is read once.
      uint64_t low = allowed[0];
      for (size_t w = 0; w < words; ++w) {
        const uint64_t high = allowed[w + 1];
        any |= kept[w] &= (low >> shift) | (high << (64 - shift));
        low = high;
      }
    }
    if (any == 0) return;
  }
}
