// Every number a document holds, read by the real reader at the extremes it can be written as and
// just past each of its bounds. The sanitizer build runs this program, so a value that reaches
// signed overflow anywhere on its way in fails it there.
#include "DocfileTestSupport.h"

#include "model/InputLimits.h"
#include "model/PuzzleSettings.h"
#include "model/WordGrid.h"

#include <climits>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace DocfileTest;

namespace {

// Puts the XML header before the elements and adds no root element around them: the reader takes a
// document as a plain sequence of elements.
QByteArray Document(const QByteArray& elements) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n" + elements;
}

// The value goes in as it stands, without XML encoding, so it must hold no markup of its own.
QByteArray Element(const char* name, const QByteArray& value) {
  return QByteArray("<") + name + ">" + value + "</" + name + ">\n";
}

// One clue entry with a fixed clue and answer. What the caller passes comes after them inside the
// same entry, so a number under test belongs to an entry that has an answer.
QByteArray Entry(const QByteArray& inside) {
  return "<ClueAnswerPair>\n<Clue>Clue</Clue>\n<Answer>WORD</Answer>\n" + inside + "</ClueAnswerPair>\n";
}

// One number of the document: how a value of it is written, and the bounds of its range (none
// for a number any value of is taken).
struct Number {
  // Used for the trace of a failure alone. It can differ from the element's name, as in
  // "MarginPoints Top", where the number is an attribute.
  const char* name;
  // Gives the whole text of the element around a value. The value is text, not an integer, so that
  // numbers no integer type can hold are written the same way.
  std::function<QByteArray(const QByteArray&)> write;
  // Wider than int so that a bound plus or minus one, or the square of the grid side, is worked
  // out without overflow.
  std::vector<qint64> bounds;
};

// A number added to the document format needs a row here to be tried. The three helpers return
// functions that keep only the pointer to a name; this holds after they return because the names
// are string literals, which live as long as the program.
std::vector<Number> EveryNumber() {
  using namespace InputLimits;
  const auto element = [](const char* name) {
    return [name](const QByteArray& value) { return Element(name, value); };
  };
  // Writes one side and leaves out the other three attributes, so the value under test is the only
  // margin the document gives.
  const auto margin = [](const char* side) {
    return [side](const QByteArray& value) {
      return "<MarginPoints " + QByteArray(side) + "=\"" + value + "\" />\n";
    };
  };
  const auto entry = [](const char* name) {
    return [name](const QByteArray& value) { return Entry(Element(name, value)); };
  };
  // The grid dimensions are stored as the highest index, so their upper bound is side - 1. The
  // positions of an entry reach one further at both ends, from -1 to side.
  const auto side = WordGrid::kMaxSide;
  return {
      {"PuzzleType", element("PuzzleType"), {0, 2}},
      {"XPuzzleDim", element("XPuzzleDim"), {0, side - 1}},
      {"YPuzzleDim", element("YPuzzleDim"), {0, side - 1}},
      {"DesiredPuzzleWidth", element("DesiredPuzzleWidth"), {}},
      {"DesiredPuzzleHeight", element("DesiredPuzzleHeight"), {}},
      {"BackgroundType", element("BackgroundType"), {0, 2}},
      {"BackgroundPictureOptions", element("BackgroundPictureOptions"), {0, 3}},
      {"FillBackgroundColor", [](const QByteArray& v) { return Element("FillBackgroundColor", v + " " + v + " " + v); },
       {0, 255}},
      {"HintLetterLimit", element("HintLetterLimit"), {-1, kMaxWebLimit}},
      {"HintWordLimit", element("HintWordLimit"), {-1, kMaxWebLimit}},
      {"HintAllLimit", element("HintAllLimit"), {-1, kMaxWebLimit}},
      {"CheckLetterLimit", element("CheckLetterLimit"), {-1, kMaxWebLimit}},
      {"CheckWordLimit", element("CheckWordLimit"), {-1, kMaxWebLimit}},
      {"CheckAllLimit", element("CheckAllLimit"), {-1, kMaxWebLimit}},
      {"WebHypeLevel", element("WebHypeLevel"), {0, 2}},
      {"WordSearchRandomSeed", element("WordSearchRandomSeed"), {}},
      {"PuzzleTitleSize", element("PuzzleTitleSize"), {0, kMaxTextSize}},
      {"SecondaryTitleSize", element("SecondaryTitleSize"), {0, kMaxTextSize}},
      {"ClueSize", [](const QByteArray& v) { return Element("ClueFont", "Times") + Element("ClueSize", v); },
       {0, kMaxTextSize}},
      {"AnswerSize", [](const QByteArray& v) { return Element("AnswerFont", "Times") + Element("AnswerSize", v); },
       {0, kMaxTextSize}},
      {"PuzzleTitleAlign", element("PuzzleTitleAlign"), {0, 3}},
      {"IdealBlockSizeX", element("IdealBlockSizeX"), {-kMaxBlockSize, kMaxBlockSize}},
      {"IdealBlockSizeY", element("IdealBlockSizeY"), {-kMaxBlockSize, kMaxBlockSize}},
      {"MinAnswerCount", element("MinAnswerCount"), {0, kMaxAnswerCount}},
      {"MaxAnswerCount", element("MaxAnswerCount"), {0, kMaxAnswerCount}},
      {"MarginPoints Top", margin("Top"), {0, kMaxPagePoints}},
      {"MarginPoints Left", margin("Left"), {0, kMaxPagePoints}},
      {"MarginPoints Bottom", margin("Bottom"), {0, kMaxPagePoints}},
      {"MarginPoints Right", margin("Right"), {0, kMaxPagePoints}},
      {"GridMask hBound",
       [](const QByteArray& v) { return "<GridMask hBound=\"" + v + "\" vBounds=\"2\">\r0 0 0\r</GridMask>\n"; },
       {-1, side - 1}},
      {"GridMask vBounds",
       [](const QByteArray& v) { return "<GridMask hBound=\"2\" vBounds=\"" + v + "\">\r0 0 0\r</GridMask>\n"; },
       {-1, side - 1}},
      {"XPos", entry("XPos"), {-1, side}},
      {"YPos", entry("YPos"), {-1, side}},
      {"Direction", entry("Direction"), {0, 3}},
      {"Number", entry("Number"), {0, qint64(side) * side}},
      {"ClueType", entry("ClueType"), {0, 2}},
      {"BonusCluePositions",
       [](const QByteArray& v) {
         // The value stands for both coordinates of the first position and, after a valid 1, for
         // the second coordinate of the next, so it is met in either place of a pair.
         return Entry(Element("ClueType", "1") + Element("BonusCluePositions", v + " " + v + " 1 " + v));
       },
       {-1, side}},
  };
}

