#include "cluelist/TypedClueChange.h"

#include "cluelist/ClueListWindow.h"
#include "undo/ClueActions.h"
#include "undo/UndoState.h"

TypedClueChange::Outcome TypedClueChange::Submit(ClueListWindow& window,
                                                 const std::shared_ptr<ChangeClueAction>& change,
                                                 const std::shared_ptr<ClueAndAnswer>& entry, bool appended) {
  if (appended) {
    change->SetEntryAppended();
    mAppendingChange = change;
    mAppendedEntry = entry;
  }
  window.GetUndoState().DoAction(change);
  if (appended && change->Failed()) {
    mAppendedEntry.reset();
    return Outcome::EntryUnused;
  }
  const bool ownAppend = mAppendedEntry.lock() == entry;
  // The undo list is the only owner of a recorded step: once the appending step is gone from
  // it, nothing can take the entry out again.
  if (ownAppend && mAppendingChange.expired()) {
    mAppendedEntry.reset();
    return Outcome::EntryUnused;
  }
  return change->Failed() ? Outcome::Declined : Outcome::Recorded;
}
