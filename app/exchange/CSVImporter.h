#pragma once
// The program's one definition of delimited text: rows separated by the platform line end,
// fields by a delimiter string, a field quoted exactly when it holds the delimiter, a quotation
// mark or a line end. Positions are 1-based character positions; 0 means not found.
#include <QString>

#include <vector>

class CSVRow {
 public:
  void AddColumnText(const QString& text) { mColumns.push_back(text); }
  // The field, or "" for an index outside the row.
  QString GetText(int column) const;

  std::vector<QString> mColumns;
};

class CSVTable {
 public:
  void AddRow(CSVRow row) { mRows.push_back(std::move(row)); }
  // The index of the last row, -1 for a table without rows.
  int MaxRow() const { return int(mRows.size()) - 1; }
  // The field, or "" for a row or column outside the table.
  QString GetText(int row, int column) const;

  std::vector<CSVRow> mRows;
};

namespace CSVImporter {

enum csvTokens { TokenDelimiter = 0, TokenEndOfLine = 1, TokenEndOfText = 2, TokenQuote = 3 };

// Splits the text into rows and fields. Every line end of the text must already be the platform
// line end. The end of the text always closes a row.
CSVTable ImportText(const QString& text, const QString& delimiter);
// The field as written: bare, or quoted with its quotation marks doubled.
QString EncodeCSV(const QString& field, const QString& delimiter);
// The value of a raw field. A quoted field (one that begins with a quotation mark) loses its
// opening and closing marks and has its doubled ones made one; any other field is kept as typed.
QString DecodeCSV(const QString& rawField);
// The next delimiter or line end after the field that begins at start, or the end of text. In a
// field that begins with a quotation mark, quoted stretches protect delimiters and line ends.
void FindNextToken(const QString& text, const QString& delimiter, int start, int& kind, int& position);
// The first found of the three positions, or the end of text when none was found.
void WhichTokenIsFirst(int delimiterPosition, int quotePosition, int endOfLinePosition,
                       int endOfTextPosition, int& kind, int& position);

}  // namespace CSVImporter
