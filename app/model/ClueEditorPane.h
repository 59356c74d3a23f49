#pragma once
// What the puzzle model asks of a document's editor pane (the pane implements it).
class ClueAndAnswer;
class TextObject;

class ClueEditorPane {
public:
  virtual ~ClueEditorPane() = default;

  // Brings the Clues tab forward and makes the entry the current one of its views.
  virtual void ShowClue(ClueAndAnswer& clue) = 0;
  // The record view's field for the clue (0) or the answer (1).
  virtual TextObject* ClueEdit(int index) = 0;
  // Reloads the Clues tab's list and record views from the master clue list.
  virtual void UpdateDataViews() = 0;
};
