#pragma once
// Text semantics every subsystem shares: case-blind comparison, 1-based character positions,
// byte positions, truncation toward zero and number text that never follows the machine's locale.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cmath>
#include <limits>

namespace Text {

// --- Comparison. The ordinary text comparison ignores letter case: each code point is compared
// by its Unicode simple case folding, so "Ärger" equals "äRGER" and "ΣΊΣΥΦΟΣ" equals "σίσυφος".
// Order is that of the folded code points; it does not depend on the machine's locale.

// Negative, zero or positive as a sorts before, equal to or after b, letter case ignored.
int Compare(const QString& a, const QString& b);
// Whether a and b are the same text, letter case ignored.
bool Equal(const QString& a, const QString& b);
// The text with every code point replaced by its case folding: equal texts give equal keys,
// for hashing or for maps keyed by text.
QString FoldedKey(const QString& text);
// Ordering for std::map, std::set and std::sort that ignores letter case.
struct CaseInsensitiveLess {
  bool operator()(const QString& a, const QString& b) const { return Compare(a, b) < 0; }
};

// --- Character positions. Positions are 1-based and count code points (a letter outside the
// Basic Multilingual Plane is one character, not two UTF-16 units).

// The number of code points in the text.
int Len(const QString& text);
// The count code points from position start (1-based) on; a negative count means to the end.
// A start below 1 is taken as 1; a start past the end gives an empty text.
QString Mid(const QString& text, int start, int count = -1);
// The first count code points (all of them when count exceeds the length).
QString Left(const QString& text, int count);
// The last count code points.
QString Right(const QString& text, int count);
// The 1-based position of the first occurrence of find at or after position start, 0 when
// there is none. Letter case is ignored unless told otherwise, like the ordinary comparison.
// An empty find is found at start (when start lies within the text or just after it).
int InStr(const QString& text, const QString& find, int start = 1,
          Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive);
// The text with its first occurrence of find replaced (letter case ignored unless told).
QString Replace(const QString& text, const QString& find, const QString& replacement,
                Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive);
// The text with every occurrence of find replaced, left to right without overlaps.
QString ReplaceAll(const QString& text, const QString& find, const QString& replacement,
                   Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive);

// --- Byte positions, for byte-level formats. 1-based, like the character positions.

// The count bytes from position start (1-based) on; a negative count means to the end.
QByteArray MidBytes(const QByteArray& bytes, int start, int count = -1);
// The 1-based position of the first occurrence of find at or after start, 0 when none.
// Bytes are compared exactly.
int InStrBytes(const QByteArray& bytes, const QByteArray& find, int start = 1);

// --- Numbers. A real becomes an integer by truncation toward zero; a value beyond the range
// of the integer type gives the nearest end of the range, and NaN gives 0. Inline: drawings
// call it for every cell of the grid.
template <typename Integer>
inline Integer Truncate(double value) {
  if (std::isnan(value)) return 0;
  // The power of two just above the largest Integer: for 64 bits the largest is not exactly
  // representable as a double. Between the two limits the conversion itself truncates.
  constexpr double kLimit = double(std::numeric_limits<Integer>::max() / 2 + 1) * 2;
  if (value >= kLimit) return std::numeric_limits<Integer>::max();
  if (value <= -kLimit) return std::numeric_limits<Integer>::min();
  return static_cast<Integer>(value);
}
inline int TruncateToInt(double value) { return Truncate<int>(value); }

// The text set apart in a direction of its own (between FIRST STRONG ISOLATE and POP DIRECTIONAL
// ISOLATE): a word or name of the user's set into a message keeps its own direction and leaves
// the message's words and punctuation in their order, whatever script either is in.
QString Isolated(const QString& text);
inline qint64 TruncateToInt64(double value) { return Truncate<qint64>(value); }

// Number text. Every function here writes and reads a point as the decimal separator and no
// thousands separator, whatever the machine's or the application's locale is.

// An integer in plain decimal notation ("-42").
QString FormatInteger(qint64 value);
// A real the way printf's %g writes it with the given significant digits: no trailing zeros,
// exponent form only for very large or very small magnitudes ("0.5", "24", "1e+07").
QString FormatGeneral(double value, int significantDigits = 6);
// A real with exactly the given number of decimals ("2.500" for 2.5 with three decimals).
QString FormatFixed(double value, int decimals);
// A real with at most maxDecimals decimals (rounded), trailing zeros and a bare decimal point
// left out, never an exponent: 2.5 gives "2.5", 3.0 gives "3", -0.0001 with three decimals "0".
QString FormatDecimals(double value, int maxDecimals);
// The same as Latin-1 bytes, for the writers of byte formats (a PDF page writes millions), and
// appended to bytes without a text of its own.
QByteArray DecimalsBytes(double value, int maxDecimals);
void AppendDecimals(QByteArray& bytes, double value, int maxDecimals);

// The leading number of a text: optional blanks, an optional sign, digits with an optional
// decimal point and exponent; whatever follows is ignored, and a text without a leading number
// reads as 0 ("12 words" gives 12, "abc" and "" give 0).
double LeadingReal(const QString& text);
// The leading integer of a text: optional blanks, an optional sign and decimal digits; a text
// without one reads as 0. A value beyond 64 bits gives the nearest end of the range.
qint64 LeadingInteger(const QString& text);
// The whole text as a real (blanks around it allowed); ok tells whether it was one.
double ParseReal(const QString& text, bool* ok);
// The whole text as an integer (blanks around it allowed); ok tells whether it was one.
qint64 ParseInteger(const QString& text, bool* ok);

}  // namespace Text
