/*
 * Checks the text that saving a document window produces. Two builder functions fill a fake window
 * with chosen values, and the first test compares what Written returns with a stored fixture, line
 * by line. The tests after it start from a new window, change a value or two, and look for
 * particular elements in the output. The bonus cell test needs no window and calls DocumentFile
 * directly. Expected strings are exact, so a change of spacing, order or escaping in the writer
 * has to be matched here.
 */
#include "DocfileTestSupport.h"

#include "model/ClueAndAnswer.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace DocfileTest;

namespace {



// A three by two crossword with one blocked cell, one placed answer, one unplaced bonus entry
// with bonus cells and a picture backdrop.
void MakeSmallDocument(FakeDocumentWindow& window) {
  // Takes the largest coordinates, not the size: 2 and 1 give three columns and two rows. It comes
  // first because it also sets the next puzzle size to 3 by 2, which would overwrite the 5 and 4
  // assigned further down.
  window.ResizePuzzle(2, 1, false);
  window.State().mGridMask->SetCoordValue(GridCoord(2, 1), "1");
  window.State().mGridMask->SetCoordValue(GridCoord(0, 1), "3A");
  FakePane& pane = window.EditorPane();
  pane.titles[0].text = "Tiny \"One\"";
  pane.titles[0].alignment = 2;
  pane.titles[0].style = Style("Helvetica", 18, true, false, false, QColor(0x12, 0x34, 0x56));
  // The lines of a title are parted by a carriage return. Lines() splits at line feeds only, so
  // this title stays one line in the comparison.
  pane.titles[1].text = "Line 1\rLine 2";
  pane.titles[1].alignment = 3;
  pane.titles[1].style = Style("Times", 14.5, false, true, true, Qt::black);
  pane.clueField.style = Style("Helvetica", 12, false, false, false, Qt::black);
  pane.answerField.style = Style("Courier", 11, true, false, false, QColor(0xAB, 0xCD, 0xEF));
  // Assigning the radio directly leaves the fill flags alone, unlike Act_SetBackdropType, so the
  // image fill flag is set by hand below.
  pane.backgroundRadio = 2;
  window.Settings().mBackdropImagePath = "/pictures/sky.png";
  window.Settings().mBackdropColor = QColor(255, 128, 0);
  window.Settings().mBackdropHasImageFill = true;
  window.Settings().mNextPuzzleWidth = 5;
  window.Settings().mNextPuzzleHeight = 4;
  window.Settings().mWordSearchRandomSeed = 1234;
  window.Settings().mMaxAnswerCount = 9;
  window.web.mName = "Tiny & Co";
  // The order is top, left, right, bottom. Four different numbers make a swapped side visible in
  // the output.
  window.SetMargins(PageMargins{36, 18, 20, 40});

  auto placed = AddEntry(window, "Feline", "CAT");
  placed->SetPosition(0, 0, 0, false, true);
  placed->number = 1;
  auto bonus = AddEntry(window, "Tom & Jerry <3>", "TOM");
  bonus->mClueType = ClueAndAnswer::Bonus;
  // Written as x and y pairs, each number followed by a space, so these two cells become "1 0 2 0
  // ".
  bonus->mBonusPositions = {GridCoord(1, 0), GridCoord(2, 0)};
  bonus->mXStartPos = 1;
  bonus->mDirection = 1;
}

// A word search in which every element differs from what a new window holds: the kinds of value
// the small crossword above does not show (a preset blank in the mask, an empty title, a
// fraction of a point, a decoy, an entry left out with the place it last had).
void MakeWordSearch(FakeDocumentWindow& window) {
  window.ResizePuzzle(2, 1, false);
  window.State().mPuzzleType = 1;
  window.State().mGridMask->SetCoordValue(GridCoord(0, 0), "2");
  // The trailing space is the preset blank and must not be trimmed.
  window.State().mGridMask->SetCoordValue(GridCoord(1, 0), "3 ");
  window.State().mGridMask->SetCoordValue(GridCoord(2, 1), "3Q");
  FakePane& pane = window.EditorPane();
  // Index 0 is the word bank and 1 the clues; in wordSearchOptions 0 is diagonal and 1 backward
  // placement. These assignments reach only the pane, not the matching settings that the Act_
  // methods would update too.
  pane.crosswordOptions = {true, false};
  pane.allowIslands = true;
  pane.wordSearchOptions = {false, true};
  pane.toggleRow = 0;
  pane.scramble = {false, true, true};
  pane.blockSizeText = "31";
  pane.backgroundRadio = 0;
  pane.titles[0].text = QString::fromUtf8("Größe & \"Mehr\"\rZweite");
  pane.titles[0].alignment = 1;
  pane.titles[0].style = Style("Georgia", 21.5, true, true, false, QColor(1, 2, 3));
  pane.titles[1].text = "";
  pane.titles[1].alignment = 0;
  pane.titles[1].style = Style("Times New Roman", 9, false, false, true, QColor(200, 100, 50));
  pane.clueField.style = Style("Courier", 10, true, false, true, QColor(9, 8, 7));
  pane.answerField.style = Style("Verdana", 13, false, true, false, QColor(0x10, 0x20, 0x30));
  PuzzleSettings& settings = window.Settings();
  settings.mAnswersVisible = false;
  // Kept in the settings, but only a picture backdrop writes it.
  settings.mBackdropImagePath = "/pictures/unused.png";
  settings.mImagePlacement = 3;
  settings.mBackdropHasSolidColorFill = false;
  settings.mBackdropColor = QColor(10, 20, 30);
  // Has to follow ResizePuzzle, which left 3 and 2 here.
  settings.mNextPuzzleWidth = 7;
  settings.mNextPuzzleHeight = 5;
  settings.mWordSearchRandomSeed = 987654;
  settings.mMinAnswerCount = 3;
  settings.mMaxAnswerCount = 12;
  window.web.mHintLimits = {0, 1, 2};
  window.web.mCheckLimits = {3, -1, 5};
  window.web.mName = "Q&A <web>";
  window.web.mUseClueAccordion = false;
  window.web.mClueListPosition = "right";
  window.web.mHypeLevel = 0;
  window.web.mPageColor = QColor(0x11, 0x22, 0x33);
  window.web.mControlAccentColor = QColor(0xA0, 0xB1, 0xC2);
  window.SetMargins(PageMargins{10, 11, 12, 13});

  auto down = AddEntry(window, "Clue\twith tab", "DOWN");
  down->SetPosition(2, 0, 1, true, true);
  down->number = 4;
  auto unplaced = AddEntry(window, "Left out", "NOPE");
  // Column 5, row 3 lies outside this grid, whose largest coordinates are 2 and 1, so the
  // remembered place cannot be mistaken for a real one.
  unplaced->mXStartPos = 5;
  unplaced->mYStartPos = 3;
  unplaced->mDirection = 3;
  unplaced->number = 8;
  auto bonus = AddEntry(window, "Bonus", "BON");
  bonus->mClueType = ClueAndAnswer::Bonus;
  bonus->mBonusPositions = {GridCoord(0, 1), GridCoord(2, 1)};
  auto decoy = AddEntry(window, "", "DECOY");
  decoy->mClueType = ClueAndAnswer::WordBankDecoy;
}

// Line by line, so that a difference names the line.
std::vector<std::string> Lines(const QByteArray& text) {
  std::vector<std::string> lines;
  // Text that ends in a line feed yields a last empty string, so a missing final line feed also
  // shows as a difference.
  for (const QByteArray& line : text.split('\n')) lines.push_back(line.toStdString());
  return lines;
}

// Matches whole lines only and gives the first match, or -1 when there is none.
int LineIndex(const QList<QByteArray>& lines, const QByteArray& line) {
  return int(lines.indexOf(line));
}

}  // namespace

