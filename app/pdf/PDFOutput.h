#pragma once
// The bytes of a PDF file as they are made: kept in memory, or passed on to the file a megabyte
// at a time, so that a page of a hundred megabytes never lies in memory whole. A measuring
// output keeps its bytes only up to a bound and past it just counts them.
#include <QByteArray>

#include <limits>

class QIODevice;

class PDFOutput {
 public:
  // Keeps every byte.
  PDFOutput() = default;
  // Passes the bytes on to the file, open for writing, which must outlive the output. A write
  // that fails throws PDFWriteError with the file's reason.
  explicit PDFOutput(QIODevice& file);
  // Keeps the bytes while there are at most keepAtMost of them; beyond that, only counts.
  static PDFOutput Measuring(qsizetype keepAtMost);

  PDFOutput& operator+=(const QByteArray& bytes) {
    mBytes += bytes;
    if (mBytes.size() >= mPassAt) Pass();
    return *this;
  }
  PDFOutput& operator+=(const char* text) { return *this += QByteArray::fromRawData(text, qstrlen(text)); }
  PDFOutput& operator+=(char byte) {
    mBytes += byte;
    if (mBytes.size() >= mPassAt) Pass();
    return *this;
  }

  // Every byte that came, passed on, dropped or still kept.
  qint64 Size() const { return mPassed + mBytes.size(); }
  // True while nothing has been passed on or dropped: Bytes then holds everything.
  bool KeepsAll() const { return mPassed == 0; }
  const QByteArray& Bytes() const { return mBytes; }
  // The bytes kept, leaving none.
  QByteArray TakeBytes();
  // Writes what is kept to the file; an output without a file keeps it.
  void Flush();

 private:
  void Pass();

  QIODevice* mFile = nullptr;
  qsizetype mPassAt = std::numeric_limits<qsizetype>::max();
  qint64 mPassed = 0;
  QByteArray mBytes;
};
