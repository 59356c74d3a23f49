#pragma once
// What the undo actions use of a document's style pane. The style pane implements it.
class StyledEditField;

class StylePaneServices {
 public:
  virtual ~StylePaneServices() = default;
  // Shows the field's font, size, styles and colour in the pane without publishing them as new
  // style changes; nothing for a null field.
  virtual void UpdateFontPane(StyledEditField* field) = 0;
};
