// Bonus answers hidden in the finished grid, and answers forced into a crossword anywhere.
#include "model/GridClass.h"
#include "model/PuzzleState.h"
#include "model/WordGrid.h"
#include "engine/ClueOrdering.h"
#include "engine/EngineSupport.h"
#include "engine/PuzzleEngine.h"

// Works on a grid that already holds answers. One walk over the cells serves both bonus searches:
// the visitor returns true to end it, and that result tells the caller whether the whole bonus
// answer found its cells. Separately, a crossword answer can be forced in by trying cells and
// directions until one placement is accepted.
template <typename Visit>
bool PuzzleEngine::ForEachCellInReadingOrder(Visit visit) {
  for (int32_t y = 0; y <= mPuzzleVSize; ++y) {
    bool first = true;
    int32_t x = 0;
    while (Globals::IncrementingLoopTest(first, x, 0, mPuzzleHSize, mTextIsRightToLeft)) {
      // Contains comes first, so visit never gets a coordinate outside the grid, even though the
      // row bound is inclusive.
      if (Grid().Contains(x, y) && visit(x, y)) return true;
      Threads::Yield();
    }
    Threads::Yield();
  }
  return false;
}

bool PuzzleEngine::PositionBonusAnswerWSPuzzleGrid() {
  std::shared_ptr<ClueAndAnswer> bonus = Globals::FindBonusClue(*mClues);
  // Having no bonus clue, or an empty one, counts as success.
  if (!bonus) return true;
  const int32_t n = bonus->answerLength;
  if (n == 0) return true;
  bonus->mBonusPositions.assign(static_cast<size_t>(n), GridCoord());
  int32_t k = 1;
  const GridMask& mask = *mPuzzleState->mGridMask;
  const bool placed = ForEachCellInReadingOrder([&](int32_t x, int32_t y) {
    GridClass& cell = CellAt(x, y);
    if (!cell.nums.isEmpty() || !mask.IntersectsWithGridCoord(GridCoord(x, y)).isEmpty()) return false;
    cell.c = bonus->answerPrepared4Grid.El(k);
    bonus->mBonusPositions[static_cast<size_t>(k - 1)] = GridCoord(x, y);
    // The old k is compared before it advances: with n = 3, the third accepted cell compares 3
    // with 3 and ends the walk.
    return k++ == n;
  });
  if (!placed) bonus->ClearBonusPositions();
  return placed;
}

bool PuzzleEngine::PositionBonusAnswerCPuzzleGrid() {
  std::shared_ptr<ClueAndAnswer> bonus = Globals::FindBonusClue(*mClues);
  if (!bonus) return true;
  const int32_t n = bonus->answerLength;
  if (n == 0) return true;
  bonus->mBonusPositions.assign(static_cast<size_t>(n), GridCoord());
  int32_t k = 1;
  const bool found = ForEachCellInReadingOrder([&](int32_t x, int32_t y) {
    const QString& letter = LetterAt(x, y);
    // Taking the earliest match for each letter is enough: for "AT", cells reading C, A, T skip C
    // and record the other two.
    if (letter.isEmpty() || !SameLetter(letter, bonus->answerPrepared4Grid.El(k))) return false;
    bonus->mBonusPositions[static_cast<size_t>(k - 1)] = GridCoord(x, y);
    return k++ == n;
  });
  if (!found) bonus->ClearBonusPositions();
  return found;
}

bool PuzzleEngine::ForceAnswerIntoCPuzzleGrid(int32_t orderIndex) {
  const std::vector<GridCoord> cells = GetXYCoords(Grid(), Globals::gPERandomizePuzzleMaking);
  std::vector<int32_t> directions{0, 1};
  if (Globals::gPERandomizePuzzleMaking) Shuffle(directions);
  const std::vector<int32_t> order = *mBestFitOrderClueIndices;
  const int32_t last = std::min(ClueCount(), static_cast<int32_t>(order.size())) - 1;
  // An index outside the order, such as the -1 from CompleteCPuzzle, means trying every entry; a
  // valid one limits the loop to that entry.
  const bool one = orderIndex >= 0 && orderIndex <= last;
  for (int32_t i = one ? orderIndex : 0; i <= (one ? orderIndex : last); ++i) {
    const int32_t index = order[static_cast<size_t>(i)];
    if (index < 0 || index >= ClueCount()) continue;
    const ClueAndAnswer& clue = Clue(index);
    if (clue.mClueType != ClueAndAnswer::Normal || clue.Positioned()) continue;
    for (const GridCoord& cell : cells) {
      // Every cell of the largest grid is a long way: a stop ends it with nothing forced in.
      if (IsStopping()) return false;
      for (int32_t direction : directions) {
        // At most one answer is forced in per call, so CompleteCPuzzle can run another update
        // around it.
        if (AddWordToCPuzzleGrid(index, cell.mX, cell.mY, direction, false)) return true;
        Threads::Yield();
      }
      Threads::Yield();
    }
    Threads::Yield();
  }
  return false;
}
