#pragma once
// Mask values row by row, for comparing whole masks in tests: each row's values joined by "|".
#include "model/GridMask.h"

#include <QStringList>

inline QStringList MaskRows(const GridMask& mask) {
  QStringList rows;
  for (int y = 0; y <= mask.GetGridMaxY(); ++y) {
    QStringList row;
    for (int x = 0; x <= mask.GetGridMaxX(); ++x) row << mask.GetCoordValue(GridCoord(x, y));
    rows << row.join('|');
  }
  return rows;
}
