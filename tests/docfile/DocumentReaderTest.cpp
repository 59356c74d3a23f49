/*
 * Builds document texts from a filled-in window, a fixture or elements spelled out in place, reads
 * them into a fake window, and compares the window's state, its log of calls and the dialogs shown
 * with what is expected. A text refused as damaged, too large or no document leaves the window as
 * it was, while one that is shortened or cut off is read and explained in a dialog. The dialogs
 * are caught by the fixture's own recorder or, where cases are counted one by one, by a
 * ScriptedDialogs made before the read. Tests for defaults or for an unchanged window first put in
 * marker values, such as the title "Mine", so that a field left alone can be told from one that
 * was reset.
 */
#include "DocfileTestSupport.h"

#include "core/XMLToolbox.h"
#include "model/ClueAndAnswer.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <stdexcept>

using namespace DocfileTest;

namespace {



// The uneven size of 4 by 3 lets a test recognise the picture after it is loaded. EXPECT is used
// because an ASSERT can't stand in a function that returns a value.
QString WritePicture(const QString& path) {
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::red);
  EXPECT_TRUE(picture.save(path, "PNG"));
  return path;
}

// A document in which every element differs from what a new window holds.
void MakeFullDocument(FakeDocumentWindow& window, const QString& picturePath) {
  // The arguments are the highest column and row, not counts: 6 and 4 make a grid of 7 columns and
  // 5 rows.
  window.ResizePuzzle(6, 4, false);
  // A read takes the next puzzle's size from the grid, 6 + 1 and 4 + 1, whatever size is stored.
  // Other values here would not come back, and the round trip would fail.
  window.Settings().mNextPuzzleWidth = 7;
  window.Settings().mNextPuzzleHeight = 5;
  // The last cell of the grid, so the resize above must come first; it also shows whether the mask
  // is written to its very end.
  window.State().mGridMask->SetCoordValue(GridCoord(6, 4), "1");
  window.State().mGridMask->SetCoordValue(GridCoord(0, 0), "2");
  window.State().mGridMask->SetCoordValue(GridCoord(1, 0), "3Q");
  // The trailing blank is part of the value. A reader that trimmed the fields of the mask would
  // bring back "3".
  window.State().mGridMask->SetCoordValue(GridCoord(2, 0), "3 ");
  window.State().mPuzzleType = 1;
  FakePane& pane = window.EditorPane();
  pane.crosswordOptions = {true, false};
  pane.allowIslands = true;
  pane.wordSearchOptions = {false, true};
  pane.toggleRow = 0;
  pane.scramble = {true, false, true};
  // Given as the text of the field; the read turns it into 31 for the ideal width, the ideal
  // height and the desired block size.
  pane.blockSizeText = "31";
  pane.backgroundRadio = 2;
  // Letters outside ASCII, the characters XML has to escape and a line break, all in one title.
  // The second title is empty, which must come back as empty too.
  pane.titles[0].text = QString::fromUtf8("Größe & <Mehr>\rZweite \"Zeile\"");
  pane.titles[0].alignment = 1;
  pane.titles[0].style = Style("Georgia", 21.5, true, true, false, QColor(1, 2, 3));
  pane.titles[1].text = "";
  pane.titles[1].alignment = 3;
  pane.titles[1].style = Style("Times", 9, false, false, true, QColor(200, 100, 50));
  pane.clueField.style = Style("Courier", 10, true, false, true, QColor(9, 8, 7));
  pane.answerField.style = Style("Verdana", 13, false, true, false, QColor(0x10, 0x20, 0x30));
  PuzzleSettings& settings = window.Settings();
  settings.mAnswersVisible = false;
  // Has to name a picture that exists, since the read loads it; a missing one would bring up a
  // question and leave no image to compare.
  settings.mBackdropImagePath = picturePath;
  settings.mImagePlacement = 3;
  settings.mBackdropHasSolidColorFill = false;
  settings.mBackdropHasImageFill = true;
  settings.mBackdropColor = QColor(10, 20, 30);
  settings.mWordSearchRandomSeed = 777;
  settings.mMinAnswerCount = 3;
  settings.mMaxAnswerCount = 12;
  settings.mShowWordLengths = true;
  // The six limits all differ, 0, 1, 2 and 3, -1, 5, so two elements mixed up by the writer or the
  // reader would show.
  window.web.mHintLimits = {0, 1, 2};
  window.web.mCheckLimits = {3, -1, 5};
  window.web.mName = "Web <name>";
  window.web.mUseClueAccordion = false;
  window.web.mShowTimer = true;
  window.web.mClueListPosition = "right";
  window.web.mHypeLevel = 0;
  window.web.mPageColor = QColor(0x11, 0x22, 0x33);
  window.web.mControlAccentColor = QColor(0x44, 0x55, 0x66);
  window.printerSetup.SetLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                            QMarginsF(20, 20, 20, 20), QPageLayout::Point));
  window.printerSetup.SetPrinterName("Office \"Laser\" & Co");
  // The page setup is built from the printer's, which is why the printer gets its paper and
  // orientation first. The margins follow the copy, so that the four values below are the ones the
  // document is written with.
  window.pageSetup.Copy(PageSetup(&window.printerSetup));
  window.SetMargins(PageMargins{10, 11, 12, 13});

  // The order of the entries is their index in mMasterClues, which the round trip relies on: this
  // one is 0, then the unplaced one, the bonus entry at 2 and the decoy at 3.
  auto down = AddEntry(window, "Clue\twith tab", "DOWN");
  down->SetPosition(2, 1, 1, true, true);
  down->number = 4;
  auto unplaced = AddEntry(window, "Left out", "NOPE");
  // Set field by field, without SetPosition, so the entry carries a place, a direction and a
  // number while it stays unplaced.
  unplaced->mXStartPos = 5;
  unplaced->mYStartPos = 3;
  unplaced->mDirection = 3;
  unplaced->number = 8;
  auto bonus = AddEntry(window, "Bonus", "BON");
  bonus->mClueType = ClueAndAnswer::Bonus;
  bonus->mBonusPositions = {GridCoord(0, 1), GridCoord(4, 2), GridCoord(6, 3)};
  auto decoy = AddEntry(window, "", "DECOY");
  decoy->mClueType = ClueAndAnswer::WordBankDecoy;
}

// With no elements the result is the header alone, which still counts as a document and is read
// with the defaults throughout.
QByteArray Document(const QByteArray& elements) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n" + elements;
}

}  // namespace

// The inherited dialogs member records what is shown. Tests that look at the dialogs of several
// cases in a loop put a recorder of their own in each pass, or the counts would add up.
class DocumentReaderTest : public DocumentTest {};

