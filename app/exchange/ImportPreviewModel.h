#pragma once
// The rows an import makes, worked out from the text exactly as it was obtained and the user's
// choices (encoding, format, delimiter, trimming, and for delimited text the columns and rows)
// alone. Nothing here changes the text, so
// every choice can be changed back and forth without losing a byte.
#include "core/TextEncoding.h"
#include "exchange/CSVImporter.h"
#include "exchange/SpreadsheetColumns.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace ImportPreviewModel {

// The rows of the encoding popup; the last is there only for clipboard text.
enum EncodingRow { MacRomanRow = 0, WindowsLatin1Row = 1, UTF16Row = 2, UTF8Row = 3, ClipboardRow = 4 };

// The rows of the format popup; the row index is the format.
enum Format {
  DelimitedClueAnswer = 0,
  DelimitedAnswerClue = 1,
  AnswersOnly = 2,
  CluesOnly = 3,
  EachLineFillsBoth = 4,
};

struct Row {
  QString clue;
  QString answer;
  bool operator==(const Row& other) const = default;
};

struct Choices {
  TextEncoding encoding = TextEncoding::MacRoman;
  int format = DelimitedClueAnswer;
  QString delimiter = QStringLiteral("\t");
  bool trim = true;
  // The delimited formats' columns; none takes the format's own (clue first or answer first).
  std::optional<int> clueColumn;
  std::optional<int> answerColumn;
  // The delimited formats' header row and the rows kept.
  SpreadsheetColumns::RowFilter rows;
};

// The encoding row to preselect for raw bytes: a UTF-8 or UTF-16 mark names its row, a first byte
// of 0 (or no byte at all) means UTF-16, bytes that are valid UTF-8 are UTF-8 (the system's
// encoding here), and anything else Mac OS Roman.
int GuessEncodingRow(const QByteArray& text);

// The encoding of an encoding row; the clipboard row reads the clipboard's own encoding.
TextEncoding EncodingOfRow(int row, TextEncoding clipboardEncoding);

// The bytes read in the encoding, after removing a byte-order mark of that same encoding, with
// every line end (CR, LF or CR LF) made the platform line end. UTF-16 is read little-endian after
// the FF FE mark and big-endian without it.
QString DecodeImportText(const QByteArray& text, TextEncoding encoding);

// The columns a delimited format reads without a choice of columns: clue, then answer.
std::pair<int, int> FormatColumns(int format);

// The text read in the encoding and split at the delimiter (a tab when it is empty).
CSVTable ParseTable(const QByteArray& text, TextEncoding encoding, const QString& delimiter);

// The row the clue and answer make: both trimmed when asked; none when both are then empty.
std::optional<Row> MakeRow(QString clue, QString answer, bool trim);

// Every row the import would make, in order.
std::vector<Row> BuildRows(const QByteArray& text, const Choices& choices);

}  // namespace ImportPreviewModel
