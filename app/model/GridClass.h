#pragma once
// One cell of a document's word grid: a compact value; the letter and the clue indices take
// memory of their own only when the cell has them.
#include <QList>
#include <QString>
#include <memory>

class GridClass {
public:
  GridClass() = default;
  GridClass(const GridClass&) = delete;
  GridClass& operator=(const GridClass&) = delete;
  // Moves are how the word grid keeps its cells in one array.
  GridClass(GridClass&&) = default;
  GridClass& operator=(GridClass&&) = default;

  std::unique_ptr<GridClass> Clone() const;
  // Takes the source's fields; the nums list is copied, never shared.
  void Copy(const GridClass& source);
  bool HasNums() const { return !nums.isEmpty(); }
  int NumsCount() const { return int(nums.size()); }
  int NumsBound() const { return int(nums.size()) - 1; }

  // The step of one letter in a direction (0 across, 1 down, 2 down-right, 3 up-right); any
  // other direction leaves xInc and yInc as they are.
  static void GetXYInc(int direction, int& xInc, int& yInc);

  QString c;           // the letter laid in the cell; empty when no answer uses it
  QList<int> nums;     // indices in the clue list of the answers passing through the cell
  int dNum = 0;        // the clue number drawn in the cell
  bool forcedBackColor = false;  // the renderer filled the cell's background with a colour
  int isContingent = 0;          // tentative placements of the engine covering the cell
};