// Writes a filled window, reads the text into a new one and writes that again; equal bytes mean
// nothing the writer puts out was lost or altered. An element added to the format is covered here
// once MakeFullDocument gives it a value a new window does not have.
TEST_F(DocumentReaderTest, EveryElementSurvivesAWriteAndARead) {
  QTemporaryDir folder;
  const QString picture = WritePicture(folder.filePath("sky.png"));
  // An empty symbol set reads back as the default one.
  Prefs::gLangSet[0]->extractSymbolSet = QStringLiteral("-.");
  FakeDocumentWindow original;
  MakeFullDocument(original, picture);
  const QByteArray text = Written(original);

  FakeDocumentWindow copy;
  ASSERT_TRUE(Read(copy, text));
  EXPECT_EQ(Written(copy), text);

  // The values themselves, where a writer and reader could agree on a wrong one.
  EXPECT_EQ(copy.State().mPuzzleType, 1);
  EXPECT_EQ(copy.State().mWordGrid.MaxX(), 6);
  EXPECT_EQ(copy.State().mWordGrid.MaxY(), 4);
  EXPECT_EQ(copy.State().mGridMask->GetCoordValue(GridCoord(2, 0)), "3 ");
  EXPECT_EQ(copy.pane.titles[0].text, original.pane.titles[0].text);
  EXPECT_EQ(copy.pane.titles[0].style, original.pane.titles[0].style);
  EXPECT_EQ(copy.pane.titles[1].alignment, 3);
  EXPECT_EQ(copy.pane.clueField.style, original.pane.clueField.style);
  EXPECT_EQ(copy.pane.answerField.style, original.pane.answerField.style);
  EXPECT_EQ(copy.web, original.web);
  EXPECT_TRUE(copy.Settings().mShowWordLengths);
  EXPECT_EQ(copy.Margins(), original.Margins());
  EXPECT_EQ(copy.printerSetup.SetupString(), original.printerSetup.SetupString());
  // A4 is 595 by 842 points; the landscape layout swaps the two, so the orientation has come
  // through along with the paper.
  EXPECT_EQ(copy.pageSetup.PageWidth(), 842);
  EXPECT_EQ(copy.pageSetup.PageHeight(), 595);
  EXPECT_EQ(copy.idealBlockWidth, 31);
  EXPECT_EQ(copy.idealBlockHeight, 31);
  EXPECT_EQ(copy.Settings().mDesiredBlockSize, 31);
  EXPECT_EQ(copy.Settings().mWordSearchRandomSeed, 777);
  EXPECT_EQ(copy.Settings().mMinAnswerCount, 3);
  EXPECT_EQ(copy.Settings().mMaxAnswerCount, 12);
  EXPECT_EQ(copy.Settings().mImagePlacement, 3);
  EXPECT_EQ(copy.Settings().mBackdropColor, QColor(10, 20, 30));
  EXPECT_FALSE(copy.Settings().mAnswersVisible);
  // Stops before the pointer is used: without the picture the next line would go through null.
  ASSERT_TRUE(copy.Settings().mBackdropImage);
  EXPECT_EQ(copy.Settings().mBackdropImage->size(), QSize(4, 3));
  ASSERT_EQ(copy.State().mMasterClues.size(), 4u);
  const ClueAndAnswer& down = *copy.State().mMasterClues[0];
  EXPECT_EQ(down.clue, "Clue\twith tab");
  EXPECT_TRUE(down.Positioned());
  EXPECT_EQ(down.mXStartPos, 2);
  EXPECT_EQ(down.mDirection, 1);
  EXPECT_TRUE(down.mBackwards);
  EXPECT_EQ(down.number, 4);
  const ClueAndAnswer& bonus = *copy.State().mMasterClues[2];
  EXPECT_EQ(bonus.mBonusPositions,
            (PositionList{GridCoord(0, 1), GridCoord(4, 2), GridCoord(6, 3)}));
  EXPECT_EQ(copy.State().mMasterClues[3]->mClueType, ClueAndAnswer::WordBankDecoy);
  // Read into a fresh window with nothing to undo: the document is unchanged.
  EXPECT_FALSE(copy.dirty);
  EXPECT_TRUE(dialogs.Questions().empty());
}

// The log of the fake window holds each call with its arguments, and the last argument of the Act_
// calls is the force flag. It must be 1 even where the value equals the one the window has, so
// that a setter doesn't skip the work.
TEST_F(DocumentReaderTest, AppliesEveryValueThroughTheSettersWithForceSet) {
  FakeDocumentWindow window;
  ASSERT_TRUE(Read(window, Fixture("small.wlz")));
  for (const QString& call : window.Calls("Act_")) EXPECT_TRUE(call.endsWith(" 1")) << call.toStdString();
  // The type is set twice in one read, both times forced.
  EXPECT_EQ(window.Calls("Act_SetPuzzleType"),
            (QStringList{"Act_SetPuzzleType 0 1", "Act_SetPuzzleType 0 1"}));
  // The scroll comes before the text is looked at; it is also the one call a refused document
  // leaves in the log.
  EXPECT_EQ(window.log.first(), "ScrollPreviewToOrigin");
  // The fixture's backdrop picture is nowhere: it is asked about once the document is read.
  EXPECT_EQ(window.log.mid(window.log.size() - 3),
            (QStringList{"UpdateDataViews", "EnableDisableFirstPreviousNextLast", "GetBackgroundPicture"}));
  // The highest column 2 and row 1, so the fixture's puzzle has 3 columns and 2 rows; the grid is
  // resized once.
  EXPECT_EQ(window.Calls("ResizePuzzle"), QStringList{"ResizePuzzle 2 1 0"});
}

