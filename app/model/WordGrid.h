#pragma once
// The word grid of a puzzle: cells indexed (x, y), sized by its upper bounds (width - 1,
// height - 1). A place may hold no cell yet; the grid owns the cells it holds.
#include "model/GridClass.h"

#include <memory>
#include <vector>

class WordGrid {
public:
  WordGrid() = default;
  WordGrid(int maxX, int maxY) { Resize(maxX, maxY); }
  WordGrid(const WordGrid&) = delete;
  WordGrid& operator=(const WordGrid&) = delete;

  int MaxX() const { return mMaxX; }
  int MaxY() const { return mMaxY; }
  bool Contains(int x, int y) const { return x >= 0 && x <= mMaxX && y >= 0 && y <= mMaxY; }

  // The cell at (x, y), none when the place holds no cell; (x, y) must lie inside the grid.
  GridClass* At(int x, int y) const { return mCells[static_cast<size_t>(Index(x, y))].get(); }
  void Set(int x, int y, std::unique_ptr<GridClass> cell);

  // New upper bounds; cells inside both the old and the new bounds stay, new places hold none.
  void Resize(int maxX, int maxY);
  // Every place of this grid becomes a clone of the source's cell (none where it holds none);
  // with resize the grid first takes the source's bounds, otherwise only the common part is copied.
  void CopyFrom(const WordGrid& source, bool resize);
  // Puts a new empty cell at every place, or with onlyMissing only at the places that hold none.
  void NewCells(bool onlyMissing);

private:
  int Index(int x, int y) const { return y * (mMaxX + 1) + x; }

  int mMaxX = -1;
  int mMaxY = -1;
  std::vector<std::unique_ptr<GridClass>> mCells;
};
