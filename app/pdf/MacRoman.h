#pragma once
// TEMPORARY shim until the framework's encodings land.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

namespace MacRoman {
inline QString Character(int code) {
  QStringDecoder decoder("macintosh");
  return decoder(QByteArray(1, char(code)));
}
inline QByteArray FromUnicode(const QString& text) {
  QStringEncoder encoder("macintosh");
  return encoder(text);
}
}  // namespace MacRoman
