#include "pdf/PDFOutput.h"

#include "pdf/PDFWriteError.h"

#include <QIODevice>

#include <utility>

namespace {
// Large enough that writing costs nothing per byte, small enough to stay in the caches.
constexpr qsizetype kChunk = 1 << 20;
}  // namespace

PDFOutput::PDFOutput(QIODevice& file) : mFile(&file), mPassAt(kChunk) {
  mBytes.reserve(kChunk + kChunk / 4);
}

PDFOutput PDFOutput::Measuring(qsizetype keepAtMost) {
  PDFOutput output;
  output.mPassAt = keepAtMost + 1;
  return output;
}

QByteArray PDFOutput::TakeBytes() {
  mPassed += mBytes.size();
  return std::exchange(mBytes, QByteArray());
}

void PDFOutput::Flush() {
  if (mFile) Pass();
}

void PDFOutput::Pass() {
  if (mFile && mFile->write(mBytes) != mBytes.size())
    throw PDFWriteError(mFile->errorString().toStdString());
  mPassed += mBytes.size();
  // Emptied, not released: the same memory takes the next chunk.
  mBytes.resize(0);
  if (!mFile) mPassAt = kChunk;
}
