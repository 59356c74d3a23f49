#include "framework/Text.h"

#include <QChar>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace Text {

namespace {

// Reads the code point at index i of a UTF-16 text and moves i past it; a lone surrogate is
// taken as it stands.
char32_t NextCodePoint(const QString& text, qsizetype& i) {
  const char16_t unit = text.at(i).unicode();
  if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
      QChar::isLowSurrogate(text.at(i + 1).unicode())) {
    const char32_t combined = QChar::surrogateToUcs4(unit, text.at(i + 1).unicode());
    i += 2;
    return combined;
  }
  ++i;
  return unit;
}

// The UTF-16 index at which the code point with 0-based number n starts (the text's size when
// the text has n or fewer code points).
qsizetype Utf16IndexOfCodePoint(const QString& text, qsizetype n) {
  qsizetype i = 0;
  while (n > 0 && i < text.size()) {
    NextCodePoint(text, i);
    --n;
  }
  return i;
}

// The number of code points before UTF-16 index end.
int CodePointsBefore(const QString& text, qsizetype end) {
  int count = 0;
  qsizetype i = 0;
  while (i < end) {
    NextCodePoint(text, i);
    ++count;
  }
  return count;
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// A number text with a minus sign but only zero digits ("-0.000") is written without the sign.
QString WithoutNegativeZero(QString text) {
  if (text.startsWith(u'-')) {
    bool onlyZeros = true;
    for (qsizetype i = 1; i < text.size() && onlyZeros; ++i)
      onlyZeros = text.at(i) == u'0' || text.at(i) == u'.';
    if (onlyZeros) text.remove(0, 1);
  }
  return text;
}

}  // namespace

int Compare(const QString& a, const QString& b) {
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t x = QChar::toCaseFolded(NextCodePoint(a, i));
    const char32_t y = QChar::toCaseFolded(NextCodePoint(b, j));
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool Equal(const QString& a, const QString& b) { return Compare(a, b) == 0; }

QString FoldedKey(const QString& text) {
  QString key;
  key.reserve(text.size());
  qsizetype i = 0;
  while (i < text.size()) {
    const char32_t folded = QChar::toCaseFolded(NextCodePoint(text, i));
    if (QChar::requiresSurrogates(folded)) {
      key.append(QChar(QChar::highSurrogate(folded)));
      key.append(QChar(QChar::lowSurrogate(folded)));
    } else {
      key.append(QChar(char16_t(folded)));
    }
  }
  return key;
}

int Len(const QString& text) { return CodePointsBefore(text, text.size()); }

QString Mid(const QString& text, int start, int count) {
  if (start < 1) start = 1;
  const qsizetype from = Utf16IndexOfCodePoint(text, start - 1);
  if (count < 0) return text.mid(from);
  const qsizetype to = from + Utf16IndexOfCodePoint(text.mid(from), count);
  return text.mid(from, to - from);
}

QString Left(const QString& text, int count) {
  if (count <= 0) return QString();
  return text.left(Utf16IndexOfCodePoint(text, count));
}

QString Right(const QString& text, int count) {
  if (count <= 0) return QString();
  const int length = Len(text);
  if (count >= length) return text;
  return text.mid(Utf16IndexOfCodePoint(text, length - count));
}

int InStr(const QString& text, const QString& find, int start, Qt::CaseSensitivity sensitivity) {
  if (start < 1) start = 1;
  const qsizetype from = Utf16IndexOfCodePoint(text, start - 1);
  if (from == text.size() && Len(text) < start - 1) return 0;
  const qsizetype found = text.indexOf(find, from, sensitivity);
  if (found < 0) return 0;
  return CodePointsBefore(text, found) + 1;
}

QString Replace(const QString& text, const QString& find, const QString& replacement,
                Qt::CaseSensitivity sensitivity) {
  if (find.isEmpty()) return text;
  const qsizetype found = text.indexOf(find, 0, sensitivity);
  if (found < 0) return text;
  QString result = text;
  return result.replace(found, find.size(), replacement);
}

QString ReplaceAll(const QString& text, const QString& find, const QString& replacement,
                   Qt::CaseSensitivity sensitivity) {
  if (find.isEmpty()) return text;
  QString result = text;
  return result.replace(find, replacement, sensitivity);
}

QByteArray MidBytes(const QByteArray& bytes, int start, int count) {
  if (start < 1) start = 1;
  if (start > bytes.size()) return QByteArray();
  return count < 0 ? bytes.mid(start - 1) : bytes.mid(start - 1, count);
}

int InStrBytes(const QByteArray& bytes, const QByteArray& find, int start) {
  if (start < 1) start = 1;
  if (start - 1 > bytes.size()) return 0;
  const qsizetype found = bytes.indexOf(find, start - 1);
  return found < 0 ? 0 : int(found) + 1;
}

QString Isolated(const QString& text) {
  return QStringLiteral("\u2068") + text + QStringLiteral("\u2069");
}

// QString::number always writes the C locale's form; it never consults QLocale::setDefault or
// the process's setlocale, which is what file formats need.
QString FormatInteger(qint64 value) { return QString::number(value); }

QString FormatGeneral(double value, int significantDigits) {
  return WithoutNegativeZero(QString::number(value, 'g', significantDigits));
}

QString FormatFixed(double value, int decimals) {
  return WithoutNegativeZero(QString::number(value, 'f', decimals));
}

QString FormatDecimals(double value, int maxDecimals) {
  return QString::fromLatin1(DecimalsBytes(value, maxDecimals));
}

namespace {

// Whether the value lies exactly halfway between two numbers of that many decimals: value·10^d
// has a fractional part of exactly one half, which for value = m·2^e with m odd holds exactly
// when e = −(d + 1) (the factor 5^d is odd too).
bool IsHalfway(double value, int decimals) {
  if (value == 0) return false;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  return exponent - 53 + std::countr_zero(mantissa) == -(decimals + 1);
}

// Adds one unit in the last digit of the number text from first to last and answers its new
// end ("1.299" gives "1.300", "-9.9" gives "-10.0"); a carry past the first digit moves the
// digits on by one, which the text has room for.
char* IncrementLastDigit(char* first, char* last) {
  char* const digits = *first == '-' ? first + 1 : first;
  for (char* digit = last; digit != digits;) {
    --digit;
    if (*digit == '.') continue;
    if (*digit != '9') {
      ++*digit;
      return last;
    }
    *digit = '0';
  }
  std::memmove(digits + 1, digits, size_t(last - digits));
  *digits = '1';
  return last + 1;
}

}  // namespace

QByteArray DecimalsBytes(double value, int maxDecimals) {
  QByteArray bytes;
  AppendDecimals(bytes, value, maxDecimals);
  return bytes;
}

// std::to_chars writes the exact decimal value correctly rounded, a value exactly halfway to
// even; the number text of files has always rounded it away from zero (2.5 with no decimals
// gives 3), as Qt's number formatting does. The halfway digits are exact at one decimal more.
void AppendDecimals(QByteArray& bytes, double value, int maxDecimals) {
  if (!std::isfinite(value)) {
    bytes += QByteArray::number(value, 'f', maxDecimals);
    return;
  }
  // Whole values are most of a page's numbers (colours, widths, cell corners): written as
  // integers, with no decimals to write and trim. Negative zero is written "0" either way.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    char digits[24];
    bytes.append(digits, std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr - digits);
    return;
  }
  const bool halfway = IsHalfway(value, maxDecimals);
  const int decimals = halfway ? maxDecimals + 1 : maxDecimals;
  // The longest fixed form: a sign, 309 integer digits, the point and the decimals, and a digit
  // more for a carry. The usual number is written on the stack.
  const size_t room = size_t(decimals) + 313;
  char onStack[400];
  std::unique_ptr<char[]> onHeap;
  char* const first = room <= sizeof onStack ? onStack : (onHeap = std::make_unique<char[]>(room)).get();
  char* last = std::to_chars(first, first + room - 1, value, std::chars_format::fixed, decimals).ptr;
  if (halfway) last = IncrementLastDigit(first, last - 1);  // without the 5
  // A fixed form with decimals always has its point.
  if (decimals > 0) {
    while (last[-1] == '0') --last;
    if (last[-1] == '.') --last;
  }
  if (last - first == 2 && first[0] == '-' && first[1] == '0') {
    bytes += '0';
    return;
  }
  bytes.append(first, last - first);
}

