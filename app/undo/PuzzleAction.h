#pragma once
// The base of changes that rework the grid as a whole: undone by putting back the grid state
// from just before the change.
#include "model/GridStateSaver.h"
#include "undo/Action.h"

class PuzzleAction : public Action {
 public:
  void DoIt() override;
  void UndoIt() override;

 protected:
  // Takes the snapshot of the window's grid state; the undo state runs the action right after.
  PuzzleAction(DocumentWindowServices& window, const QString& description);
  // For changes the user may still refuse: without proceed the action fails and takes nothing.
  PuzzleAction(DocumentWindowServices& window, const QString& description, bool proceed);
  // The subclass's change; returns whether it changed anything. A first run that changes
  // nothing fails, so a change that only beeped leaves no undo step and no changed mark.
  virtual bool DoSpecificAction() = 0;

  DocumentWindowServices& Window() const { return *mMainWindow; }

  // True until the first DoIt has run.
  bool mFirstTime = true;

 private:
  GridStateSaver mOriginalPuzzleState;
};
