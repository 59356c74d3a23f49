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
  return "0x" + QByteArray::number(colour.rgb() & 0xFFFFFF, 16).rightJustified(6, '0').toUpper();
}

QByteArray EncodeText(const QString& text, bool lineBreaks) {
  QString clean;
  clean.reserve(text.size());
  for (const QChar ch : text) {
    const char16_t code = ch.unicode();
    if (code < 32 && code != '\t' && code != '\n' && code != '\r') continue;
    clean += (lineBreaks && code == '\n') ? QChar('\r') : ch;
  }
  return XMLToolbox::XMLEncode(clean.toUtf8(), false, lineBreaks);
}

}  // namespace FlashConverter
