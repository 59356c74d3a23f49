#include "SampleDocuments.h"

#include "tests/docfile/DocfileTestSupport.h"

#include "model/ClueAndAnswer.h"
#include "model/GridMask.h"
#include "prefs/Prefs.h"

using namespace DocfileTest;

namespace SampleDocuments {

namespace {

std::shared_ptr<ClueAndAnswer> Place(FakeDocumentWindow& window, const QString& clue, const QString& answer,
                                     int x, int y, int direction, bool backwards, int number) {
  auto entry = AddEntry(window, clue, answer);
  entry->SetPosition(x, y, direction, backwards, true);
  entry->number = number;
  return entry;
}

void Titles(FakeDocumentWindow& window, const QString& title, const QString& secondary, int alignment) {
  FakePane& pane = window.EditorPane();
  pane.titles[0].text = title;
  pane.titles[0].alignment = alignment;
  pane.titles[0].style = Style("Helvetica", 18, true, false, false, QColor(0x20, 0x20, 0x60));
  pane.titles[1].text = secondary;
  pane.titles[1].alignment = alignment;
  pane.titles[1].style = Style("Times", 12, false, true, false, Qt::black);
  pane.clueField.style = Style("Helvetica", 12, false, false, false, Qt::black);
  pane.answerField.style = Style("Courier", 12, true, false, false, QColor(0x80, 0x10, 0x10));
}

// A seven by five crossword with its answers shown, crossing words, an unplaced entry and a
// bonus clue that leave no letters.
void Crossword(FakeDocumentWindow& window) {
  window.ResizePuzzle(6, 4, false);
  Titles(window, "Sample Crossword", "Weaving words", 2);
  window.EditorPane().blockSizeText = "22";
  window.Settings().mAnswersVisible = true;
  window.Settings().mBackdropColor = Qt::black;
  Place(window, "Brain teaser", "PUZZLE", 0, 0, 0, false, 1);
  Place(window, "Writing tool", "PEN", 0, 0, 1, false, 1);
  Place(window, "Weaving frame", "LOOM", 4, 0, 1, false, 2);
  Place(window, "Implement", "TOOL", 2, 1, 0, false, 3);
  AddEntry(window, "Left out", "UNPLACED");
  auto bonus = AddEntry(window, "Bonus", "BONUS");
  bonus->mClueType = ClueAndAnswer::Bonus;
}

// An eight by six word search in every direction, one answer backwards and one whose space the
// language set extracts.
void WordSearch(FakeDocumentWindow& window) {
  window.ResizePuzzle(7, 5, false);
  window.State().mPuzzleType = PuzzleState::WordSearch;
  Titles(window, "Sample Word Search", "Find the treats", 1);
  window.EditorPane().blockSizeText = "24";
  window.Settings().mBackdropColor = QColor(0x30, 0x60, 0x30);
  Place(window, "", "ice cream", 0, 0, 0, false, 0);
  Place(window, "", "TEA", 7, 1, 1, true, 0);
  Place(window, "", "CAKE", 1, 1, 2, false, 0);
  Place(window, "", "PIE", 0, 5, 3, false, 0);
  auto decoy = AddEntry(window, "", "DECOY");
  decoy->mClueType = ClueAndAnswer::WordBankDecoy;
}

// A five by five crossword on a solid backdrop with blocked and hidden cells and a fixed letter;
// its answers are hidden.
void Masked(FakeDocumentWindow& window) {
  window.ResizePuzzle(4, 4, false);
  Titles(window, "Masked Crossword", "", 2);
  window.EditorPane().blockSizeText = "30";
  window.Settings().mAnswersVisible = false;
  window.EditorPane().backgroundRadio = 1;
  window.Settings().mBackdropHasSolidColorFill = true;
  window.Settings().mBackdropColor = QColor(40, 80, 160);
  GridMask& mask = *window.State().mGridMask;
  mask.SetCoordValue(GridCoord(0, 0), "1");
  mask.SetCoordValue(GridCoord(4, 0), "1");
  mask.SetCoordValue(GridCoord(3, 3), "2");
  mask.SetCoordValue(GridCoord(0, 4), "2");
  mask.SetCoordValue(GridCoord(1, 1), "3R");
  Place(window, "Set of things", "ARRAY", 0, 1, 0, false, 1);
  Place(window, "Scarlet", "RED", 1, 1, 1, false, 2);
}

// A right-to-left word search: across words run backwards, as the language set's direction lays
// them, and the filler letters are the set's own.
void RightToLeft(FakeDocumentWindow& window) {
  window.ResizePuzzle(5, 4, false);
  window.State().mPuzzleType = PuzzleState::WordSearch;
  Titles(window, QString::fromUtf8("חיפוש מילים"), QString::fromUtf8("מימין לשמאל"), 3);
  window.EditorPane().answerField.style = Style("DejaVu Sans", 12, false, false, false, Qt::black);
  window.EditorPane().blockSizeText = "26";
  Place(window, "", QString::fromUtf8("שלום"), 1, 0, 0, true, 0);
  Place(window, "", QString::fromUtf8("מים"), 0, 1, 1, false, 0);
}

std::shared_ptr<LangItem> HebrewSet() {
  auto set = EnglishSet();
  set->xmlLangName = QStringLiteral("Hebrew");
  set->langName = QStringLiteral("Hebrew");
  set->rightToLeftText = true;
  set->wordSearchLetterSet = QString::fromUtf8("אבגדהוזחטיכלמנסעפצקרשת");
  return set;
}

QByteArray Write(std::shared_ptr<LangItem> set, void (*make)(FakeDocumentWindow&)) {
  const auto saved = Prefs::gLangSet;
  Prefs::gLangSet = {std::move(set)};
  QByteArray text;
  {
    FakeDocumentWindow window;
    // A new window draws its seed at random; the samples keep one, so they are written alike.
    window.Settings().mWordSearchRandomSeed = 242395;
    make(window);
    text = Written(window);
  }
  Prefs::gLangSet = saved;
  return text;
}

}  // namespace

std::vector<Sample> All() {
  auto extracting = EnglishSet();
  extracting->extractSpaces = true;
  return {
      {QStringLiteral("crossword.wlz"), Write(EnglishSet(), Crossword)},
      {QStringLiteral("word-search.wlz"), Write(extracting, WordSearch)},
      {QStringLiteral("masked.wlz"), Write(EnglishSet(), Masked)},
      {QStringLiteral("right-to-left.wlz"), Write(HebrewSet(), RightToLeft)},
  };
}

}  // namespace SampleDocuments
