#pragma once
// Putting the answers into a new order, alphabetical or random, as one undo step; the puzzle is
// blanked so the next make starts from the new order.
#include "model/ClueAndAnswer.h"
#include "model/ClueListSnapshot.h"
#include "model/WordGrid.h"
#include "undo/Action.h"

#include <cstdint>

class ChangeClueOrderAction : public Action {
 public:
  enum Kind : int32_t { Alphabetize = 0, Randomize = 1 };

  // Any other kind fails the consistency check and records nothing.
  ChangeClueOrderAction(DocumentWindowServices& window, int32_t kind);
  void DoIt() override;
  void UndoIt() override;

  // Orders the list itself by each entry's answer prepared for the grid.
  static void AlphabetizeClues(ClueList& clues);

 private:
  WordGrid mOriginalPuzzleGrid;
  WordGrid mNewPuzzleGrid;
  bool mPuzzleMade = false;
  ClueListSnapshot mOriginalClues;
  ClueListSnapshot mNewClues;
  int32_t mHowToReorder = Alphabetize;
  int32_t mOriginalWSRandomSeed = 0;
  int32_t mNewWSRandomSeed = 0;
};
