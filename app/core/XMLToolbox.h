#pragma once
// Everything the program has for its own text files: flat pseudo-XML, one element per line,
// built with the tag builders and read back by searching for elements by name anywhere in the
// text. There is no parser and no tree; a missing element gives the caller's default.
//
// Texts and names are bytes (UTF-8 in the program's files); positions count bytes from 1, and
// 0 stands for nothing found. A start position of 0 or 1 searches the whole text.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <variant>

namespace XMLToolbox {

// One value of an attribute list or an element's content: a text (written unchanged, so
// callers escape it first with XMLEncode), an integer, a Boolean ("True"/"False"), a colour
// ("&h" and RRGGBB) or absent (written as nothing).
class XMLValue {
 public:
  XMLValue() = default;
  XMLValue(const char* text) : mValue(QByteArray(text)) {}             // NOLINT
  XMLValue(const QByteArray& text) : mValue(text) {}                   // NOLINT
  XMLValue(const QString& text) : mValue(text.toUtf8()) {}             // NOLINT
  XMLValue(int number) : mValue(number) {}                             // NOLINT
  XMLValue(bool flag) : mValue(flag) {}                                // NOLINT
  XMLValue(const QColor& colour) : mValue(colour) {}                   // NOLINT

  QByteArray Written() const;

 private:
  std::variant<std::monostate, QByteArray, int, bool, QColor> mValue;
};

// Position of the "<" of the first start tag of the name at or after start (0 when none).
// A start tag counts only where "<" and the name are followed by a line feed, tab, carriage
// return, blank or ">", so "Clue" is not found in "<ClueFont>" nor in an empty "<Clue/>".
int GetXMLTagPos(const QByteArray& text, const QByteArray& name, int start = 0);
// Bytes from position to the first ">" at or after it. When no ">" follows, the distance to
// one past the end of the text, so a tag cut off at the end runs to the end.
int GetXMLTagLen(const QByteArray& text, int position);
// The first start tag of the name at or after position, from the byte after its "<" through
// its ">"; position moves to that ">" (to the end of the text when there is none).
QByteArray GetXMLTag(const QByteArray& text, const QByteArray& name, int& position);
QByteArray GetXMLTag(const QByteArray& text, const QByteArray& name);
bool IsTagAvailable(const QByteArray& text, const QByteArray& name);

// The content of the first element of the name at or after position, or with wholeElement the
// element with its tags. Position moves to the end tag's "<" (past the end tag with
// wholeElement), so calling again walks repeated elements; it stays when nothing is found.
QByteArray GetXMLTagRegion(const QByteArray& text, const QByteArray& name, int& position,
                           bool wholeElement);
QByteArray GetXMLTagRegion(const QByteArray& text, const QByteArray& name, int& position);
// The content of the first element of the name; empty when absent.
QByteArray GetXMLTagRegion(const QByteArray& text, const QByteArray& name);
// That content without white space at either end, or the default when nothing remains.
QByteArray GetXMLTagRegion(const QByteArray& text, const QByteArray& name,
                           const QByteArray& defaultValue);

// The value of an attribute in a start tag's text (as GetXMLTag returns it), the default when
// "name=" stands nowhere in it. Quoted values run to the next double quote, unquoted ones to the
// next blank.
QByteArray GetXMLTagParamStr(const QByteArray& tagText, const QByteArray& attributeName,
                             const QByteArray& defaultValue);
QByteArray GetXMLTagParam(const QByteArray& text, const QByteArray& elementName,
                          const QByteArray& attributeName, const QByteArray& defaultValue);

// Typed contents of the first element of the name, untrimmed; the default when the element is
// missing or its content is not of the type.
bool GetXMLBoolean(const QByteArray& text, const QByteArray& name, bool defaultValue);
// The default only for a missing or empty content; otherwise the "-" and digits the content
// begins with (a fraction is dropped), 0 when it begins otherwise.
int GetXMLInteger(const QByteArray& text, const QByteArray& name, int defaultValue);
QColor GetXMLColor(const QByteArray& text, const QByteArray& name, const QColor& defaultValue);

// "<name" with the attribute pairs (name, value, name, value, ...) and ">". A pair with an
// empty name is skipped, a last value without a partner is ignored; nothing is escaped.
QByteArray MakeXMLTagCore(const QByteArray& name, const QList<XMLValue>& values);
template <typename... Values>
QByteArray MakeXMLTag(const QByteArray& name, const Values&... values) {
  return MakeXMLTagCore(name, {XMLValue(values)...});
}
// "<name", the attributes, "/>". At most six pairs.
template <typename... Values>
QByteArray MakeXMLEmptyTag(const QByteArray& name, const Values&... pairs) {
  static_assert(sizeof...(pairs) <= 12, "at most six attribute pairs");
  QByteArray tag = MakeXMLTagCore(name, {XMLValue(pairs)...});
  tag.chop(1);
  return tag + "/>";
}
// Start tag, the written content, end tag. At most six pairs.
QByteArray MakeXMLEndTag(const QByteArray& name);
template <typename... Values>
QByteArray MakeXMLTagRegion(const QByteArray& name, const XMLValue& content,
                            const Values&... pairs) {
  static_assert(sizeof...(pairs) <= 12, "at most six attribute pairs");
  return MakeXMLTagCore(name, {XMLValue(pairs)...}) + content.Written() + MakeXMLEndTag(name);
}
// One attribute as text: a blank, the name, "=" and the value in double quotes.
QByteArray MakeXMLParam(const QByteArray& attributeName, const XMLValue& value);
// "<name", the attribute text unchanged (usually MakeXMLParam results), ">".
QByteArray MakeXMLTagWithParamsString(const QByteArray& name, const QByteArray& attributes);

// Makes a text safe as element content or attribute value: the double quote, "&", "<" and ">"
// become entities, other bytes below 32 become "&#N;", and a carriage return stays (or becomes
// "<br/>" with lineBreaks). With withEncoding the result is wrapped in an Encoding element
// naming UTF-8.
QByteArray XMLEncode(const QByteArray& text, bool withEncoding = false, bool lineBreaks = false);
// The text XMLEncode made, back; also accepts an Encoding wrapper and the named entities.
// The result is UTF-8.
QByteArray XMLDecode(const QByteArray& text);

}  // namespace XMLToolbox
