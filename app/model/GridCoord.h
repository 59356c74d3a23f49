#pragma once
// A cell coordinate of the word grid or the mask: mX counts columns from the left, mY rows
// from the top, both from 0.
#include <vector>

class WordGrid;

class GridCoord {
public:
  GridCoord() = default;
  GridCoord(int x, int y) : mX(x), mY(y) {}

  // Whether some element of the list has this position.
  bool InSet(const std::vector<GridCoord>& coords) const;
  bool InBounds(const WordGrid& grid) const;
  void Copy(const GridCoord& source) { mX = source.mX; mY = source.mY; }
  GridCoord Clone() const { return *this; }

  // 1 when other is absent; 0 at the same position; 1 when this column is greater, otherwise -1
  // (also when only the rows differ). Every equality test of coordinates goes through it.
  int Operator_Compare(const GridCoord* other) const;
  bool operator==(const GridCoord& other) const { return Operator_Compare(&other) == 0; }
  bool operator!=(const GridCoord& other) const { return Operator_Compare(&other) != 0; }

  // Whether some element of a and some element of b share a position; false when either is empty.
  static bool SetsIntersect(const std::vector<GridCoord>& a, const std::vector<GridCoord>& b);
  // False when either coordinate is absent.
  static bool HasSamePosition(const GridCoord* a, const GridCoord* b);

  int mX = 0;
  int mY = 0;
};
