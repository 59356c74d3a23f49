/*
 * Reads delimited text by moving a 1-based start position from field to field: FindNextToken finds
 * where the field ends, and DecodeCSV turns the raw slice into its value. EncodeCSV picks its
 * tokens with the same WhichTokenIsFirst, so it quotes what the reader would otherwise split on.
 * The loops over text yield as they go, so a long import lets other work run.
 */
#include "exchange/CSVImporter.h"

#include "core/LineEnd.h"
#include "framework/CooperativeThread.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

const QString kQuote = QStringLiteral("\"");
const QString kLineEnd = QString::fromLatin1(Globals::kPlatformLineEnd);

// The 1-based position of what from start (1-based), 0 when it does not occur.
int Find(const QString& text, const QString& what, int start) {
  // indexOf answers -1 when nothing is found, which the added 1 turns into 0.
  return int(text.indexOf(what, start - 1)) + 1;
}

}  // namespace

QString CSVRow::GetText(int column) const {
  return column >= 0 && column < int(mColumns.size()) ? mColumns[size_t(column)] : QString();
}

QString CSVTable::GetText(int row, int column) const {
  return row >= 0 && row <= MaxRow() ? mRows[size_t(row)].GetText(column) : QString();
}

namespace CSVImporter {

void WhichTokenIsFirst(int delimiterPosition, int quotePosition, int endOfLinePosition,
                       int endOfTextPosition, int& kind, int& position) {
  std::array<std::pair<int, int>, 3> candidates = {{{delimiterPosition, TokenDelimiter},
                                                    {quotePosition, TokenQuote},
                                                    {endOfLinePosition, TokenEndOfLine}}};
  // Positions of 0 sort to the front and are skipped below. With delimiter 4, no quotation mark
  // and line end 2, the line end wins. On a tie the order of the list decides, delimiter first.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [candidatePosition, candidateKind] : candidates) {
    if (candidatePosition != 0) {
      kind = candidateKind;
      position = candidatePosition;
      return;
    }
    Threads::Yield();
  }
  kind = TokenEndOfText;
  position = endOfTextPosition;
}

void FindNextToken(const QString& text, const QString& delimiter, int start, int& kind, int& position) {
  const int endOfText = int(text.size()) + 1;
  // Only a field that begins with a quotation mark is quoted; in any other a mark is a letter
  // like the rest, as in 6'2" or a "nickname".
  const bool quoted = text.mid(start - 1, 1) == kQuote;
  while (true) {
    WhichTokenIsFirst(Find(text, delimiter, start), quoted ? Find(text, kQuote, start) : 0,
                      Find(text, kLineEnd, start), endOfText, kind, position);
    if (kind != TokenQuote) return;
    // A quoted stretch: what lies up to the next quotation mark is protected. Without one, the
    // lone mark protects nothing.
    start = position + 1;
    // In "a,b",c the mark at 1 closes at 5, so the search resumes at 6 and finds the second comma.
    // A doubled mark closes one stretch and opens the next at once, so the field stays protected.
    const int closing = Find(text, kQuote, start);
    if (closing != 0) start = closing + 1;
    Threads::Yield();
  }
}

CSVTable ImportText(const QString& text, const QString& delimiter) {
  CSVTable table;
  // An empty text gives no rows, while a text that ends in a line end gives a last row with one
  // empty field.
  if (text.isEmpty()) return table;
  int start = 1;
  CSVRow row;
  int kind = TokenEndOfText;
  do {
    int position = 0;
    FindNextToken(text, delimiter, start, kind, position);
    row.AddColumnText(DecodeCSV(text.mid(start - 1, position - start)));
    if (kind == TokenEndOfLine || kind == TokenEndOfText) {
      table.AddRow(std::move(row));
      row = CSVRow();
    }
    // Steps over the token itself, as a delimiter or line end may be longer than one character.
    // After the end of text the value is not used.
    start = position + int(kind == TokenDelimiter ? delimiter.size() : kLineEnd.size());
    Threads::Yield();
  } while (kind != TokenEndOfText);
  return table;
}

QString DecodeCSV(const QString& rawField) {
  if (!rawField.startsWith(kQuote)) return rawField;
  QString field = rawField.mid(1);
  if (field.endsWith(kQuote)) field.chop(1);
  // The outer marks must go first: four marks stand for a field of one mark, and halving them
  // before stripping would leave it empty.
  field.replace(QStringLiteral("\"\""), kQuote);
  return field;
}

QString EncodeCSV(const QString& field, const QString& delimiter) {
  int kind = TokenEndOfText;
  int position = 0;
  WhichTokenIsFirst(Find(field, delimiter, 1), Find(field, kQuote, 1),
                    Find(field, kLineEnd, 1), int(field.size()) + 1, kind, position);
  // Nothing found means the field can stand bare, the empty field included. 6'2" holds a mark and
  // is written "6'2""".
  if (kind == TokenEndOfText) return field;
  QString doubled = field;
  doubled.replace(kQuote, QStringLiteral("\"\""));
  return kQuote + doubled + kQuote;
}

}  // namespace CSVImporter
