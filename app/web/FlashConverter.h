#pragma once
// The value forms the web player reads in its data file, and the escaping of the file's texts.
#include <QByteArray>
#include <QColor>
#include <QString>

#include <cstdint>

namespace FlashConverter {

// "1" for true, the empty text for false.
QByteArray BooleanString(bool value);
// 1 "left", 2 "center", 3 "right"; every other code "left".
QByteArray AlignString(int32_t alignment);
// "0x" and RRGGBB in upper case.
QByteArray ColorString(const QColor& colour);

// A text for the data file or the page: the characters XML does not allow are dropped (control
// characters but tab, line feed and carriage return, U+FFFE, U+FFFF and unpaired surrogates), then quote, "&", "<" and ">" become entities and
// tab and line feed character references. With lineBreaks each line end (carriage return or
// line feed) becomes "<br/>" instead.
QByteArray EncodeText(const QString& text, bool lineBreaks = false);

}  // namespace FlashConverter
