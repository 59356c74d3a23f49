/*
 * Keeps a document's history on two stacks whose backs are the next steps to undo and redo. A
 * submitted action either merges into the top entry or is pushed and run, which empties the redo
 * stack; undo and redo move entries from one stack to the other. Group markers lie on the stacks
 * like ordinary entries, and a running depth makes everything between a pair move, count and
 * expire as one step.
 */
#include "undo/UndoState.h"

#include "framework/CooperativeThread.h"

#include <algorithm>

namespace {

// A begin marker opens a group and an end marker closes it; depth is counted while a list is walked.
int DepthChange(const Action& action) {
  if (dynamic_cast<const MacroBeginAction*>(&action)) return 1;
  if (dynamic_cast<const MacroEndAction*>(&action)) return -1;
  return 0;
}

// The stack must not be empty; the callers test that first.
ActionPtr TakeTop(std::vector<ActionPtr>& stack) {
  ActionPtr top = std::move(stack.back());
  stack.pop_back();
  return top;
}

}  // namespace

UndoState::UndoState(int32_t undoLimit) : mUndoLimit(undoLimit) {}

void UndoState::DoAction(ActionPtr action) {
  if (!action || action->Failed()) return;

  if (const ActionPtr last = mUndoStack.empty() ? nullptr : mUndoStack.back();
      last && last->Combine(*action)) {
    // Only the top entry runs, now with the new action merged in; the new action itself is
    // dropped. The shared pointer held in last keeps the entry alive even when the next line takes
    // it off the stack.
    last->DoIt();
    if (last->IsNullAction()) RemoveAction(last.get());
    MarkChanged();
    return;
  }

  // The action sits on the undo list while it runs, so that a run finished in line finds it as
  // the last action. The redo list is given up only once the action has actually been done: a
  // refused action leaves the history as it was.
  const bool markFound = IsMarkedChanged();
  PushOnUndoStack(action);
  action->DoIt();
  if (action->Failed()) {
    RemoveAction(action.get());
    return;
  }
  StartNewHistoryBranch();
  // A marker returns before the mark is touched, so the action recorded before it can still be
  // withdrawn together with the mark that action found.
  if (DepthChange(*action) != 0) return;
  MarkChanged();
  // Set after MarkChanged, which clears this pointer.
  mMarkFoundBy = action.get();
  mMarkFound = markFound;
}

void UndoState::AddAction(ActionPtr action) {
  PushOnUndoStack(std::move(action));
  StartNewHistoryBranch();
}

// The entry about to be covered is closed for merging, so it takes in no later action when an undo
// brings it back to the top.
void UndoState::PushOnUndoStack(ActionPtr action) {
  if (!mUndoStack.empty()) mUndoStack.back()->NoMoreCombines();
  mUndoStack.push_back(std::move(action));
}

// With a limit of 3, recording a fourth whole step drops the oldest one; a negative limit drops
// nothing.
void UndoState::StartNewHistoryBranch() {
  mRedoStack.clear();
  if (mUndoLimit >= 0 && WholeActionCount() > mUndoLimit) RemoveOldestWholeAction();
}

void UndoState::RemoveAction(Action* action) {
  const auto found = std::find_if(mUndoStack.begin(), mUndoStack.end(),
                                  [action](const ActionPtr& entry) { return entry.get() == action; });
  if (found != mUndoStack.end()) mUndoStack.erase(found);
}

void UndoState::UndoIt() {
  if (mRunOpen) return;
  const size_t before = mRedoStack.size();
  // Walking backwards meets the end marker first: a group of two actions gives depths -1, -1, -1,
  // 0 and stops at its begin marker. A lone action gives 0 at once.
  int depth = 0;
  while (!mUndoStack.empty()) {
    ActionPtr entry = TakeTop(mUndoStack);
    depth += DepthChange(*entry);
    // Inside a group nothing pauses; the group is shown once, by its begin marker's refresh.
    if (depth != 0) entry->SetDelayTime(0);
    entry->UndoIt();
    mRedoStack.push_back(std::move(entry));
    Threads::Yield();
    if (depth == 0) break;
  }
  // An undo that found nothing to move leaves the changed mark alone.
  if (before != mRedoStack.size()) MarkChanged();
}

void UndoState::RedoIt() {
  if (mRunOpen) return;
  const size_t before = mUndoStack.size();
  // Redo meets the begin marker first, so the same group gives 1, 1, 1, 0 and stops at its end
  // marker.
  int depth = 0;
  while (!mRedoStack.empty()) {
    ActionPtr entry = TakeTop(mRedoStack);
    depth += DepthChange(*entry);
    entry->DoIt();
    // Pushed directly, because StartNewHistoryBranch would clear the redo stack that is being
    // walked.
    mUndoStack.push_back(std::move(entry));
    Threads::Yield();
    if (depth == 0) break;
  }
  if (before != mUndoStack.size()) MarkChanged();
}

Action* UndoState::GetLastAction() const { return mUndoStack.empty() ? nullptr : mUndoStack.back().get(); }

void UndoState::LastActionNoMoreCombines() {
  if (!mUndoStack.empty()) mUndoStack.back()->NoMoreCombines();
}

void UndoState::BeginMacro(const QString& description, RefreshObject refreshObject) {
  AddAction(std::make_shared<MacroBeginAction>(description, std::move(refreshObject)));
}

// Unlike the begin marker, which is only recorded, the end marker goes through DoAction and so
// runs as the group closes.
void UndoState::EndMacro(const QString& description, RefreshObject refreshObject) {
  DoAction(std::make_shared<MacroEndAction>(description, std::move(refreshObject)));
}

void UndoState::ClearAll() {
  mUndoStack.clear();
  mRedoStack.clear();
}

QString UndoState::GetNextUndoText() const { return GetNextUndoRedoText(QStringLiteral("&Undo"), mUndoStack); }

QString UndoState::GetNextRedoText() const { return GetNextUndoRedoText(QStringLiteral("&Redo"), mRedoStack); }

QString UndoState::GetNextUndoRedoText(const QString& prefix, const Stack& list) {
  if (list.empty()) return prefix;
  const QString description = list.back()->GetDescription();
  return description.isEmpty() ? prefix : prefix + QLatin1Char(' ') + description;
}

void UndoState::LastActionCompleted(Action* action) {
  if (!action) action = GetLastAction();
  if (action) action->DidIt();
}

void UndoState::WithdrawAction(Action* action) {
  if (!action) return;
  RemoveAction(action);
  // Removal may have destroyed the action, so from here its address is only compared, not
  // followed.
  if (action == mMarkFoundBy && mChangeMark.set) mChangeMark.set(mMarkFound);
  mMarkFoundBy = nullptr;
}

bool UndoState::IsMarkedChanged() const { return mChangeMark.isSet && mChangeMark.isSet(); }

void UndoState::MarkChanged() {
  mMarkFoundBy = nullptr;
  if (mChangeMark.set) mChangeMark.set(true);
}

// A group counts once, at its begin marker: begin, A, B, end, C makes 2.
int32_t UndoState::WholeActionCount() const {
  int32_t count = 0;
  int depth = 0;
  for (const ActionPtr& entry : mUndoStack) {
    if (depth == 0) ++count;
    depth += DepthChange(*entry);
    Threads::Yield();
  }
  return count;
}

void UndoState::RemoveOldestWholeAction() {
  int depth = 0;
  while (!mUndoStack.empty()) {
    depth += DepthChange(*mUndoStack.front());
    mUndoStack.erase(mUndoStack.begin());
    if (depth == 0) break;
    Threads::Yield();
  }
}
