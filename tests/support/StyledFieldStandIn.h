#pragma once
// A styled edit field that holds what a test puts into it: text, alignment, selection and text
// style. It draws nothing and takes no focus.
#include "undo/StyledEditField.h"

class StyledFieldStandIn : public StyledEditField {
 public:
  QString GetText(int32_t) const override { return text; }
  int32_t SelStart() const override { return selStart; }
  int32_t SelLength() const override { return selLength; }
  void SetSelStart(int32_t start) override { selStart = start; }
  void SetSelLength(int32_t length) override { selLength = length; }
  int32_t GetPreviousSelStart() const override { return 0; }
  int32_t GetPreviousSelLength() const override { return 0; }
  int32_t Alignment() const override { return alignment; }
  QString StringStorage() const override { return text; }
  UberStyleRun GetEditStyle() const override { return style; }
  void SetEditStyle(const UberStyleRun& newStyle, bool) override { style = newStyle; }
  void Refresh() override {}
  void SetFocus() override {}

  QString text;
  int32_t alignment = AlignLeft;
  int32_t selStart = 0;
  int32_t selLength = 0;
  UberStyleRun style;
};
