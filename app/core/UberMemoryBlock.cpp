/*
 * Keeps raw bytes in one growing array with separate read and write positions, so reading removes
 * nothing and does not disturb appending. Bytes are decoded only when read.
 */
#include "core/UberMemoryBlock.h"

#include "core/LineEnd.h"

#include <algorithm>

void UberMemoryBlock::Write(const QByteArray& text) {
  // The write position equals the old size, so growing first makes exactly the room the copy
  // fills.
  mBytes.resize(mBytes.size() + text.size());
  std::copy(text.begin(), text.end(), mBytes.begin() + mWriteHeadPos);
  mWriteHeadPos += static_cast<int>(text.size());
}

void UberMemoryBlock::WriteLine(const QByteArray& text) {
  Write(text);
  Write(QByteArray(Globals::kPlatformLineEnd));
}

QString UberMemoryBlock::Read(int count, std::optional<TextEncoding> encoding) {
  const QByteArray bytes = mBytes.mid(mReadHeadPos, std::max(count, 0));
  // Moves by the count asked for, not the bytes found, so a request past the end makes EndOfFile
  // true.
  mReadHeadPos += count;
  return DecodeText(bytes, encoding.value_or(TextEncoding::UTF8));
}

QByteArray UberMemoryBlock::Utf8Value() { return Utf8AsDecoded(mBytes); }

QString UberMemoryBlock::ReadAll(std::optional<TextEncoding> encoding) {
  return DecodeText(mBytes, encoding.value_or(TextEncoding::UTF8));
}
