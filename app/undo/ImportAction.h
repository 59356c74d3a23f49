#pragma once
// Adding imported clues as one undo step.
#include "model/ClueAndAnswer.h"
#include "undo/PuzzleAction.h"

// Adds imported entries to the clue list; undo gives the list back its earlier length.
class ImportAction : public PuzzleAction {
 public:
  // The entries are kept as given and never enter the document: each run appends clones.
  ImportAction(DocumentWindowServices& window, ClueList clues, bool shouldReplaceExistingClues);

 protected:
  bool DoSpecificAction() override;

 private:
  ClueList mNewClues;
  bool mShouldReplaceExistingClues;
};
