#include "tests/docwindow/DocWindowFixture.h"

#include "model/PuzzleState.h"
#include "undo/UndoState.h"

using CoreTest = DocWindowFixture;

TEST_F(CoreTest, TheDocumentsObjectsOutliveEveryNewDocument) {
  PuzzleState* state = window->GetPuzzleState();
  UndoState* undo = &window->GetUndoState();
  window->HandleNew(false);
  EXPECT_EQ(window->GetPuzzleState(), state);
  EXPECT_EQ(&window->GetUndoState(), undo);
}
