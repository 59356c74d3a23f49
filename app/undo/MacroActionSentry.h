#pragma once
// Scope guard that turns every action submitted during its life into one undo step.
#include "undo/MacroAction.h"

#include <QString>

class UndoState;

class MacroActionSentry {
 public:
  MacroActionSentry(UndoState& undoState, const QString& description, RefreshObject refreshObject);
  ~MacroActionSentry();
  MacroActionSentry(const MacroActionSentry&) = delete;
  MacroActionSentry& operator=(const MacroActionSentry&) = delete;

 private:
  UndoState& mUndoState;
  QString mDescription;
  RefreshObject mRefreshObject;
};
