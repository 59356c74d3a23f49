#pragma once
// A compact copy of a word grid, for undo and the grid-state snapshots: its bounds, one byte a
// place (does it hold a cell, did the renderer fill its background), and a full copy only of the
// cells that hold more (a letter, clues, a number, a contingent count). A made puzzle is mostly
// empty cells, so a copy costs about a byte a place instead of a whole cell.
#include "model/GridClass.h"

#include <cstdint>
#include <vector>

class WordGrid;

class WordGridCopy {
public:
  // An empty grid: no columns, no rows.
  WordGridCopy() = default;
  explicit WordGridCopy(const WordGrid& grid);

  int MaxX() const { return mMaxX; }
  int MaxY() const { return mMaxY; }
  // The grid takes the copy's bounds, and every place the copied cell, or none where the copied
  // grid held none. The copy stays as it is and can be put back any number of times.
  void RestoreInto(WordGrid& grid) const;

private:
  struct Cell {
    uint32_t place;  // y * columns + x
    QString c;
    QList<int> nums;  // shared until either side changes it, as a QList is
    int dNum;
    int isContingent;
  };

  int mMaxX = -1;
  int mMaxY = -1;
  std::vector<uint8_t> mPlaces;  // per place: kHeld and kForcedBackColor
  std::vector<Cell> mCells;      // in place order
};
