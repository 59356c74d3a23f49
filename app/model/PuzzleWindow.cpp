/*
 * Reaches the puzzle through GetPuzzleState and allows for its being null: reads then give an
 * empty letter or the seed 1, and a new seed is dropped.
 */
#include "model/PuzzleWindow.h"

#include "model/GridCoord.h"
#include "model/PuzzleState.h"
#include "core/MyRandom.h"

QString PuzzleWindow::GetGridLetter(const GridCoord& coord) {
  const PuzzleState* state = GetPuzzleState();
  // This test must come first, as At indexes its arrays without checking the bounds.
  if (!state || !coord.InBounds(state->mWordGrid)) return QString();
  const GridClass* cell = state->mWordGrid.At(coord.mX, coord.mY);
  return cell ? cell->c : QString();
}

int PuzzleWindow::RandomSeed() {
  const PuzzleState* state = GetPuzzleState();
  return state && state->mPuzzleSettings ? state->mPuzzleSettings->mWordSearchRandomSeed : 1;
}

void PuzzleWindow::SetRandomSeed(int seed) {
  PuzzleState* state = GetPuzzleState();
  if (state && state->mPuzzleSettings) state->mPuzzleSettings->mWordSearchRandomSeed = Globals::WordSearchSeed(seed);
}
