#pragma once
// Text encodings that Qt lacks: Mac OS Roman and Windows-1252 (Windows Latin 1), both directions.
#include <QByteArray>
#include <QString>

namespace Encodings {

// The byte written for a character that an encoding cannot hold.
inline constexpr char kReplacementByte = '?';

// Mac OS Roman as published, with the euro sign at 219 (0xDB) and the Apple logo (U+F8FF) at 240.
// The text is brought to its composed form first, so "e" followed by a combining acute accent is
// written as the one byte of "é"; any other character outside the set becomes '?', one per
// character. When asked, unwritten is set to the number of characters that became '?'.
QByteArray ToMacRoman(const QString& text, qsizetype* unwritten = nullptr);
QString FromMacRoman(const QByteArray& bytes);

// Windows code page 1252. Its five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the C1
// control characters of the same value and are written back as those bytes, so no byte is lost
// on a round trip. Characters outside the set become '?' as for Mac OS Roman.
QByteArray ToWindows1252(const QString& text, qsizetype* unwritten = nullptr);
QString FromWindows1252(const QByteArray& bytes);

}  // namespace Encodings