// The extremes every number is tried at, and the values just past and at each of its bounds.
std::vector<QByteArray> ValuesFor(const Number& number) {
  // The two values of twenty digits are past 64 bits as well as past int, and 1e308 is an exponent
  // form near the top of what a double holds. A reader that converts first and checks the range
  // later meets its worst input here.
  std::vector<QByteArray> values = {QByteArray::number(INT_MIN), QByteArray::number(INT_MAX), "-1", "0",
                                    "99999999999999999999", "-99999999999999999999", "1e308"};
  for (const qint64 bound : number.bounds) {
    // The bounds {0, 2} give -1, 0, 1 and 1, 2, 3, so with the seven fixed values such a number is
    // read thirteen times. Values that repeat are harmless, since every read has a window of its
    // own.
    for (const qint64 near : {bound - 1, bound, bound + 1}) values.push_back(QByteArray::number(near));
  }
  return values;
}

}  // namespace

class DocumentNumbersTest : public DocumentTest {};

// Does not say which values are refused: either outcome passes, as long as a refusal comes with a
// dialog and the window's numbers are in range afterwards. The exact outcomes are pinned in the
// test below and in DocumentReaderTest.
TEST_F(DocumentNumbersTest, EveryNumberAtItsExtremesIsReadOrRefusedAndTheUserIsToldWhy) {
  for (const Number& number : EveryNumber()) {
    for (const QByteArray& value : ValuesFor(number)) {
      SCOPED_TRACE(std::string(number.name) + " = " + value.toStdString());
      // Made anew for each value and before the read, so that the questions looked at below belong
      // to this value.
      ScriptedDialogs questions;
      FakeDocumentWindow window;
      const bool read = Read(window, Document(Element("WrittenByWLMVersion", "1.0") + number.write(value)));
      // A refusal always says why; whatever the reader says has words.
      if (!read) {
        // An ASSERT leaves the whole test, so the first refusal without a word ends the run; the
        // EXPECTs below let the remaining values be tried.
        ASSERT_FALSE(questions.Questions().empty());
      }
      for (const auto& question : questions.Questions()) EXPECT_FALSE(question.Dialog.Message.isEmpty());
      // What was read stays inside the ranges the rest of the program counts on.
      const PageSetup& page = window.pageSetup;
      // The checks from here on run after a refusal too, when the window must still hold numbers
      // that are in range.
      for (const int margin : {page.TopMargin(), page.LeftMargin(), page.BottomMargin(), page.RightMargin()}) {
        EXPECT_GE(margin, 0);
        EXPECT_LE(margin, InputLimits::kMaxPagePoints);
      }
      // Widened before abs, because the absolute value of INT_MIN does not fit an int: if such a
      // value got through, the check itself would overflow instead of failing.
      EXPECT_LE(std::abs(qint64(window.idealBlockWidth)), InputLimits::kMaxBlockSize);
      EXPECT_LE(std::abs(qint64(window.idealBlockHeight)), InputLimits::kMaxBlockSize);
      EXPECT_LE(window.web.mHintLimits.mLetterLimit, InputLimits::kMaxWebLimit);
      EXPECT_GE(window.web.mCheckLimits.mAllLimit, -1);
      for (const auto& entry : window.State().mMasterClues) {
        // Taking the magnitude covers both ends at once: a stored start runs from -1 to the grid
        // side.
        EXPECT_LE(std::abs(qint64(entry->mXStartPos)), WordGrid::kMaxSide);
        EXPECT_LE(std::abs(qint64(entry->mYStartPos)), WordGrid::kMaxSide);
        for (const GridCoord& cell : entry->mBonusPositions) {
          EXPECT_LE(std::abs(qint64(cell.mX)), WordGrid::kMaxSide);
          EXPECT_LE(std::abs(qint64(cell.mY)), WordGrid::kMaxSide);
        }
      }
    }
  }
}

