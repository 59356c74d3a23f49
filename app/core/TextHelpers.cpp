/*
 * Stateless helpers that build a new text, number or list from their arguments. The loops whose
 * length depends on the input call Threads::Yield on each pass, so a long call gives other threads
 * a turn; the results are held in locals until they are returned.
 */
#include "core/TextHelpers.h"

#include "framework/CooperativeThread.h"
#include "framework/Text.h"

namespace Globals {

QString ReverseString(const QString& text) {
  QString reversed;
  reversed.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    // A surrogate pair moves as one piece, since swapping its halves would make invalid UTF-16; an
    // unpaired half moves alone.
    const qsizetype units =
        text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2
                                                                                              : 1;
    reversed.prepend(text.mid(i, units));
    i += units;
    Threads::Yield();
  }
  return reversed;
}

QString RepeatString(const QString& text, int count) {
  QString result;
  for (int i = 0; i < count; ++i) {
    result += text;
    Threads::Yield();
  }
  return result;
}

QString IntStr(int value) {
  if (value == 0) return {};
  return Text::FormatInteger(value);
}

QString JoinN(const QStringList& array, const QString& separator, int lastIndex) {
  if (lastIndex < 0) return array.join(separator);
  // An index past the end is cut to the last element: 5 with three elements gives 2. An empty
  // array gives -1, and the loop never runs.
  const int n = std::min(lastIndex, static_cast<int>(array.size()) - 1);
  QString result;
  for (int i = 0; i <= n; ++i) {
    result += array[i];
    if (i != n) result += separator;
    Threads::Yield();
  }
  return result;
}

int GetDecimalDigitCount(int value) {
  int count = 0;
  double rest = value;
  // 1000 passes through 100, 10 and 1 to 0.1, which makes 4 digits. Negative values never enter
  // the loop and count 0.
  while (rest >= 1 && count < 20) {
    rest /= 10;
    ++count;
    Threads::Yield();
  }
  return count;
}

int EvenNumber(double value) {
  // Of two neighbouring whole numbers one is even, so when value + 1 truncates to an odd number,
  // value itself is taken: 4.5 gives 5, then 4.
  const int n = Text::TruncateToInt(value + 1);
  return n % 2 == 0 ? n : Text::TruncateToInt(value);
}

int EvenBy4Number(double value) {
  // The order decides the direction: 6 and 7 go up to 8, but 5 fails as 5, 6 and 7 and goes down
  // to 4.
  for (const double offset : {0.0, 1.0, 2.0, -1.0}) {
    const int candidate = Text::TruncateToInt(value + offset);
    if (candidate % 4 == 0) return candidate;
  }
  return Text::TruncateToInt(value);
}

QString HTMLColorString(const QColor& colour) { return colour.name(QColor::HexRgb).toUpper(); }

QString GetDirectionString(int direction) {
  switch (direction) {
    case 0: return QStringLiteral("\u2192");
    case 1: return QStringLiteral("\u2193");
    case 2: return QStringLiteral("\u2798");
    case 3: return QStringLiteral("\u279A");
    default: return {};
  }
}

QList<int> CopyIntegerArray(const QList<int>& array, int leaveOut) {
  QList<int> copy;
  copy.reserve(array.size());
  for (int i = 0; i < array.size(); ++i) {
    if (i != leaveOut) copy.append(array[i]);
    Threads::Yield();
  }
  return copy;
}

// The max keeps the size from going negative: an upper bound of -1 or less gives an empty list.
QList<int> NewIntegerArray(int upperBound) { return QList<int>(std::max(upperBound + 1, 0), 0); }

}  // namespace Globals
