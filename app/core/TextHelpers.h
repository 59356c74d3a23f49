#pragma once
// Small shared helpers on texts, numbers and arrays. Texts count characters (code points) here,
// not bytes and not user-perceived characters.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace ArrayExtensions {
// True when the array has no element (its upper bound is -1).
template <typename T>
bool IsEmpty(const QList<T>& array) {
  return array.size() - 1 == -1;
}
}  // namespace ArrayExtensions

namespace Globals {

// The characters in reverse order; a combining mark ends up before its base (xString keeps
// clusters whole where that matters).
QString ReverseString(const QString& text);
// The text count times; empty for a count of 0 or less.
QString RepeatString(const QString& text, int count);
// Decimal digits with "-" when negative; zero gives the empty text, which the grid mask relies
// on for open cells.
QString IntStr(int value);
// Elements 0 to lastIndex joined by the separator; all of them when lastIndex is negative.
QString JoinN(const QStringList& array, const QString& separator, int lastIndex);
// Decimal digits of the value: 0 for values below 1, 10 for the largest integer.
int GetDecimalDigitCount(int value);
// The value raised to an even integer: 4 stays 4, 5 gives 6, 4.5 gives 4, 5.5 gives 6.
int EvenNumber(double value);
// The value moved to a multiple of 4, trying +0, +1, +2 and -1 in that order.
int EvenBy4Number(double value);
// "#RRGGBB".
QString HTMLColorString(const QColor& colour);
// The arrow of a direction code (0 across, 1 down, 2 diagonal down-right, 3 diagonal
// up-right); the empty text for any other code.
QString GetDirectionString(int direction);
// The array without the element at leaveOut (an index outside the array leaves out nothing).
QList<int> CopyIntegerArray(const QList<int>& array, int leaveOut);
// upperBound + 1 zeros.
QList<int> NewIntegerArray(int upperBound);

}  // namespace Globals
