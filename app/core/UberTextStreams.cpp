// The two file adapters of the stream interfaces.
#include "core/UberTextInputStream.h"
#include "core/UberTextOutputStream.h"

#include "core/Assertions.h"
#include "core/LineEnd.h"
#include "framework/AtomicFile.h"

#include <QFileDevice>

// Takes ownership of a stream that must already be open, since nothing in this class opens it.
UberTextInputStream::UberTextInputStream(std::unique_ptr<QIODevice> stream)
    : mTIS(std::move(stream)) {}

UberTextInputStream::~UberTextInputStream() {
  if (mTIS) mTIS->close();
}

bool UberTextInputStream::IsSetUp() const {
  // Each operation asks this before touching the pointer. Without a stream EndOfFile and ReadError
  // answer true, so a loop that reads until the end stops.
  return Globals::Assert(mTIS != nullptr, "UberTextInputStream was not setup properly");
}

bool UberTextInputStream::EndOfFile() {
  if (!IsSetUp()) return true;
  return mTIS->atEnd();
}

QString UberTextInputStream::Read(int count, std::optional<TextEncoding> encoding) {
  if (!IsSetUp()) return {};
  const QByteArray bytes = mTIS->read(std::max(count, 0));
  // A short read is an error only when the stream is not at its end: asking for 100 bytes with 40
  // left returns the 40 and records no failure.
  if (bytes.size() < count && !mTIS->atEnd()) mReadFailed = true;
  return DecodeText(bytes, encoding.value_or(TextEncoding::UTF8));
}

QString UberTextInputStream::ReadAll(std::optional<TextEncoding> encoding) {
  if (!IsSetUp()) return {};
  // A failed seek is only recorded; the reading goes on from wherever the stream stands, so
  // ReadError must be asked afterwards.
  if (!mTIS->seek(0)) mReadFailed = true;
  return DecodeText(mTIS->readAll(), encoding.value_or(TextEncoding::UTF8));
}

QByteArray UberTextInputStream::ReadAllUtf8() {
  if (!IsSetUp()) return {};
  if (!mTIS->seek(0)) mReadFailed = true;
  return Utf8AsDecoded(mTIS->readAll());
}

bool UberTextInputStream::ReadError() {
  if (!IsSetUp()) return true;
  const auto* file = qobject_cast<QFileDevice*>(mTIS.get());
  return mReadFailed || (file && file->error() != QFileDevice::NoError);
}

UberTextOutputStream::UberTextOutputStream(std::unique_ptr<QIODevice> stream)
    : mTOS(std::move(stream)) {}

UberTextOutputStream::~UberTextOutputStream() {
  // An AtomicFile that is not committed discards what it wrote when it goes.
  if (mTOS && !qobject_cast<AtomicFile*>(mTOS.get())) mTOS->close();
}

bool UberTextOutputStream::IsSetUp() const {
  return Globals::Assert(mTOS != nullptr, "UberTextOutputStream was not setup properly");
}

void UberTextOutputStream::Flush() {
  if (!IsSetUp()) return;
  // Only file devices have a flush whose result can be checked; for other streams this does
  // nothing.
  if (auto* file = qobject_cast<QFileDevice*>(mTOS.get()); file && !file->flush())
    mWriteFailed = true;
}

void UberTextOutputStream::Write(const QByteArray& text) {
  if (!IsSetUp()) return;
  // Failures stay recorded in mWriteFailed, so a caller may write many pieces and ask once at the
  // end.
  if (mTOS->write(text) != text.size()) mWriteFailed = true;
}

void UberTextOutputStream::WriteLine(const QByteArray& text) {
  if (!IsSetUp()) return;
  Write(text + Globals::kPlatformLineEnd);
}

bool UberTextOutputStream::WriteError() {
  if (!IsSetUp()) return true;
  const auto* file = qobject_cast<QFileDevice*>(mTOS.get());
  return mWriteFailed || (file && file->error() != QFileDevice::NoError);
}

bool UberTextOutputStream::Close() {
  if (!IsSetUp()) return false;
  // Checked before the commit, so that after a failed write commit is never called and the old
  // file stays.
  bool written = !WriteError();
  if (auto* wholeFile = qobject_cast<AtomicFile*>(mTOS.get())) {
    written = written && wholeFile->commit();
  } else {
    // close returns no result, so flushing first is what shows that buffered bytes could not be
    // written.
    if (auto* file = qobject_cast<QFileDevice*>(mTOS.get()); file && !file->flush())
      written = false;
    mTOS->close();
  }
  // The reason must be copied before reset destroys the stream. After the reset a further Write or
  // Close fails the setup check.
  if (!written) mErrorString = mTOS->errorString();
  mTOS.reset();
  return written;
}
