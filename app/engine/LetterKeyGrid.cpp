#include "engine/LetterKeyGrid.h"

#include "engine/EngineSupport.h"
#include "model/WordGrid.h"

#include <algorithm>

void LetterKeyGrid::Read(const WordGrid& grid, int32_t maxX, int32_t maxY) {
  mColumns = static_cast<size_t>(std::max(maxX + 1, 0));
  mKeys.assign(mColumns * static_cast<size_t>(std::max(maxY + 1, 0)), kNoLetter);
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
  mKeys[Index(x, y)] = key;
}

uint32_t LetterKeyGrid::Agreeing(const WordGrid& grid, const xString& first, const xString* second, int32_t x,
                                 int32_t y, int32_t xInc, int32_t yInc) const {
  const int32_t n = first.Len();
  const ptrdiff_t step = yInc * static_cast<ptrdiff_t>(mColumns) + xInc;
  ptrdiff_t index = static_cast<ptrdiff_t>(Index(x, y));
  uint32_t agreeing = second ? 3u : 1u;
  for (int32_t k = 1; k <= n && agreeing != 0; ++k, index += step) {
    const uint32_t key = mKeys[static_cast<size_t>(index)];
    if (key == kNoLetter) continue;
    const int32_t cx = x + (k - 1) * xInc;
    const int32_t cy = y + (k - 1) * yInc;
    if ((agreeing & 1u) && !SameLetterAs(grid, key, cx, cy, first, k)) agreeing &= ~1u;
    if ((agreeing & 2u) && !SameLetterAs(grid, key, cx, cy, *second, k)) agreeing &= ~2u;
  }
  return agreeing;
}

bool LetterKeyGrid::SameLetterAs(const WordGrid& grid, uint32_t key, int32_t x, int32_t y, const xString& letters,
                                 int32_t k) {
  const uint32_t wanted = letters.KeyAt(k);
  if (key != xString::kComplexLetter && wanted != xString::kComplexLetter) return key == wanted;
  return SameLetter(grid.At(x, y)->c, letters.El(k));
}
