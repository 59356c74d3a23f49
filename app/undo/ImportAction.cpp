/*
 * Appends clones of the imported entries to the master list on the first run and on each redo,
 * emptying the list and grid first when replacing. The controller takes in the finished list
 * before the answers are written again, and the views are refreshed last.
 */
#include "undo/ImportAction.h"

#include "framework/CooperativeThread.h"
#include "model/PuzzleState.h"
#include "undo/DocumentWindowServices.h"
#include "undo/PuzzleMakingServices.h"

ImportAction::ImportAction(DocumentWindowServices& window, ClueList clues, bool shouldReplaceExistingClues)
    : PuzzleAction(window, QStringLiteral("Import")),
      mNewClues(std::move(clues)),
      mShouldReplaceExistingClues(shouldReplaceExistingClues) {}

bool ImportAction::DoSpecificAction() {
  DocumentWindowServices& window = Window();
  ClueList& master = window.GetPuzzleState()->mMasterClues;
  if (mShouldReplaceExistingClues) {
    master.clear();
    window.InitGrid();
  }
  for (const auto& entry : mNewClues) {
    auto clone = entry->Clone();
    clone->mMainWindow = &window;
    master.push_back(std::move(clone));
    Threads::Yield();
  }
  PuzzleMakingServices& manager = window.PuzzleEngineManager();
  // Mode 1 keeps the grid's contents; mode 0 would re-initialise it.
  manager.SynchronizePuzzleEngineManager(1);
  manager.ReAddAllWordsToGrid();
  window.RepaintPreview();
  window.EditorPane().UpdateDataViews();
  window.UpdatePuzzleMaskEditor();
  return true;
}
