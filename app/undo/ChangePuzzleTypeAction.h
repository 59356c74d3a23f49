#pragma once
// The switch between crossword, word search and matching; undo brings back the blanked puzzle.
#include "model/ClueListSnapshot.h"
#include "model/WordGridCopy.h"
#include "undo/Action.h"

#include <cstdint>

class ChangePuzzleTypeAction : public Action {
 public:
  // Types: 0 crossword, 1 word search, 2 matching. Recorded even for the current type.
  ChangePuzzleTypeAction(DocumentWindowServices& window, int32_t puzzleType);
  void DoIt() override;
  void UndoIt() override;

 private:
  WordGridCopy mOriginalWordGrid;
  int32_t mOriginalPuzzleType;
  int32_t mNewPuzzleType;
  // Switching away from a crossword may take a solid backdrop away; undo gives it back.
  bool mOriginalHadSolidBackdrop;
  ClueListSnapshot mOriginalClues;
};
