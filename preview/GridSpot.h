#pragma once
// One cell of the preview's letter grid: the letter shown in it and its mask value.
#include <QString>

struct GridSpot {
  enum Mask { Open = 0, Blocked = 1, Hidden = 2, FixedLetter = 3 };

  // One UTF-16 unit with the combining marks that follow it; empty for an empty cell.
  QString text;
  int mask = Open;
};