// Pins what takes the place of a number out of range and the sentence that reports it. The
// expected sentences spell out the bounds as digits, so a changed limit in InputLimits has to be
// changed here too.
TEST_F(DocumentNumbersTest, ANumberPastItsRangeHasItsUsualSettingAndTheUserIsTold) {
  struct Case {
    const char* name;
    QByteArray elements;
    // Looks at the window after the read. An ASSERT inside it leaves only this function, and the
    // dialog checks of the loop still run.
    std::function<void(FakeDocumentWindow&)> check;
    QString told;  // empty: nothing said
  };
  const Case cases[] = {
      {"the largest block width", Element("IdealBlockSizeX", "2147483647"),
       [](FakeDocumentWindow& window) { EXPECT_EQ(window.idealBlockWidth, 0); },
       "The block width (2147483647) is outside -9999 to 9999 and has its usual setting."},
      {"a block width at its bound", Element("IdealBlockSizeX", "9999"),
       [](FakeDocumentWindow& window) { EXPECT_EQ(window.idealBlockWidth, 9999); }, ""},
      {"the smallest right margin", "<MarginPoints Top=\"5\" Left=\"6\" Bottom=\"7\" Right=\"-2147483648\" />\n",
       [](FakeDocumentWindow& window) {
         EXPECT_EQ(window.pageSetup.TopMargin(), 5);
         EXPECT_EQ(window.pageSetup.LeftMargin(), 6);
         EXPECT_EQ(window.pageSetup.BottomMargin(), 7);
         // Just the side that was out of range falls back, here to 18; the three valid sides of
         // the same element keep 5, 6 and 7.
         EXPECT_EQ(window.pageSetup.RightMargin(), 18);
       },
       "The right margin (-2147483648) is outside 0 to 14400 and has its usual setting."},
      {"an answer count past four digits", Element("MaxAnswerCount", "10000"),
       [](FakeDocumentWindow& window) { EXPECT_TRUE(window.log.contains("Act_SetMinMaxAnswerCount 0 0 1")); },
       "The most answer count (10000) is outside 0 to 9999 and has its usual setting."},
      {"a hint limit below none", Element("HintWordLimit", "-2"),
       [](FakeDocumentWindow& window) { EXPECT_EQ(window.web.mHintLimits.mWordLimit, -1); },
       "The web puzzle's word hint limit (-2) is outside -1 to 9999 and has its usual setting."},
      {"a start past every grid",
       Entry(Element("XPos", "2147483647") + Element("YPos", "3") + Element("Positioned", "true")),
       [](FakeDocumentWindow& window) {
         ASSERT_EQ(window.State().mMasterClues.size(), 1u);
         // The document says the entry is placed, but a column of 2147483647 fits no grid. The
         // entry itself is kept and loses its place, so the answer is not lost.
         EXPECT_FALSE(window.State().mMasterClues[0]->Positioned());
       },
       "The place of entry 1 (2147483647, 3) is outside every grid; the entry is read unplaced."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs questions;
    FakeDocumentWindow window;
    // One number out of range does not make the document unreadable: the read has to succeed in
    // all of these cases.
    ASSERT_TRUE(Read(window, Document(c.elements)));
    c.check(window);
    if (c.told.isEmpty()) {
      EXPECT_TRUE(questions.Questions().empty());
      continue;
    }
    // One dialog for the read, with the general sentence as its message and the number's own
    // sentence at the head of the explanation.
    ASSERT_EQ(questions.Questions().size(), 1u);
    const MessageDialog& told = questions.Questions()[0].Dialog;
    EXPECT_EQ(told.Message,
              "Some numbers of this document are outside what Wordloom takes; they have their usual settings.");
    EXPECT_EQ(told.Explanation, c.told + "  Check them before you save the document.");
  }
}
