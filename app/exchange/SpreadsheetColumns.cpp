/*
 * Reads a parsed table to offer its columns for import and to choose the rows that come in.
 * ColumnCount, GuessHeaderRow and ColumnCaption look at the first kSampleRows rows only, while
 * ColumnValues walks the whole table, so a value that first appears far down is still offered. The
 * header guess is passed back in by the caller as a flag. Nothing is kept between calls.
 */
#include "exchange/SpreadsheetColumns.h"

#include <QSet>

#include <algorithm>

namespace SpreadsheetColumns {

namespace {

// The longest sample of a field a caption shows.
constexpr int kCaptionSampleLength = 24;

// MaxRow is the last row's index, so one is added for an exclusive end: a MaxRow of 4 gives 5, and
// one of 99 gives 20.
int SampleEnd(const CSVTable& table) {
  return std::min(table.MaxRow() + 1, kSampleRows);
}

bool IsNumber(const QString& text) {
  bool ok = false;
  text.trimmed().toDouble(&ok);
  return ok;
}

bool IsUsualColumnName(const QString& field) {
  static const QStringList names = {
      QStringLiteral("clue"),   QStringLiteral("clues"),    QStringLiteral("answer"),
      QStringLiteral("answers"), QStringLiteral("word"),    QStringLiteral("words"),
      QStringLiteral("hint"),   QStringLiteral("question"), QStringLiteral("definition"),
      QStringLiteral("solution"), QStringLiteral("term"),   QStringLiteral("week"),
      QStringLiteral("lesson"), QStringLiteral("unit"),     QStringLiteral("category"),
  };
  return names.contains(field.trimmed().toLower());
}

QString Sample(const QString& field) {
  const QString text = field.simplified();
  return text.size() <= kCaptionSampleLength ? text : text.left(kCaptionSampleLength) + QChar(0x2026);
}

}  // namespace

int ColumnCount(const CSVTable& table) {
  int count = 0;
  for (int row = 0; row < SampleEnd(table); ++row)
    count = std::max(count, int(table.mRows[size_t(row)].mColumns.size()));
  return std::min(count, kMaxColumns);
}

// The second test needs one column with text on top and nothing but numbers or blanks below:
// "Score", "3", "", "7" makes a header, but a single "n/a" further down rules that column out.
bool GuessHeaderRow(const CSVTable& table) {
  const int end = SampleEnd(table);
  if (end < 2) return false;
  const int columns = ColumnCount(table);
  // One name alone could be an entry (the answer WORD); two make a header.
  int names = 0;
  for (int column = 0; column < columns; ++column)
    if (IsUsualColumnName(table.GetText(0, column))) ++names;
  if (names >= 2) return true;
  for (int column = 0; column < columns; ++column) {
    const QString first = table.GetText(0, column).trimmed();
    if (first.isEmpty() || IsNumber(first)) continue;
    bool numbersBelow = false;
    bool othersBelow = false;
    for (int row = 1; row < end; ++row) {
      const QString field = table.GetText(row, column).trimmed();
      if (field.isEmpty()) continue;
      (IsNumber(field) ? numbersBelow : othersBelow) = true;
    }
    if (numbersBelow && !othersBelow) return true;
  }
  return false;
}

// Both texts go into one arg call, so a "%1" or "%2" inside a sample is left as it stands.
QString ColumnCaption(const CSVTable& table, int column, bool headerRow) {
  const QString number = QString::number(column + 1);
  if (headerRow) return QStringLiteral("%1: %2").arg(number, Sample(table.GetText(0, column)));
  QStringList samples;
  for (int row = 0; row < SampleEnd(table) && samples.size() < 2; ++row) {
    const QString field = Sample(table.GetText(row, column));
    if (!field.isEmpty()) samples << field;
  }
  return QStringLiteral("%1: %2").arg(number, samples.join(QStringLiteral(", ")));
}

QStringList ColumnValues(const CSVTable& table, int column, bool headerRow) {
  QStringList values;
  QSet<QString> seen;
  for (int row = headerRow ? 1 : 0; row <= table.MaxRow(); ++row) {
    const QString value = table.GetText(row, column).trimmed();
    if (value.isEmpty() || seen.contains(value)) continue;
    seen.insert(value);
    values << value;
  }
  return values;
}

// The comparison is case-sensitive, as in ColumnValues, so a value taken from that list finds its
// rows. An empty value keeps the rows whose field is blank.
bool KeepsRow(const CSVTable& table, int row, const RowFilter& filter) {
  if (filter.headerRow && row == 0) return false;
  if (filter.column < 0) return true;
  return table.GetText(row, filter.column).trimmed() == filter.value.trimmed();
}

}  // namespace SpreadsheetColumns
