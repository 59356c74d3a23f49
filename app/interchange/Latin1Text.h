#pragma once
// Text in ISO-8859-1 for the formats that hold nothing else: composed first (E and a combining
// acute are one letter), typographic quotes, dashes and the ellipsis in their plain forms; the
// characters that have no Latin-1 form are collected, so that the writer refuses the whole puzzle.
#include <QByteArray>
#include <QString>
#include <QStringList>

class Latin1Text {
 public:
  // The text with its line ends kept as LF.
  QByteArray Text(const QString& text);
  // The text on one line: its line ends become spaces.
  QByteArray Line(const QString& text);
  // A grid letter as one byte; empty (and noted) when it is not one Latin-1 character.
  QByteArray Letter(const QString& letter);
  // Empty when every text so far had its Latin-1 form, else why the puzzle cannot be written.
  QString Refusal(const QString& formatName) const;

 private:
  QStringList mMissing;  // each character without a Latin-1 form, once
};
