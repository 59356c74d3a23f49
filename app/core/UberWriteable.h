#pragma once
// Where the writers of the program's pseudo-XML texts write: a file or a block in memory.
#include <QByteArray>
#include <QString>

class UberWriteable {
 public:
  virtual ~UberWriteable() = default;
  // The bytes followed by the platform line end.
  virtual void WriteLine(const QByteArray& text) = 0;
  // The bytes, unchanged.
  virtual void Write(const QByteArray& text) = 0;

  // A text is written as its UTF-8 bytes.
  void WriteLine(const QString& text) { WriteLine(text.toUtf8()); }
  void Write(const QString& text) { Write(text.toUtf8()); }
  void WriteLine(const char* text) { WriteLine(QByteArray(text)); }
  void Write(const char* text) { Write(QByteArray(text)); }
};
