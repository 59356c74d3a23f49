/*
 * Tracks a rectangle of grid cells and derives from it the start columns and rows to try for an
 * answer of a given length. An Init method must come first, since Grow ignores a box that is not
 * set. ColumnBounds and RowBounds apply one rule to their own axis, and CandidateRange lists the
 * values between two bounds, shuffled on request.
 */
#include "engine/PuzzleBBox.h"

#include <algorithm>

#include "framework/CooperativeThread.h"

void PuzzleBBox::InitCell(int32_t x, int32_t y) {
  mSet = true;
  mMinX = mMaxX = x;
  mMinY = mMaxY = y;
}

void PuzzleBBox::InitWhole(int32_t lastColumn, int32_t lastRow) {
  mSet = true;
  mMinX = 0;
  mMinY = 0;
  mMaxX = lastColumn;
  mMaxY = lastRow;
}

void PuzzleBBox::Grow(int32_t firstX, int32_t firstY, int32_t lastX, int32_t lastY) {
  if (!mSet) return;
  if (firstX < mMinX) mMinX = firstX;
  if (firstY < mMinY) mMinY = firstY;
  if (mMaxX < lastX) mMaxX = lastX;
  if (mMaxY < lastY) mMaxY = lastY;
}

namespace {

void AxisBounds(bool alongAxis, int32_t length, int32_t boxLow, int32_t boxHigh, int32_t last,
                int32_t& low, int32_t& high) {
  // Along its own axis an answer can start length - 1 cells before the box and still reach it.
  // With length 5, box columns 6 to 9 and last column 14, across gives 2 to 13, down 5 to 10.
  const int32_t reach = alongAxis ? length - 1 : 1;
  low = std::max(boxLow - reach, 0);
  high = std::min(boxHigh + reach, last);
}

}  // namespace

void PuzzleBBox::ColumnBounds(int32_t direction, int32_t length, int32_t lastColumn,
                              int32_t& low, int32_t& high) const {
  AxisBounds(direction == 0, length, mMinX, mMaxX, lastColumn, low, high);
}

void PuzzleBBox::RowBounds(int32_t direction, int32_t length, int32_t lastRow, int32_t& low,
                           int32_t& high) const {
  AxisBounds(direction == 1, length, mMinY, mMaxY, lastRow, low, high);
}

std::vector<int32_t> CandidateRange(int32_t low, int32_t high, bool randomize,
                                    RandomSource& random) {
  std::vector<int32_t> values;
  CandidateRange(low, high, randomize, values, random);
  return values;
}

void CandidateRange(int32_t low, int32_t high, bool randomize, std::vector<int32_t>& values,
                    RandomSource& random) {
  values.clear();
  // Without the test, a range with high well below low would turn a negative size into a huge
  // reservation.
  if (high >= low) values.reserve(static_cast<size_t>(high - low + 1));
  // A range is a few dozen values at most, so the turn is offered once for all of them.
  for (int32_t v = low; v <= high; ++v) values.push_back(v);
  Threads::Yield();
  if (randomize) Shuffle(values, random);
}
