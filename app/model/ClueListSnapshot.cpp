#include "model/ClueListSnapshot.h"

#include "model/ClueEditorPane.h"
#include "model/PuzzleState.h"
#include "model/PuzzleWindow.h"

#include "framework/CooperativeThread.h"

void ClueListSnapshot::Save(PuzzleWindow& window) {
  mClues.clear();
  for (const auto& clue : window.GetPuzzleState()->mMasterClues) {
    mClues.push_back(clue->Clone());
    Threads::Yield();
  }
}

void ClueListSnapshot::DiscardInTurns() {
  while (!mClues.empty()) {
    mClues.pop_back();
    Threads::Yield();
  }
}

void ClueListSnapshot::Restore(PuzzleWindow& window, Form form) const {
  ClueList& master = window.GetPuzzleState()->mMasterClues;
  if (form == Form::Resizing && master.size() > mClues.size()) master.resize(mClues.size());
  for (size_t i = 0; i < mClues.size(); ++i) {
    // The undo order keeps the list at least as long as the snapshot; should it ever be shorter,
    // the missing entries come back as new ones instead of being written into nothing.
    if (i < master.size()) {
      master[i]->Copy(*mClues[i]);
    } else {
      master.push_back(mClues[i]->Clone());
    }
    Threads::Yield();
  }
  window.EditorPane().UpdateDataViews();
  if (form == Form::Resizing) window.UpdatePuzzleInfoWindow();
}
