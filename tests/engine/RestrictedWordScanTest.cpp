/*
 * Checks FindWordInLetterGrid on small written-out grids: where a match is reported, which of two
 * matches wins, and which words are not found. GridFromRows turns rows of text into a grid,
 * Letters turns a word into one string per letter, and the tests pass both to the search and read
 * the hit it fills in. The direction in a hit is 0 along a row, 1 down a column, 2 down to the
 * right and 3 up to the right.
 */
#include "engine/RestrictedWordScan.h"

#include <gtest/gtest.h>

namespace {

// Rows given top to bottom, one character per cell.
LetterGrid GridFromRows(const QStringList& rows) {
  // The outer vector holds columns and the inner one rows, so a cell is grid[x][y]. The first row
  // sets the width: the list must not be empty, and no later row may be longer than the first.
  LetterGrid grid(rows[0].size(), std::vector<QString>(rows.size()));
  for (int y = 0; y < rows.size(); ++y)
    for (int x = 0; x < rows[y].size(); ++x) grid[x][y] = rows[y].mid(x, 1);
  return grid;
}

QStringList Letters(const QString& word) {
  QStringList letters;
  for (QChar c : word) letters << QString(c);
  return letters;
}

TEST(RestrictedWordScan, FindsWordsAlongEveryKindOfLine) {
  struct Case {
    const char* name;
    QStringList rows;
    const char* word;
    RestrictedWordHit expected;
  };
  // The expected hit is column, row, direction of the word's first letter. In "AAAB" the try at
  // column 0 fails at its third letter, so AAB must be found again from column 1.
  const Case cases[] = {
      {"row from top-left", {"CATX", "XXXX", "XXXX"}, "CAT", {0, 0, 0}},
      {"restart after a partial match", {"AAAB", "XXXX"}, "AAB", {1, 0, 0}},
      {"column", {"XQX", "XRX", "XSX"}, "QRS", {1, 0, 1}},
      {"anti-diagonal from the lower left", {"XXC", "XBX", "AXX"}, "ABC", {0, 2, 3}},
      {"diagonal from the top", {"AXX", "XBX", "XXC"}, "ABC", {0, 0, 2}},
      {"corner diagonal of two cells", {"XAX", "XXB", "XXX"}, "AB", {1, 0, 2}},
      {"corner anti-diagonal of two cells", {"XXX", "XXA", "XBX"}, "BA", {1, 2, 3}},
      {"letter case ignored", {"XcAt", "XXXX"}, "CAT", {1, 0, 0}},
  };
  for (const Case& c : cases) {
    QStringList rows = c.rows;
    const int width = rows[0].size();
    // Cuts or pads each row to the first one's width, which GridFromRows relies on.
    for (QString& r : rows) r = r.left(width).leftJustified(width, 'X');
    RestrictedWordHit hit;
    ASSERT_TRUE(FindWordInLetterGrid(GridFromRows(rows), Letters(c.word), hit)) << c.name;
    EXPECT_EQ(hit.column, c.expected.column) << c.name;
    EXPECT_EQ(hit.row, c.expected.row) << c.name;
    EXPECT_EQ(hit.direction, c.expected.direction) << c.name;
  }
}

TEST(RestrictedWordScan, RowsComeBeforeColumnsAndDiagonals) {
  // "AB" runs down column 0 and across row 2; the row is reported.
  const LetterGrid grid = GridFromRows({"AXX", "BXX", "ABX"});
  RestrictedWordHit hit;
  ASSERT_TRUE(FindWordInLetterGrid(grid, Letters("AB"), hit));
  EXPECT_EQ(hit.direction, 0);
  // Row 2 tells the two matches apart as well: the one down column 0 would start in row 0.
  EXPECT_EQ(hit.row, 2);
}

TEST(RestrictedWordScan, CharactersOfMoreThanOneByteAreMatchedPerCell) {
  LetterGrid grid = GridFromRows({"XXXX", "XXXX"});
  grid[1][1] = QString::fromUtf8("É");
  grid[2][1] = "T";
  grid[3][1] = QString::fromUtf8("e\u0301");  // e with a combining accent: one character
  RestrictedWordHit hit;
  ASSERT_TRUE(FindWordInLetterGrid(grid, {QString::fromUtf8("é"), "t"}, hit));
  EXPECT_EQ(hit.column, 1);
  EXPECT_EQ(hit.row, 1);
  // The accented letter is two code units in one cell, so it must match as a whole. The same hit
  // is filled again, its column going from 1 to 2.
  ASSERT_TRUE(FindWordInLetterGrid(grid, {"T", QString::fromUtf8("e\u0301")}, hit));
  EXPECT_EQ(hit.column, 2);
}

TEST(RestrictedWordScan, MissingAndEmptyWordsAreNotFound) {
  const LetterGrid grid = GridFromRows({"ABC", "DEF"});
  RestrictedWordHit hit;
  EXPECT_FALSE(FindWordInLetterGrid(grid, {}, hit));
  EXPECT_FALSE(FindWordInLetterGrid(grid, Letters("CBAX"), hit));
  // A and E lie on a diagonal, which then leaves the two-row grid: a partial match at the edge is
  // no match.
  EXPECT_FALSE(FindWordInLetterGrid(grid, Letters("AE F"), hit));
  EXPECT_FALSE(FindWordInLetterGrid(grid, Letters("FC"), hit));  // would wrap rows
}

}  // namespace
