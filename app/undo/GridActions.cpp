/*
 * Grid-wide changes passed on to the window, with the snapshot, the failure handling and the undo
 * left to PuzzleAction. Trim and shift settle the mask question while their base is being
 * constructed, so a refusal marks the action failed before a snapshot is taken. A mask change asks
 * nothing; it refreshes the mask editor on undo and redo.
 */
#include "undo/GridActions.h"

#include "model/GridMask.h"
#include "model/PuzzleState.h"
#include "undo/DocumentWindowServices.h"

namespace {

bool MaskMayBeCleared(DocumentWindowServices& window) {
  return window.GetPuzzleState()->mGridMask->ShouldProceedActionRequiresClearingMask(window);
}

}  // namespace

TrimPuzzleAction::TrimPuzzleAction(DocumentWindowServices& window)
    : PuzzleAction(window, QStringLiteral("Trim Puzzle"), MaskMayBeCleared(window)) {}

bool TrimPuzzleAction::DoSpecificAction() { return Window().TrimPuzzle(); }

ShiftPuzzleAction::ShiftPuzzleAction(DocumentWindowServices& window, int32_t dx, int32_t dy)
    : PuzzleAction(window, QStringLiteral("Shift Puzzle"), MaskMayBeCleared(window)), mShiftX(dx), mShiftY(dy) {}

bool ShiftPuzzleAction::DoSpecificAction() { return Window().ShiftPuzzle(mShiftX, mShiftY, true); }

ChangePuzzleMaskAction::ChangePuzzleMaskAction(DocumentWindowServices& window, const GridMask& mask,
                                               bool shouldClearMask)
    : PuzzleAction(window, QStringLiteral("Puzzle Mask Change")),
      mNewGridMask(mask.Clone()),
      mShouldClearMask(shouldClearMask) {}

// Reports a change even when the new mask equals the old one, so the first run does not fail.
bool ChangePuzzleMaskAction::DoSpecificAction() {
  Window().SetGridMask(*mNewGridMask, mShouldClearMask);
  return true;
}

void ChangePuzzleMaskAction::DoIt() {
  // The first run came from the mask editor, which already shows the mask.
  const bool firstTime = mFirstTime;
  // This call clears mFirstTime, so the flag has to be copied before it.
  PuzzleAction::DoIt();
  if (!firstTime) Window().UpdatePuzzleMaskEditor();
}

void ChangePuzzleMaskAction::UndoIt() {
  PuzzleAction::UndoIt();
  Window().UpdatePuzzleMaskEditor();
}
