#include "core/UberMemoryBlock.h"

#include "core/LineEnd.h"

#include <QUtf8StringView>

#include <algorithm>

void UberMemoryBlock::Write(const QByteArray& text) {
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
  mReadHeadPos += count;
  return DecodeText(bytes, encoding.value_or(TextEncoding::UTF8));
}

QByteArray UberMemoryBlock::Utf8Value() {
  if (!QUtf8StringView(mBytes).isValidUtf8()) return StringValue().toUtf8();
  // Of valid UTF-8 the decoding drops only a byte-order mark at the start.
  constexpr QByteArrayView kByteOrderMark("\xef\xbb\xbf");
  return mBytes.startsWith(kByteOrderMark) ? mBytes.sliced(kByteOrderMark.size()) : mBytes;
}

QString UberMemoryBlock::ReadAll(std::optional<TextEncoding> encoding) {
  return DecodeText(mBytes, encoding.value_or(TextEncoding::UTF8));
}
