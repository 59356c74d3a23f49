#include "interchange/Latin1Text.h"

namespace {

// The plain forms Latin-1 has for the typographic characters of typed text.
QString PlainForm(char32_t c) {
  switch (c) {
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: return QStringLiteral("'");
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033: return QStringLiteral("\"");
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
      return QStringLiteral("-");
    case 0x2026: return QStringLiteral("...");
    case 0x2002: case 0x2003: case 0x2009: case 0x202F: return QStringLiteral(" ");
    default: return {};
  }
}

}  // namespace

QByteArray Latin1Text::Text(const QString& text) {
  QByteArray bytes;
  const QString composed = text.normalized(QString::NormalizationForm_C);
  for (const char32_t c : composed.toUcs4()) {
    if (c == '\r') continue;
    if (c <= 0xFF) {
      bytes += char(c);
    } else if (const QString plain = PlainForm(c); !plain.isEmpty()) {
      bytes += plain.toLatin1();
    } else {
      const QString missing = QString::fromUcs4(&c, 1);
      if (!mMissing.contains(missing)) mMissing << missing;
    }
  }
  return bytes;
}

QByteArray Latin1Text::Line(const QString& text) {
  QString line = text;
  line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return Text(line);
}

QByteArray Latin1Text::Letter(const QString& letter) {
  const QByteArray bytes = Text(letter);
  if (bytes.size() == 1) return bytes;
  if (!mMissing.contains(letter)) mMissing << letter;
  return {};
}

QString Latin1Text::Refusal(const QString& formatName) const {
  if (mMissing.isEmpty()) return {};
  QStringList quoted;
  for (const QString& c : mMissing.mid(0, 5)) quoted << QStringLiteral("\u201C%1\u201D").arg(c);
  return QStringLiteral("The puzzle cannot be written as %1, whose text is Latin-1 (ISO-8859-1): it has "
                        "letters that Latin-1 lacks, such as %2. Export it as ipuz, which holds every letter.")
      .arg(formatName, quoted.join(QStringLiteral(", ")));
}
