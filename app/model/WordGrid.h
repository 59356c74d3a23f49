#pragma once
// The word grid of a puzzle: cells indexed (x, y), sized by its upper bounds (width - 1,
// height - 1). A place may hold no cell yet. The cells lie in one flat array, one compact cell
// per place, so a grid costs memory in proportion to its places and nothing more per cell.
#include "model/GridClass.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class WordGrid {
public:
  // The most columns, and the most rows, a grid may have, whatever asks for it: a document, the
  // puzzle size fields, a command file or a mask file. Every reader refuses a larger size with
  // SizeLimitMessage before anything is made. Chosen so that the largest grid opens, is made,
  // drawn and saved in under two seconds and 256 MB (bench/limits_bench prints the figures).
  static const int kMaxSide;
  // What a reader tells its user when it refuses a grid of that size.
  static QString SizeLimitMessage(qint64 columns, qint64 rows);

  WordGrid() = default;
  // Bounds past the largest grid throw std::length_error: nothing is allocated for them.
  WordGrid(int maxX, int maxY) { Resize(maxX, maxY); }
  WordGrid(const WordGrid&) = delete;
  WordGrid& operator=(const WordGrid&) = delete;

  int MaxX() const { return mMaxX; }
  int MaxY() const { return mMaxY; }
  bool Contains(int x, int y) const { return x >= 0 && x <= mMaxX && y >= 0 && y <= mMaxY; }

  // The cell at (x, y), none when the place holds no cell; (x, y) must lie inside the grid. The
  // cells are not part of the grid's constness: a grid read through a const reference still
  // hands out its cells for change. A cell stays where it is until the grid is resized.
  GridClass* At(int x, int y) const {
    const size_t index = Index(x, y);
    return mHeld[index] ? &mCells[index] : nullptr;
  }
  // The place takes the cell's contents, or with none holds no cell any more.
  void Set(int x, int y, std::unique_ptr<GridClass> cell);

  // New upper bounds; cells inside both the old and the new bounds stay, new places hold none.
  // Bounds past the largest grid throw std::length_error and leave the grid as it was.
  void Resize(int maxX, int maxY);
  // Every place of this grid becomes a copy of the source's cell (none where it holds none);
  // with resize the grid first takes the source's bounds, otherwise only the common part is copied.
  void CopyFrom(const WordGrid& source, bool resize);
  // Moves the contents dx columns and dy rows: every place takes the cell that lay dx, dy before
  // it, and a new empty cell where that place lies outside the grid or holds none. Cells moved
  // past the edge are gone. Done in place, so the largest grid needs no second copy.
  void Shift(int dx, int dy);
  // Puts a new empty cell at every place, or with onlyMissing only at the places that hold none.
  void NewCells(bool onlyMissing);

private:
  size_t Index(int x, int y) const { return size_t(y) * size_t(mMaxX + 1) + size_t(x); }

  int mMaxX = -1;
  int mMaxY = -1;
  mutable std::vector<GridClass> mCells;  // row by row: y * (mMaxX + 1) + x
  std::vector<uint8_t> mHeld;             // 1 where the place holds a cell
};
