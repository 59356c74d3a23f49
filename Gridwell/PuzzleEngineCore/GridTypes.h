// The value types of the crossword search: grid coordinates, cells, word-list entries and
// placements, and clusters of placements added to the grid together.
//
// Letters are small numbers (`Letter`) handed out per run by the run's letter table, so that the
// search compares and stores integers; two letters are the same number exactly when their bytes
// are equal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Gridwell {

using Letter = uint32_t;
constexpr Letter kNoLetter = 0;

struct GridCoord {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const GridCoord&) const = default;
};

// The step from one letter to the next: 0 across, 1 down, 2 diagonal down-right, 3 diagonal
// up-right; other values do not move.
inline GridCoord StepForDirection(int32_t direction) {
  switch (direction) {
    case 0: return {1, 0};
    case 1: return {0, 1};
    case 2: return {1, 1};
    case 3: return {1, -1};
    default: return {0, 0};
  }
}

// One grid cell; cells are held by value, row-major, cell (x, y) at y × width + x.
struct GridSpotX2Data {
  Letter spotChar = kNoLetter;  // kNoLetter for an empty cell
  int32_t maskValue = 0;        // 0 open, 1 blocked, 2 hidden, 3 fixed letter
  Letter maskLetter = kNoLetter;
  int32_t contingentCount = 0;  // contingent placements that wrote their letter here
  int32_t wordIndex[4] = {-1, -1, -1, -1};  // per direction, the word running through; -1 none
};

// An entry of a core's word list or a placement of a word.
struct GridWordVector {
  int32_t clueIndex = -1;
  int32_t intersectionCount = 0;
  int32_t clueType = 0;
  int32_t score = 0;
  int32_t letterOffset = 0;  // word-list entry: where its letters start in the run's letter pool
  int32_t letterCount = 0;
  bool positioned = false;  // word-list entry: placed in the grid; placements: always true
  GridCoord start;
  int32_t direction = 0;
  int32_t xInc = 1;
  int32_t yInc = 0;

  // A placement of the word with that clue index, no score yet.
  static GridWordVector Construct(int32_t clueIndex, GridCoord start, int32_t direction);
  // The cell one step past the last letter (`letterCount` letters of the placed word).
  GridCoord GetEndCoord(int32_t letterCount) const;
};

// The placements one candidate move would add: the word the move is about first, then the side
// words it needed, in the order found.
class GridWordVectorCluster {
 public:
  void Append(const GridWordVector& placement);
  GridWordVector Pop();
  void Clear();
  const GridWordVector& Element(int32_t index) const { return members[static_cast<size_t>(index)]; }
  int32_t Count() const { return static_cast<int32_t>(members.size()); }
  int32_t ClusterIndexForClueIndex(int32_t clueIndex) const;
  // The score of the first member, 0 for an empty cluster.
  int32_t TotalLinkScore() const { return members.empty() ? 0 : members.front().score; }

  std::vector<GridWordVector> members;
  int32_t totalIntersectionCount = 0;
};

}  // namespace Gridwell
