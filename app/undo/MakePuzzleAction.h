#pragma once
// Making or updating the puzzle as one undo step: the run finishes later, and its recorded
// result lets a redo put the puzzle back without running the engine again.
#include "model/ClueAndAnswer.h"
#include "model/ClueListSnapshot.h"
#include "model/GridStateSaver.h"
#include "model/WordGridCopy.h"
#include "undo/Action.h"

#include <cstdint>

class MakePuzzleAction : public Action {
 public:
  // Mode 0 makes a new puzzle ("Make Puzzle"), mode 1 updates it ("Update Puzzle"). An update
  // with nothing new, changed or unplaced beeps and fails.
  MakePuzzleAction(DocumentWindowServices& window, int32_t mode);
  void DoIt() override;
  void UndoIt() override;
  // The run has ended: keeps the puzzle from before it.
  void DidIt() override;

  // The warning before a change that blanks a made puzzle, as a sheet of the window; true when
  // the user chose to proceed.
  static bool WarnUserAboutPuzzleInit(DocumentWindowServices& window);

 private:
  // Seed, grid with its bounds, mask and clues when the run began (as the controller stored
  // them), and as the run left them (recorded at the undo).
  GridStateSaver mOriginalPuzzleState;
  GridStateSaver mNewPuzzleState;
  bool mPuzzleMade = false;
  int32_t mHowToRemake;
};

// Updating the puzzle with the chosen clues placed again, like new or changed ones.
class UpdatePuzzleIncludeSelectedAction : public Action {
 public:
  // The selected clues are entries of the master list. With no selection and nothing new,
  // changed or unplaced the action beeps and fails.
  UpdatePuzzleIncludeSelectedAction(DocumentWindowServices& window, ClueList selectedClues);
  void DoIt() override;
  void UndoIt() override;
  void DidIt() override;

  static QString GetDefaultDescription();

 private:
  DocumentWindowServices& Window() const { return *mMainWindow; }

  WordGridCopy mOriginalPuzzleGrid;
  WordGridCopy mNewPuzzleGrid;
  bool mPuzzleMade = false;
  ClueListSnapshot mOriginalClues;
  ClueListSnapshot mNewClues;
  int32_t mOriginalWSRandomSeed = 0;
  int32_t mNewWSRandomSeed = 0;
  ClueList mSelectedClues;
};
