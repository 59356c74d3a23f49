#pragma once
// A snapshot of a document's whole grid state: the word-search seed, a copy of the word grid
// with its bounds, a copy of the mask (both compact) and clones of every entry of the master clue list
// with its whole position state. Puzzle settings, puzzle type, titles and styles are not part
// of it. Restoring puts the state back into the same window and keeps the snapshot intact, so
// it can be restored any number of times. Copies share one snapshot, which none of them changes.
#include "model/ClueListSnapshot.h"
#include "model/GridMaskCopy.h"
#include "model/WordGridCopy.h"

#include <memory>

class PuzzleWindow;

class GridStateSaver {
public:
  enum class PuzzleSize {
    Restore,  // the next puzzle size follows the restored grid, as when a change is undone
    Keep      // the next puzzle size stays, as when a made puzzle is brought back
  };

  // Takes a snapshot of the window's grid state, replacing any earlier one.
  void Store(PuzzleWindow& window);
  // Puts the last snapshot back; does nothing when nothing was stored.
  void Restore(PuzzleSize size = PuzzleSize::Restore);
  // Drops the snapshot, its clue list a clone at a time with yields between (see
  // ClueListSnapshot::DiscardInTurns) unless a copy still holds it; nothing is stored after.
  void DiscardInTurns();

private:
  struct Snapshot {
    PuzzleWindow* window = nullptr;
    int randomSeed = 0;
    WordGridCopy grid;
    GridMaskCopy mask;
    ClueListSnapshot clues;
  };

  std::shared_ptr<Snapshot> mSnapshot;
};
