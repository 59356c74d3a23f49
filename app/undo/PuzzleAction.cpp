/*
 * Brackets a subclass's grid change between a snapshot taken at construction and its restoration
 * on undo. The dirty mark and the info window follow only a change that took effect.
 */
#include "undo/PuzzleAction.h"

#include "undo/DocumentWindowServices.h"

PuzzleAction::PuzzleAction(DocumentWindowServices& window, const QString& description)
    : PuzzleAction(window, description, true) {}

PuzzleAction::PuzzleAction(DocumentWindowServices& window, const QString& description, bool proceed)
    : Action(&window, description) {
  if (proceed)
    mOriginalPuzzleState.Store(window);
  else
    mFailed = true;
}

void PuzzleAction::DoIt() {
  const bool firstTime = mFirstTime;
  mFirstTime = false;
  if (!DoSpecificAction()) {
    // A redo that changes nothing leaves mFailed alone.
    if (firstTime) mFailed = true;
    return;
  }
  Window().SetDirtyFlag();
  Window().UpdatePuzzleInfoWindow();
}

void PuzzleAction::UndoIt() {
  mOriginalPuzzleState.Restore();
  Window().RepaintPreview();
  Window().UpdatePuzzleInfoWindow();
}
