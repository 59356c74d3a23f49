/*
 * Packs a word grid into one flag byte per place plus a list of the fuller cells, and unpacks it
 * again. The constructor and RestoreInto both walk the places row by row, so the list comes out
 * sorted and can be read back with one forward iterator instead of a search.
 */
#include "model/WordGridCopy.h"

#include "framework/CooperativeThread.h"
#include "model/WordGrid.h"

namespace {

constexpr uint8_t kHeld = 1;
constexpr uint8_t kForcedBackColor = 2;

bool HoldsMore(const GridClass& cell) {
  return !cell.c.isEmpty() || !cell.nums.isEmpty() || cell.dNum != 0 || cell.isContingent != 0;
}

}  // namespace

WordGridCopy::WordGridCopy(const WordGrid& grid) : mMaxX(grid.MaxX()), mMaxY(grid.MaxY()) {
  const int columns = mMaxX + 1;
  mPlaces.assign(size_t(columns) * size_t(mMaxY + 1), 0);
  for (int y = 0; y <= mMaxY; ++y) {
    for (int x = 0; x <= mMaxX; ++x) {
      const GridClass* cell = grid.At(x, y);
      if (!cell) continue;
      // With 5 columns, x 2 on row 3 is place 3 * 5 + 2 = 17.
      const uint32_t place = uint32_t(y) * uint32_t(columns) + uint32_t(x);
      mPlaces[place] = kHeld | (cell->forcedBackColor ? kForcedBackColor : 0);
      if (HoldsMore(*cell)) mCells.push_back({place, cell->c, cell->nums, cell->dNum, cell->isContingent});
    }
    Threads::Yield();
  }
  mCells.shrink_to_fit();
}

void WordGridCopy::RestoreInto(WordGrid& grid) const {
  grid.Resize(mMaxX, mMaxY);
  // The loop dereferences At for each held place, so the cells must be there before it starts.
  grid.NewCells(false);
  const int columns = mMaxX + 1;
  auto next = mCells.begin();
  for (int y = 0; y <= mMaxY; ++y) {
    for (int x = 0; x <= mMaxX; ++x) {
      const uint32_t place = uint32_t(y) * uint32_t(columns) + uint32_t(x);
      if (!(mPlaces[place] & kHeld)) {
        grid.Set(x, y, nullptr);
        continue;
      }
      GridClass& cell = *grid.At(x, y);
      cell.forcedBackColor = mPlaces[place] & kForcedBackColor;
      if (next != mCells.end() && next->place == place) {
        cell.c = next->c;
        cell.nums = next->nums;
        cell.dNum = next->dNum;
        cell.isContingent = next->isContingent;
        ++next;
      }
    }
    Threads::Yield();
  }
}
