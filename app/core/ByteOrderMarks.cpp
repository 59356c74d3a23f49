/*
 * Recognises a mark by the leading bytes alone; trimming cuts the caller's array in place or, in
 * TrimBOMFromString, a copy.
 */
#include "core/ByteOrderMarks.h"

namespace Globals {

std::optional<TextEncoding> GetTextEncodingFromBOM(const QByteArray& text) {
  // The 32-bit mark must be tested before the 16-bit one it begins with.
  if (text.startsWith("\xEF\xBB\xBF")) return TextEncoding::UTF8;
  // The explicit length keeps the two zero bytes; a bare literal would end before them and match
  // UTF-16 marks too.
  if (text.startsWith(QByteArray("\xFF\xFE\x00\x00", 4))) return TextEncoding::UCS4;
  if (text.startsWith("\xFF\xFE")) return TextEncoding::UTF16;
  return std::nullopt;
}

std::optional<TextEncoding> GetBOMTextEncodingNTrimString(QByteArray& text) {
  const std::optional<TextEncoding> encoding = GetTextEncodingFromBOM(text);
  // An empty result equals neither encoding, so unmarked text stays whole.
  if (encoding == TextEncoding::UTF8) text.remove(0, 3);
  if (encoding == TextEncoding::UTF16) text.remove(0, 2);
  return encoding;
}

QByteArray TrimBOMFromString(const QByteArray& text) {
  QByteArray trimmed = text;
  GetBOMTextEncodingNTrimString(trimmed);
  return trimmed;
}

}  // namespace Globals
