/*
 * Turns raw import bytes into clue and answer rows, decoding them afresh on each call and keeping
 * no state. BuildRows leads: delimited formats go through ParseTable to a table whose kept rows
 * supply two columns, while the other formats split the decoded text into lines. Both ways decode
 * with DecodeImportText and pass each candidate through MakeRow, which drops the empty ones.
 */
#include "exchange/ImportPreviewModel.h"

#include "core/ByteOrderMarks.h"
#include "core/LineEnd.h"
#include "exchange/CSVImporter.h"
#include "framework/CooperativeThread.h"

#include <QStringDecoder>
#include <QStringList>

namespace ImportPreviewModel {

// The mark is looked at before the bytes, and a mark of another encoding falls through to the byte
// tests. Plain ASCII survives the UTF-8 round trip and gives UTF8Row; a lone byte 8E comes back as
// EF BF BD, differs, and gives MacRomanRow.
int GuessEncodingRow(const QByteArray& text) {
  const std::optional<TextEncoding> marked = Globals::GetTextEncodingFromBOM(text);
  if (marked == TextEncoding::UTF8) return UTF8Row;
  if (marked == TextEncoding::UTF16) return UTF16Row;
  const char first = text.isEmpty() ? '\0' : text.at(0);
  if (first == '\0') return UTF16Row;
  // Bytes that are no UTF-8 come back changed (each bad sequence read as U+FFFD).
  return QString::fromUtf8(text).toUtf8() == text ? UTF8Row : MacRomanRow;
}

TextEncoding EncodingOfRow(int row, TextEncoding clipboardEncoding) {
  switch (row) {
    case WindowsLatin1Row: return TextEncoding::Windows1252;
    case UTF16Row: return TextEncoding::UTF16;
    case UTF8Row: return TextEncoding::UTF8;
    case ClipboardRow: return clipboardEncoding;
    // Also takes a row outside the list, such as the -1 of a popup with nothing selected.
    default: return TextEncoding::MacRoman;
  }
}

QString DecodeImportText(const QByteArray& text, TextEncoding encoding) {
  QByteArray bytes = text;
  const std::optional<TextEncoding> marked = Globals::GetTextEncodingFromBOM(text);
  // A mark of a different encoding stays in the text and is decoded as characters: EF BB BF read
  // as Windows-1252 becomes three visible letters and signs.
  const bool ownMark = marked == encoding &&
                       (encoding == TextEncoding::UTF8 || encoding == TextEncoding::UTF16 ||
                        encoding == TextEncoding::UCS4);
  if (ownMark) bytes = Globals::TrimBOMFromString(text);

  QString decoded;
  if (encoding == TextEncoding::UTF16) {
    // The only UTF-16 mark known is the little-endian one; unmarked UTF-16 is guessed from a
    // leading zero byte, which is how big-endian text of Latin letters starts.
    QStringDecoder decoder(ownMark ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::ConvertInitialBom);
    decoded = decoder.decode(bytes);
  } else {
    decoded = DecodeText(bytes, encoding);
  }
  const QString lineEnd = QString::fromLatin1(Globals::kPlatformLineEnd);
  // The pair comes first: with a one-character line end, "a", CR LF, "b" gives two lines, whereas
  // replacing CR first would put an empty line between them.
  decoded.replace(QLatin1String("\r\n"), lineEnd);
  decoded.replace(QLatin1Char('\r'), lineEnd);
  decoded.replace(QLatin1Char('\n'), lineEnd);
  return decoded;
}

std::pair<int, int> FormatColumns(int format) {
  return format == DelimitedAnswerClue ? std::pair{1, 0} : std::pair{0, 1};
}

CSVTable ParseTable(const QByteArray& text, TextEncoding encoding, const QString& delimiter) {
  return CSVImporter::ImportText(DecodeImportText(text, encoding),
                                 delimiter.isEmpty() ? QStringLiteral("\t") : delimiter);
}

std::optional<Row> MakeRow(QString clue, QString answer, bool trim) {
  if (trim) {
    clue = clue.trimmed();
    answer = answer.trimmed();
  }
  // Tested after trimming, so a row of blanks is dropped only when trim is on; a row with just one
  // side filled is kept.
  if (clue.isEmpty() && answer.isEmpty()) return std::nullopt;
  return Row{clue, answer};
}

std::vector<Row> BuildRows(const QByteArray& text, const Choices& choices) {
  std::vector<Row> rows;
  // Other work may run at each yield while text and choices are still held by reference, so the
  // caller must leave both unchanged until BuildRows returns.
  auto add = [&](const QString& clue, const QString& answer) {
    if (std::optional<Row> row = MakeRow(clue, answer, choices.trim)) rows.push_back(*row);
    Threads::Yield();
  };
  if (choices.format == DelimitedClueAnswer || choices.format == DelimitedAnswerClue) {
    const CSVTable table = ParseTable(text, choices.encoding, choices.delimiter);
    const auto [clueColumn, answerColumn] = FormatColumns(choices.format);
    // MaxRow is the last row's index, not a count, hence the <=.
    for (int i = 0; i <= table.MaxRow(); ++i) {
      if (!SpreadsheetColumns::KeepsRow(table, i, choices.rows)) continue;
      // Each column falls back by itself: with the answer-first format and only clueColumn set, to
      // 2, the clue comes from column 2 and the answer from column 0.
      add(table.GetText(i, choices.clueColumn.value_or(clueColumn)),
          table.GetText(i, choices.answerColumn.value_or(answerColumn)));
    }
    return rows;
  }
  const QString decoded = DecodeImportText(text, choices.encoding);
  // The empty piece after a final line end makes no row, because MakeRow rejects it. Column
  // choices and the row filter play no part here.
  for (const QString& line : decoded.split(QString::fromLatin1(Globals::kPlatformLineEnd))) {
    switch (choices.format) {
      case AnswersOnly: add(QString(), line); break;
      case CluesOnly: add(line, QString()); break;
      default: add(line, line); break;
    }
  }
  return rows;
}

}  // namespace ImportPreviewModel
