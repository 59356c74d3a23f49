/*
 * Turns values and texts into the forms the web player's data file uses. EncodeText filters whole
 * UTF-16 characters first and escapes the UTF-8 bytes after that.
 */
#include "web/FlashConverter.h"

#include "core/XMLToolbox.h"

namespace FlashConverter {

QByteArray BooleanString(bool value) {
  return value ? QByteArray("1") : QByteArray();
}

QByteArray AlignString(int32_t alignment) {
  switch (alignment) {
    case 2: return "center";
    case 3: return "right";
    default: return "left";
  }
}

QByteArray ColorString(const QColor& colour) {
  // The mask drops alpha and the padding keeps six digits: red 0, green 0, blue 10 gives
  // "0x00000A". The prefix is added after toUpper, so its x stays small.
  return "0x" + QByteArray::number(colour.rgb() & 0xFFFFFF, 16).rightJustified(6, '0').toUpper();
}

QByteArray EncodeText(const QString& text, bool lineBreaks) {
  QString clean;
  clean.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text.at(i);
    const char16_t code = ch.unicode();
    if (code < 32 && code != '\t' && code != '\n' && code != '\r') continue;
    if (code == 0xFFFE || code == 0xFFFF) continue;
    // A proper pair is copied whole and its second half skipped, so a surrogate reaching the test
    // below stands alone and is dropped.
    if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      clean += ch;
      clean += text.at(++i);
      continue;
    }
    if (ch.isSurrogate()) continue;
    // Line feeds become carriage returns here, so XMLEncode meets one kind of line end.
    clean += (lineBreaks && code == '\n') ? QChar('\r') : ch;
  }
  return XMLToolbox::XMLEncode(clean.toUtf8(), false, lineBreaks);
}

}  // namespace FlashConverter
