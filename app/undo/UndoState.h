#pragma once
// The undo and redo history of one document: runs, merges, groups, undoes and redoes its actions.
#include "undo/Action.h"
#include "undo/MacroAction.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class UndoState {
 public:
  // undoLimit is the largest number of whole steps kept; -1, what every document uses, keeps all.
  explicit UndoState(int32_t undoLimit = -1);

  // The document's changed mark, read and set or cleared.
  struct ChangeMark {
    std::function<bool()> isSet;
    std::function<void(bool)> set;
  };
  // The mark is set after every step that changes the document: an action recorded or merged, an
  // undo, a redo. Whoever submits the action, its document is then marked changed; group markers
  // alone change nothing. A withdrawn action puts back the mark it found.
  void SetChangeMark(ChangeMark mark) { mChangeMark = std::move(mark); }

  // Submits a new action: drops it when it failed already, merges it into the top entry when
  // that entry combines with it, and otherwise records and runs it.
  void DoAction(ActionPtr action);
  // Both do nothing while a run is open (see SetRunOpen).
  void UndoIt();
  void RedoIt();
  bool UndoListEmpty() const { return mUndoStack.empty(); }
  bool RedoListEmpty() const { return mRedoStack.empty(); }
  // Whether Undo and Redo are available now, for the Edit menu and its shortcuts alike.
  bool CanUndo() const { return !mRunOpen && !mUndoStack.empty(); }
  bool CanRedo() const { return !mRunOpen && !mRedoStack.empty(); }
  // A puzzle is being made: its step stays open until the run ends, and an undo or redo would
  // change the puzzle under the engine, so both are refused meanwhile.
  void SetRunOpen(bool open) { mRunOpen = open; }
  bool RunOpen() const { return mRunOpen; }
  // The top of the undo list, or null.
  Action* GetLastAction() const;
  // Closes the top entry for combining, so the next submission starts a new entry.
  void LastActionNoMoreCombines();
  // Open and close a group; both calls of one group pass the same description and refresh object.
  void BeginMacro(const QString& description, RefreshObject refreshObject);
  void EndMacro(const QString& description, RefreshObject refreshObject);
  void ClearAll();
  // The Edit menu texts: "&Undo" or "&Redo", followed by the next step's description.
  QString GetNextUndoText() const;
  QString GetNextRedoText() const;
  // An action whose work ran on after its DoIt has finished; null means the top of the undo list.
  void LastActionCompleted(Action* action);
  // An action whose work failed after its DoIt had returned: it leaves the undo list, as it
  // changed nothing that could be undone, and when no step came after it, the document's changed
  // mark is as the action found it. Null withdraws nothing.
  void WithdrawAction(Action* action);

 private:
  using Stack = std::vector<ActionPtr>;

  void AddAction(ActionPtr action);
  void PushOnUndoStack(ActionPtr action);
  void StartNewHistoryBranch();
  void RemoveAction(Action* action);
  static QString GetNextUndoRedoText(const QString& prefix, const Stack& list);
  int32_t WholeActionCount() const;
  void RemoveOldestWholeAction();
  bool IsMarkedChanged() const;
  void MarkChanged();

  Stack mUndoStack;
  Stack mRedoStack;
  int32_t mUndoLimit;
  bool mRunOpen = false;
  ChangeMark mChangeMark;
  // The latest action recorded and the changed mark it found, until another step marks the
  // document changed.
  const Action* mMarkFoundBy = nullptr;
  bool mMarkFound = false;
};
