/*
 * Opens an undo group on construction and closes it on destruction with the same description and
 * refresh object, so early returns close it too.
 */
#include "undo/MacroActionSentry.h"

#include "undo/UndoState.h"

MacroActionSentry::MacroActionSentry(UndoState& undoState, const QString& description,
                                     RefreshObject refreshObject)
    : mUndoState(undoState), mDescription(description), mRefreshObject(std::move(refreshObject)) {
  mUndoState.BeginMacro(mDescription, mRefreshObject);
}

MacroActionSentry::~MacroActionSentry() { mUndoState.EndMacro(mDescription, mRefreshObject); }
