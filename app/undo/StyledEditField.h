#pragma once
// The styled multi-line edit field that titles, clues and answers are typed in, as the actions,
// the document file and the page routines use it: its text and selection, its alignment and its
// text style, which for the record view's clue and answer fields is the document's clue and
// answer text style. The clue list's edit field implements it.
#include "undo/UberStyleRun.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class StyledEditField {
 public:
  // The rows of the editor pane's alignment menu.
  enum TextAlignment : int32_t { AlignLeft = 1, AlignCenter = 2, AlignRight = 3 };

  virtual ~StyledEditField() = default;

  // The field's whole text (the part number is ignored by the field); its lines are separated
  // by carriage returns.
  virtual QString GetText(int32_t part) const = 0;
  virtual int32_t SelStart() const = 0;
  virtual int32_t SelLength() const = 0;
  virtual void SetSelStart(int32_t start) = 0;
  virtual void SetSelLength(int32_t length) = 0;
  // The selection the field had before its latest text change.
  virtual int32_t GetPreviousSelStart() const = 0;
  virtual int32_t GetPreviousSelLength() const = 0;
  // One of TextAlignment.
  virtual int32_t Alignment() const = 0;
  // For a title field: the title text as last applied to the document.
  virtual QString StringStorage() const = 0;
  virtual UberStyleRun GetEditStyle() const = 0;
  // Takes over font, size, styles and colour; with notify, raises the style-changed event after.
  virtual void SetEditStyle(const UberStyleRun& style, bool notify) = 0;
  // Redraws the field without erasing its background first.
  virtual void Refresh() = 0;
  virtual void SetFocus() = 0;

  // The number of carriage-return-separated lines (an empty text has one empty line).
  int32_t LineCount() const { return int32_t(Lines().size()); }
  // The n-th line, counted from 1; the empty text outside 1 to LineCount.
  QString LineText(int32_t n) const {
    const QStringList lines = Lines();
    return n >= 1 && n <= lines.size() ? lines[n - 1] : QString();
  }

 private:
  QStringList Lines() const { return GetText(0).split(QLatin1Char('\r')); }
};
