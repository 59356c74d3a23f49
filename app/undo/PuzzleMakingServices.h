#pragma once
// What the undo actions use of a document's puzzle-making controller: starting make and update
// runs, and bringing it and its engine up to date after an import. The controller implements it.
#include "model/GridStateSaver.h"
#include "undo/Action.h"

#include <cstdint>

class PuzzleMakingServices {
 public:
  virtual ~PuzzleMakingServices() = default;

  // True when some entry of the master list is unplaced or has a dirty position.
  virtual bool DoesPuzzleNeedUpdate() = 0;
  // Carries out or starts a run (mode 0 make, 1 update) for the action; false when it cannot
  // start, after telling the user why, with the document unchanged. When the run ends the
  // controller calls UndoState::LastActionCompleted, before returning for a run carried out in
  // line; until then the undo state refuses Undo and Redo. A run that fails puts the puzzle
  // back and withdraws the action from the undo list. The controller may keep the action until
  // the run ends.
  virtual bool MakeOrUpdatePuzzle(int32_t mode, ActionPtr action) = 0;
  // The puzzle as the open run's request found it, which undoing the run's action puts back;
  // nothing is stored when no run is open.
  virtual GridStateSaver PuzzleBeforeRun() const = 0;
  // Takes the master clue list into the controller and sizes the grid to the next puzzle size;
  // mode 0 also re-initialises the grid, mode 1 keeps its contents.
  virtual void SynchronizePuzzleEngineManager(int32_t mode) = 0;
  // Brings the in-process engine up to date with the document and writes every placed answer
  // into the grid again.
  virtual void ReAddAllWordsToGrid() = 0;
};
