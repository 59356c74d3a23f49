/*
 * Packs a mask into a list of its non-empty values, each under one row-major number, and unpacks
 * that list into a mask brought to the same bounds.
 */
#include "model/GridMaskCopy.h"

#include "framework/CooperativeThread.h"
#include "model/GridMask.h"

GridMaskCopy::GridMaskCopy(const GridMask& mask) : mMaxX(mask.GetGridMaxX()), mMaxY(mask.GetGridMaxY()) {
  const int columns = mMaxX + 1;
  for (int y = 0; y <= mMaxY; ++y) {
    for (int x = 0; x <= mMaxX; ++x) {
      QString value = mask.GetCoordValue(GridCoord(x, y));
      // With 5 columns, (3, 2) is stored as 2 * 5 + 3 = 13; RestoreInto gets back 13 % 5 = 3 and
      // 13 / 5 = 2.
      if (!value.isEmpty()) mValues.emplace_back(uint32_t(y) * uint32_t(columns) + uint32_t(x), std::move(value));
    }
    Threads::Yield();
  }
  mValues.shrink_to_fit();
}

void GridMaskCopy::RestoreInto(GridMask& mask) const {
  mask.Resize(mMaxX, mMaxY);
  mask.ResetToggles();
  // A default copy has zero columns here, but it has no values either, so the loop never divides
  // by zero.
  const int columns = mMaxX + 1;
  for (const auto& [place, value] : mValues)
    mask.SetCoordValue(GridCoord(int(place % uint32_t(columns)), int(place / uint32_t(columns))), value);
}
