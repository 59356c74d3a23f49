/*
 * Switches the puzzle type through the window, after recording the old type, grid, clues and solid
 * backdrop for undo.
 */
#include "undo/ChangePuzzleTypeAction.h"

#include "model/PuzzleState.h"
#include "undo/DocumentWindowServices.h"

namespace {
constexpr int32_t kSolidBackdrop = 1;
}

ChangePuzzleTypeAction::ChangePuzzleTypeAction(DocumentWindowServices& window, int32_t puzzleType)
    : Action(&window, QStringLiteral("Puzzle Type Change")),
      mOriginalPuzzleType(window.GetPuzzleState()->mPuzzleType),
      mNewPuzzleType(puzzleType),
      mOriginalHadSolidBackdrop(window.EditorPane().BackgroundRadioIsOn(kSolidBackdrop)) {
  mOriginalWordGrid = WordGridCopy(window.GetPuzzleState()->mWordGrid);
  mOriginalClues.Save(window);
}

void ChangePuzzleTypeAction::DoIt() { mMainWindow->Act_SetPuzzleType(mNewPuzzleType, true); }

void ChangePuzzleTypeAction::UndoIt() {
  DocumentWindowServices& window = *mMainWindow;
  // The type goes back first and the saved grid and clues last, so that whatever the switch does
  // to the puzzle is overwritten by the recorded state.
  window.Act_SetPuzzleType(mOriginalPuzzleType, true);
  if (mOriginalHadSolidBackdrop) window.Act_SetBackdropType(kSolidBackdrop, true);
  mOriginalWordGrid.RestoreInto(window.GetPuzzleState()->mWordGrid);
  mOriginalClues.Restore(window, ClueListSnapshot::Form::Plain);
  window.RepaintPreview();
}
