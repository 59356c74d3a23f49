// The rows an import makes from raw bytes and the user's choices.
#include "exchange/ImportPreviewModel.h"

#include "exchange/SpreadsheetColumns.h"
#include "framework/Encodings.h"

#include <gtest/gtest.h>

namespace {

using ImportPreviewModel::Row;
using Rows = std::vector<Row>;

// Checks the import's rules on raw bytes without a window. The first test covers the guess of an
// encoding from the bytes alone; the other two set up Choices for each table entry, call BuildRows
// and compare the resulting clue and answer pairs. Decoding, splitting into records, picking
// columns, trimming and filtering are thus seen only through the finished rows.
QByteArray Bytes(const char* text, int size = -1) {
  // Without a size the text ends at its first zero byte. UTF-16 samples contain zeros, so they
  // must pass their full length, such as 4 for FF FE 61 00.
  return size < 0 ? QByteArray(text) : QByteArray(text, size);
}

// A mark decides first, then a leading zero byte or an empty text means UTF-16. What is left is
// UTF-8 if the bytes are valid as such, otherwise Mac OS Roman.
TEST(ImportPreviewModelTest, TheEncodingGuessFollowsTheMarkOrTheFirstByte) {
  struct Case {
    const char* name;
    QByteArray text;
    int row;
  };
  // FF FE 00 00 is not accepted as a UTF-16 mark although it begins like one; FF is neither zero
  // nor valid UTF-8, so the guess falls through to Mac OS Roman. In the last case C3 announces a
  // second byte that never comes, which makes the whole text invalid as UTF-8.
  const std::vector<Case> cases = {
      {"UTF-8 mark", Bytes("\xEF\xBB\xBF" "abc"), ImportPreviewModel::UTF8Row},
      {"UTF-16 mark", Bytes("\xFF\xFE" "a\0", 4), ImportPreviewModel::UTF16Row},
      {"short UTF-16 mark", Bytes("\xFF\xFE"), ImportPreviewModel::UTF16Row},
      {"big-endian mark is no mark", Bytes("\xFE\xFF\0a", 4), ImportPreviewModel::MacRomanRow},
      {"UCS-4 mark decided by its first byte", Bytes("\xFF\xFE\0\0", 4), ImportPreviewModel::MacRomanRow},
      {"first byte 0", Bytes("\0a\0b", 4), ImportPreviewModel::UTF16Row},
      {"empty text", QByteArray(), ImportPreviewModel::UTF16Row},
      {"UTF-8 without a mark", Bytes("a\xC3\xB1o,year"), ImportPreviewModel::UTF8Row},
      {"plain ASCII reads the same as UTF-8", Bytes("year"), ImportPreviewModel::UTF8Row},
      {"Mac OS Roman bytes are no UTF-8", Bytes("a\x96o"), ImportPreviewModel::MacRomanRow},
      {"a cut UTF-8 sequence is no UTF-8", Bytes("caf\xC3"), ImportPreviewModel::MacRomanRow},
  };
  for (const Case& c : cases) EXPECT_EQ(ImportPreviewModel::GuessEncodingRow(c.text), c.row) << c.name;
}

// Each case changes a few choices against the same steps, so its name says which rule broke.
TEST(ImportPreviewModelTest, RowsFollowTheEncodingFormatDelimiterAndTrimming) {
  using F = ImportPreviewModel::Format;
  struct Case {
    const char* name;
    QByteArray text;
    TextEncoding encoding;
    int format;
    // An empty delimiter stands for the tab.
    QString delimiter;
    bool trim;
    Rows rows;
  };
  const QString tab = QStringLiteral("\t");
  // The expected text is made by the same conversion the import uses, since the mark's three bytes
  // are plain characters in Mac OS Roman.
  const QString markAsMacRoman = Encodings::FromMacRoman("\xEF\xBB\xBF");
  // A quotation mark protects only when it opens a field: in 6'2" tall it comes later and stays.
  // Inside a quoted field a CR LF becomes a single line feed. Blank records disappear when
  // trimming, but without trimming a line of blanks is kept as an answer. For unmarked UTF-16, the
  // bytes 00 41 are read high byte first and give A.
  const std::vector<Case> cases = {
      {"an empty line between records", "A\tB\n\nC\tD", TextEncoding::MacRoman, F::DelimitedClueAnswer,
       tab, true, {{"A", "B"}, {"C", "D"}}},
      {"answer first", "A\tB\n\nC\tD", TextEncoding::MacRoman, F::DelimitedAnswerClue, tab, true,
       {{"B", "A"}, {"D", "C"}}},
      {"one field is a clue", "solo", TextEncoding::MacRoman, F::DelimitedClueAnswer, tab, true,
       {{"solo", ""}}},
      {"one field is an answer", "solo", TextEncoding::MacRoman, F::DelimitedAnswerClue, tab, true,
       {{"", "solo"}}},
      {"a third field is ignored", "a,b,c", TextEncoding::MacRoman, F::DelimitedClueAnswer, ",", true,
       {{"a", "b"}}},
      {"quotes protect a tab", "\"a\tb\"\tc", TextEncoding::MacRoman, F::DelimitedClueAnswer, tab, true,
       {{"a\tb", "c"}}},
      {"quotes protect a line end", "\"two\r\nlines\",x", TextEncoding::MacRoman, F::DelimitedClueAnswer,
       ",", false, {{"two\nlines", "x"}}},
      {"an unquoted quotation mark stays", "6'2\" tall,GIANT", TextEncoding::MacRoman,
       F::DelimitedClueAnswer, ",", true, {{"6'2\" tall", "GIANT"}}},
      {"a typed delimiter", "x;y", TextEncoding::MacRoman, F::DelimitedClueAnswer, ";", true, {{"x", "y"}}},
      {"no delimiter splits at tabs", "x\ty;z", TextEncoding::MacRoman, F::DelimitedClueAnswer, "", true,
       {{"x", "y;z"}}},
      {"CR, LF and CR LF all end lines", "a\rb\nc\r\nd", TextEncoding::MacRoman, F::CluesOnly, tab, true,
       {{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}}},
      {"a delimiter means nothing in a line", "a,b\tc", TextEncoding::MacRoman, F::AnswersOnly, tab, true,
       {{"", "a,b\tc"}}},
      {"each line fills both", "a,b\n two ", TextEncoding::MacRoman, F::EachLineFillsBoth, ",", true,
       {{"a,b", "a,b"}, {"two", "two"}}},
      {"white space is skipped when trimming", "x\n \t \ny", TextEncoding::MacRoman, F::AnswersOnly, tab,
       true, {{"", "x"}, {"", "y"}}},
      {"white space is an answer without trimming", " \t ", TextEncoding::MacRoman, F::AnswersOnly, tab,
       false, {{"", " \t "}}},
      {"the UTF-8 mark goes", "\xEF\xBB\xBF" "caf\xC3\xA9\tx", TextEncoding::UTF8, F::DelimitedClueAnswer,
       tab, true, {{"caf\u00E9", "x"}}},
      {"the UTF-8 mark read as Mac OS Roman", "\xEF\xBB\xBF" "clue\tx", TextEncoding::MacRoman,
       F::DelimitedClueAnswer, tab, true, {{markAsMacRoman + "clue", "x"}}},
      {"UTF-16 after FF FE is little-endian", Bytes("\xFF\xFE\xE9\0\t\0x\0", 8), TextEncoding::UTF16,
       F::DelimitedClueAnswer, tab, true, {{"\u00E9", "x"}}},
      {"unmarked UTF-16 is big-endian", Bytes("\0A\0\t\0B\0\n\0C", 10), TextEncoding::UTF16,
       F::DelimitedClueAnswer, tab, true, {{"A", "B"}, {"C", ""}}},
      {"Windows Latin 1", "\x93hi\x94\t\x80", TextEncoding::Windows1252, F::DelimitedClueAnswer, tab, true,
       {{"\u201Chi\u201D", "\u20AC"}}},
      {"Mac OS Roman", "\x8E" "t\x8E", TextEncoding::MacRoman, F::CluesOnly, tab, true,
       {{"\u00E9t\u00E9", ""}}},
      {"an empty text", "", TextEncoding::UTF16, F::DelimitedClueAnswer, tab, true, {}},
  };
  for (const Case& c : cases) {
    // Fresh choices for each case leave the columns and the row filter at their defaults, so the
    // format alone decides the order of the fields.
    ImportPreviewModel::Choices choices;
    choices.encoding = c.encoding;
    choices.format = c.format;
    choices.delimiter = c.delimiter;
    choices.trim = c.trim;
    const Rows rows = ImportPreviewModel::BuildRows(c.text, choices);
    // The sizes have to agree before the loop below indexes both lists; a mismatch ends the test
    // here.
    ASSERT_EQ(rows.size(), c.rows.size()) << c.name;
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].clue, c.rows[i].clue) << c.name << " row " << i;
      EXPECT_EQ(rows[i].answer, c.rows[i].answer) << c.name << " row " << i;
    }
  }
}

