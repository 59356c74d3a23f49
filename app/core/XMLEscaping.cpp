// The escaping of free texts inside the program's pseudo-XML files: XMLEncode and XMLDecode.
#include "core/XMLToolbox.h"

#include "core/TextEncoding.h"
#include "framework/Text.h"

#include <array>
#include <optional>

namespace XMLToolbox {

namespace {

// A named entity and what it stands for. Where capital is set, the capital form is taken when
// the byte right after "&" is that letter, the small form otherwise.
struct NamedEntity {
  const char* name;
  const char* small;
  char capital = 0;
  const char* capitalForm = nullptr;
};

// Mostly the HTML 4 names of the Mac Roman characters, plus some of the program's own.
constexpr std::array<NamedEntity, 80> kNamedEntities = {{
    {"amp", "&"}, {"quot", "\""}, {"lt", "<"}, {"gt", ">"},
    {"nbsp", "\u00A0"}, {"iexcl", "\u00A1"}, {"cent", "\u00A2"}, {"pound", "\u00A3"},
    {"euro", "\u20AC"}, {"yen", "\u00A5"}, {"sect", "\u00A7"}, {"uml", "\u00A8"},
    {"copy", "\u00A9"}, {"ordf", "\u00AA"}, {"laquo", "\u00AB"}, {"not", "\u00AC"},
    {"reg", "\u00AE"}, {"macr", "\u00AF"}, {"deg", "\u00B0"}, {"plusmn", "\u00B1"},
    {"acute", "\u00B4"}, {"micro", "\u00B5"}, {"para", "\u00B6"}, {"middot", "\u00B7"},
    {"cedil", "\u00B8"}, {"ordm", "\u00BA"}, {"raquo", "\u00BB"}, {"iquest", "\u00BF"},
    {"szlig", "\u00DF"}, {"divide", "\u00F7"},
    {"agrave", "\u00E0", 'A', "\u00C0"}, {"aacute", "\u00E1", 'A', "\u00C1"},
    {"acirc", "\u00E2", 'A', "\u00C2"}, {"atilde", "\u00E3", 'A', "\u00C3"},
    {"auml", "\u00E4", 'A', "\u00C4"}, {"aring", "\u00E5", 'A', "\u00C5"},
    {"aelig", "\u00E6", 'A', "\u00C6"}, {"ccedil", "\u00E7", 'C', "\u00C7"},
    {"egrave", "\u00E8", 'E', "\u00C8"}, {"eacute", "\u00E9", 'E', "\u00C9"},
    {"ecirc", "\u00EA", 'E', "\u00CA"}, {"euml", "\u00EB", 'E', "\u00CB"},
    {"igrave", "\u00EC", 'I', "\u00CC"}, {"iacute", "\u00ED", 'I', "\u00CD"},
    {"icirc", "\u00EE", 'I', "\u00CE"}, {"iuml", "\u00EF", 'I', "\u00CF"},
    {"ntilde", "\u00F1", 'N', "\u00D1"},
    {"ograve", "\u00F2", 'O', "\u00D2"}, {"oacute", "\u00F3", 'O', "\u00D3"},
    {"ocirc", "\u00F4", 'O', "\u00D4"}, {"otilde", "\u00F5", 'O', "\u00D5"},
    {"ouml", "\u00F6", 'O', "\u00D6"}, {"oslash", "\u00F8", 'O', "\u00D8"},
    {"oelig", "\u0153", 'O', "\u0152"},
    {"ugrave", "\u00F9", 'U', "\u00D9"}, {"uacute", "\u00FA", 'U', "\u00DA"},
    {"ucirc", "\u00FB", 'U', "\u00DB"}, {"uuml", "\u00FC", 'U', "\u00DC"},
    {"yuml", "\u00FF", 'Y', "\u0178"},
    {"perc", "%"}, {"tilde", "~"}, {"brvbar", "|"}, {"shy", "\u02D9"},
    {"sup1", "<sup>1</sup>"}, {"sup2", "<sup>2</sup>"}, {"sup3", "<sup>3</sup>"},
    {"frac14", "<sup>1</sup>/<sub>4</sub>"}, {"frac12", "<sup>1</sup>/<sub>2</sub>"},
    {"frac34", "<sup>3</sup>/<sub>4</sub>"},
    {"eth", "\u2202", 'E', "D"}, {"times", "\u00B7"}, {"yacute", "\u00FF", 'Y', "\u0178"},
    {"thorn", "\u2022"}, {"pi", "\u03C0", 'P', "\u220F"}, {"omega", "\u03A9"},
    {"inf", "\u221E"}, {"caro", "\u25CA"}, {"bullet", "\u2022"}, {"apple", "\uF8FF"},
    {"nl", "\r"},
}};

constexpr qsizetype kLongestEntity = 8;  // "&", at most six letters, ";"

const NamedEntity* FindNamedEntity(const QByteArray& name) {
  const QString key = QString::fromLatin1(name);
  for (const NamedEntity& entity : kNamedEntities) {
    if (Text::Equal(key, QString::fromLatin1(entity.name))) return &entity;
  }
  return nullptr;
}

qint64 LeadingNumber(const QByteArray& text) {
  return Text::TruncateToInt64(Text::LeadingReal(QString::fromLatin1(text)));
}

// A character number beyond ASCII in a UTF-8 text is that code point; one that names no
// character gives the replacement character rather than a stray byte.
void AppendCodePoint(QByteArray& out, qint64 value) {
  const bool valid = value > 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
  const char32_t c = valid ? static_cast<char32_t>(value) : U'\uFFFD';
  out += QString::fromUcs4(&c, 1).toUtf8();
}

}  // namespace

QByteArray XMLEncode(const QByteArray& text, bool withEncoding, bool lineBreaks) {
  if (text.isEmpty()) return text;
  QByteArray out;
  out.reserve(text.size() + text.size() / 8);
  if (withEncoding) {
    // The program's texts are UTF-8.
    const qint64 code = TextEncodingCode(TextEncoding::UTF8);
    out += MakeXMLTag("Encoding", "Code", code == 0 ? QByteArray() : QByteArray::number(code),
                      "Name", TextEncodingInternetName(TextEncoding::UTF8));
  }
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\r') {
      out += lineBreaks ? QByteArray("<br/>") : QByteArray("\r");
    } else if (byte < 32) {
      out += "&#" + QByteArray::number(byte) + ';';
    } else if (byte == '"') {
      out += "&quot;";
    } else if (byte == '&') {
      out += "&amp;";
    } else if (byte == '<') {
      out += "&lt;";
    } else if (byte == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  if (withEncoding) out += MakeXMLEndTag("Encoding");
  return out;
}

QByteArray XMLDecode(const QByteArray& text) {
  QByteArray body = text;
  // A single-byte encoding of a wrapped text, in which "&#N;" up to 255 names a byte of it.
  std::optional<TextEncoding> wrapped;
  const QByteArray wrappedContent = GetXMLTagRegion(text, "Encoding");
  if (!wrappedContent.isEmpty()) {
    const QByteArray tag = GetXMLTag(text, "Encoding");
    const QByteArray code = GetXMLTagParamStr(tag, "Code", "");
    const QByteArray name = GetXMLTagParamStr(tag, "Name", "");
    if (!code.isEmpty()) {
      wrapped = TextEncodingFromCode(LeadingNumber(code));
    } else if (!name.isEmpty()) {
      wrapped = TextEncodingFromInternetName(name);
    }
    // The content is brought to UTF-8 first; the entities read the same in every encoding.
    body = wrapped ? DecodeText(wrappedContent, *wrapped).toUtf8() : wrappedContent;
  }
  if (body.isEmpty()) return body;

  QByteArray out;
  out.reserve(body.size());
  qsizetype i = 0;
  while (i < body.size()) {
    if (body.at(i) != '&') {
      out += body.at(i++);
      continue;
    }
    const qsizetype semicolon = body.indexOf(';', i + 1);
    if (semicolon < 0 || semicolon - i + 1 > kLongestEntity) {
      out += '&';
      ++i;
      continue;
    }
    const QByteArray candidate = body.mid(i, semicolon - i + 1);
    i = semicolon + 1;
    if (candidate.size() > 1 && candidate.at(1) == '#') {
      const qint64 value = LeadingNumber(candidate.mid(2, candidate.size() - 3));
      if (value >= 0 && value < 128) {
        out += static_cast<char>(value);
      } else if (value >= 0 && value < 256 && wrapped && IsSingleByteEncoding(*wrapped)) {
        out += DecodeText(QByteArray(1, static_cast<char>(value)), *wrapped).toUtf8();
      } else {
        AppendCodePoint(out, value);
      }
      continue;
    }
    const NamedEntity* entity = FindNamedEntity(candidate.mid(1, candidate.size() - 2));
    if (!entity) {
      out += candidate;
    } else if (entity->capital != 0 && candidate.at(1) == entity->capital) {
      out += entity->capitalForm;
    } else {
      out += entity->small;
    }
  }
  return out;
}

}  // namespace XMLToolbox
