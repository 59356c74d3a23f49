#include "model/WordGrid.h"

#include "framework/CooperativeThread.h"
#include "framework/SystemThread.h"

#include <algorithm>
#include <stdexcept>

// At least a page's worth of one-point cells on Letter, A4 and Legal paper (Legal prints 576 by
// 972 points within the default margins), and small enough that opening a document of the
// largest grid stays within its bounds.
const int WordGrid::kMaxSide = 1000;

QString WordGrid::SizeLimitMessage(qint64 columns, qint64 rows) {
  return QStringLiteral("A grid of %1 by %2 cells is too large: a puzzle can have at most %3 columns and %3 rows.")
      .arg(columns)
      .arg(rows)
      .arg(kMaxSide);
}

namespace {

// Places from which a resize allocates on a system thread: a quarter of the largest grid.
constexpr size_t kBesideThreshold = 250000;

// Gives a place a new cell while an empty list of answers keeps the place's storage for them:
// a grid whose cells are renewed at every try of a make then lays its answers without
// allocating.
void Renew(GridClass& place, GridClass&& cell) {
  QList<int> storage = std::move(place.nums);
  place = std::move(cell);
  if (!place.nums.isEmpty()) return;
  storage.clear();
  place.nums = std::move(storage);
}

}  // namespace

void WordGrid::Set(int x, int y, std::unique_ptr<GridClass> cell) {
  const size_t index = Index(x, y);
  Renew(mCells[index], cell ? std::move(*cell) : GridClass());
  mHeld[index] = cell ? 1 : 0;
}

void WordGrid::Resize(int maxX, int maxY) {
  maxX = std::max(maxX, -1);
  maxY = std::max(maxY, -1);
  if (maxX >= kMaxSide || maxY >= kMaxSide)
    throw std::length_error(SizeLimitMessage(qint64(maxX) + 1, qint64(maxY) + 1).toStdString());
  if (maxX == mMaxX && maxY == mMaxY) return;
  const size_t places = size_t(maxX + 1) * size_t(maxY + 1);
  // The largest grid's cells are tens of megabytes that the system hands out page by page, a
  // tenth of a second with no turn: they are made and let go beside the program. A grid a make
  // sizes is far smaller and keeps to its own thread.
  const bool beside = places >= kBesideThreshold || mCells.size() >= kBesideThreshold;
  std::vector<GridClass> cells;
  std::vector<uint8_t> held;
  const auto make = [&cells, &held, places] {
    cells = std::vector<GridClass>(places);
    held.assign(places, 0);
  };
  if (beside)
    SystemThread::Run(make);
  else
    make();
  const int keepX = std::min(maxX, mMaxX);
  const int keepY = std::min(maxY, mMaxY);
  for (int y = 0; y <= keepY; ++y) {
    for (int x = 0; x <= keepX; ++x) {
      const size_t to = size_t(y) * size_t(maxX + 1) + size_t(x);
      cells[to] = std::move(mCells[Index(x, y)]);
      held[to] = mHeld[Index(x, y)];
    }
  }
  std::swap(mCells, cells);
  std::swap(mHeld, held);
  mMaxX = maxX;
  mMaxY = maxY;
  // The old cells are the grid's no more: nothing else refers to them.
  if (beside) {
    SystemThread::Run([&cells, &held] {
      std::vector<GridClass>().swap(cells);
      std::vector<uint8_t>().swap(held);
    });
  }
}

void WordGrid::CopyFrom(const WordGrid& source, bool resize) {
  if (&source == this) return;
  if (resize) Resize(source.mMaxX, source.mMaxY);
  const int lastX = std::min(mMaxX, source.mMaxX);
  const int lastY = std::min(mMaxY, source.mMaxY);
  for (int y = 0; y <= lastY; ++y) {
    for (int x = 0; x <= lastX; ++x) {
      const size_t index = Index(x, y);
      const GridClass* cell = source.At(x, y);
      if (cell)
        mCells[index].Copy(*cell);
      else
        mCells[index] = GridClass();
      mHeld[index] = cell ? 1 : 0;
    }
    // A turn a row at a time: a look at the clock for every cell cost more than the copy.
    Threads::Yield();
  }
}

void WordGrid::Shift(int dx, int dy) {
  // Each place is written once, walking away from the side the contents move toward, so every
  // source is read before its own place is written.
  for (int row = 0; row <= mMaxY; ++row) {
    const int y = dy > 0 ? mMaxY - row : row;
    for (int column = 0; column <= mMaxX; ++column) {
      const int x = dx > 0 ? mMaxX - column : column;
      const int sourceX = x - dx;
      const int sourceY = y - dy;
      const size_t index = Index(x, y);
      const bool sourceHeld = Contains(sourceX, sourceY) && mHeld[Index(sourceX, sourceY)];
      if (!sourceHeld)
        mCells[index] = GridClass();
      else if (Index(sourceX, sourceY) != index)
        mCells[index] = std::move(mCells[Index(sourceX, sourceY)]);
      mHeld[index] = 1;
    }
    Threads::Yield();
  }
}

void WordGrid::NewCells(bool onlyMissing) {
  for (int y = 0; y <= mMaxY; ++y) {
    for (int x = 0; x <= mMaxX; ++x) {
      const size_t index = Index(x, y);
      if (!onlyMissing || !mHeld[index]) {
        Renew(mCells[index], GridClass());
        mHeld[index] = 1;
      }
    }
    Threads::Yield();  // a row at a time, as in the copy
  }
}
