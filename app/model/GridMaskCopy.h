#pragma once
// A compact copy of a grid mask, for the grid-state snapshots: its bounds and only the cells
// that are not open. A mask is mostly open cells, so a copy costs little beyond what it holds.
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class GridMask;

class GridMaskCopy {
public:
  GridMaskCopy() = default;
  explicit GridMaskCopy(const GridMask& mask);

  // The mask takes the copy's bounds and values; the copy stays as it is.
  void RestoreInto(GridMask& mask) const;

private:
  int mMaxX = -1;
  int mMaxY = -1;
  std::vector<std::pair<uint32_t, QString>> mValues;  // (y * columns + x, value), in place order
};
