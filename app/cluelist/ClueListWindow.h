#pragma once
// The document window as the Clues tab and the line-based edit fields reach it: the window the
// undo actions see, plus its undo state, event suppressor, current styled edit field, the clue
// indices kept in the grid cells, the update-with-selection command and the
// system spell checker. The document window implements it.
#include "undo/DocumentWindowServices.h"

#include <cstdint>

class QObject;
class StyledEditField;
class UndoState;

class ClueListWindow : public DocumentWindowServices {
 public:
  virtual UndoState& GetUndoState() = 0;

  // The window's event suppressor: nestable per-control suppression of change events.
  virtual bool AreEventsSuppressed(const QObject* control) = 0;
  virtual void Suppress(const QObject* control) = 0;
  virtual void Unsuppress(const QObject* control) = 0;

  // The field that text and style commands act on; null for none.
  virtual void SetCurrentEditField(StyledEditField* field) = 0;
  virtual StyledEditField* GetCurrentEditField() = 0;

  // Update type 2 takes the entry's index out of every cell and moves higher indices down by
  // one (an entry was removed); type 3 moves indices at or above it up by one (one was inserted).
  virtual void UpdateGrid(int32_t clueIndex, int32_t updateType) = 0;
  // Submits an update of the puzzle that takes in the clues selected in the editor pane.
  virtual void HandleUpdatePuzzleWithSelected() = 0;
  // Tells the window's running system spell check, when there is one, that the text under
  // check has changed.
  virtual void SpellingTextChanged() = 0;
  // A list of clues dropped onto the clue list (a text or CSV file): the Import window opens on
  // it, as File > Import opens on the file chosen.
  virtual void ImportFile(const QString& path) = 0;
};
