#pragma once
// A text collected in memory: the preferences before they go to their file, and a document
// handed from one window to another without a file. Every write appends.
#include "core/UberReadable.h"
#include "core/UberWriteable.h"

#include <QByteArray>

class UberMemoryBlock : public UberWriteable, public UberReadable {
 public:
  using UberWriteable::Write;
  using UberWriteable::WriteLine;

  // Appends the bytes; the block grows by exactly their number.
  void Write(const QByteArray& text) override;
  void WriteLine(const QByteArray& text) override;
  void Flush() {}
  bool WriteError() const { return false; }

  // The next count bytes from the read position as a text in the encoding (UTF-8 when none);
  // the read position moves on by count.
  QString Read(int count, std::optional<TextEncoding> encoding);
  // True once everything has been read. (Not "EOF": that is the C library's macro.)
  bool EndOfFile() const { return mReadHeadPos >= Size(); }
  bool ReadError() const { return false; }

  QString ReadAll(std::optional<TextEncoding> encoding) override;
  // Everything written so far, as UTF-8 text.
  QString StringValue() { return ReadAll(std::nullopt); }
  // StringValue in UTF-8 (Utf8AsDecoded).
  QByteArray Utf8Value();

  int Size() const { return static_cast<int>(mBytes.size()); }

 private:
  QByteArray mBytes;
  int mReadHeadPos = 0;
  int mWriteHeadPos = 0;
};