double LeadingReal(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && IsBlank(text.at(i))) ++i;
  const qsizetype begin = i;
  if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) ++i;
  qsizetype digits = 0;
  while (i < text.size() && IsDigit(text.at(i))) ++i, ++digits;
  if (i < text.size() && text.at(i) == u'.') {
    ++i;
    while (i < text.size() && IsDigit(text.at(i))) ++i, ++digits;
  }
  if (digits == 0) return 0;
  // An exponent counts only when digits follow it: "2e" reads as 2.
  if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
    qsizetype j = i + 1;
    if (j < text.size() && (text.at(j) == u'-' || text.at(j) == u'+')) ++j;
    if (j < text.size() && IsDigit(text.at(j))) {
      while (j < text.size() && IsDigit(text.at(j))) ++j;
      i = j;
    }
  }
  bool ok = false;
  const double value = text.mid(begin, i - begin).toDouble(&ok);
  if (ok) return value;
  // Only an overflowing exponent gets here; QString::toDouble then says no.
  return text.at(begin) == u'-' ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
}

qint64 LeadingInteger(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && IsBlank(text.at(i))) ++i;
  bool negative = false;
  if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
    negative = text.at(i) == u'-';
    ++i;
  }
  // Accumulated as a negative number, whose range is one larger.
  qint64 value = 0;
  constexpr qint64 lowest = std::numeric_limits<qint64>::min();
  for (; i < text.size() && IsDigit(text.at(i)); ++i) {
    const int digit = text.at(i).unicode() - u'0';
    if (value < (lowest + digit) / 10) {
      value = lowest;
      break;
    }
    value = value * 10 - digit;
  }
  if (negative) return value;
  return value == lowest ? std::numeric_limits<qint64>::max() : -value;
}

double ParseReal(const QString& text, bool* ok) {
  bool parsed = false;
  const double value = text.trimmed().toDouble(&parsed);
  if (ok) *ok = parsed;
  return parsed ? value : 0;
}

qint64 ParseInteger(const QString& text, bool* ok) {
  bool parsed = false;
  const qint64 value = text.trimmed().toLongLong(&parsed, 10);
  if (ok) *ok = parsed;
  return parsed ? value : 0;
}

}  // namespace Text
