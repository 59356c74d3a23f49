/*
 * Store gathers the seed, grid, mask and clues into a new snapshot, and Restore writes them back
 * through the window pointer kept in it, so that window must still exist. The clues go back after
 * the grid and the mask have their saved bounds, and the preview and mask editor are refreshed
 * last.
 */
#include "model/GridStateSaver.h"

#include "model/GridMask.h"
#include "model/PuzzleState.h"
#include "model/PuzzleWindow.h"

void GridStateSaver::Store(PuzzleWindow& window) {
  auto snapshot = std::make_shared<Snapshot>();
  PuzzleState& state = *window.GetPuzzleState();
  snapshot->window = &window;
  snapshot->randomSeed = window.RandomSeed();
  snapshot->grid = WordGridCopy(state.mWordGrid);
  snapshot->mask = GridMaskCopy(*state.mGridMask);
  snapshot->clues.Save(window);
  // The member changes only once the snapshot is complete; a copy of this saver that shares the
  // earlier one keeps it.
  mSnapshot = std::move(snapshot);
}

void GridStateSaver::DiscardInTurns() {
  // A count of 1 means no copy of the saver holds the snapshot. With nothing stored the count is
  // 0, so the null pointer is not followed.
  if (mSnapshot.use_count() == 1) mSnapshot->clues.DiscardInTurns();
  mSnapshot.reset();
}

void GridStateSaver::Restore(PuzzleSize size) {
  if (!mSnapshot) return;
  PuzzleWindow& window = *mSnapshot->window;
  PuzzleState& state = *window.GetPuzzleState();
  window.SetRandomSeed(mSnapshot->randomSeed);
  mSnapshot->grid.RestoreInto(state.mWordGrid);
  mSnapshot->mask.RestoreInto(*state.mGridMask);
  // The grid and the mask already have the saved bounds; this makes the next puzzle size and
  // the editor's size fields follow them.
  if (size == PuzzleSize::Restore) window.ResizePuzzle(mSnapshot->grid.MaxX(), mSnapshot->grid.MaxY(), false);
  mSnapshot->clues.Restore(window, ClueListSnapshot::Form::Resizing);
  window.RepaintPreview();
  window.UpdatePuzzleMaskEditor();
}