// Columns count from 0 here, so Week is 0, Word is 1 and Clue is 2.
TEST(ImportPreviewModelTest, DelimitedRowsFollowTheChosenColumnsHeaderAndFilter) {
  // A term's words kept by week, as a teacher's spreadsheet holds them.
  const QByteArray term =
      "Week,Word,Clue\n1,casa,\"house, home\"\n1,perro,\"dog \"\"Rex\"\"\"\n2,a\xC3\xB1o, year \n";
  struct Case {
    const char* name;
    int format;
    // An empty column leaves the choice to the format: the first two fields, in the format's
    // order. A set column wins over the format.
    std::optional<int> clueColumn;
    std::optional<int> answerColumn;
    // Holds whether the first record is a header to skip, the column to filter by, with -1 for no
    // filter, and the value a row must have there.
    SpreadsheetColumns::RowFilter filter;
    Rows rows;
  };
  using F = ImportPreviewModel::Format;
  // With {true, 0, "2"} the header is skipped and only the año row has 2 in column 0. The filter
  // on column 2 finds year although the cell holds blanks around it. Column 7 lies past the three
  // fields, so the clue is empty, yet the row stays because it has an answer.
  const std::vector<Case> cases = {
      {"no choice reads the first two fields, header included", F::DelimitedClueAnswer, {}, {}, {},
       {{"Week", "Word"}, {"1", "casa"}, {"1", "perro"}, {"2", "a\u00F1o"}}},
      {"answer first without a choice", F::DelimitedAnswerClue, {}, {}, {true, -1, {}},
       {{"casa", "1"}, {"perro", "1"}, {"a\u00F1o", "2"}}},
      {"chosen columns, commas and quotes inside fields", F::DelimitedClueAnswer, 2, 1, {true, -1, {}},
       {{"house, home", "casa"}, {"dog \"Rex\"", "perro"}, {"year", "a\u00F1o"}}},
      {"chosen columns win over the format's order", F::DelimitedAnswerClue, 2, 1, {true, -1, {}},
       {{"house, home", "casa"}, {"dog \"Rex\"", "perro"}, {"year", "a\u00F1o"}}},
      {"one week's rows", F::DelimitedClueAnswer, 2, 1, {true, 0, "2"}, {{"year", "a\u00F1o"}}},
      {"a filter value compared trimmed", F::DelimitedClueAnswer, 2, 1, {true, 2, "year"},
       {{"year", "a\u00F1o"}}},
      {"a value no row holds", F::DelimitedClueAnswer, 2, 1, {true, 0, "3"}, {}},
      {"a column past the rows reads empty", F::DelimitedClueAnswer, 7, 1, {true, -1, {}},
       {{"", "casa"}, {"", "perro"}, {"", "a\u00F1o"}}},
  };
  for (const Case& c : cases) {
    ImportPreviewModel::Choices choices;
    // The ñ of the sample is stored as the two bytes C3 B1, so any other encoding would change the
    // expected answer.
    choices.encoding = TextEncoding::UTF8;
    choices.format = c.format;
    choices.delimiter = QStringLiteral(",");
    choices.clueColumn = c.clueColumn;
    choices.answerColumn = c.answerColumn;
    choices.rows = c.filter;
    // Trimming is not set in this test; the cell " year " coming out as year relies on its default
    // being on.
    EXPECT_EQ(ImportPreviewModel::BuildRows(term, choices), c.rows) << c.name;
  }
}

}  // namespace
