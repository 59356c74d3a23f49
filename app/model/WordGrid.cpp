#include "model/WordGrid.h"

#include "framework/CooperativeThread.h"

#include <algorithm>

void WordGrid::Set(int x, int y, std::unique_ptr<GridClass> cell) {
  mCells[Index(x, y)] = std::move(cell);
}

void WordGrid::Resize(int maxX, int maxY) {
  maxX = std::max(maxX, -1);
  maxY = std::max(maxY, -1);
  std::vector<std::unique_ptr<GridClass>> cells(size_t(maxX + 1) * size_t(maxY + 1));
  const int keepX = std::min(maxX, mMaxX);
  const int keepY = std::min(maxY, mMaxY);
  for (int y = 0; y <= keepY; ++y) {
    for (int x = 0; x <= keepX; ++x) cells[size_t(y) * (maxX + 1) + x] = std::move(mCells[Index(x, y)]);
  }
  mCells = std::move(cells);
  mMaxX = maxX;
  mMaxY = maxY;
}

void WordGrid::CopyFrom(const WordGrid& source, bool resize) {
  if (&source == this) return;
  if (resize) Resize(source.mMaxX, source.mMaxY);
  const int lastX = std::min(mMaxX, source.mMaxX);
  const int lastY = std::min(mMaxY, source.mMaxY);
  for (int x = 0; x <= lastX; ++x) {
    for (int y = 0; y <= lastY; ++y) {
      const GridClass* cell = source.At(x, y);
      Set(x, y, cell ? cell->Clone() : nullptr);
      Threads::Yield();
    }
  }
}

void WordGrid::NewCells(bool onlyMissing) {
  for (int x = 0; x <= mMaxX; ++x) {
    for (int y = 0; y <= mMaxY; ++y) {
      if (!onlyMissing || !At(x, y)) Set(x, y, std::make_unique<GridClass>());
      Threads::Yield();
    }
  }
}
