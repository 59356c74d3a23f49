#pragma once
// One candidate placement of one answer in a crossword or word search: the entry, where its
// first letter goes, the step from letter to letter and the letters laid in grid order.
#include <cstdint>

#include "model/ClueAndAnswer.h"
#include "model/GridCoord.h"
#include "core/xString.h"

class GridWordVector {
 public:
  GridWordVector() = default;
  // The clue and its letters are the entry's own objects, which outlive every placement of
  // a run; text is the prepared answer or its reversal.
  GridWordVector(ClueAndAnswer* clue, const xString* text, int32_t clueIndex, int32_t x,
                 int32_t y, int32_t xInc, int32_t yInc)
      : clueAns(clue), clueIndex(clueIndex), startPos(x, y), xInc(xInc), yInc(yInc),
        mXString(text) {}

  // The letter-frequency score of the entry.
  int32_t LinkScore() const { return clueAns ? clueAns->mLetterFrequencyScore : 0; }
  // 0 across, 1 down, 2 diagonal down-right, 3 diagonal up-right.
  int32_t GetDirection() const;
  // Whether the letters are the reversed answer; a palindrome always reads as forward.
  bool GetBackwards() const;
  int32_t Length() const { return mXString ? mXString->Len() : 0; }

  ClueAndAnswer* clueAns = nullptr;
  int32_t clueIndex = 0;
  GridCoord startPos;
  int32_t xInc = 0;
  int32_t yInc = 0;
  // Existing grid letters the placement crosses; set by the placement search.
  int32_t intersectionCount = 0;
  const xString* mXString = nullptr;
};

// An ordered group of placements laid into the grid together: element 0 is the answer being
// tried, the others the answers laid through the word parts beside it, depth first.
class GridWordVectorCluster {
 public:
  int32_t Count() const { return static_cast<int32_t>(mGWLs.size()); }
  int32_t LastIndex() const { return Count() - 1; }
  const GridWordVector& Element(int32_t i) const { return mGWLs[static_cast<size_t>(i)]; }
  void Append(const GridWordVector& vector);
  // Removes and returns the last placement; only for a cluster that is not empty.
  GridWordVector Pop();
  // Removes every placement, keeping the room they took for the next ones.
  void Clear() {
    mGWLs.clear();
    mTotalIntersectionCount = 0;
  }
  // The index of the first placement of that very entry, -1 when there is none.
  int32_t ClusterIndexOfClue(const ClueAndAnswer* clue) const;
  // The score of the answer being tried; the answers behind it do not count.
  int32_t TotalLinkScore() const { return mGWLs.empty() ? 0 : mGWLs.front().LinkScore(); }
  // The crossings of all placements, except that a pair of placements with exactly two
  // crossings counts one.
  int32_t TotalIntersectionCount() const;

 private:
  std::vector<GridWordVector> mGWLs;
  int32_t mTotalIntersectionCount = 0;
};
