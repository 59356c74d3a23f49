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
  mKeys.assign(places, kNoLetter);
  mEmpty.assign(mWords, 0);
  for (size_t y = 0; y < rows; ++y)
    for (size_t bit = y * mRowBits; bit < y * mRowBits + columns; ++bit) mEmpty[bit >> 6] |= uint64_t{1} << (bit & 63);
  mLetters.clear();
  mLetterPlaces.clear();
  for (int32_t y = 0; y <= maxY; ++y)
    for (int32_t x = 0; x <= maxX; ++x) ReadCell(grid, x, y);
}

void LetterKeyGrid::ReadRun(const WordGrid& grid, int32_t x, int32_t y, int32_t xInc, int32_t yInc,
                            int32_t count) {
  for (int32_t k = 0; k < count; ++k) ReadCell(grid, x + k * xInc, y + k * yInc);
}

void LetterKeyGrid::ReadCell(const WordGrid& grid, int32_t x, int32_t y) {
  const GridClass* cell = grid.Contains(x, y) ? grid.At(x, y) : nullptr;
  uint32_t key = kNoLetter;
  if (cell && !cell->c.isEmpty()) {
    key = xString::LetterKey(cell->c);
    // A lone NUL folds to the empty key; its text decides, as for any cluster keys cannot.
    if (key == kNoLetter) key = xString::kComplexLetter;
  }
  const size_t index = Index(x, y);
  const uint32_t old = mKeys[index];
  if (old == key) return;
  const uint64_t bit = uint64_t{1} << (index & 63);
  const size_t word = index >> 6;
  if (old == kNoLetter) {
    mEmpty[word] &= ~bit;
  } else {
    mLetterPlaces[PlacesOf(old) + word] &= ~bit;
  }
  if (key == kNoLetter) {
    mEmpty[word] |= bit;
  } else {
    mLetterPlaces[PlacesOf(key) + word] |= bit;
  }
  mKeys[index] = key;
}

size_t LetterKeyGrid::PlacesOf(uint32_t key) {
  const auto found = std::find(mLetters.begin(), mLetters.end(), key);
  if (found != mLetters.end()) return static_cast<size_t>(found - mLetters.begin()) * mWords;
  mLetters.push_back(key);
  mLetterPlaces.resize(mLetterPlaces.size() + mWords, 0);
  return (mLetters.size() - 1) * mWords;
}

void LetterKeyGrid::PrepareLetters(int32_t slot, const WordGrid& grid, const xString& letters) {
  Prepared& prepared = mPrepared[slot];
  prepared.length = letters.Len();
  // Each set is padded with zero words on both sides, wide enough for any shift FindStarts
  // makes, so that the places beyond the grid read as not allowed without a bounds test.
  const size_t pad = mWords + 1;
  prepared.stride = 2 * pad + mWords;
  prepared.allowed.assign(static_cast<size_t>(prepared.length) * prepared.stride, 0);
  const auto placesOfKey = [&](uint32_t key) -> const uint64_t* {
    const auto found = std::find(mLetters.begin(), mLetters.end(), key);
    return found == mLetters.end() ? nullptr : &mLetterPlaces[static_cast<size_t>(found - mLetters.begin()) * mWords];
  };
  // A letter of one code point is the same as a place's letter exactly when their keys are
  // equal; a letter of several code points can only be the same as such a letter, and the
  // texts of those places decide.
  const uint64_t* complexPlaces = placesOfKey(xString::kComplexLetter);
  for (int32_t k = 1; k <= prepared.length; ++k) {
    uint64_t* allowed = &prepared.allowed[static_cast<size_t>(k - 1) * prepared.stride + pad];
    std::copy(mEmpty.begin(), mEmpty.end(), allowed);
    const uint32_t key = letters.KeyAt(k);
    if (key != xString::kComplexLetter) {
      if (const uint64_t* same = placesOfKey(key))
        for (size_t w = 0; w < mWords; ++w) allowed[w] |= same[w];
      continue;
    }
    if (!complexPlaces) continue;
    for (size_t w = 0; w < mWords; ++w) {
      for (uint64_t bits = complexPlaces[w]; bits != 0; bits &= bits - 1) {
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
  starts.assign(mWords, 0);
  // No letters never fit, nor letters that reach past the bounds from every start; for all
  // others every shift below stays inside the padding around the sets.
  const int32_t span = prepared.length - 1;
  if (span < 0 || span * std::abs(xInc) > mMaxX || span * std::abs(yInc) > mMaxY) return;
  // A start keeps its bit when the place of the k-th letter, k steps on, may take that letter:
  // the letter's set shifted down by k steps. The first letter's set holds places of the grid
  // only, so it makes the starts; a later letter that would fall past a row's end falls on the
  // place no letter takes, and one beyond the first or last row on the zero words around.
  const ptrdiff_t step = yInc * static_cast<ptrdiff_t>(mRowBits) + xInc;
  const ptrdiff_t pad = static_cast<ptrdiff_t>(mWords) + 1;
  uint64_t* const kept = starts.data();
  for (int32_t k = 0; k < prepared.length; ++k) {
    const ptrdiff_t offset = k * step;
    const ptrdiff_t word = offset >= 0 ? offset / 64 : -((63 - offset) / 64);
    const int shift = static_cast<int>(offset - word * 64);
    const uint64_t* const allowed = &prepared.allowed[static_cast<size_t>(k) * prepared.stride] + pad + word;
    uint64_t any = 0;
    for (size_t w = 0; w < mWords; ++w) {
      // The high part shifts in two steps so that a shift of 0 brings in nothing.
      const uint64_t taken = (allowed[w] >> shift) | ((allowed[w + 1] << 1) << (63 - shift));
      kept[w] = k == 0 ? taken : kept[w] & taken;
      any |= kept[w];
    }
    if (any == 0) return;
  }
}
