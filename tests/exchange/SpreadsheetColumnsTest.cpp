// The columns and rows a spreadsheet's import offers: the header guess, the captions and the
// values a row filter chooses from.
#include "exchange/SpreadsheetColumns.h"

#include <gtest/gtest.h>

namespace {

// Parses the text as UTF-8 with the comma given as separator, so nothing about the separator is
// left to guesswork and a case's columns are just what its commas show.
CSVTable Table(const char* text) {
  return CSVImporter::ImportText(QString::fromUtf8(text), QStringLiteral(","));
}

// Two known names make a header; one alone does not, since WORD may itself be an entry. Without
// known names, text above numbers decides it: Semana stands over 1 and 2, but Year stands over
// 1999 and next, a mixed column. A row with nothing below it is no header, even Clue,Answer.
TEST(SpreadsheetColumnsTest, TheFirstRowIsAHeaderWhenItNamesColumnsOrStandsApartFromNumbers) {
  struct Case {
    const char* name;
    const char* text;
    bool header;
  };
  const std::vector<Case> cases = {
      {"usual names", "Clue,Answer\nRed planet,MARS\n", true},
      {"names in any case, trimmed", " WORD , definition\nMARS,Red planet", true},
      {"one name alone may be an entry", "Short,WORD\nLong,PHRASE\n", false},
      {"a name above numbers", "Semana,Palabra,Pista\n1,casa,house\n2,perro,dog\n", true},
      {"numbers in the first row too", "1,casa,house\n2,perro,dog\n", false},
      {"words throughout", "Red planet,MARS\nStriped cat,TIGER\n", false},
      {"a column of mixed values", "Year,x\n1999,a\nnext,b\n", false},
      {"one row alone", "Clue,Answer", false},
      {"an empty text", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SpreadsheetColumns::GuessHeaderRow(Table(c.text)), c.header) << c.name;
}

TEST(SpreadsheetColumnsTest, CaptionsAndValuesComeFromTheFirstRowsBelowTheHeader) {
  // The repeated 1 is offered once, and the last row, two empty cells, adds no value.
  const CSVTable table = Table("Week,Word\n1,casa\n1,perro\n2,a long word that needs cutting short\n,\n");
  EXPECT_EQ(SpreadsheetColumns::ColumnCount(table), 2);
  EXPECT_EQ(SpreadsheetColumns::ColumnCaption(table, 0, true), "1: Week");
  EXPECT_EQ(SpreadsheetColumns::ColumnCaption(table, 1, false), "2: Word, casa");
  EXPECT_EQ(SpreadsheetColumns::ColumnCaption(table, 1, true), "2: Word");
  EXPECT_EQ(SpreadsheetColumns::ColumnValues(table, 0, true), (QStringList{"1", "2"}));
  EXPECT_EQ(SpreadsheetColumns::ColumnValues(table, 0, false), (QStringList{"Week", "1", "2"}));
  // The sample is cut after 24 characters and the ellipsis added; the "2: " in front is not
  // counted.
  EXPECT_EQ(SpreadsheetColumns::ColumnCaption(Table("x,a long word that needs cutting short"), 1, false),
            QString("2: a long word that needs c") + QChar(0x2026));
  // A row of endless commas offers no endless popup.
  EXPECT_EQ(SpreadsheetColumns::ColumnCount(Table(QByteArray(1000, ',').constData())),
            SpreadsheetColumns::kMaxColumns);
}

}  // namespace