class DocumentWriterTest : public DocumentTest {};

// The fixtures were written by hand from the format, element by element; any change in order,
// form or escaping shows here. The same document written again gives the same bytes.
TEST_F(DocumentWriterTest, WritesTheExactBytesOfDocumentsWrittenByHand) {
  struct Case {
    const char* fixture;
    void (*make)(FakeDocumentWindow&);
  };
  for (const Case& c : {Case{"small.wlz", MakeSmallDocument}, Case{"word-search.wlz", MakeWordSearch}}) {
    SCOPED_TRACE(c.fixture);
    // A new window for each fixture keeps values of one document out of the next.
    FakeDocumentWindow window;
    c.make(window);
    const std::vector<std::string> expected = Lines(Fixture(c.fixture));
    EXPECT_EQ(Lines(Written(window)), expected);
    EXPECT_EQ(Lines(Written(window)), expected);
  }
}

// Each row becomes the clue of a single entry and must come out as a whole line. Tab and line feed
// turn into numeric references, while the apostrophe stays as it is and the accented letter is
// written as its two UTF-8 bytes.
TEST_F(DocumentWriterTest, EscapesTextValuesButNotNumbersBooleansOrColours) {
  struct Case {
    QString clue;
    QByteArray line;
  };
  const Case cases[] = {
      {"Tom & Jerry <3>", "<Clue>Tom &amp; Jerry &lt;3&gt;</Clue>"},
      {"say \"cheese\"", "<Clue>say &quot;cheese&quot;</Clue>"},
      {"tab\there", "<Clue>tab&#9;here</Clue>"},
      {"line\nfeed", "<Clue>line&#10;feed</Clue>"},
      {"it's", "<Clue>it's</Clue>"},
      {QString::fromUtf8("Café"), QByteArray("<Clue>Caf\xC3\xA9</Clue>")},
      {"", "<Clue></Clue>"},
  };
  for (const Case& c : cases) {
    FakeDocumentWindow window;
    AddEntry(window, c.clue, "X");
    // Splitting is sound even for the clue with a line feed, because the expected form holds &#10;
    // instead of a real break.
    const QList<QByteArray> lines = Written(window).split('\n');
    EXPECT_GE(LineIndex(lines, c.line), 0) << c.line.toStdString();
  }
}

