/*
 * Duplicates grid cells field by field, the copy constructor being deleted, and turns a direction
 * into the step between letters.
 */
#include "model/GridClass.h"

std::unique_ptr<GridClass> GridClass::Clone() const {
  auto cell = std::make_unique<GridClass>();
  cell->Copy(*this);
  return cell;
}

void GridClass::Copy(const GridClass& source) {
  c = source.c;
  nums = QList<int>(source.nums.begin(), source.nums.end());
  dNum = source.dNum;
  forcedBackColor = source.forcedBackColor;
  isContingent = source.isContingent;
}

void GridClass::GetXYInc(int direction, int& xInc, int& yInc) {
  switch (direction) {
    case 0: xInc = 1; yInc = 0; break;
    case 1: xInc = 0; yInc = 1; break;
    case 2: xInc = 1; yInc = 1; break;
    // Rows count downwards, so up-right lowers y: after (2, 5) comes (3, 4).
    case 3: xInc = 1; yInc = -1; break;
    default: break;
  }
}
