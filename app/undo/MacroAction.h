#pragma once
// The markers that open and close a group of actions forming one undo step.
#include "undo/Action.h"

#include <QPointer>
#include <QWidget>

// What a group redraws when it is completed, undone or redone: a window, a control, or nothing.
using RefreshObject = QPointer<QWidget>;

class MacroAction : public Action {
 public:
  MacroAction(const QString& description, RefreshObject refreshObject);
  // Redraws the refresh object at once, when there is one.
  void Refresh();

 private:
  RefreshObject mRefreshObject;
};

// Opens a group; on undo it is the last entry undone, so it redraws once after the whole group.
class MacroBeginAction : public MacroAction {
 public:
  using MacroAction::MacroAction;
  void DoIt() override;
  void UndoIt() override;
};

// Closes a group; on redo it is the last entry redone, so it redraws once after the whole group.
class MacroEndAction : public MacroAction {
 public:
  using MacroAction::MacroAction;
  void DoIt() override;
  void UndoIt() override;
};
