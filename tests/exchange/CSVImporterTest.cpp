// Delimited text as the import reads it and the text export writes it.
#include "exchange/CSVImporter.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<QString>>;

// Reads the text and keeps just the column texts of the table, so that a result can be compared
// with a nested list written in the test.
Rows Read(const QString& text, const QString& delimiter = QStringLiteral(",")) {
  const CSVTable table = CSVImporter::ImportText(text, delimiter);
  Rows rows;
  for (const CSVRow& row : table.mRows) rows.push_back(row.mColumns);
  return rows;
}

struct ReadCase {
  const char* text;
  const char* delimiter;
  Rows rows;
};

TEST(CSVImporterTest, ReadsRowsAndFieldsByTheQuotingRules) {
  // A line end starts a new row, so "a,b\n" has a second row with one empty field. An opening
  // quotation mark that is never closed is dropped and protects nothing: "abc,def after it still
  // splits at the comma. A delimiter of two characters, ";;", is matched as a whole and does not
  // leave an empty field between.
  const std::vector<ReadCase> cases = {
      {"a,b", ",", {{"a", "b"}}},
      {"a,b\n", ",", {{"a", "b"}, {""}}},
      {"a,,b", ",", {{"a", "", "b"}}},
      {"a,b,\nc", ",", {{"a", "b", ""}, {"c"}}},
      {"\"x,y\",z", ",", {{"x,y", "z"}}},
      {"\"he said \"\"hi\"\"\",z", ",", {{"he said \"hi\"", "z"}}},
      {"\"abc,def", ",", {{"abc", "def"}}},
      {"x\n\"a\nb\"\ny", ",", {{"x"}, {"a\nb"}, {"y"}}},
      {"\"two\nline \"\"end\"\"\",X\nnext,Y", ",", {{"two\nline \"end\"", "X"}, {"next", "Y"}}},
      {"\"\"", ",", {{""}}},
      {"\"\"\"\"", ",", {{"\""}}},
      // A quotation mark inside a bare field is a letter: it protects nothing and is kept as typed.
      {"Height 6'2\",TALL\nSpeak,SAY\nNo quote,NONE", ",",
       {{"Height 6'2\"", "TALL"}, {"Speak", "SAY"}, {"No quote", "NONE"}}},
      {"ab\"c,d\"e,f", ",", {{"ab\"c", "d\"e", "f"}}},
      {"a\"", ",", {{"a\""}}},
      {"a\"\"b,say \"\"hi\"\"", ",", {{"a\"\"b", "say \"\"hi\"\""}}},
      {"The \"Big\" Apple\tNYC\n\"x\ty\"\tZ", "\t", {{"The \"Big\" Apple", "NYC"}, {"x\ty", "Z"}}},
      {"a;;b", ";;", {{"a", "b"}}},
      {"clue\tanswer\nsecond\tANSWER", "\t", {{"clue", "answer"}, {"second", "ANSWER"}}},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(Read(QString::fromUtf8(c.text), QString::fromUtf8(c.delimiter)), c.rows) << c.text;
  }
}

TEST(CSVImporterTest, ReadingOutsideTheTableGivesEmptyText) {
  const CSVTable empty = CSVImporter::ImportText(QString(), QStringLiteral(","));
  // MaxRow is the index of the last row, not a count, so a table without rows gives -1.
  EXPECT_EQ(empty.MaxRow(), -1);
  EXPECT_EQ(empty.GetText(0, 0), QString());

  const CSVTable table = CSVImporter::ImportText(QStringLiteral("a,b\nc"), QStringLiteral(","));
  EXPECT_EQ(table.MaxRow(), 1);
  EXPECT_EQ(table.GetText(1, 0), QStringLiteral("c"));
  // Row 1 has one field while row 0 has two: short rows are not filled up, and the missing field
  // reads as empty.
  EXPECT_EQ(table.GetText(1, 1), QString());
  EXPECT_EQ(table.GetText(-1, 0), QString());
  EXPECT_EQ(table.GetText(2, 0), QString());
  EXPECT_EQ(table.GetText(0, -1), QString());
}

TEST(CSVImporterTest, WritesAFieldQuotedOnlyWhenItMustBeAndReadsItBack) {
  const QString tab = QStringLiteral("\t");
  const QString comma = QStringLiteral(",");
  EXPECT_EQ(CSVImporter::EncodeCSV(QString(), comma), QString());
  EXPECT_EQ(CSVImporter::EncodeCSV(QStringLiteral(" inner blanks "), comma), QStringLiteral(" inner blanks "));
  // Whether a comma needs quoting depends on the delimiter: the field stays bare in tab-delimited
  // text and is quoted in the next line's comma-delimited text.
  EXPECT_EQ(CSVImporter::EncodeCSV(QStringLiteral("a,b"), tab), QStringLiteral("a,b"));
  EXPECT_EQ(CSVImporter::EncodeCSV(QStringLiteral("a,b"), comma), QStringLiteral("\"a,b\""));
  // A quotation mark makes the field quoted whatever the delimiter, and each mark inside is
  // doubled.
  EXPECT_EQ(CSVImporter::EncodeCSV(QStringLiteral("say \"x\""), tab), QStringLiteral("\"say \"\"x\"\"\""));
  EXPECT_EQ(CSVImporter::EncodeCSV(QStringLiteral("two\nlines"), tab), QStringLiteral("\"two\nlines\""));

  for (const char* field : {"", "a", "a,b", "\"", "a\"", "\"a\"", "x\ny", " q\"\"q ", "a\tb"}) {
    const QString value = QString::fromUtf8(field);
    for (const QString& delimiter : {tab, comma}) {
      // DecodeCSV is not told the delimiter. It has to undo the quoting where there is some and
      // leave a bare field such as a as it is.
      EXPECT_EQ(CSVImporter::DecodeCSV(CSVImporter::EncodeCSV(value, delimiter)), value) << field;
      // A written row of the field between two others reads back as the same three fields.
      const QString row = QStringLiteral("L") + delimiter + CSVImporter::EncodeCSV(value, delimiter) +
                          delimiter + QStringLiteral("R");
      // The neighbors show that the field neither runs into the next one nor breaks the row, even
      // when it holds the delimiter or a line end.
      EXPECT_EQ(Read(row, delimiter), (Rows{{QStringLiteral("L"), value, QStringLiteral("R")}})) << field;
    }
  }
}

}  // namespace
