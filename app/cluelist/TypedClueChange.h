#pragma once
// Hands the typed changes of a clue or an answer text to the document's undo state. Typing at
// the new-clue place (the list's empty row, the record view after the last clue) first appends
// a new entry; that append belongs to the change's undo step, so undoing the typing takes the
// entry out again. When further typing brings such an entry back to its empty text, the merged
// step vanishes from the history (it changes nothing any more); the entry must then go too, and
// Submit says so.
#include "model/ClueAndAnswer.h"

#include <memory>

class Action;
class ChangeClueAction;
class ClueListWindow;

class TypedClueChange {
 public:
  enum class Outcome {
    Declined,    // nothing was recorded (the user declined to blank the puzzle)
    Recorded,    // the change is recorded or merged into the step on top of the undo list
    EntryUnused  // the entry appended for the typing has no undo step any more: remove it
  };

  // entry is the entry the change is for; appended says the caller has just appended it.
  Outcome Submit(ClueListWindow& window, const std::shared_ptr<ChangeClueAction>& change,
                 const std::shared_ptr<ClueAndAnswer>& entry, bool appended);

 private:
  std::weak_ptr<Action> mAppendingChange;
  std::weak_ptr<ClueAndAnswer> mAppendedEntry;
};
