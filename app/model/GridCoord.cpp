/*
 * Compares cell positions, singly or across lists, by linear searches that yield before each
 * comparison.
 */
#include "model/GridCoord.h"

#include "model/WordGrid.h"

#include "framework/CooperativeThread.h"

bool GridCoord::InSet(const std::vector<GridCoord>& coords) const {
  for (const GridCoord& c : coords) {
    Threads::Yield();
    if (c.mX == mX && c.mY == mY) return true;
  }
  return false;
}

bool GridCoord::InBounds(const WordGrid& grid) const {
  return grid.Contains(mX, mY);
}

int GridCoord::Operator_Compare(const GridCoord* other) const {
  if (!other) return 1;
  if (mX == other->mX && mY == other->mY) return 0;
  // Only columns decide here: (2, 1) and (2, 5) each give -1 against the other, so sorting can't
  // rely on it.
  return mX > other->mX ? 1 : -1;
}

bool GridCoord::SetsIntersect(const std::vector<GridCoord>& a, const std::vector<GridCoord>& b) {
  for (const GridCoord& p : a) {
    // Without a common cell each pair is compared: lists of 10 and 12 take 120 rounds.
    for (const GridCoord& q : b) {
      Threads::Yield();
      if (HasSamePosition(&p, &q)) return true;
    }
  }
  return false;
}

bool GridCoord::HasSamePosition(const GridCoord* a, const GridCoord* b) {
  if (!a || !b) return false;
  return a->mX == b->mX && a->mY == b->mY;
}
