#pragma once
// The text encodings the program's files and imports name, with the code numbers and internet
// (IANA) names by which a stored text identifies its encoding. Texts in memory are Unicode;
// an encoding matters only where bytes are read or written.
#include <QByteArray>
#include <QString>

#include <optional>

enum class TextEncoding { UTF8, UTF16, UCS4, MacRoman, Windows1252, Latin1, ASCII };

// The bytes read as a text in the encoding (UTF-16 and UCS-4 in the processor's byte order
// unless a byte-order mark says otherwise).
QString DecodeText(const QByteArray& bytes, TextEncoding encoding);
// The bytes as the text they are read as in UTF-8 gives them when written in UTF-8 again
// (DecodeText(bytes, TextEncoding::UTF8).toUtf8()): bytes that are UTF-8 already come back as they
// are, without a large text decoded and encoded again in one stretch.
QByteArray Utf8AsDecoded(const QByteArray& bytes);

// The code number stored for the encoding (the numbering of the program's older files, in
// which Mac OS Roman is 0) and its internet name.
qint64 TextEncodingCode(TextEncoding encoding);
QByteArray TextEncodingInternetName(TextEncoding encoding);
// The encoding a stored code number or internet name (letter case ignored) stands for; none
// when it is not one of these.
std::optional<TextEncoding> TextEncodingFromCode(qint64 code);
std::optional<TextEncoding> TextEncodingFromInternetName(const QByteArray& name);
// Whether every character is one byte, so that a byte value names a character.
bool IsSingleByteEncoding(TextEncoding encoding);
