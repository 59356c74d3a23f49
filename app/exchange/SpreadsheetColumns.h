#pragma once
// The columns of a spreadsheet's rows as the import offers them: which column is the clue and which
// the answer, whether the first row names the columns, and which rows one value of a third column
// keeps (a term's words kept by week, say). Plain functions over a parsed table, so that the
// window only shows what they give.
#include "exchange/CSVImporter.h"

#include <QString>
#include <QStringList>

namespace SpreadsheetColumns {

// The rows looked at to offer columns and guess a header: the first rows the preview shows.
inline constexpr int kSampleRows = 20;
// The most columns offered: a row of a thousand commas is no spreadsheet a user chooses from.
inline constexpr int kMaxColumns = 64;

// How many columns the first rows hold, up to kMaxColumns.
int ColumnCount(const CSVTable& table);

// Whether the first row names the columns rather than holding an entry: two of its fields are
// usual column names ("Clue", "Answer", "Week" ...), or it is the only row whose field in some
// column is not a number.
bool GuessHeaderRow(const CSVTable& table);

// The caption of a column in the popups: its number and what the first rows hold in it, its name
// alone when the first row is a header.
QString ColumnCaption(const CSVTable& table, int column, bool headerRow);

// The values the column holds below the header, trimmed, each once, in the order they first come.
QStringList ColumnValues(const CSVTable& table, int column, bool headerRow);

// What a row of the table must be to be imported.
struct RowFilter {
  bool headerRow = false;
  // The column whose value chooses the rows; -1 keeps every row.
  int column = -1;
  QString value;
};

// Whether the row is imported: not the header, and holding the value in the filter's column
// (compared trimmed).
bool KeepsRow(const CSVTable& table, int row, const RowFilter& filter);

}  // namespace SpreadsheetColumns
