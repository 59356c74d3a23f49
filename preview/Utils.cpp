/*
 * Helpers for cutting text into visible letters, undoing escapes, and turning grid cells into text
 * keys and back. LetterEnd decides where a letter stops; Letters walks the text with it and
 * reverseString joins those pieces backwards. LetterEnd relies on the combining-mark table, which
 * is loaded once on first need and shared from then on.
 */
#include "preview/Utils.h"

#include "framework/LetterJoins.h"
#include "framework/Text.h"

#include <QFile>
#include <QStringBuilder>

#include <algorithm>
#include <limits>

namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;

// The table shipped inside the program holds decimal code points, one a line; a missing table
// leaves letters without marks.
QSet<char32_t> LoadMarks() {
  QSet<char32_t> marks;
  QFile file(QStringLiteral(":/preview/CombiningCodePoints.txt"));
  if (!file.open(QIODevice::ReadOnly)) return marks;
  // Lines are split at carriage returns, and trimming removes a line feed left over from a CR LF
  // pair. Pieces that are not numbers, such as a blank last line, are skipped.
  const QList<QByteArray> lines = file.readAll().split('\r');
  for (const QByteArray& line : lines) {
    bool ok = false;
    const uint value = line.trimmed().toUInt(&ok);
    if (ok) marks.insert(char32_t(value));
  }
  return marks;
}

struct NamedEscape {
  QLatin1StringView name;
  QChar replacement;
};
constexpr NamedEscape kNamedEscapes[] = {
    {QLatin1StringView("&quot;"), u'"'},
    {QLatin1StringView("&amp;"), u'&'},
    {QLatin1StringView("&lt;"), u'<'},
    {QLatin1StringView("&gt;"), u'>'},
};

// The numeric escape "&#digits;" starting at position i: its length and code point, or nothing.
// Digits beyond any code point stop counting but still belong to the escape.
std::optional<std::pair<qsizetype, char32_t>> NumericEscape(const QString& text, qsizetype i) {
  if (i + 1 >= text.size() || text.at(i + 1) != u'#') return std::nullopt;
  qsizetype j = i + 2;
  quint64 value = 0;
  while (j < text.size() && text.at(j) >= u'0' && text.at(j) <= u'9') {
    // The test before each step keeps value at 11141119 or less, so a long run of digits cannot
    // overflow it.
    if (value <= 0x10FFFF) value = value * 10 + quint64(text.at(j).unicode() - u'0');
    ++j;
  }
  // At least one digit and the semicolon are required. For "&#65;" at position 0, j stops at 4 and
  // the length is 5; "&#;" and "&#65" give nothing and stay as plain text.
  if (j == i + 2 || j >= text.size() || text.at(j) != u';') return std::nullopt;
  const bool scalar = value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
  return std::make_pair(j + 1 - i, scalar ? char32_t(value) : char32_t(0xFFFD));
}

}  // namespace

// The cell (3, 4) becomes "x=3:y=4". Letters and mask values meet in the grid only because both
// build their keys here.
QString GetStringForCGPoint(const QPointF& point) {
  return u"x=" % Text::FormatGeneral(point.x()) % u":y=" % Text::FormatGeneral(point.y());
}

QPointF GetCGPointForString(const QString& key) {
  // Keys are only ever made by GetStringForCGPoint, so the two numbers sit between fixed marks.
  const qsizetype separator = key.indexOf(QStringLiteral(":y="));
  // A malformed key gives (0, 0), which a caller cannot tell from the first cell.
  if (!key.startsWith(QStringLiteral("x=")) || separator < 0) return {};
  // In "x=3:y=4" the separator is at 3, so the x text is the one character from position 2 and the
  // y text starts at 6.
  const float x = key.mid(2, separator - 2).toFloat();
  const float y = key.mid(separator + 3).toFloat();
  return QPointF(double(x), double(y));
}

