#pragma once
// Writes a file for the document, mask and other writers. The stream is the open file; give an
// AtomicFile so that the file is replaced only when everything was written, and Close to learn
// whether it was.
#include "core/UberWriteable.h"

#include <QIODevice>
#include <QString>

#include <memory>

class UberTextOutputStream : public UberWriteable {
 public:
  using UberWriteable::Write;
  using UberWriteable::WriteLine;

  // Without a stream every operation reports the internal error "not setup properly".
  UberTextOutputStream() = default;
  explicit UberTextOutputStream(std::unique_ptr<QIODevice> stream);
  // Closes the stream when Close was not called; an unfinished AtomicFile is then discarded and
  // the file it would have replaced stays as it was.
  ~UberTextOutputStream() override;

  void Flush();
  void Write(const QByteArray& text) override;
  void WriteLine(const QByteArray& text) override;
  bool WriteError();
  // Ends the writing: an AtomicFile replaces its file now. False when anything written did not
  // reach the file.
  bool Close();
  // The system's reason why writing or Close failed, as the file reported it; empty when
  // nothing failed or the stream cannot tell.
  QString ErrorString() const { return mErrorString; }

  std::unique_ptr<QIODevice> mTOS;

 private:
  bool IsSetUp() const;
  bool mWriteFailed = false;
  QString mErrorString;
};