TEST_F(DocumentWriterTest, WritesTheWordLengthsOptionOnlyWhenOnAfterTheHiddenClues) {
  FakeDocumentWindow window;
  EXPECT_FALSE(Written(window).contains("ShowWordLengths"));
  window.Settings().mShowWordLengths = true;
  const QList<QByteArray> lines = Written(window).split('\n');
  const int hidden = LineIndex(lines, "<HiddenCluesCW>False</HiddenCluesCW>");
  ASSERT_GE(hidden, 0);
  EXPECT_EQ(LineIndex(lines, "<ShowWordLengths>True</ShowWordLengths>"), hidden + 1);
}

TEST_F(DocumentWriterTest, EndsWithTheAnswerCountsWhenTheClueListIsEmpty) {
  FakeDocumentWindow window;
  // A new window has no entries, so nothing may follow the counts except the closing line feed.
  EXPECT_TRUE(Written(window).endsWith("<MaxAnswerCount>0</MaxAnswerCount>\n"));
}

TEST_F(DocumentWriterTest, KeepsTheCarriageReturnOfATitleOfTwoLines) {
  FakeDocumentWindow window;
  window.EditorPane().titles[0].text = "First\rSecond";
  // Unlike tab and line feed in a clue, the carriage return is written raw. The line feeds around
  // the pattern pin the element to a line of its own.
  EXPECT_TRUE(Written(window).contains("\n<PuzzleTitle>First\rSecond</PuzzleTitle>\n"));
}

TEST_F(DocumentWriterTest, WritesThePicturePathOnlyForAPictureBackdrop) {
  struct Case {
    int radio;
    QByteArray type;
    bool path;
  };
  for (const Case& c : {Case{0, "0", false}, Case{1, "1", false}, Case{2, "2", true}}) {
    FakeDocumentWindow window;
    window.EditorPane().backgroundRadio = c.radio;
    // Path and colour are set in all three cases, so only the radio can decide whether the path
    // appears. The colour is expected each time, as three decimal numbers.
    window.Settings().mBackdropImagePath = "/a/b.png";
    window.Settings().mBackdropColor = Qt::white;
    const QByteArray text = Written(window);
    EXPECT_TRUE(text.contains("<BackgroundType>" + c.type + "</BackgroundType>\n")) << c.radio;
    EXPECT_EQ(text.contains("<BackgroundPicturePath>/a/b.png</BackgroundPicturePath>"), c.path);
    EXPECT_TRUE(text.contains("<FillBackgroundColor>255 255 255</FillBackgroundColor>"));
    EXPECT_TRUE(text.contains("<FillBackground>"));
  }
}

// The three cases that write nothing expect an empty string, not an empty element: a bonus entry
// without cells, and two other types that do hold cells.
TEST_F(DocumentWriterTest, WritesBonusPositionsOnlyForBonusEntriesWithBonusCells) {
  struct Case {
    int type;
    PositionList cells;
    QByteArray element;
  };
  const Case cases[] = {
      {ClueAndAnswer::Bonus, {GridCoord(3, 4), GridCoord(5, 4)},
       "<BonusCluePositions>3 4 5 4 </BonusCluePositions>"},
      {ClueAndAnswer::Bonus, {}, ""},
      {ClueAndAnswer::Normal, {GridCoord(3, 4)}, ""},
      {ClueAndAnswer::WordBankDecoy, {GridCoord(3, 4)}, ""},
  };
  for (const Case& c : cases) {
    ClueAndAnswer entry(nullptr);
    entry.mClueType = c.type;
    entry.mBonusPositions = c.cells;
    EXPECT_EQ(DocumentFile::GetBonusCluePositionsXMLString(entry), c.element);
  }
}

TEST_F(DocumentWriterTest, WritesTheBlockSizeFieldAsTypedAndEscaped) {
  FakeDocumentWindow window;
  // Not a number on purpose: the text of the field is written to both the X and the Y element
  // without being parsed, with only the < escaped.
  window.EditorPane().blockSizeText = "2<x";
  const QByteArray text = Written(window);
  EXPECT_TRUE(text.contains("<IdealBlockSizeX>2&lt;x</IdealBlockSizeX>\n<IdealBlockSizeY>2&lt;x</IdealBlockSizeY>\n"));
}

TEST_F(DocumentWriterTest, WritesNoMaskBlockWithoutAMask) {
  FakeDocumentWindow window;
  window.State().mGridMask.reset();
  const QByteArray text = Written(window);
  EXPECT_FALSE(text.contains("GridMask"));
  // The puzzle type directly after the language set shows that not even an empty line is left in
  // place of the mask.
  EXPECT_TRUE(text.contains("</LangSet>\n<PuzzleType>0</PuzzleType>\n"));
}

TEST_F(DocumentWriterTest, AMissingPartStopsTheWriterWithAnError) {
  FakeDocumentWindow window;
  // A global, not part of the window, so it is emptied after the window has been constructed with
  // it in place.
  Prefs::gLangSet.clear();
  EXPECT_THROW(Written(window), std::runtime_error);
}
