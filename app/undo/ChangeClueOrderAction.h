#pragma once
// Putting the answers into a new order as one undo step: alphabetical or random, after which the
// puzzle is blanked so the next make starts from the new order, or a block of entries moved to
// another place (a drag in the clue list), after which the grid cells follow their entries.
#include "model/ClueAndAnswer.h"
#include "model/ClueListSnapshot.h"
#include "model/WordGridCopy.h"
#include "undo/Action.h"

#include <cstdint>

class ChangeClueOrderAction : public Action {
 public:
  enum Kind : int32_t { Alphabetize = 0, Randomize = 1, Move = 2 };

  // Alphabetize or Randomize; any other kind fails the consistency check and records nothing.
  ChangeClueOrderAction(DocumentWindowServices& window, int32_t kind);
  // Takes the entries out of the list (they keep their list order among themselves) and puts
  // them back as one block starting at the index of the shortened list; an index past its end
  // puts them at the end. Entries not in the list are ignored; nothing to move, or a block that
  // would land where it is, fails and records nothing. Described "Drag and Drop".
  ChangeClueOrderAction(DocumentWindowServices& window, const ClueList& entries, int32_t index);
  void DoIt() override;
  void UndoIt() override;

  // Orders the list itself by each entry's answer prepared for the grid.
  static void AlphabetizeClues(ClueList& clues);

 private:
  void DoMove();
  WordGridCopy mOriginalPuzzleGrid;
  WordGridCopy mNewPuzzleGrid;
  bool mPuzzleMade = false;
  ClueListSnapshot mOriginalClues;
  ClueListSnapshot mNewClues;
  int32_t mHowToReorder = Alphabetize;
  int32_t mOriginalWSRandomSeed = 0;
  int32_t mNewWSRandomSeed = 0;
  // A move keeps the entries themselves in both orders.
  ClueList mOriginalOrder;
  ClueList mNewOrder;
};
