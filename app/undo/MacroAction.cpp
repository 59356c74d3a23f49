#include "undo/MacroAction.h"

// A marker belongs to no window and never combines.
MacroAction::MacroAction(const QString& description, RefreshObject refreshObject)
    : Action(nullptr, description), mRefreshObject(std::move(refreshObject)) {
  mCanCombine = false;
}

void MacroAction::Refresh() {
  if (mRefreshObject) mRefreshObject->repaint();
}

void MacroBeginAction::DoIt() {}

void MacroBeginAction::UndoIt() { Refresh(); }

void MacroEndAction::DoIt() { Refresh(); }

void MacroEndAction::UndoIt() {}