// The seed and the clue style are given odd values first, so the defaults found afterwards must
// come from the read and not from a new window.
TEST_F(DocumentReaderTest, AHeaderWithoutElementsGivesTheDefaults) {
  FakeDocumentWindow window;
  window.Settings().mWordSearchRandomSeed = 5;
  window.pane.clueField.style = Style("Courier", 30, true, true, true, Qt::red);
  ASSERT_TRUE(Read(window, Document("")));
  EXPECT_EQ(window.State().mPuzzleType, 0);
  // Without dimensions the highest index is 0, which is a grid of one cell, and the next puzzle's
  // width is 0 + 1.
  EXPECT_EQ(window.State().mWordGrid.MaxX(), 0);
  EXPECT_EQ(window.State().mWordGrid.MaxY(), 0);
  EXPECT_EQ(window.Settings().mNextPuzzleWidth, 1);
  EXPECT_EQ(window.web, DocumentWebSettings());
  EXPECT_FALSE(window.Settings().mShowWordLengths);
  EXPECT_TRUE(window.State().mMasterClues.empty());
  // The same seed is used when the document stores 0, so a seed of 0 never reaches the settings
  // from a document.
  EXPECT_EQ(window.Settings().mWordSearchRandomSeed, 242395);
  EXPECT_EQ(window.pane.backgroundRadio, 1);
  EXPECT_EQ(window.Settings().mBackdropColor, QColor(0, 0, 0));
  EXPECT_EQ(window.pane.titles[0].text, "");
  EXPECT_EQ(window.pane.titles[0].alignment, 2);
  EXPECT_EQ(window.pane.titles[0].style.Font, "Helvetica");
  EXPECT_EQ(window.pane.titles[0].style.textSize(), 18.0);
  // Without ClueFont: Helvetica, plain, black, the size kept; the answers copy the clues.
  EXPECT_EQ(window.pane.clueField.style, Style("Helvetica", 30, false, false, false, Qt::black));
  EXPECT_EQ(window.pane.answerField.style.Font, "Helvetica");
  EXPECT_EQ(window.pane.answerField.style.TextColor, QColor(Qt::black));
  // The style change is reported when the document has a ClueFont, as a case further down shows;
  // here there is none.
  EXPECT_TRUE(window.Calls("StyleChanged").isEmpty());
  EXPECT_EQ(window.Calls("Act_SetWSPlacementOptions"),
            (QStringList{"Act_SetWSPlacementOptions 0 1 1", "Act_SetWSPlacementOptions 1 1 1"}));
  // Without a language set the window keeps its language, and without margins or a block size
  // those are not touched either.
  EXPECT_TRUE(window.Calls("SetActiveLanguage").isEmpty());
  EXPECT_EQ(window.Margins(), PageMargins{});
  EXPECT_TRUE(window.Calls("Act_SetDesiredBlockSize").isEmpty());
  EXPECT_TRUE(dialogs.Questions().empty());
}

// The header or one known element makes a text a document. The Clue in the HTML text does not
// count, because it belongs inside an entry and stands for nothing by itself.
TEST_F(DocumentReaderTest, ATextWithoutTheHeaderOrAnyKnownElementIsNoDocument) {
  for (const char* text : {"no document here", "Feline\tCAT\nCanine\tDOG\n",
                           "<html><body><Clue>x</Clue></body></html>"}) {
    SCOPED_TRACE(text);
    ScriptedDialogs questions;
    FakeDocumentWindow window;
    window.pane.titles[0].text = "Mine";
    EXPECT_FALSE(Read(window, text));
    // The refusal comes before any setter has run, which is what keeps the user's own document
    // whole.
    EXPECT_EQ(window.log, QStringList{"ScrollPreviewToOrigin"});
    EXPECT_EQ(window.pane.titles[0].text, "Mine");
    ASSERT_EQ(questions.Questions().size(), 1u);
    const MessageDialog& told = questions.Questions()[0].Dialog;
    EXPECT_EQ(told.Message, "This file is not a Wordloom document.");
    EXPECT_TRUE(told.Explanation.contains("choose Import... in the File menu"));
  }
  // One known element is enough, with or without the header.
  FakeDocumentWindow window;
  // No header here: the single element both identifies the document and is applied.
  ASSERT_TRUE(Read(window, "<PuzzleType>1</PuzzleType>"));
  EXPECT_EQ(window.State().mPuzzleType, 1);
  EXPECT_TRUE(dialogs.Questions().empty());
}

