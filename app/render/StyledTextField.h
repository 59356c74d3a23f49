#pragma once
// A styled multi-line edit field as the page routines read it: a title, or the clue or answer
// field whose style is the document's clue or answer text style. The clue list's edit field
// implements it.
#include <QColor>
#include <QString>
#include <QStringList>

class StyledTextField {
 public:
  // The rows of the editor pane's alignment menu.
  enum Alignment { AlignLeft = 1, AlignCenter = 2, AlignRight = 3 };

  virtual ~StyledTextField() = default;

  // The field's whole text; its lines are separated by carriage returns.
  virtual QString GetText() const = 0;
  virtual QString TextFont() const = 0;
  virtual double TextSize() const = 0;
  virtual bool Bold() const = 0;
  virtual bool Italic() const = 0;
  virtual bool Underline() const = 0;
  virtual QColor TextColor() const = 0;
  virtual int Alignment() const = 0;

  // The number of carriage-return-separated lines (an empty text has one empty line).
  int LineCount() const { return int(Lines().size()); }
  // The n-th line, counted from 1; the empty text outside 1 to LineCount.
  QString LineText(int n) const {
    const QStringList lines = Lines();
    return n >= 1 && n <= lines.size() ? lines[n - 1] : QString();
  }

 private:
  QStringList Lines() const { return GetText().split(QLatin1Char('\r')); }
};
