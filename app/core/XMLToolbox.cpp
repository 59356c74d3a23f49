/*
 * Reads and builds pseudo-XML by plain byte searches, with no state kept between calls beyond the
 * position a caller passes back in. Reading rests on GetXMLTagPos and GetXMLTagLen: the tag and
 * region functions cut slices at the positions these give, and the typed getters convert such a
 * slice. Writing turns each value into bytes with XMLValue::Written, which the tag builders place
 * between double quotes. Slices come back as they stand in the text, so entities in them still
 * need XMLDecode.
 */
#include "core/XMLToolbox.h"

#include "framework/Text.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace XMLToolbox {

namespace {

bool IsTagNameDelimiter(char c) {
  return c == '\n' || c == '\t' || c == '\r' || c == ' ' || c == '>';
}

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A 1-based start position as a 0-based index; 0 and 1 both mean the first byte.
qsizetype StartIndex(int position) { return std::max(position, 1) - 1; }

}  // namespace

QByteArray XMLValue::Written() const {
  // A new alternative of mValue needs its own overload here: int and bool convert into each other
  // silently, so without the int one a number would be written as "True" or "False".
  struct Writer {
    QByteArray operator()(std::monostate) const { return {}; }
    QByteArray operator()(const QByteArray& text) const { return text; }
    QByteArray operator()(int number) const { return QByteArray::number(number); }
    QByteArray operator()(bool flag) const { return flag ? "True" : "False"; }
    QByteArray operator()(const QColor& colour) const {
      // Qt names the colour "#rrggbb"; without the "#" and in capitals, pure red becomes
      // "&hFF0000", the eight bytes GetXMLColor insists on. Transparency is not written.
      return "&h" + colour.name(QColor::HexRgb).mid(1).toUpper().toLatin1();
    }
  };
  return std::visit(Writer{}, mValue);
}

int GetXMLTagPos(const QByteArray& text, const QByteArray& name, int start) {
  // The earliest "<name" that goes on with one of the delimiters: the same answer as searching
  // once per delimiter and keeping the smallest hit, in one pass.
  const QByteArray opening = '<' + name;
  for (qsizetype at = text.indexOf(opening, StartIndex(start)); at >= 0;
       at = text.indexOf(opening, at + 1)) {
    const qsizetype after = at + opening.size();
    if (after < text.size() && IsTagNameDelimiter(text.at(after))) return static_cast<int>(at + 1);
  }
  return 0;
}

int GetXMLTagLen(const QByteArray& text, int position) {
  const qsizetype close = text.indexOf('>', StartIndex(position));
  // A tag cut off at the end of the text runs to the end instead of giving a negative length.
  const qsizetype end = close >= 0 ? close + 1 : text.size() + 1;
  return static_cast<int>(std::max<qsizetype>(end - position, 0));
}

QByteArray GetXMLTag(const QByteArray& text, const QByteArray& name, int& position) {
  const int p = GetXMLTagPos(text, name, position);
  const int n = p != 0 ? GetXMLTagLen(text, p) : 0;
  if (p != 0 && n != 0) {
    position = p + n;
    // The 1-based p used as a 0-based index skips the "<". A one-letter tag at position 1 has
    // length 2, giving the letter and ">", with position left at 3, the ">".
    return text.mid(p, n);
  }
  // From the last byte on, "<" and a delimiter no longer fit, so a repeated call finds nothing
  // again instead of returning to earlier tags.
  position = static_cast<int>(text.size());
  return {};
}

QByteArray GetXMLTag(const QByteArray& text, const QByteArray& name) {
  int position = 0;
  return GetXMLTag(text, name, position);
}

bool IsTagAvailable(const QByteArray& text, const QByteArray& name) {
  return GetXMLTagPos(text, name) != 0;
}

QByteArray GetXMLTagRegion(const QByteArray& text, const QByteArray& name, int& position,
                           bool wholeElement) {
  int s = GetXMLTagPos(text, name, position);
  if (s == 0) return {};
  // GetXMLTagLen gives the distance to the ">", so one more byte leads past it: a one-letter tag
  // at position 1 has length 2, and its content starts at position 4.
  if (!wholeElement) s += GetXMLTagLen(text, s) + 1;
  int e = GetXMLTagPos(text, '/' + name, s);
  if (e == 0) return {};
  if (wholeElement) e += GetXMLTagLen(text, e) + 1;
  // An empty element and a missing one both give an empty result without wholeElement; only this
  // move of position tells them apart for a caller walking a list.
  position = e;
  return text.mid(s - 1, e - s);
}

QByteArray GetXMLTagRegion(const QByteArray& text, const QByteArray& name, int& position) {
  return GetXMLTagRegion(text, name, position, false);
}

