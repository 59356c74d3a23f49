#pragma once
// What the actions use of the styled multi-line edit field that titles, clues and answers are typed in.
#include "undo/UberStyleRun.h"

#include <QString>

#include <cstdint>

class StyledEditField {
 public:
  virtual ~StyledEditField() = default;

  // The field's whole text (the part number is ignored by the field).
  virtual QString GetText(int32_t part) const = 0;
  virtual int32_t SelStart() const = 0;
  virtual int32_t SelLength() const = 0;
  virtual void SetSelStart(int32_t start) = 0;
  virtual void SetSelLength(int32_t length) = 0;
  // The selection the field had before its latest text change.
  virtual int32_t GetPreviousSelStart() const = 0;
  virtual int32_t GetPreviousSelLength() const = 0;
  virtual int32_t Alignment() const = 0;
  // For a title field: the title text as last applied to the document.
  virtual QString StringStorage() const = 0;
  virtual UberStyleRun GetEditStyle() const = 0;
  // Takes over font, size, styles and colour; with notify, raises the style-changed event after.
  virtual void SetEditStyle(const UberStyleRun& style, bool notify) = 0;
  // Redraws the field without erasing its background first.
  virtual void Refresh() = 0;
  virtual void SetFocus() = 0;
};
