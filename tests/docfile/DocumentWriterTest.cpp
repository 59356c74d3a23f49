#include "DocfileTestSupport.h"

#include "model/ClueAndAnswer.h"

#include <stdexcept>

using namespace DocfileTest;

namespace {



// A three by two crossword with one blocked cell, one placed answer, one unplaced bonus entry
// with bonus cells and a picture backdrop.
void MakeSmallDocument(FakeDocumentWindow& window) {
  window.ResizePuzzle(2, 1, false);
  window.State().mGridMask->SetCoordValue(GridCoord(2, 1), "1");
  window.State().mGridMask->SetCoordValue(GridCoord(0, 1), "3A");
  FakePane& pane = window.EditorPane();
  pane.titles[0].text = "Tiny \"One\"";
  pane.titles[0].alignment = 2;
  pane.titles[0].style = Style("Helvetica", 18, true, false, false, QColor(0x12, 0x34, 0x56));
  pane.titles[1].text = "Line 1\rLine 2";
  pane.titles[1].alignment = 3;
  pane.titles[1].style = Style("Times", 14.5, false, true, true, Qt::black);
  pane.clueField.style = Style("Helvetica", 12, false, false, false, Qt::black);
  pane.answerField.style = Style("Courier", 11, true, false, false, QColor(0xAB, 0xCD, 0xEF));
  pane.backgroundRadio = 2;
  window.Settings().mBackdropImagePath = "/pictures/sky.png";
  window.Settings().mBackdropColor = QColor(255, 128, 0);
  window.Settings().mBackdropHasImageFill = true;
  window.Settings().mNextPuzzleWidth = 5;
  window.Settings().mNextPuzzleHeight = 4;
  window.Settings().mWordSearchRandomSeed = 1234;
  window.Settings().mMaxAnswerCount = 9;
  window.web.mName = "Tiny & Co";
  window.SetMargins(PageMargins{36, 18, 20, 40});

  auto placed = AddEntry(window, "Feline", "CAT");
  placed->SetPosition(0, 0, 0, false, true);
  placed->number = 1;
  auto bonus = AddEntry(window, "Tom & Jerry <3>", "TOM");
  bonus->mClueType = ClueAndAnswer::Bonus;
  bonus->mBonusPositions = {GridCoord(1, 0), GridCoord(2, 0)};
  bonus->mXStartPos = 1;
  bonus->mDirection = 1;
}

int LineIndex(const QList<QByteArray>& lines, const QByteArray& line) {
  return int(lines.indexOf(line));
}

}  // namespace

class DocumentWriterTest : public DocumentTest {};

// The fixture was checked element by element against the format; any change in order, form or
// escaping shows here.
TEST_F(DocumentWriterTest, WritesTheExactBytesOfASmallDocument) {
  FakeDocumentWindow window;
  MakeSmallDocument(window);
  EXPECT_EQ(Written(window), Fixture("small.wlz"));
}

TEST_F(DocumentWriterTest, WritingTheSameDocumentTwiceGivesTheSameText) {
  FakeDocumentWindow window;
  MakeSmallDocument(window);
  EXPECT_EQ(Written(window), Written(window));
}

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
    const QList<QByteArray> lines = Written(window).split('\n');
    EXPECT_GE(LineIndex(lines, c.line), 0) << c.line.toStdString();
  }
}

TEST_F(DocumentWriterTest, EndsWithTheAnswerCountsWhenTheClueListIsEmpty) {
  FakeDocumentWindow window;
  EXPECT_TRUE(Written(window).endsWith("<MaxAnswerCount>0</MaxAnswerCount>\n"));
}

TEST_F(DocumentWriterTest, KeepsTheCarriageReturnOfATitleOfTwoLines) {
  FakeDocumentWindow window;
  window.EditorPane().titles[0].text = "First\rSecond";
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
    window.Settings().mBackdropImagePath = "/a/b.png";
    window.Settings().mBackdropColor = Qt::white;
    const QByteArray text = Written(window);
    EXPECT_TRUE(text.contains("<BackgroundType>" + c.type + "</BackgroundType>\n")) << c.radio;
    EXPECT_EQ(text.contains("<BackgroundPicturePath>/a/b.png</BackgroundPicturePath>"), c.path);
    EXPECT_TRUE(text.contains("<FillBackgroundColor>255 255 255</FillBackgroundColor>"));
    EXPECT_TRUE(text.contains("<FillBackground>"));
  }
}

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
  window.EditorPane().blockSizeText = "2<x";
  const QByteArray text = Written(window);
  EXPECT_TRUE(text.contains("<IdealBlockSizeX>2&lt;x</IdealBlockSizeX>\n<IdealBlockSizeY>2&lt;x</IdealBlockSizeY>\n"));
}

TEST_F(DocumentWriterTest, WritesNoMaskBlockWithoutAMask) {
  FakeDocumentWindow window;
  window.State().mGridMask.reset();
  const QByteArray text = Written(window);
  EXPECT_FALSE(text.contains("GridMask"));
  EXPECT_TRUE(text.contains("</LangSet>\n<PuzzleType>0</PuzzleType>\n"));
}

TEST_F(DocumentWriterTest, AMissingPartStopsTheWriterWithAnError) {
  FakeDocumentWindow window;
  Prefs::gLangSet.clear();
  EXPECT_THROW(Written(window), std::runtime_error);
}
