/*
 * Builds word placements and keeps a cluster's intersection total in step with its members, adding
 * on Append and subtracting on Pop instead of recounting.
 */
#include "Gridwell/PuzzleEngineCore/GridTypes.h"

namespace Gridwell {

GridWordVector GridWordVector::Construct(int32_t clueIndex, GridCoord start, int32_t direction) {
  GridWordVector placement;
  placement.clueIndex = clueIndex;
  placement.positioned = true;
  placement.start = start;
  placement.direction = direction;
  const GridCoord step = StepForDirection(direction);
  placement.xInc = step.x;
  placement.yInc = step.y;
  return placement;
}

// Five letters across from (3, 2) fill columns 3 to 7, so the result is (8, 2).
GridCoord GridWordVector::GetEndCoord(int32_t letters) const {
  return {start.x + letters * xInc, start.y + letters * yInc};
}

void GridWordVectorCluster::Append(const GridWordVector& placement) {
  members.push_back(placement);
  totalIntersectionCount += placement.intersectionCount;
}

// The cluster must not be empty: back() on an empty vector is undefined.
GridWordVector GridWordVectorCluster::Pop() {
  GridWordVector last = members.back();
  members.pop_back();
  totalIntersectionCount -= last.intersectionCount;
  return last;
}

void GridWordVectorCluster::Clear() {
  members.clear();
  totalIntersectionCount = 0;
}

// Gives the first match in order of appending, or -1 when no member has that clue index.
int32_t GridWordVectorCluster::ClusterIndexForClueIndex(int32_t clueIndex) const {
  for (std::size_t i = 0; i < members.size(); ++i)
    if (members[i].clueIndex == clueIndex) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace Gridwell
