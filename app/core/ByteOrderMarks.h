#pragma once
// Byte-order marks at the start of texts read from files: which encoding they announce, and
// the text without them. Only the marks written in the little-endian order are known.
#include "core/TextEncoding.h"

#include <QByteArray>

#include <optional>

namespace Globals {

// EF BB BF is UTF-8, FF FE 00 00 is UCS-4, FF FE is UTF-16; anything else gives none.
std::optional<TextEncoding> GetTextEncodingFromBOM(const QByteArray& text);
// The same, and the text loses a UTF-8 or UTF-16 mark (a UCS-4 mark stays).
std::optional<TextEncoding> GetBOMTextEncodingNTrimString(QByteArray& text);
QByteArray TrimBOMFromString(const QByteArray& text);

}  // namespace Globals
