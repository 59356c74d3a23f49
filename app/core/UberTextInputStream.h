#pragma once
// Reads a file for the document reader. The stream is the open file; releasing the adapter
// closes it.
#include "core/UberReadable.h"

#include <QIODevice>

#include <memory>

class UberTextInputStream : public UberReadable {
 public:
  // Without a stream every operation reports the internal error "not setup properly".
  UberTextInputStream() = default;
  explicit UberTextInputStream(std::unique_ptr<QIODevice> stream);
  ~UberTextInputStream() override;

  bool EndOfFile();
  // The next count bytes as a text in the encoding (UTF-8 when none).
  QString Read(int count, std::optional<TextEncoding> encoding);
  // The whole file from its first byte, however much was read before.
  QString ReadAll(std::optional<TextEncoding> encoding) override;
  // ReadAll(TextEncoding::UTF8) in UTF-8 (Utf8AsDecoded).
  QByteArray ReadAllUtf8();
  bool ReadError();

  std::unique_ptr<QIODevice> mTIS;

 private:
  bool IsSetUp() const;
  bool mReadFailed = false;
};
