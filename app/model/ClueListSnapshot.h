#pragma once
// The master clue list as it was at one moment: complete clones of its entries, written back by
// position into the entries that are there, so every surviving entry keeps its identity. One
// snapshot can be restored any number of times.
#include "model/ClueAndAnswer.h"

class PuzzleWindow;

class ClueListSnapshot {
public:
  enum class Form {
    Plain,    // writes the snapshot over the list's first entries
    Resizing  // first gives the list the snapshot's length
  };

  // Replaces the snapshot with clones of the window's master clue list.
  void Save(PuzzleWindow& window);
  // Writes the snapshot back into the window's master clue list and refreshes the clue views
  // (the resizing form also the puzzle info window).
  void Restore(PuzzleWindow& window, Form form) const;

  const ClueList& Clues() const { return mClues; }
  // Frees the clones one at a time, yielding between them, so that on a framework thread a
  // long list's snapshot goes without holding the program up. The snapshot is empty after.
  void DiscardInTurns();

private:
  ClueList mClues;
};
