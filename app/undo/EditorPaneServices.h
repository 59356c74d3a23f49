#pragma once
// What the undo actions use of a document's editor pane: its clue methods and the few controls
// whose state an action reads or brings forward. The editor pane implements it.
#include "model/ClueAndAnswer.h"
#include "model/ClueEditorPane.h"

#include <cstdint>
#include <memory>

class StyledEditField;

class EditorPaneServices : public ClueEditorPane {
 public:
  // The tab the pane's tab panel shows; tab 0 is "Titles".
  virtual int32_t SelectedTab() const = 0;
  virtual void SelectTab(int32_t tab) = 0;
  // Whether the backdrop radio button of that index is on (0 "No Backdrop", 1 "Solid Backdrop",
  // 2 "Picture Backdrop").
  virtual bool BackgroundRadioIsOn(int32_t index) const = 0;

  // Inserts the entry object itself at the index (below 0 or past the end appends), shifts the
  // grid cells' clue indices and refreshes the clue views; returns the index used.
  virtual int32_t InsertClue(int32_t index, std::shared_ptr<ClueAndAnswer> clue) = 0;
  // Unplaces the entry at the index and removes it from the master list. A placed entry blanks
  // the puzzle unless suppress is set; then only its index is dropped from the grid cells.
  // Marks the document changed.
  virtual void DeleteClue(int32_t index, bool suppress) = 0;
  // The record view's field for the clue (0) or the answer (1).
  virtual StyledEditField& ClueEditField(int32_t index) = 0;
};
