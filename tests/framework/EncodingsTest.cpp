#include "framework/Encodings.h"

#include <gtest/gtest.h>

namespace {

// Every byte from 32 to 255 except DEL: the printable characters of both encodings (the
// unassigned Windows-1252 bytes read as C1 controls and must come back too).
QByteArray PrintableBytes() {
  QByteArray bytes;
  for (int code = 32; code < 256; ++code)
    if (code != 127) bytes.append(char(code));
  return bytes;
}

TEST(Encodings, MacRomanRoundTripsItsPrintableCharacters) {
  const QByteArray bytes = PrintableBytes();
  const QString text = Encodings::FromMacRoman(bytes);
  EXPECT_EQ(text.size(), bytes.size());
  EXPECT_EQ(Encodings::ToMacRoman(text), bytes);
}

TEST(Encodings, Windows1252RoundTripsItsPrintableCharacters) {
  const QByteArray bytes = PrintableBytes();
  EXPECT_EQ(Encodings::ToWindows1252(Encodings::FromWindows1252(bytes)), bytes);
}

TEST(Encodings, KnownCodes) {
  struct Case {
    const char* name;
    char16_t character;
    unsigned char macRoman;
    unsigned char windows1252;
  };
  const Case cases[] = {
      {"e acute", u'\u00E9', 0x8E, 0xE9},  {"euro sign", u'\u20AC', 0xDB, 0x80},
      {"bullet", u'\u2022', 0xA5, 0x95},   {"left double quote", u'\u201C', 0xD2, 0x93},
      {"no-break space", u'\u00A0', 0xCA, 0xA0}, {"A ring", u'\u00C5', 0x81, 0xC5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString text(QChar(c.character));
    EXPECT_EQ(Encodings::ToMacRoman(text), QByteArray(1, char(c.macRoman)));
    EXPECT_EQ(Encodings::ToWindows1252(text), QByteArray(1, char(c.windows1252)));
    EXPECT_EQ(Encodings::FromMacRoman(QByteArray(1, char(c.macRoman))), text);
    EXPECT_EQ(Encodings::FromWindows1252(QByteArray(1, char(c.windows1252))), text);
  }
}

TEST(Encodings, WhatCannotBeEncodedBecomesOneQuestionMarkPerCharacter) {
  // Cyrillic letters, an emoji (two UTF-16 units) and the Mac-only Apple logo in Windows-1252.
  const QString text = QString::fromUtf8("a\u0416\U0001F600b");
  qsizetype unwritten = -1;
  EXPECT_EQ(Encodings::ToMacRoman(text, &unwritten), "a??b");
  EXPECT_EQ(unwritten, 2);
  EXPECT_EQ(Encodings::ToWindows1252(text + QChar(0xF8FF), &unwritten), "a??b?");
  EXPECT_EQ(unwritten, 3);
  // A question mark that was typed is no character lost.
  EXPECT_EQ(Encodings::ToMacRoman(QStringLiteral("Why?"), &unwritten), "Why?");
  EXPECT_EQ(unwritten, 0);
  // Windows-1252 has S caron, Mac OS Roman does not.
  EXPECT_EQ(Encodings::ToMacRoman(QString(QChar(0x0160))), "?");
  EXPECT_EQ(Encodings::ToWindows1252(QString(QChar(0x0160))), "\x8A");
}

TEST(Encodings, DecomposedLettersAreComposedFirst) {
  const QString decomposed = QString::fromUtf8("Cafe\u0301");
  EXPECT_EQ(Encodings::ToMacRoman(decomposed), "Caf\x8E");
  EXPECT_EQ(Encodings::ToWindows1252(decomposed), "Caf\xE9");
}

}  // namespace