namespace Utils {

QString stringByReplacingCharactersInSet(const QString& text, const QSet<QChar>& set) {
  QString result;
  for (QChar unit : text) {
    if (!set.contains(unit)) result.append(unit);
  }
  return result;
}

// The start must lie inside the text. The result is always past it, which is what lets callers
// loop from one letter to the next.
qsizetype LetterEnd(const QString& text, qsizetype start) {
  // Whole code points: a letter beyond the first plane is two code units.
  const auto unitsAt = [&text](qsizetype at) {
    // A surrogate without its partner counts as one unit, so damaged text still moves forward.
    return at + 1 < text.size() && text.at(at).isHighSurrogate() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
  };
  const auto codePointAt = [&text, &unitsAt](qsizetype at) {
    return unitsAt(at) == 2 ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1)) : char32_t(text.at(at).unicode());
  };
  char32_t previous = codePointAt(start);
  // Counts the unbroken run of regional indicators up to the previous character, which the join
  // test needs to pair them into flags.
  int indicatorsInARow = LetterJoins::IsRegionalIndicator(previous) ? 1 : 0;
  qsizetype end = start + unitsAt(start);
  while (end < text.size()) {
    const char32_t c = codePointAt(end);
    if (c == kZeroWidthJoiner) {
      // The character after the joiner belongs to this letter whatever it is.
      end += unitsAt(end);
      if (end < text.size()) {
        previous = codePointAt(end);
        end += unitsAt(end);
      }
      // A joiner breaks the run of indicators, so counting starts afresh after it.
      indicatorsInARow = 0;
      continue;
    }
    // The letter goes on if the character is a mark in the table or the join rules bind it to the
    // previous one; the first that is neither starts the next letter.
    if (!getCombiningMarksSet().contains(c) && !LetterJoins::JoinsLetterBefore(previous, c, indicatorsInARow)) break;
    indicatorsInARow = LetterJoins::IsRegionalIndicator(c) ? indicatorsInARow + 1 : 0;
    previous = c;
    end += unitsAt(end);
  }
  return end;
}

QStringList Letters(const QString& text) {
  QStringList letters;
  for (qsizetype start = 0; start < text.size();) {
    const qsizetype end = LetterEnd(text, start);
    letters.append(text.mid(start, end - start));
    start = end;
  }
  return letters;
}

QString reverseString(const QString& text) {
  // Reversing by code unit would move marks onto the wrong letter and split surrogate pairs, so
  // whole letters are reversed.
  const QStringList letters = Letters(text);
  QString result;
  result.reserve(text.size());
  for (auto it = letters.crbegin(); it != letters.crend(); ++it) result += *it;
  return result;
}

QString stringByReplacingXMLEntities(const QString& text) {
  QString result;
  result.reserve(text.size());
  qsizetype i = 0;
  while (i < text.size()) {
    if (text.at(i) != u'&') {
      result.append(text.at(i++));
      continue;
    }
    qsizetype length = 0;
    for (const NamedEscape& escape : kNamedEscapes) {
      // Near the end of the text the view is merely shorter and compares unequal, so no bounds
      // test is needed.
      if (QStringView(text).mid(i, escape.name.size()).compare(escape.name, Qt::CaseInsensitive) == 0) {
        result.append(escape.replacement);
        length = escape.name.size();
        break;
      }
    }
    if (length == 0) {
      if (const auto numeric = NumericEscape(text, i)) {
        const char32_t code = numeric->second;
        result.append(QString::fromUcs4(&code, 1));
        length = numeric->first;
      }
    }
    // No escape matched, so the ampersand is copied; the length of 1 keeps the loop moving.
    if (length == 0) {
      result.append(text.at(i));
      length = 1;
    }
    // The step is the length of the source, not of its replacement: "&#128512;" takes nine units
    // and appends two.
    i += length;
  }
  return result;
}

int integerValue(const QString& text) {
  // Clamping comes before the narrowing cast, so 3000000000 gives 2147483647 and does not wrap to
  // a negative number.
  return int(std::clamp<qint64>(Text::LeadingInteger(text), std::numeric_limits<int>::min(),
                                std::numeric_limits<int>::max()));
}

std::optional<QString> safeObjectAtIndex(const QStringList& list, qsizetype index) {
  if (index < 0 || index >= list.size()) return std::nullopt;
  return list.at(index);
}

const QSet<char32_t>& getCombiningMarksSet() {
  // The load runs once, and a failed one is kept too, as an empty table.
  static const QSet<char32_t> table = LoadMarks();
  return table;
}

// Takes a single unit, so marks beyond the first plane cannot be asked for here; LetterEnd looks
// up whole code points.
bool isACombiningMark(char16_t unit) { return getCombiningMarksSet().contains(char32_t(unit)); }

}  // namespace Utils