// Each case is one small document read into a new window, so no case depends on another. Elements
// a case leaves out have their defaults, which is why a check can look at a single field.
TEST_F(DocumentReaderTest, ReadsTheLegacyAndOptionalFormsOfEachElement) {
  struct Case {
    const char* name;
    QByteArray elements;
    std::function<void(FakeDocumentWindow&)> check;
  };
  // Four zero margins count only from 5.5.4 on; from 5.5.3, or without a version, they are
  // ignored. Where attributes are missing the usual value stands in: Right=7 and Top=9 give top 9,
  // left 18, right 7 and bottom 40. In the colour triple "300 7" the 300 is brought down to 255,
  // the 7 stays and the missing third field is 0.
  const Case cases[] = {
      {"zero margins from 5.5.3 are ignored",
       "<WrittenByWLMVersion>5.5.3</WrittenByWLMVersion>\n<MarginPoints Top=\"0\" Left=\"0\" Right=\"0\" Bottom=\"0\"/>\n",
       [](FakeDocumentWindow& w) { EXPECT_EQ(w.Margins(), PageMargins{}); }},
      {"zero margins without a version are ignored",
       "<MarginPoints Top=\"0\" Left=\"0\" Right=\"0\" Bottom=\"0\"/>\n",
       [](FakeDocumentWindow& w) { EXPECT_EQ(w.Margins(), PageMargins{}); }},
      {"zero margins from 5.5.4 are set",
       "<WrittenByWLMVersion>5.5.4</WrittenByWLMVersion>\n<MarginPoints Top=\"0\" Left=\"0\" Right=\"0\" Bottom=\"0\"/>\n",
       [](FakeDocumentWindow& w) { EXPECT_EQ(w.Margins(), (PageMargins{0, 0, 0, 0})); }},
      {"missing margin attributes, unquoted values",
       "<MarginPoints Right=7 Top=\"9\"/>\n",
       [](FakeDocumentWindow& w) { EXPECT_EQ(w.Margins(), (PageMargins{9, 18, 7, 40})); }},
      {"no BackgroundType, FillBackground false",
       "<FillBackground>FALSE</FillBackground>\n",
       [](FakeDocumentWindow& w) { EXPECT_EQ(w.pane.backgroundRadio, 0); }},
      {"no BackgroundType, FillBackground true",
       "<FillBackground>True</FillBackground>\n",
       [](FakeDocumentWindow& w) { EXPECT_EQ(w.pane.backgroundRadio, 1); }},
      {"BackgroundType wins over FillBackground",
       "<BackgroundType>0</BackgroundType>\n<FillBackground>True</FillBackground>\n",
       [](FakeDocumentWindow& w) { EXPECT_EQ(w.pane.backgroundRadio, 0); }},
      {"legacy title style, then the separate element",
       "<PuzzleTitleStyle>bold + italic</PuzzleTitleStyle>\n<PuzzleTitleItalic>False</PuzzleTitleItalic>\n"
       "<SecondaryTitleStyle>Underline</SecondaryTitleStyle>\n",
       [](FakeDocumentWindow& w) {
         // The combined style is matched without regard to case and turns on bold and italic; the
         // separate element that follows then clears italic alone, leaving bold.
         EXPECT_TRUE(w.pane.titles[0].style.Bold);
         EXPECT_FALSE(w.pane.titles[0].style.Italic);
         EXPECT_TRUE(w.pane.titles[1].style.Underline);
         EXPECT_FALSE(w.pane.titles[1].style.Bold);
       }},
      {"title alignments",
       "<PuzzleTitleAlign>3</PuzzleTitleAlign>\n<SecondaryTitleAlign>0</SecondaryTitleAlign>\n",
       [](FakeDocumentWindow& w) {
         EXPECT_EQ(w.pane.titles[0].alignment, 3);
         // A stored 0 is read as 1. Together with the next case, where 7 becomes 3, this keeps the
         // alignment from 1 to 3; with no element at all it is 2.
         EXPECT_EQ(w.pane.titles[1].alignment, 1);
       }},
      {"an unknown alignment is right",
       "<PuzzleTitleAlign>7</PuzzleTitleAlign>\n",
       [](FakeDocumentWindow& w) { EXPECT_EQ(w.pane.titles[0].alignment, 3); }},
      {"GuessFromClue in capitals, hidden clues",
       "<GuessFromClue>TRUE</GuessFromClue>\n<HiddenCluesCW>True</HiddenCluesCW>\n",
       [](FakeDocumentWindow& w) {
         EXPECT_EQ(w.Calls("Act_ToggleCluesAndWordBank"), QStringList{"Act_ToggleCluesAndWordBank 0 1"});
         // The element says hidden while the option says shown, so the value is turned round on
         // the way in.
         EXPECT_FALSE(w.pane.crosswordOptions[1]);
       }},
      {"a stored seed of 0",
       "<WordSearchRandomSeed>0</WordSearchRandomSeed>\n",
       [](FakeDocumentWindow& w) { EXPECT_EQ(w.Settings().mWordSearchRandomSeed, 242395); }},
      {"the next puzzle size follows the grid, not the stored size",
       "<DesiredPuzzleWidth>20</DesiredPuzzleWidth>\n<DesiredPuzzleHeight>30</DesiredPuzzleHeight>\n"
       "<XPuzzleDim>9</XPuzzleDim>\n<YPuzzleDim>4</YPuzzleDim>\n",
       [](FakeDocumentWindow& w) {
         // The grid's highest indexes 9 and 4 give 10 and 5; the stored 20 and 30 are read over.
         EXPECT_EQ(w.Settings().mNextPuzzleWidth, 10);
         EXPECT_EQ(w.Settings().mNextPuzzleHeight, 5);
       }},
      {"mask of 7.2 with a locked blank at a row end",
       "<WrittenByWLMVersion>7.2</WrittenByWLMVersion>\n<XPuzzleDim>1</XPuzzleDim>\n"
       "<GridMask hBound=\"1\" vBounds=\"0\">\n1 3\r</GridMask>\n",
       [](FakeDocumentWindow& w) {
         EXPECT_EQ(w.State().mGridMask->GetCoordValue(GridCoord(0, 0)), "1");
         // The document has "3" before the row end, and for version 7.2 the blank is put back. The
         // next case reads the same mask from 7.10 as it stands. Since 7.10 is the later of the
         // two, the parts of a version have to be compared as numbers; compared as text, 7.10
         // would sort before 7.2.
         EXPECT_EQ(w.State().mGridMask->GetCoordValue(GridCoord(1, 0)), "3 ");
       }},
      {"mask of 7.10 read as it stands",
       "<WrittenByWLMVersion>7.10</WrittenByWLMVersion>\n<XPuzzleDim>1</XPuzzleDim>\n"
       "<GridMask hBound=\"1\" vBounds=\"0\">\n1 3\r</GridMask>\n<MaxAnswerCount>0</MaxAnswerCount>\n",
       [](FakeDocumentWindow& w) { EXPECT_EQ(w.State().mGridMask->GetCoordValue(GridCoord(1, 0)), "3"); }},
      {"an unplaced entry keeps its stored place as its last one, and its number",
       "<ClueAnswerPair>\n<Answer>ab</Answer>\n<Positioned>False</Positioned>\n<XPos>3</XPos>\n"
       "<YPos>2</YPos>\n<Direction>1</Direction>\n<Number>6</Number>\n</ClueAnswerPair>\n",
       [](FakeDocumentWindow& w) {
         ASSERT_EQ(w.State().mMasterClues.size(), 1u);
         const ClueAndAnswer& entry = *w.State().mMasterClues[0];
         EXPECT_FALSE(entry.Positioned());
         // The stored place of an unplaced entry goes into the fields for its last place, so the
         // document does not lose where the answer stood.
         EXPECT_EQ(entry.mLastStartX, 3);
         EXPECT_EQ(entry.mLastStartY, 2);
         EXPECT_EQ(entry.mLastDirection, 1);
         EXPECT_EQ(entry.number, 6);
       }},
      {"an unplaced entry may keep a place outside the grid",
       "<ClueAnswerPair>\n<Answer>ab</Answer>\n<Positioned>False</Positioned>\n<XPos>40</XPos>\n"
       "<YPos>-1</YPos>\n</ClueAnswerPair>\n",
       [](FakeDocumentWindow& w) {
         ASSERT_EQ(w.State().mMasterClues.size(), 1u);
         // The document gives no dimensions, so the grid is one cell and 40 lies well outside it.
         // An unplaced entry covers no cells, which is why this is no reason to refuse.
         EXPECT_EQ(w.State().mMasterClues[0]->mXStartPos, 40);
       }},
      {"bonus positions with an odd field count",
       "<ClueAnswerPair>\n<ClueType>1</ClueType>\n<BonusCluePositions>3 4 5</BonusCluePositions>\n</ClueAnswerPair>\n",
       [](FakeDocumentWindow& w) {
         // The fields are taken in pairs: 3 and 4 make one position, and the 5 without a partner
         // is dropped.
         EXPECT_EQ(w.State().mMasterClues.at(0)->mBonusPositions, PositionList{GridCoord(3, 4)});
       }},
      {"backdrop colour triple with missing and out-of-range fields",
       "<FillBackgroundColor>300 7</FillBackgroundColor>\n",
       [](FakeDocumentWindow& w) { EXPECT_EQ(w.Settings().mBackdropColor, QColor(255, 7, 0)); }},
      {"an empty clue colour with a clue font is black",
       "<ClueFont>Courier</ClueFont>\n<ClueColor></ClueColor>\n",
       [](FakeDocumentWindow& w) {
         EXPECT_EQ(w.pane.clueField.style.TextColor, QColor(Qt::black));
         EXPECT_EQ(w.pane.clueField.style.Font, "Courier");
         // A ClueFont in the document leads to one report for the clue field, in contrast to a
         // document without it.
         EXPECT_EQ(w.Calls("StyleChanged"), QStringList{"StyleChanged clue field"});
       }},
      {"a hidden language set leaves the language",
       "<LangSet>\n<Hidden>True</Hidden>\n<XMLLangName>Klingon</XMLLangName>\n</LangSet>\n",
       [](FakeDocumentWindow& w) { EXPECT_TRUE(w.Calls("SetActiveLanguage").isEmpty()); }},
      {"a new language set is added and chosen",
       "<LangSet>\n<XMLLangName>Welsh</XMLLangName>\n<LangName>Cymraeg</LangName>\n</LangSet>\n",
       [](FakeDocumentWindow& w) {
         // The user's single set stays at index 0, and the document's set is added after it as 1
         // and made active.
         EXPECT_EQ(w.Calls("SetActiveLanguage"), QStringList{"SetActiveLanguage 1"});
         // The popup is filled again once, so that it lists the added set.
         EXPECT_EQ(w.Calls("LoadActiveLanguagePopup").size(), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDocumentWindow window;
    ASSERT_TRUE(Read(window, Document(c.elements)));
    c.check(window);
  }
}

// A document's language set never replaces one of the user's: named like the user's set and
// holding what it holds, it is that set; holding other headings or restricted words, it serves the
// document as a set of its own beside the user's, found again at the next open; a set unknown
// here is added.
TEST_F(DocumentReaderTest, ADocumentsLanguageSetLeavesTheUsersSetsAsTheyAre) {
  // As a set read from a block has it: an empty symbol set reads back as the default one.
  const auto userSet = [] {
    std::shared_ptr<LangItem> set = EnglishSet();
    set->extractSymbolSet = QStringLiteral("-.");
    return set;
  };
  // Carries the same names as the user's set and differs in a heading and a restricted word, so it
  // can be told apart by its content alone.
  const std::shared_ptr<LangItem> colleagues = userSet();
  colleagues->acrossLabel = "Horizontal";
  colleagues->restrictedWordList = QStringList{"FOO"};
  const std::shared_ptr<LangItem> welsh = userSet();
  welsh->xmlLangName = "Welsh";
  welsh->langName = "Cymraeg";
  struct Case {
    const char* what;
    std::shared_ptr<LangItem> documentSet;
    int language;
    QString languageName;
    QString acrossLabel;
  };
  // The index also gives the size expected of the list: 0 means nothing was added and the list
  // holds one set, 1 means one was added and it holds two.
  const Case cases[] = {
      {"the user's own set", userSet(), 0, "English", "Across"},
      {"a colleague's set of the same name", colleagues, 1, "English*", "Horizontal"},
      {"a set unknown here", welsh, 1, "Cymraeg", "Across"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With the document's set as the only one, the writer puts that set into the text. The user's
    // list is put back before the reads, as if the document came from someone else.
    Prefs::gLangSet = {c.documentSet};
    FakeDocumentWindow writer;
    const QByteArray text = Written(writer);
    Prefs::gLangSet = {userSet()};
    // The list is kept from the first open to the second. The second must find the set that the
    // first one added; a list that grew to three would fail the size check.
    for (int open = 0; open < 2; ++open) {
      FakeDocumentWindow window;
      ASSERT_TRUE(Read(window, text));
      EXPECT_EQ(window.GetLanguage(), c.language);
      ASSERT_EQ(Prefs::gLangSet.size(), size_t(c.language + 1));
      EXPECT_EQ(Prefs::gLangSet[size_t(c.language)]->langName, c.languageName);
      EXPECT_EQ(Prefs::gLangSet[size_t(c.language)]->acrossLabel, c.acrossLabel);
      // The user's set, which every new document gets.
      EXPECT_EQ(Prefs::gLangSet[0]->langName, "English");
      EXPECT_EQ(Prefs::gLangSet[0]->acrossLabel, "Across");
      EXPECT_TRUE(Prefs::gLangSet[0]->restrictedWordList.isEmpty());
    }
  }
}

// The printer settings of macOS are a property list escaped into the element. They can't be
// applied here, and the read goes on without them; the margins are set to unusual values first so
// that a reset would show.
TEST_F(DocumentReaderTest, PrinterSettingsOfAnotherPlatformLeaveThePageAsItIs) {
  FakeDocumentWindow window;
  window.SetMargins(PageMargins{30, 31, 32, 33});
  const QString before = window.printerSetup.SetupString();
  ASSERT_TRUE(Read(window, Document("<PageSetupOSX>&lt;?xml version=&quot;1.0&quot;?&gt;&lt;plist/&gt;</PageSetupOSX>\n")));
  EXPECT_EQ(window.printerSetup.SetupString(), before);
  EXPECT_EQ(window.Margins(), (PageMargins{30, 31, 32, 33}));
}

TEST_F(DocumentReaderTest, ADocumentReadIntoAWindowWithUndoStepsStaysChanged) {
  FakeDocumentWindow window;
  // One step in the undo state is enough. In a window without any, the round trip above ends with
  // the document unchanged.
  window.undoState.DoAction(std::make_shared<EditStep>(&window));
  ASSERT_TRUE(Read(window, Fixture("small.wlz")));
  EXPECT_TRUE(window.dirty);
}

// The clues a window held before the read are all let go, a batch at a time, and the read ones
// take their place.
TEST_F(DocumentReaderTest, ADocumentReadIntoAWindowLetsItsFormerCluesGo) {
  FakeDocumentWindow window;
  // Weak pointers see whether the entries are gone without keeping them alive. A clue still held
  // anywhere after the read, by the window or by something it owns, would not be expired.
  std::vector<std::weak_ptr<ClueAndAnswer>> former;
  for (int i = 0; i < 2500; ++i) former.push_back(AddEntry(window, "Clue", QString("ANSWER%1").arg(i)));
  ASSERT_TRUE(Read(window, Fixture("small.wlz")));
  EXPECT_TRUE(std::all_of(former.begin(), former.end(), [](const auto& clue) { return clue.expired(); }));
  EXPECT_FALSE(window.State().mMasterClues.empty());
}

// Covers the values that have no sensible replacement, such as a puzzle type or a direction. They
// refuse the whole document, unlike a margin or a hint limit, which falls back to its usual
// setting.
TEST_F(DocumentReaderTest, RefusesAValueOutOfRangeAndChangesNothing) {
  // A grid of 5 columns and 3 rows, so that column 4 and row 2, used at the end of the test, are
  // its last cell.
  const auto entry = [](const QByteArray& children) {
    return Document("<XPuzzleDim>4</XPuzzleDim>\n<YPuzzleDim>2</YPuzzleDim>\n<ClueAnswerPair>\n"
                    "<Answer>AB</Answer>\n" + children + "</ClueAnswerPair>\n");
  };
  struct Case {
    const char* name;
    QByteArray text;
  };
  const Case cases[] = {
      {"a negative grid", Document("<YPuzzleDim>-3</YPuzzleDim>\n")},
      {"an unknown puzzle type", Document("<PuzzleType>3</PuzzleType>\n")},
      {"a negative puzzle type", Document("<PuzzleType>-1</PuzzleType>\n")},
      {"an unknown backdrop", Document("<BackgroundType>3</BackgroundType>\n")},
      {"an unknown picture placement", Document("<BackgroundPictureOptions>4</BackgroundPictureOptions>\n")},
      {"a direction no grid has", entry("<Direction>4</Direction>\n")},
      {"an unknown clue type", entry("<ClueType>3</ClueType>\n")},
      {"nothing at all", "\n  \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs questions;
    FakeDocumentWindow window;
    // The title and the entry stand for the user's own work and must both be there after the
    // refusal.
    window.pane.titles[0].text = "Mine";
    AddEntry(window, "kept", "KEPT");
    EXPECT_FALSE(Read(window, c.text));
    EXPECT_EQ(window.log, QStringList{"ScrollPreviewToOrigin"});
    EXPECT_EQ(window.pane.titles[0].text, "Mine");
    EXPECT_EQ(window.State().mMasterClues.size(), 1u);
    ASSERT_EQ(questions.Questions().size(), 1u);
    EXPECT_EQ(questions.Questions()[0].Dialog.Message,
              "This document can't be opened because it is damaged or incomplete.");
    EXPECT_TRUE(questions.Questions()[0].Dialog.Explanation.endsWith("Nothing was changed."));
  }
  // The largest values in range are read.
  FakeDocumentWindow window;
  // The counterpart of the refusals: direction 3 and clue type 2 are the last values taken, one
  // below those refused above, and the entry sits in the last cell of the grid.
  ASSERT_TRUE(Read(window, entry("<Positioned>True</Positioned>\n<XPos>4</XPos>\n<YPos>2</YPos>\n"
                                 "<Direction>3</Direction>\n<ClueType>2</ClueType>\n")));
  ASSERT_EQ(window.State().mMasterClues.size(), 1u);
  EXPECT_EQ(window.State().mMasterClues[0]->mDirection, 3);
}

TEST_F(DocumentReaderTest, ADocumentAtTheGridLimitOpensAndOnePastItIsRefused) {
  // Takes counts and writes the highest index, which is one less. The arguments are 64 bits wide,
  // so the sums and differences at the call sites have room.
  const auto grid = [](qint64 columns, qint64 rows) {
    return Document("<XPuzzleDim>" + QByteArray::number(columns - 1) + "</XPuzzleDim>\n<YPuzzleDim>" +
                    QByteArray::number(rows - 1) + "</YPuzzleDim>\n");
  };
  const int side = WordGrid::kMaxSide;
  struct Case {
    const char* name;
    QByteArray text;
  };
  // Either dimension alone is enough to refuse: the second case has just 3 columns and one row too
  // many. The last one would ask for billions of cells if the size were not checked before the
  // grid is made.
  const Case refused[] = {
      {"one column too many", grid(side + 1, side)},
      {"one row too many", grid(3, side + 1)},
      {"a grid no puzzle can have", grid(2000000000, 3)},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs questions;
    FakeDocumentWindow window;
    window.pane.titles[0].text = "Mine";
    EXPECT_FALSE(Read(window, c.text));
    EXPECT_EQ(window.pane.titles[0].text, "Mine");
    // The 25 columns of a new window, so the grid was not resized on the way to the refusal.
    EXPECT_EQ(window.State().mWordGrid.MaxX(), 24);
    ASSERT_EQ(questions.Questions().size(), 1u);
    const MessageDialog& told = questions.Questions()[0].Dialog;
    EXPECT_EQ(told.Message, "This document can't be opened because it holds more than Wordloom takes.");
    // The message is compared by its end, where both counts come from the one argument: arg
    // replaces every %1 in the text.
    EXPECT_TRUE(told.Explanation.endsWith(QString("at most %1 columns and %1 rows.  Nothing was changed.").arg(side)))
        << told.Explanation.toStdString();
  }
  ScriptedDialogs questions;
  FakeDocumentWindow window;
  ASSERT_TRUE(Read(window, grid(side, side)));
  EXPECT_TRUE(questions.Questions().empty());
  EXPECT_EQ(window.State().mWordGrid.MaxX(), side - 1);
  EXPECT_EQ(window.State().mWordGrid.MaxY(), side - 1);
  // The mask has a size of its own and must follow the grid up to the limit.
  EXPECT_EQ(window.State().mGridMask->GetGridMaxY(), side - 1);
}

// A text that is too long is cut and reported, and the document still opens; this differs from a
// grid that is too large, which is refused.
TEST_F(DocumentReaderTest, TextsPastTheirLimitsAreReadShortenedAndTheUserIsTold) {
  using DocumentFile::kMaxAnswerLength;
  using DocumentFile::kMaxClueLength;
  using DocumentFile::kMaxTitleLength;
  // Puts the texts in without encoding them, so the cases must use letters that mean nothing in
  // XML.
  const auto texts = [](const QString& title, const QString& second, const QString& clue, const QString& answer) {
    return Document("<PuzzleTitle>" + title.toUtf8() + "</PuzzleTitle>\n<SecondaryTitle>" + second.toUtf8() +
                    "</SecondaryTitle>\n<ClueAnswerPair>\n<Clue>" + clue.toUtf8() + "</Clue>\n<Answer>" +
                    answer.toUtf8() + "</Answer>\n</ClueAnswerPair>\n");
  };
  const auto letters = [](int length, char letter) { return QString(length, QLatin1Char(letter)); };
  // A letter outside the basic plane is two characters: a cut never splits it.
  const QString clef = QString::fromUtf8("\U0001D11E");
  // The clef is the case of interest. kMaxAnswerLength - 1 letters and its two characters make one
  // more than the limit; a cut at the limit would keep half of the clef, so the cut steps back and
  // the letters alone remain.
  struct Case {
    const char* name;
    QByteArray text;
    QString title, clue, answer;
    QString told;  // empty: nothing shortened
  };
  const Case cases[] = {
      {"at the limits",
       texts(letters(kMaxTitleLength, 'T'), "S", letters(kMaxClueLength, 'C'), letters(kMaxAnswerLength, 'A')),
       letters(kMaxTitleLength, 'T'), letters(kMaxClueLength, 'C'), letters(kMaxAnswerLength, 'A'), ""},
      {"a title one past", texts(letters(kMaxTitleLength + 1, 'T'), "S", "C", "A"), letters(kMaxTitleLength, 'T'),
       "C", "A", QString("The title had %1 characters and keeps its first %2.").arg(kMaxTitleLength + 1).arg(kMaxTitleLength)},
      {"a clue a mebibyte long", texts("T", "S", letters(1 << 20, 'C'), "A"), "T", letters(kMaxClueLength, 'C'), "A",
       QString("The clue of entry 1 had 1048576 characters and keeps its first %1.").arg(kMaxClueLength)},
      {"an answer cut inside a pair", texts("T", "S", "C", letters(kMaxAnswerLength - 1, 'A') + clef), "T", "C",
       letters(kMaxAnswerLength - 1, 'A'),
       QString("The answer of entry 1 had %1 characters and keeps its first %2.").arg(kMaxAnswerLength + 1).arg(kMaxAnswerLength)},
      {"a heading of the document's language set",
       texts("T", "S", "C", "A")
           .replace("<PuzzleTitle>", "<LangSet>\n<XMLLangName>Own</XMLLangName>\n<AcrossLabel>" +
                                         letters(kMaxTitleLength + 1, 'H').toUtf8() +
                                         "</AcrossLabel>\n</LangSet>\n<PuzzleTitle>"),
       "T", "C", "A",
       QString("The language set's across heading had %1 characters and keeps its first %2.")
           .arg(kMaxTitleLength + 1)
           .arg(kMaxTitleLength)},
  };
  // The limits count characters as QString does, in UTF-16 units. A text of exactly the limit is
  // kept whole and nothing is said; one more brings the dialog.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs questions;
    FakeDocumentWindow window;
    ASSERT_TRUE(Read(window, c.text));
    EXPECT_EQ(window.pane.titles[0].text, c.title);
    ASSERT_EQ(window.State().mMasterClues.size(), 1u);
    EXPECT_EQ(window.State().mMasterClues[0]->clue, c.clue);
    EXPECT_EQ(window.State().mMasterClues[0]->answer, c.answer);
    if (c.told.isEmpty()) {
      EXPECT_TRUE(questions.Questions().empty());
      continue;
    }
    // One thing was shortened in each of these cases, so one dialog with one sentence is expected.
    ASSERT_EQ(questions.Questions().size(), 1u);
    const MessageDialog& told = questions.Questions()[0].Dialog;
    EXPECT_EQ(told.Message, "Some texts of this document are longer than Wordloom takes; they were shortened.");
    EXPECT_EQ(told.Explanation, c.told + "  Check them before you save the document.");
  }
}

// The texts are cut at places found by searching the fixture, so its order matters: the language
// set, then the titles and grid, the answer counts and finally the entries. A case checks what
// stood before its cut and that nothing half read was taken over.
TEST_F(DocumentReaderTest, ReadsACutOffDocumentAsFarAsItGoesAndSaysSo) {
  const QByteArray whole = Fixture("plain.wlz");
  struct Case {
    const char* name;
    QByteArray text;
    std::function<void(FakeDocumentWindow&)> check;
  };
  // Shared by the cuts that come after the title and the grid, both of which must then have been
  // read in full.
  const auto titleRead = [](FakeDocumentWindow& w) {
    EXPECT_EQ(w.pane.titles[0].text, "Tiny \"One\"");
    EXPECT_EQ(w.State().mWordGrid.MaxX(), 2);
  };
  const Case cases[] = {
      {"cut inside the last clue entry", whole.left(whole.lastIndexOf("<Answer>")),
       [&](FakeDocumentWindow& w) {
         titleRead(w);
         // The second entry has lost its answer and its end tag, so it is dropped; the first one
         // is complete and stays.
         ASSERT_EQ(w.State().mMasterClues.size(), 1u);
         EXPECT_EQ(w.State().mMasterClues[0]->clue, "Feline");
       }},
      {"cut inside a tag", whole.left(whole.lastIndexOf("</ClueAnswerPair>") + 5),
       [&](FakeDocumentWindow& w) {
         titleRead(w);
         // The cut leaves the first five characters of the end tag. All the content of the last
         // entry is there, but without its whole end tag it is not taken.
         EXPECT_EQ(w.State().mMasterClues.size(), 1u);
       }},
      {"cut inside a value", whole.left(whole.indexOf("</MaxAnswerCount>")),
       [&](FakeDocumentWindow& w) {
         titleRead(w);
         // The entries come after the answer counts, so a cut there leaves none.
         EXPECT_TRUE(w.State().mMasterClues.empty());
       }},
      {"cut just after a start tag", whole.left(whole.indexOf("<MaxAnswerCount>") + 16),
       [&](FakeDocumentWindow& w) {
         titleRead(w);
         // The 16 is the length of the start tag, so the text ends right behind it with no value.
         // The count gets its usual 0.
         EXPECT_EQ(w.Settings().mMaxAnswerCount, 0);
       }},
      {"cut inside the language set", whole.left(whole.indexOf("</LangSet>")),
       [](FakeDocumentWindow& w) {
         EXPECT_TRUE(w.Calls("SetActiveLanguage").isEmpty());
         // The titles and the grid follow the language set and are lost with it, so they get their
         // defaults; the marker title is replaced, not kept. The half set is not chosen as the
         // language.
         EXPECT_EQ(w.pane.titles[0].text, "");
         EXPECT_EQ(w.State().mWordGrid.MaxX(), 0);
       }},
      {"bytes that are no text", QByteArray(whole).replace("<Number>1</Number>", QByteArray(18, '\0')),
       [&](FakeDocumentWindow& w) {
         // Eighteen zero bytes take the place of an element of the same length. Both entries are
         // still read, yet the document is called incomplete.
         titleRead(w);
         EXPECT_EQ(w.State().mMasterClues.size(), 2u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs questions;
    FakeDocumentWindow window;
    window.pane.titles[0].text = "Mine";
    ASSERT_TRUE(Read(window, c.text));
    c.check(window);
    ASSERT_EQ(questions.Questions().size(), 1u);
    const MessageDialog& told = questions.Questions()[0].Dialog;
    // The message is the same for every kind of cut, and the icon is Caution because the document
    // did open.
    EXPECT_EQ(told.Message, "This document is incomplete; Wordloom has read what it still holds.");
    EXPECT_EQ(told.Icon, MessageIcon::Caution);
    // Told once everything it still holds has been read.
    EXPECT_EQ(window.log.last(), "EnableDisableFirstPreviousNextLast");
  }
}

// The line drawn against the test above: a document that ends behind a whole element is complete,
// even if later elements are absent. A dialog here would trouble the user over a document with
// nothing broken in it.
TEST_F(DocumentReaderTest, ADocumentThatOnlyLacksElementsIsReadWithTheirUsualSettingsWithoutAWord) {
  const QByteArray whole = Fixture("plain.wlz");
  struct Case {
    const char* name;
    QByteArray text;
    size_t entries;
  };
  // The second text stops before the answer counts and so has no entries. The third ends in a tag
  // that closes itself, which must count as a whole element and not as a start tag without its
  // end.
  const Case cases[] = {
      {"without the highest answer count", QByteArray(whole).replace("<MaxAnswerCount>9</MaxAnswerCount>", ""), 2},
      {"ending after a whole element before the answer counts", whole.left(whole.indexOf("<MinAnswerCount>")), 0},
      {"ending with an empty element",
       whole.left(whole.indexOf("<MinAnswerCount>")) + "<MarginPoints Top=\"9\" Left=\"9\" Right=\"9\" Bottom=\"9\"/>\n",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs questions;
    FakeDocumentWindow window;
    // Not the default, so the 0 found afterwards shows that the missing element reset the setting.
    window.Settings().mMaxAnswerCount = 5;
    ASSERT_TRUE(Read(window, c.text));
    EXPECT_EQ(window.pane.titles[0].text, "Tiny \"One\"");
    EXPECT_EQ(window.Settings().mMaxAnswerCount, 0);
    EXPECT_EQ(window.State().mMasterClues.size(), c.entries);
    EXPECT_TRUE(questions.Questions().empty());
  }
}

// The hook throws in the middle of the read, when the fixture's language is made active. The read
// has to end with false and without an error report, since quitting is no failure of the document.
TEST_F(DocumentReaderTest, StopsQuietlyWhenTheApplicationIsQuitting) {
  FakeDocumentWindow window;
  window.onSetActiveLanguage = [] { throw Prefs::QuitRequested(); };
  EXPECT_FALSE(Read(window, Fixture("small.wlz")));
  EXPECT_TRUE(window.reportedErrors.isEmpty());
}

TEST_F(DocumentReaderTest, AnErrorInTheTitlesIsReportedAndTheReadingGoesOn) {
  // The setter for the titles throws an ordinary exception, which must stay within that step of
  // the read instead of ending it.
  struct NoTitleFields : FakeDocumentWindow {
    void Act_SetTitle(StyledEditField&, const QString&) override {
      throw std::runtime_error("title field gone");
    }
  } window;
  ASSERT_TRUE(Read(window, Fixture("small.wlz")));
  // The text of the exception is passed on once. The answer style and both entries below show that
  // the steps after the titles were still carried out.
  EXPECT_EQ(window.reportedErrors, QStringList{"title field gone"});
  EXPECT_EQ(window.pane.answerField.style.Font, "Courier");
  EXPECT_EQ(window.State().mMasterClues.size(), 2u);
}

class BackdropPictureTest : public DocumentTest {
 protected:
  // The path is XML encoded, as a temporary folder's name may hold characters that would otherwise
  // break the element.
  QByteArray WithPicture(const QString& path) {
    return Document("<BackgroundType>2</BackgroundType>\n<BackgroundPicturePath>" +
                    XMLToolbox::XMLEncode(path.toUtf8()) + "</BackgroundPicturePath>\n");
  }
  // Stands for the folder the document was opened from; a test hands it to Read when that folder
  // matters. It is removed with its content when the test ends.
  QTemporaryDir documents;
};

// The stored folder does not exist, so the file name alone is tried in the document's folder. The
// path is updated to the place found, and the user is not asked.
TEST_F(BackdropPictureTest, APictureThatMovedBesideTheDocumentIsFoundThere) {
  WritePicture(documents.filePath("sky.png"));
  FakeDocumentWindow window;
  ASSERT_TRUE(Read(window, WithPicture("/no/such/folder/sky.png"), QFileInfo(documents.path())));
  EXPECT_EQ(window.Settings().mBackdropImagePath, QFileInfo(documents.filePath("sky.png")).absoluteFilePath());
  EXPECT_TRUE(window.Settings().mBackdropImage);
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(BackdropPictureTest, AMissingPictureIsSearchedForOnlyWhenTheUserAsks) {
  for (const bool search : {true, false}) {
    ScriptedDialogs questions;
    // The answer is set before the read, because the question is put while Read is running.
    questions.WillAnswer(search ? MessageButton::Action : MessageButton::Cancel);
    FakeDocumentWindow window;
    ASSERT_TRUE(Read(window, WithPicture("/no/such/folder/sky.png"), QFileInfo(documents.path())));
    ASSERT_EQ(questions.Questions().size(), 1u);
    const MessageDialog& asked = questions.Questions()[0].Dialog;
    // The name stands between two invisible characters, U+2068 and U+2069, which isolate its
    // writing direction: a name in a script written from right to left can't reorder the quotes
    // and the full stop.
    EXPECT_EQ(asked.Message, "Can't find the picture named \"\u2068sky.png\u2069\".");
    EXPECT_EQ(asked.Explanation, "Would you like to search for it?");
    EXPECT_EQ(asked.ActionCaption, "Search");
    EXPECT_EQ(asked.CancelCaption, "Don't Search");
    EXPECT_TRUE(questions.Questions()[0].AsSheet);
    EXPECT_EQ(window.Calls("GetBackgroundPicture").size(), search ? 1 : 0);
    // The stored path stays in both cases; being asked does not clear it, so saving the document
    // doesn't lose the reference.
    EXPECT_EQ(window.Settings().mBackdropImagePath, "/no/such/folder/sky.png");
  }
}

TEST_F(BackdropPictureTest, OnlyAPlainFileIsOpenedAsAPicture) {
  // Opening a named pipe for reading waits until something writes to it. If the reader opened
  // whatever the path names, this test would hang rather than fail.
  ASSERT_EQ(mkfifo(documents.filePath("pipe.png").toLocal8Bit().constData(), 0600), 0);
  QDir(documents.path()).mkdir("folder.png");
  WriteFile(documents.filePath("text.png"), "not a picture");
  for (const char* name : {"pipe.png", "folder.png", "text.png"}) {
    SCOPED_TRACE(name);
    FakeDocumentWindow window;
    ASSERT_TRUE(Read(window, WithPicture(documents.filePath(name))));
    EXPECT_FALSE(window.Settings().mBackdropImage);
    // The path exists in all three cases, so the picture is not missing and there is nothing to
    // search for; the document just has no image.
    EXPECT_TRUE(dialogs.Questions().empty());
  }
}

TEST_F(BackdropPictureTest, ANameThatLeavesTheDocumentFolderIsNotLookedFor) {
  QTemporaryDir parent;
  // The last part of the stored path is "..", which seen from this folder would lead to its
  // parent, a directory that does exist. The name must be treated as not found, so the path stays
  // and the question is asked.
  QDir(parent.path()).mkdir("doc");
  FakeDocumentWindow window;
  ASSERT_TRUE(Read(window, WithPicture("/no/such/.."), QFileInfo(parent.filePath("doc"))));
  EXPECT_EQ(window.Settings().mBackdropImagePath, "/no/such/..");
  EXPECT_EQ(dialogs.Questions().size(), 1u);
}

TEST_F(BackdropPictureTest, AnEmptyPathClearsThePicture) {
  FakeDocumentWindow window;
  // An image left from the window's former document. The text read next names no picture, and the
  // old one must not stay behind the new puzzle.
  window.Settings().mBackdropImage = std::make_shared<const QImage>(2, 2, QImage::Format_RGB32);
  ASSERT_TRUE(Read(window, Document("<BackgroundType>1</BackgroundType>\n")));
  EXPECT_FALSE(window.Settings().mBackdropImage);
  EXPECT_TRUE(window.Settings().mBackdropImagePath.isEmpty());
}
