/*
 * Decodes stored bytes to Unicode text and translates between an encoding, its stored code number
 * and its internet name. The lookups in both directions search one table, while the decoding and
 * the single-byte test each list the encodings themselves, so a new encoding has to be entered in
 * all of these places.
 */
#include "core/TextEncoding.h"

#include "framework/Encodings.h"
#include "framework/Text.h"

#include <QStringDecoder>
#include <QUtf8StringView>

#include <array>

namespace {

struct EncodingName {
  TextEncoding encoding;
  qint64 code;
  const char* internetName;
};

// The searches return the first match, so each code and name may stand in one row only. UTF8 must
// stay first, because Entry falls back to row 0 for a value it does not find.
constexpr std::array<EncodingName, 7> kEncodings = {{
    {TextEncoding::UTF8, 0x08000100, "UTF-8"},
    {TextEncoding::UTF16, 0x00000100, "UTF-16"},
    {TextEncoding::UCS4, 0x0C000100, "UTF-32"},
    {TextEncoding::MacRoman, 0, "macintosh"},
    {TextEncoding::Windows1252, 0x00000500, "windows-1252"},
    {TextEncoding::Latin1, 0x00000201, "ISO-8859-1"},
    {TextEncoding::ASCII, 0x00000600, "US-ASCII"},
}};

const EncodingName& Entry(TextEncoding encoding) {
  for (const EncodingName& entry : kEncodings) {
    if (entry.encoding == encoding) return entry;
  }
  return kEncodings[0];
}

}  // namespace

QString DecodeText(const QByteArray& bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::UTF8: return QString::fromUtf8(bytes);
    // decode gives a lazy object that refers to the decoder; turning it into a QString within this
    // statement works because the temporary decoder lives until its end.
    case TextEncoding::UTF16: return QStringDecoder(QStringConverter::Utf16).decode(bytes);
    case TextEncoding::UCS4: return QStringDecoder(QStringConverter::Utf32).decode(bytes);
    case TextEncoding::MacRoman: return Encodings::FromMacRoman(bytes);
    case TextEncoding::Windows1252: return Encodings::FromWindows1252(bytes);
    case TextEncoding::Latin1: return QString::fromLatin1(bytes);
    case TextEncoding::ASCII: {
      // Bytes beyond ASCII are no characters of it.
      QString text = QString::fromLatin1(bytes);
      for (QChar& c : text) {
        if (c.unicode() > 127) c = QChar::ReplacementCharacter;
      }
      return text;
    }
  }
  // Reached only by a value outside the enumeration, which is read as UTF-8, matching the fallback
  // of Entry.
  return QString::fromUtf8(bytes);
}

QByteArray Utf8AsDecoded(const QByteArray& bytes) {
  // Decoding puts U+FFFD in place of malformed sequences, so such bytes must take the long way: a
  // lone FF comes back as EF BF BD.
  if (!QUtf8StringView(bytes).isValidUtf8()) return QString::fromUtf8(bytes).toUtf8();
  // Of valid UTF-8 the decoding drops only a byte-order mark at the start.
  constexpr QByteArrayView kByteOrderMark("\xef\xbb\xbf");
  return bytes.startsWith(kByteOrderMark) ? bytes.sliced(kByteOrderMark.size()) : bytes;
}

qint64 TextEncodingCode(TextEncoding encoding) { return Entry(encoding).code; }

QByteArray TextEncodingInternetName(TextEncoding encoding) { return Entry(encoding).internetName; }

std::optional<TextEncoding> TextEncodingFromCode(qint64 code) {
  for (const EncodingName& entry : kEncodings) {
    if (entry.code == code) return entry.encoding;
  }
  return std::nullopt;
}

std::optional<TextEncoding> TextEncodingFromInternetName(const QByteArray& name) {
  for (const EncodingName& entry : kEncodings) {
    if (Text::Equal(QString::fromLatin1(name), QString::fromLatin1(entry.internetName)))
      return entry.encoding;
  }
  return std::nullopt;
}

bool IsSingleByteEncoding(TextEncoding encoding) {
  return encoding == TextEncoding::MacRoman || encoding == TextEncoding::Windows1252 ||
         encoding == TextEncoding::Latin1 || encoding == TextEncoding::ASCII;
}
