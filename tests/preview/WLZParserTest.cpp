// The preview's reader and its letter grid, on the sample documents, on fragments that show one
// rule each, on documents of older versions and on damaged and hostile ones.
#include "PreviewTestSupport.h"

#include "preview/Utils.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace PreviewTest;

namespace {

// The document stores the last index, not the count: Grid(10, 3) writes 9 and 2, and the parser
// adds the one back.
QString Grid(int columns, int rows) {
  return QStringLiteral("<XPuzzleDim>%1</XPuzzleDim>\n<YPuzzleDim>%2</YPuzzleDim>\n").arg(columns - 1).arg(rows - 1);
}

// The positioned flag and the clue type are strings so that a case can pass a spelling the parser
// must not accept, such as "true", or another clue type.
QString Pair(const QString& answer, int x, int y, int direction, bool backwards = false,
             const QString& positioned = "True", const QString& type = "0") {
  // The answer goes in as it is, so callers escape it themselves. It also goes in before the
  // numbers, so it must not hold a marker such as %3, which a later arg call would fill.
  return QStringLiteral(
             "<ClueAnswerPair>\n<Clue>c</Clue>\n<Answer>%1</Answer>\n<Positioned>%2</Positioned>\n"
             "<XPos>%3</XPos>\n<YPos>%4</YPos>\n<Direction>%5</Direction>\n<Backwards>%6</Backwards>\n"
             "<ClueType>%7</ClueType>\n</ClueAnswerPair>\n")
      .arg(answer, positioned)
      .arg(x)
      .arg(y)
      .arg(direction)
      .arg(backwards ? "True" : "False", type);
}

QString LangSet(const QString& inner) { return "<LangSet>\n" + inner + "</LangSet>\n"; }

// The cells' letters by key.
QMap<QString, QString> Letters(const WLZParser& parser) {
  // A QMap compares by content, so a test can set the whole grid against an expected map, and a
  // cell too many fails it as surely as a wrong letter.
  QMap<QString, QString> letters;
  for (const auto& [key, spot] : parser.puzzleGrid) letters.insert(key, spot.text);
  return letters;
}

// Entry 0 is the title, 1 the secondary title, 2 the clue style and 3 the answer style. The titles
// are dereferenced unchecked, so a test must know that they are set.
const StyledText& Title(const WLZParser& parser, int entry) { return (*parser.puzzleTitles)[size_t(entry)]; }

TEST(WLZParserTest, ReadsTheSampleCrossword) {
  const auto parsed = Parse(QString::fromUtf8(FileBytes(DataPath("crossword.wlz"))));
  const WLZParser& parser = parsed->parser;
  // One parse tells the delegate once, however many elements the document holds.
  EXPECT_EQ(parsed->delegate.calls, 1);
  EXPECT_EQ(parser.puzzleType, 0);
  EXPECT_EQ(parser.backgroundType, 0);
  // The sample is made with ResizePuzzle(6, 4), which takes last indexes, hence seven columns and
  // five rows.
  EXPECT_EQ(parser.gridSize, QSizeF(7, 5));
  // The preview's cells are one point larger than the stored block size, deliberately.
  EXPECT_EQ(parser.idealBlockSize, QSizeF(23, 23));
  EXPECT_TRUE(parser.answersVisible);
  EXPECT_EQ(parser.backgroundBorderColor, QColor(Qt::black));
  ASSERT_TRUE(parser.puzzleTitles);
  EXPECT_EQ(Title(parser, 0).text, "Sample Crossword");
  EXPECT_EQ(Title(parser, 0).font->face, "Helvetica");
  EXPECT_EQ(Title(parser, 0).font->size, 18);
  EXPECT_EQ(Title(parser, 0).colour, QColor(0x20, 0x20, 0x60));
  // The sample stores alignment 2 for this title, which is read as centred; the right-to-left
  // sample stores 3, which is read as right.
  EXPECT_EQ(Title(parser, 0).alignment, StyledText::Alignment::Centre);
  EXPECT_EQ(Title(parser, 1).text, "Weaving words");
  // The style entries keep their placeholder and carry the clue and answer styles.
  EXPECT_TRUE(Title(parser, 3).IsPlaceholder());
  EXPECT_EQ(Title(parser, 3).font->face, "Courier");
  EXPECT_EQ(Title(parser, 3).colour, QColor(0x80, 0x10, 0x10));
  // The unplaced entry and the bonus clue are kept as pairs even though they lay no letters.
  EXPECT_EQ(parser.clueAnswerPairs.size(), 6);
  EXPECT_EQ(parser.languageSet.value("WordSearchLetterSet"), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  // PUZZLE, PEN, LOOM and TOOL crossing; the unplaced entry and the bonus clue leave nothing.
  const QMap<QString, QString> letters = Letters(parser);
  // PUZZLE runs across from (0, 0) and PEN down from the same cell. LOOM runs down from (4, 0),
  // sharing the L of PUZZLE, and TOOL runs across from (2, 1), sharing the O at (4, 1).
  EXPECT_EQ(letters.value("x=0:y=0"), "P");
  EXPECT_EQ(letters.value("x=0:y=2"), "N");
  EXPECT_EQ(letters.value("x=4:y=1"), "O");
  EXPECT_EQ(letters.value("x=5:y=1"), "L");
  EXPECT_EQ(letters.value("x=4:y=3"), "M");
  // Cells can be in the grid with an empty text, so those with letters are counted rather than
  // taking the size of the map.
  int withLetters = 0;
  for (const QString& letter : letters) withLetters += letter.isEmpty() ? 0 : 1;
  // PUZZLE fills six cells; PEN adds two and LOOM three, as their first letters are shared, and
  // TOOL adds three, as one O is already there.
  EXPECT_EQ(withLetters, 6 + 2 + 3 + 3);
}

TEST(WLZParserTest, ReadsTheOtherSamples) {
  {
    const auto parsed = Parse(QString::fromUtf8(FileBytes(DataPath("word-search.wlz"))));
    const WLZParser& parser = parsed->parser;
    EXPECT_EQ(parser.puzzleType, 1);
    const QMap<QString, QString> letters = Letters(parser);
    // The extracted space: ICECREAM fills the top row; TEA runs backwards down the last column.
    QString top;
    for (int x = 0; x < 8; ++x) top += letters.value(GetStringForCGPoint(QPointF(x, 0)));
    EXPECT_EQ(top, "ICECREAM");
    // The stored position of a backwards word is the cell of its last letter: TEA is placed at (7,
    // 1), so the A stands there and the T at (7, 3).
    EXPECT_EQ(letters.value("x=7:y=1") + letters.value("x=7:y=2") + letters.value("x=7:y=3"), "AET");
    EXPECT_EQ(letters.value("x=2:y=3"), "E");  // PIE up and to the right from (0, 5)
    // Every other cell of the grid has a filler letter.
    EXPECT_EQ(letters.size(), 48);
    // The 48 cells are eight columns by six rows. A length of one also rules out a cell left
    // empty.
    for (const QString& letter : letters) EXPECT_EQ(letter.size(), 1);
  }
  {
    const auto parsed = Parse(QString::fromUtf8(FileBytes(DataPath("masked.wlz"))));
    const WLZParser& parser = parsed->parser;
    EXPECT_EQ(parser.backgroundType, 1);
    EXPECT_EQ(parser.backgroundBorderColor, QColor(40, 80, 160));
    // The sample's mask values "1", "2" and "3R" are read as blocked, hidden and fixed letter.
    EXPECT_EQ(parser.puzzleGrid.at("x=0:y=0").mask, GridSpot::Blocked);
    EXPECT_EQ(parser.puzzleGrid.at("x=3:y=3").mask, GridSpot::Hidden);
    EXPECT_EQ(parser.puzzleGrid.at("x=1:y=1").mask, GridSpot::FixedLetter);
    // The R is also the second letter of ARRAY, across from (0, 1), and the first of RED, down
    // from (1, 1), so mask and words agree on this cell.
    EXPECT_EQ(parser.puzzleGrid.at("x=1:y=1").text, "R");
    // The letters are laid in the grid although this sample is written with its answers hidden.
    EXPECT_EQ(parser.puzzleGrid.at("x=1:y=3").text, "D");
    EXPECT_EQ(parser.puzzleGrid.at("x=4:y=4").text, "");  // a crossword draws no filler letter
  }
  {
    const auto parsed = Parse(QString::fromUtf8(FileBytes(DataPath("right-to-left.wlz"))));
    const WLZParser& parser = parsed->parser;
    EXPECT_EQ(Title(parser, 0).text, QString::fromUtf8("חיפוש מילים"));
    EXPECT_EQ(Title(parser, 0).alignment, StyledText::Alignment::Right);
    const QMap<QString, QString> letters = Letters(parser);
    // The across word is stored backwards, so it reads from right to left in the grid.
    QString across;
    // The word starts at (1, 0) and has four letters; stored backwards, its first letter stands at
    // x = 4, so the cells are read from there down to x = 1.
    for (int x = 4; x >= 1; --x) across += letters.value(GetStringForCGPoint(QPointF(x, 0)));
    EXPECT_EQ(across, QString::fromUtf8("שלום"));
    const QString fillers = parser.languageSet.value("WordSearchLetterSet");
    // No word of the sample covers this cell: one lies in the top row, the other runs down the
    // first column.
    EXPECT_TRUE(fillers.contains(letters.value("x=5:y=3")));
  }
}

TEST(WLZParserTest, TitleAndStyleRules) {
  // An empty face means that no font is expected, and the size beside it is then not compared. An
  // empty colour means that none may be set.
  struct Case {
    const char* name;
    QString elements;
    int entry;
    QString text;
    std::optional<QString> face;
    double size;
    std::optional<QColor> colour;
  };
  // Sizes lose their fraction, so 14.7 gives 14, and a size or face given alone brings a default
  // for the other. The upper limit of 792 is the height of a letter page in points. Entries 2 and
  // 3 have no text of their own, so their cases expect the placeholder.
  const std::vector<Case> cases = {
      {"a font before the text carries over to it",
       "<PuzzleTitleFont>Times</PuzzleTitleFont><PuzzleTitleSize>20</PuzzleTitleSize><PuzzleTitle>Hi</PuzzleTitle>",
       0, "Hi", "Times", 20, std::nullopt},
      {"a face alone takes size 12", "<SecondaryTitle>S</SecondaryTitle><SecondaryTitleFont>Times</SecondaryTitleFont>",
       1, "S", "Times", 12, std::nullopt},
      {"a size alone takes Helvetica", "<SecondaryTitle>S</SecondaryTitle><SecondaryTitleSize>14.7</SecondaryTitleSize>",
       1, "S", "Helvetica", 14, std::nullopt},
      {"an empty title takes no later style",
       "<PuzzleTitle></PuzzleTitle><PuzzleTitleFont>Times</PuzzleTitleFont><PuzzleTitleColor>&hFF0000</PuzzleTitleColor>",
       0, "", std::nullopt, 0, std::nullopt},
      {"bold, italic and underline change nothing",
       "<PuzzleTitle>T</PuzzleTitle><PuzzleTitleBold>True</PuzzleTitleBold><PuzzleTitleItalic>True</PuzzleTitleItalic>",
       0, "T", std::nullopt, 0, std::nullopt},
      {"lower-case hexadecimal digits", "<AnswerColor>&habcdef</AnswerColor>", 3, QString(StyledText::kPlaceholder),
       std::nullopt, 0, QColor(0xAB, 0xCD, 0xEF)},
      {"a short colour is none", "<AnswerColor>&hAB</AnswerColor>", 3, QString(StyledText::kPlaceholder),
       std::nullopt, 0, std::nullopt},
      {"an escaped ampersand before lt; is unescaped once", "<PuzzleTitle>&amp;lt;</PuzzleTitle>", 0, "&lt;",
       std::nullopt, 0, std::nullopt},
      {"a huge size is held to the page", "<ClueSize>100000</ClueSize>", 2, QString(StyledText::kPlaceholder),
       "Helvetica", 792, std::nullopt},
      {"no size of zero", "<ClueSize>0</ClueSize>", 2, QString(StyledText::kPlaceholder), std::nullopt, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is parsed by itself, so a style carried over from an earlier element can come only
    // from the same document.
    const auto parsed = Parse(Document(c.elements));
    ASSERT_TRUE(parsed->parser.puzzleTitles);
    const StyledText& title = Title(parsed->parser, c.entry);
    EXPECT_EQ(title.text, c.text);
    EXPECT_EQ(title.font.has_value(), c.face.has_value());
    // Both sides are tested before they are dereferenced, because the expectation above does not
    // end the test when it fails.
    if (title.font && c.face) {
      EXPECT_EQ(title.font->face, *c.face);
      EXPECT_EQ(title.font->size, c.size);
    }
    EXPECT_EQ(title.colour, c.colour);
  }
}

TEST(WLZParserTest, ElementRules) {
  // Many small rules share this one document. MarginPoints closes itself and has no end tag, so
  // the PuzzleType elements after it also show that the reader goes on past such a tag.
  const auto parsed = Parse(Document(
      "<WrittenByWLMVersion>7.4</WrittenByWLMVersion>\n"
      "<GridMask hBound=\"2\" vBounds=\"0\">\n0 1 2 \r</GridMask>\n"
      "<ShowAnswers>true</ShowAnswers>\n"
      "<FillBackgroundColor>255 128</FillBackgroundColor>\n"
      "<XPuzzleDim>24</XPuzzleDim>\n<YPuzzleDim>16</YPuzzleDim>\n<IdealBlockSizeX>22</IdealBlockSizeX>\n"
      "<IdealBlockSizeY>12.5</IdealBlockSizeY>\n<MarginPoints Top=\"18\" Left=\"18\" Right=\"18\" Bottom=\"18\"/>\n"
      "<PuzzleType>1</PuzzleType>\n<PuzzleType>2</PuzzleType>\n" +
      Pair("A&amp;lt;B", 0, 0, 0)));
  const WLZParser& parser = parsed->parser;
  // The mask is split at spaces. The line feed before the first value is dropped, but the carriage
  // return that ends the row remains as a piece of its own.
  EXPECT_EQ(*parser.gridMaskStrings, QStringList({"0", "1", "2", "\r"}));
  EXPECT_FALSE(parser.answersVisible);  // only "True" itself shows the answers
  // A colour part that is missing counts as 0, here the blue one.
  EXPECT_EQ(parser.backgroundBorderColor, QColor(255, 128, 0));
  EXPECT_EQ(parser.gridSize, QSizeF(25, 17));
  // The fraction is cut before the one point is added: 12.5 becomes 12 and then 13.
  EXPECT_EQ(parser.idealBlockSize, QSizeF(23, 13));
  EXPECT_EQ(parser.puzzleType, 2);  // the last occurrence wins
  // A name beginning with "Clue" that is no style reaches its own rule, and its values are
  // unescaped once.
  ASSERT_EQ(parser.clueAnswerPairs.size(), 1);
  // The stored text is "A&amp;lt;B"; unescaping it twice would give "A<B".
  EXPECT_EQ(parser.clueAnswerPairs[0].value("Answer"), "A&lt;B");
  EXPECT_TRUE(parser.puzzleTitles);
}

// Older documents: the language-set writer's broken name of the symbol set, carriage returns as
// line ends, no version, no backdrop type, title styles of the old form.
TEST(WLZParserTest, ReadsOlderDocuments) {
  const QString text = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r<LangSet>\r<ExtractSpaces>False</ExtractSpaces>\r"
      "<ExtractSymbols>True</ExtractSymbols>\r<ExtractSymbols\rSet>-'</ExtractSymbols\rSet>\r</LangSet>\r"
      "<PuzzleType>0</PuzzleType>\r<PuzzleTitle>Old</PuzzleTitle>\r<PuzzleTitleStyle>1</PuzzleTitleStyle>\r"
      "<FillBackground>True</FillBackground>\r<XPuzzleDim>9</XPuzzleDim>\r<YPuzzleDim>9</YPuzzleDim>\r"
      "<IdealBlockSizeX>20</IdealBlockSizeX>\r<IdealBlockSizeY>20</IdealBlockSizeY>\r") +
      Pair("it's-ok", 0, 0, 0);
  const auto parsed = Parse(text);
  const WLZParser& parser = parsed->parser;
  // The carriage return inside the tag name is taken out, so the value is found under the name
  // that newer documents use.
  EXPECT_EQ(parser.languageSet.value("ExtractSymbolsSet"), "-'");
  // FillBackground is True here, yet without a backdrop type element the type stays 0.
  EXPECT_EQ(parser.backgroundType, 0);
  EXPECT_EQ(Title(parser, 0).text, "Old");
  QString row;
  for (int x = 0; x < 5; ++x) row += Letters(parser).value(GetStringForCGPoint(QPointF(x, 0)));
  // The set holds the apostrophe and the hyphen, so "it's-ok" loses both and fills five cells.
  EXPECT_EQ(row, "ITSOK");
}

TEST(WLZParserTest, LaysAnswersByTheirStoredPositions) {
  struct Case {
    const char* name;
    QString elements;
    QMap<QString, QString> letters;
  };
  // ExtractSpaces decides whether a space takes a cell: with it "ice cream" fills eight cells,
  // without it "a b" fills three, the middle one holding the space.
  const QString extractSpaces = LangSet("<ExtractSpaces>True</ExtractSpaces>\n");
  const QString acute = QString(QChar(0x0301));
  const QString umlaut = QString(QChar(0x0308));
  // Directions 0 to 3 step right, down, down-right and up-right; another value takes no step, so
  // ABC leaves its last letter, C, on the start cell. The start must lie inside the grid, but
  // later letters may run out of it: ABCD from x = 1 in three columns still lays its D at x = 4.
  // Upper-casing comes before the split into cells, as "fuß" shows by filling four.
  const std::vector<Case> cases = {
      {"an extracted space", Grid(10, 3) + extractSpaces + Pair("ice cream", 0, 0, 0),
       {{"x=0:y=0", "I"}, {"x=1:y=0", "C"}, {"x=2:y=0", "E"}, {"x=3:y=0", "C"}, {"x=4:y=0", "R"},
        {"x=5:y=0", "E"}, {"x=6:y=0", "A"}, {"x=7:y=0", "M"}}},
      {"a space kept as a cell", Grid(10, 3) + Pair("a b", 0, 0, 0),
       {{"x=0:y=0", "A"}, {"x=1:y=0", " "}, {"x=2:y=0", "B"}}},
      {"backwards across", Grid(8, 8) + Pair("ABC", 2, 5, 0, true), {{"x=2:y=5", "C"}, {"x=3:y=5", "B"}, {"x=4:y=5", "A"}}},
      {"down", Grid(8, 8) + Pair("AB", 1, 1, 1), {{"x=1:y=1", "A"}, {"x=1:y=2", "B"}}},
      {"diagonal down", Grid(8, 8) + Pair("AB", 1, 1, 2), {{"x=1:y=1", "A"}, {"x=2:y=2", "B"}}},
      {"diagonal up", Grid(8, 8) + Pair("ABC", 0, 4, 3), {{"x=0:y=4", "A"}, {"x=1:y=3", "B"}, {"x=2:y=2", "C"}}},
      {"an unknown direction stacks on the start", Grid(8, 8) + Pair("ABC", 1, 1, 7), {{"x=1:y=1", "C"}}},
      {"a word running past the edge keeps its cells", Grid(3, 3) + Pair("ABCD", 1, 0, 0),
       {{"x=1:y=0", "A"}, {"x=2:y=0", "B"}, {"x=3:y=0", "C"}, {"x=4:y=0", "D"}}},
      {"a crossing word writes the shared cell again", Grid(5, 5) + Pair("AB", 0, 0, 0) + Pair("XY", 1, 0, 1),
       {{"x=0:y=0", "A"}, {"x=1:y=0", "X"}, {"x=1:y=1", "Y"}}},
      // Grid letters are always upper case, whatever the language set's letter case: a
      // deliberate difference from the application's grid.
      {"full upper-casing", Grid(5, 5) + Pair(QString::fromUtf8("fuß"), 0, 0, 0),
       {{"x=0:y=0", "F"}, {"x=1:y=0", "U"}, {"x=2:y=0", "S"}, {"x=3:y=0", "S"}}},
      {"a letter with two marks is one cell", Grid(5, 5) + Pair("e" + acute + umlaut + "x", 0, 0, 0),
       {{"x=0:y=0", "E" + acute + umlaut}, {"x=1:y=0", "X"}}},
      {"bonus, decoy and unplaced entries and starts outside the grid lay nothing",
       Grid(3, 3) + Pair("AB", 0, 0, 0, false, "True", "1") + Pair("AB", 0, 0, 0, false, "True", "2") +
           Pair("AB", 0, 0, 0, false, "true") + Pair("AB", 3, 0, 0) + Pair("AB", 0, 3, 0) + Pair("AB", -1, 0, 0),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The documents have no PuzzleType and so get no filler letters: the maps hold just what the
    // answers lay.
    EXPECT_EQ(Letters(Parse(Document(c.elements))->parser), c.letters);
  }
}

TEST(WLZParserTest, MaskRunsRowByRowAndFillsWordSearches) {
  // Split at spaces this gives seven pieces. The row delimiter sticks to the front of the next
  // value, so the fourth piece is a carriage return with a 0, which must still read as 0.
  const QString mask = "<GridMask hBound=\"2\" vBounds=\"1\">\n1 2 0 \r0 3Q 1 \r</GridMask>\n";
  const QString letters = LangSet("<WordSearchLetterSet>XYZ</WordSearchLetterSet>\n");
  {
    const auto parsed = Parse(Document(Grid(3, 2) + letters + mask + "<PuzzleType>1</PuzzleType>\n"));
    const auto& grid = parsed->parser.puzzleGrid;
    ASSERT_EQ(grid.size(), 6u);  // the seventh piece holds only the row delimiter
    // The pieces run along the rows: with three columns the fifth piece, "3Q", has index 4 and so
    // lands at row 1, column 1.
    const std::vector<std::pair<const char*, int>> masks = {{"x=0:y=0", 1}, {"x=1:y=0", 2}, {"x=2:y=0", 0},
                                                            {"x=0:y=1", 0}, {"x=1:y=1", 3}, {"x=2:y=1", 1}};
    for (const auto& [key, value] : masks) {
      EXPECT_EQ(grid.at(key).mask, value) << key;
      // A hidden cell stays empty; a blocked one gets a filler letter like an open one.
      EXPECT_EQ(grid.at(key).text.isEmpty(), value == 2) << key;
      if (value != 2) {
        // This holds for the fixed-letter cell too: in this word search it shows a letter of the
        // set, not the Q of its mask value.
        EXPECT_TRUE(QString("XYZ").contains(grid.at(key).text)) << key;
      }
    }
  }
  {
    // A crossword never gets filler letters.
    const auto parsed = Parse(Document(Grid(3, 2) + letters + mask));
    for (const auto& [key, spot] : parsed->parser.puzzleGrid) EXPECT_TRUE(spot.text.isEmpty()) << key.toStdString();
  }
  {
    // Without a letter set or without a language set, no filler letters either.
    const auto parsed = Parse(Document(Grid(3, 2) + mask + "<PuzzleType>1</PuzzleType>\n"));
    for (const auto& [key, spot] : parsed->parser.puzzleGrid) EXPECT_TRUE(spot.text.isEmpty()) << key.toStdString();
  }
  {
    // A grid without columns has nothing to lay the mask on.
    const auto parsed = Parse(Document(letters + mask + "<PuzzleType>1</PuzzleType>\n"));
    // The mask's own hBound of 2 does not help: the column count comes from XPuzzleDim, which this
    // document lacks.
    EXPECT_TRUE(parsed->parser.puzzleGrid.empty());
  }
}

// The preview's filler letters are its own, not the application's (it does not read the
// document's seed): a deliberate difference. They come from a fixed seed, so the same document
// gives the same letters every time.
TEST(WLZParserTest, FillerLettersAreTheSameEveryTime) {
  const QString text = QString::fromUtf8(FileBytes(DataPath("word-search.wlz")));
  const QMap<QString, QString> first = Letters(Parse(text)->parser);
  EXPECT_EQ(Letters(Parse(text)->parser), first);
  QString seedChanged = text;
  // The pattern takes in the whole number, so the two texts differ in nothing but the seed.
  seedChanged.replace(QRegularExpression("<WordSearchRandomSeed>\\d+"), "<WordSearchRandomSeed>1");
  EXPECT_EQ(Letters(Parse(seedChanged)->parser), first);
  QSet<QString> distinct;
  for (const QString& letter : first) distinct.insert(letter);
  EXPECT_GT(distinct.size(), 5);
}

// A damaged document still gives what can be read of it; a text that holds nothing of a
// document gives nothing, so that the caller keeps its own picture for the file.
TEST(WLZParserTest, DamagedDocumentsGiveWhatCanBeReadAndOtherTextsNothing) {
  const QString crossword = QString::fromUtf8(FileBytes(DataPath("crossword.wlz")));
  struct Case {
    const char* name;
    QString text;
    bool document;
  };
  // What counts is a known element name in an opening tag, even one cut short: "<PuzzleTitle" is
  // enough, while closing tags alone or well-formed elements of another format are not.
  // Document("") shows that the first line of a document is enough as well.
  const std::vector<Case> cases = {
      {"empty", "", false},
      {"white space", " \n\r\t ", false},
      {"no elements", "just some text & more", false},
      {"a lone bracket", "<", false},
      {"closing tags only", "</PuzzleType></ClueAnswerPair>", false},
      {"nested brackets", "<<<>>><a<b>>c</a<b>>", false},
      {"elements of another format", "<html><body><p>A page</p></body></html>", false},
      {"the first line alone", Document(""), true},
      {"an unended tag", "<PuzzleTitle", true},
      {"an unclosed element", "<PuzzleTitle>Half a title", true},
      {"an unclosed block", "<ClueAnswerPair><Answer>AB</Answer><Positioned>True", true},
      {"cut in half", crossword.left(crossword.size() / 2), true},
      {"a stray escape", "<PuzzleTitle>&#</PuzzleTitle><PuzzleTitleSize>&#99999999;</PuzzleTitleSize>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new parser and delegate for each case, so that neither the count of calls nor anything
    // read carries over.
    CountingDelegate delegate;
    WLZParser parser(&delegate);
    EXPECT_EQ(parser.parsePseudoXMLText(c.text, QDir()), c.document);
    // The return value and the call go together: a refused text must not reach the delegate, which
    // would otherwise draw an empty puzzle.
    EXPECT_EQ(delegate.calls, c.document ? 1 : 0);
  }
  // Text still open at the end of the document is kept as the element's value, and the elements
  // before it are unaffected.
  const auto half = Parse("<PuzzleType>1</PuzzleType><PuzzleTitle>Half a title");
  EXPECT_EQ(half->parser.puzzleType, 1);
  EXPECT_EQ(Title(half->parser, 0).text, "Half a title");
}

// Sizes come from the document, so they are held to what the application can make: a crafted
// size neither allocates nor draws without bound.
TEST(WLZParserTest, HoldsSizesToWhatTheApplicationMakes) {
  struct Case {
    const char* value;
    double columns;
    double block;
  };
  // One value is used for both sizes. XPuzzleDim is a last index, so 9998 gives the largest grid
  // of 9999 columns, and a negative value gives none. The block size has its one point added and
  // is held between 1 and 792: 791 just reaches the limit and -5 gives 1. The values of eleven
  // digits do not fit an int and must not wrap around.
  for (const Case& c : {Case{"99999999999", 9999, 792}, Case{"-5", 0, 1}, Case{"-99999999999", 0, 1},
                        Case{"9998", 9999, 792}, Case{"791", 792, 792}}) {
    SCOPED_TRACE(c.value);
    const QString value = QString::fromLatin1(c.value);
    // The answer is there so that laying letters is also tried on a grid with no columns.
    const auto parsed = Parse(Document("<XPuzzleDim>" + value + "</XPuzzleDim><IdealBlockSizeX>" + value +
                                       "</IdealBlockSizeX>" + Pair("AB", 0, 0, 0)));
    EXPECT_EQ(parsed->parser.gridSize.width(), c.columns);
    EXPECT_EQ(parsed->parser.idealBlockSize.width(), c.block);
  }
}

// Gives each test a folder of its own, removed with its contents afterwards. Documents and
// pictures written there lie side by side, which the search next to the document needs.
class WLZParserFileTest : public ::testing::Test {
 protected:
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = mFolder.filePath(name);
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(WriteFile(path, bytes));
    return path;
  }
  bool Read(const QString& path, QString* error, CountingDelegate& delegate, std::optional<WLZParser>& parser) {
    // The parser takes its delegate when it is made, so the caller passes an empty optional and it
    // is filled here. The caller keeps both, to look at the result, and declares the delegate
    // first so that it outlives the parser.
    parser.emplace(&delegate);
    return parser->parsePseudoXMLFile(path, error);
  }
  QTemporaryDir mFolder;
};

TEST_F(WLZParserFileTest, RefusesFilesThatAreNoDocumentText) {
  // One byte over the limit.
  QByteArray tooLarge(WLZParser::kMaxFileBytes + 1, ' ');
  const QString fifo = mFolder.filePath("pipe.wlz");
  // Nothing opens the other end of this pipe, so a reader that simply opened it would hang the
  // test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  struct Case {
    const char* name;
    QString path;
    const char* reason;
  };
  // The Latin-1 literal is split after its second escape because a hexadecimal escape would
  // otherwise take in the "e" that follows.
  const std::vector<Case> cases = {
      {"missing", mFolder.filePath("missing.wlz"), "is not a readable file"},
      {"a folder", mFolder.path(), "is not a readable file"},
      {"a pipe, which would wait for a writer", fifo, "is not a readable file"},
      {"too large", Write("large.wlz", tooLarge), "too large"},
      {"not UTF-8", Write("latin1.wlz", "<PuzzleTitle>Gr\xF6\xDF" "e</PuzzleTitle>"), "latin1.wlz is not a Wordloom document"},
      {"a text of another kind", Write("notes.wlz", "eggs, milk\n<b>bread</b>\n"), "notes.wlz is not a Wordloom document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingDelegate delegate;
    std::optional<WLZParser> parser;
    QString error;
    EXPECT_FALSE(Read(c.path, &error, delegate, parser));
    // The reason is matched as a part of the message, which may hold more, such as the path.
    EXPECT_TRUE(error.contains(QString::fromLatin1(c.reason))) << error.toStdString();
    EXPECT_EQ(delegate.calls, 0);
  }
}

// The backdrop picture is read as the program reads it: where the stored path says it is, else
// the picture of that name next to the document; only one of a sensible size.
TEST_F(WLZParserFileTest, ReadsTheBackdropPictureAtItsStoredPathElseNextToTheDocument) {
  QTemporaryDir elsewhere;
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(elsewhere.filePath("away.png")));
  ASSERT_TRUE(picture.save(mFolder.filePath("sky.png")));
  // This picture is refused for its dimensions, the next one for its size as a file, so each limit
  // is met by itself.
  ASSERT_TRUE(QFile::copy(DataPath("huge-dimensions.png"), mFolder.filePath("huge.png")));
  QFile large(mFolder.filePath("large.png"));
  ASSERT_TRUE(large.open(QIODevice::WriteOnly));
  // The file starts with the bytes of a real picture and is then stretched to one byte over the
  // limit, so that its length is what rules it out.
  ASSERT_TRUE(large.write(FileBytes(mFolder.filePath("sky.png"))) > 0);
  ASSERT_TRUE(large.resize(WLZParser::kMaxPictureBytes + 1));
  // Closed here so that the bytes are on disk before the parser looks at the file.
  large.close();
  const QString away = elsewhere.filePath("away.png");
  struct Case {
    const char* name;
    QString storedPath;
    bool loaded;
  };
  // A stored path may use slashes or colons. In the colon form the first part names the volume:
  // "Disk:tmp:a.png" stands for "/tmp/a.png". When nothing is found there, the last part of the
  // path is looked for beside the document, so it must be a real file name: an empty one, ".." or
  // a folder gives no picture.
  const std::vector<Case> cases = {
      {"the name next to the document, from a volume path", "Macintosh HD:Users:me:sky.png", true},
      {"a plain name", "sky.png", true},
      {"an absolute path elsewhere", away, true},
      {"the colon form of a path elsewhere, on the startup disk", "Disk:" + away.mid(1).replace('/', ':'), true},
      {"an absolute path to a picture moved next to the document", "/nowhere/at/all/sky.png", true},
      {"an absolute path to a folder", elsewhere.path(), false},
      {"a folder above", "..", false},
      {"an empty name", "Disk:Pictures:", false},
      {"a picture too large in pixels", "huge.png", false},
      {"a file too large", "large.png", false},
      {"no picture", "missing.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The document is written again for each case, into the folder that holds sky.png, huge.png
    // and large.png.
    const QString path =
        Write("doc.wlz", Document("<BackgroundType>2</BackgroundType><BackgroundPicturePath>" + c.storedPath +
                                  "</BackgroundPicturePath>").toUtf8());
    CountingDelegate delegate;
    std::optional<WLZParser> parser;
    QString error;
    // A backdrop that cannot be loaded does not make the document unreadable: the parse succeeds
    // and the image is left unset.
    ASSERT_TRUE(Read(path, &error, delegate, parser));
    EXPECT_EQ(parser->backdropImage.has_value(), c.loaded);
    if (parser->backdropImage) {
      // The size tells that the small test picture itself was read, at its own dimensions.
      EXPECT_EQ(parser->backdropImage->size(), QSize(4, 3));
    }
  }
}

}  // namespace