QByteArray GetXMLTagRegion(const QByteArray& text, const QByteArray& name) {
  int position = 0;
  return GetXMLTagRegion(text, name, position, false);
}

QByteArray GetXMLTagRegion(const QByteArray& text, const QByteArray& name,
                           const QByteArray& defaultValue) {
  const QByteArray content = GetXMLTagRegion(text, name);
  qsizetype begin = 0;
  qsizetype end = content.size();
  while (begin < end && IsWhiteSpace(content.at(begin))) ++begin;
  while (end > begin && IsWhiteSpace(content.at(end - 1))) --end;
  if (begin == end) return defaultValue;
  return content.mid(begin, end - begin);
}

QByteArray GetXMLTagParamStr(const QByteArray& tagText, const QByteArray& attributeName,
                             const QByteArray& defaultValue) {
  const qsizetype h = tagText.indexOf(attributeName + '=');
  if (h < 0) return defaultValue;
  const qsizetype v = h + attributeName.size() + 1;
  // A value without its closing quote or its closing blank runs to the end of the tag text.
  if (v < tagText.size() && tagText.at(v) == '"') {
    // The first double quote ends the value, so one belonging to the text must have been written
    // as an entity, as XMLEncode does.
    const qsizetype close = tagText.indexOf('"', v + 1);
    return close < 0 ? tagText.mid(v + 1) : tagText.mid(v + 1, close - v - 1);
  }
  const qsizetype blank = tagText.indexOf(' ', v);
  return blank < 0 ? tagText.mid(v) : tagText.mid(v, blank - v);
}

QByteArray GetXMLTagParam(const QByteArray& text, const QByteArray& elementName,
                          const QByteArray& attributeName, const QByteArray& defaultValue) {
  const QByteArray tag = GetXMLTag(text, elementName);
  if (tag.isEmpty()) return defaultValue;
  return GetXMLTagParamStr(tag, attributeName, defaultValue);
}

bool GetXMLBoolean(const QByteArray& text, const QByteArray& name, bool defaultValue) {
  const QByteArray content = GetXMLTagRegion(text, name);
  const QString word = QString::fromUtf8(content);
  if (Text::Equal(word, "true")) return true;
  if (Text::Equal(word, "false")) return false;
  return defaultValue;
}

int GetXMLInteger(const QByteArray& text, const QByteArray& name, int defaultValue) {
  const QByteArray content = GetXMLTagRegion(text, name);
  if (content.isEmpty()) return defaultValue;
  // Only an optional "-" and digits count (a fraction after them is dropped): no blanks, no "+",
  // no exponent, so "1e3" is 1.
  if (content.at(0) != '-' && !std::isdigit(uchar(content.at(0)))) return 0;
  const qint64 value = Text::LeadingInteger(QString::fromLatin1(content));
  // A plain cast would wrap large numbers round; with the clamp 3000000000 reads as 2147483647.
  return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
}

QColor GetXMLColor(const QByteArray& text, const QByteArray& name, const QColor& defaultValue) {
  const QByteArray content = GetXMLTagRegion(text, name);
  if (content.size() != 8 || !content.startsWith("&h")) return defaultValue;
  const QByteArray digits = content.mid(2);
  // Checked first because toUInt alone would also take forms such as a leading "0x" or "+". The
  // uchar cast matters since isxdigit is undefined for negative char values.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(uchar(c)); }))
    return defaultValue;
  return QColor::fromRgb(digits.toUInt(nullptr, 16));
}

QByteArray MakeXMLTagCore(const QByteArray& name, const QList<XMLValue>& values) {
  QByteArray tag = '<' + name;
  for (qsizetype i = 0; i + 1 < values.size(); i += 2) {
    const QByteArray attribute = values[i].Written();
    // Only an empty name drops the pair. An empty value is still written as a pair of quotes,
    // which XMLDecode relies on when it takes an empty Code as not given and turns to Name.
    if (attribute.isEmpty()) continue;
    tag += ' ' + attribute + "=\"" + values[i + 1].Written() + '"';
  }
  // The ">" has to stay the last byte: MakeXMLEmptyTag chops exactly one byte and puts "/>" in its
  // place.
  return tag + '>';
}

QByteArray MakeXMLEndTag(const QByteArray& name) { return "</" + name + '>'; }

QByteArray MakeXMLParam(const QByteArray& attributeName, const XMLValue& value) {
  // The leading blank lets several results be joined directly and set right after the name in
  // MakeXMLTagWithParamsString, which adds no separator itself.
  return ' ' + attributeName + "=\"" + value.Written() + '"';
}

QByteArray MakeXMLTagWithParamsString(const QByteArray& name, const QByteArray& attributes) {
  return '<' + name + attributes + '>';
}

}  // namespace XMLToolbox
