// A document's puzzle as the neutral puzzle: numbers as the grid drawing gives them, every kind of
// cell, a word search's filler, the texts in NFC.
#include "interchange/DocumentConversion.h"

#include "tests/interchange/InterchangeFixture.h"

#include <functional>

namespace {

// Lays known puzzles in the fixture's document, converts the document with Converted() and
// compares the resulting neutral puzzle with expectations written out by hand. Within a test the
// document is shared, so a table case clears the clues before it lays its own, and a setting
// changed between two conversions shows in the second one. The number of entries is asserted
// before entries are indexed, so a wrong count ends the test instead of reading past the end.
class DocumentConversionTest : public InterchangeFixture {};

// One numbered answer as it must come out: start is a cell counted from 0 at the document's top
// left, also when the rows are read from the right, so the Hebrew across answer starts at x = 4
// and the down answer numbered after it at x = 3.
struct ExpectedEntry {
  int number;
  InterchangeEntry::Direction direction;
  InterchangeCoord start;
  QString gridAnswer;
};

TEST_F(DocumentConversionTest, EntriesAreNumberedInReadingOrderAndSpellTheirAnswersAlongTheGrid) {
  using D = InterchangeEntry::Direction;
  struct Case {
    const char* name;
    std::function<void(DocumentConversionTest&)> make;
    std::vector<ExpectedEntry> entries;
  };
  const QString acute = QString::fromUtf8("\u00C9");
  const Case cases[] = {
      {"freeform: a down answer in the first row is numbered before the across one below it",
       [](DocumentConversionTest& t) { t.MakeFreeformCrossword(); },
       {{1, D::Down, {2, 0}, QStringLiteral("DINGO")}, {2, D::Across, {1, 1}, QStringLiteral("TIGER")}, {3, D::Down, {5, 1}, QStringLiteral("RHINO")}}},
      {"accented: letters typed with combining marks come out composed",
       [](DocumentConversionTest& t) { t.MakeAccentedCrossword(); },
       {{1, D::Down, {2, 0}, QStringLiteral("CAF") + acute},
        {2, D::Across, {0, 3}, acute + QStringLiteral("T") + acute}}},
      // Last: the document keeps the language it chose.
      {"right to left: the rows are read from the right",
       [](DocumentConversionTest& t) { t.MakeRightToLeftCrossword(); },
       {{1, D::Across, {4, 1}, QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD")},
        {2, D::Down, {3, 1}, QString::fromUtf8("\u05DC\u05D1")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One document serves every case, so the answers of the case before must go, or they would be
    // converted along with the new ones.
    State().mMasterClues.clear();
    c.make(*this);
    const InterchangePuzzle puzzle = Converted();
    ASSERT_EQ(puzzle.entries.size(), c.entries.size());
    for (size_t i = 0; i < c.entries.size(); ++i) {
      const InterchangeEntry& entry = puzzle.entries[i];
      EXPECT_EQ(entry.number, c.entries[i].number);
      EXPECT_EQ(entry.direction, c.entries[i].direction);
      EXPECT_EQ(entry.Start(), c.entries[i].start);
      EXPECT_EQ(entry.gridAnswer, c.entries[i].gridAnswer);
      // The number is held twice, in the entry and in the cell it starts from, and both must
      // agree.
      EXPECT_EQ(puzzle.At(entry.Start().x, entry.Start().y).number, entry.number);
    }
  }
}

TEST_F(DocumentConversionTest, UnusedCellsAreBlocksAndHiddenCellsAreLeftOut) {
  MakeMaskedCrossword();
  const InterchangePuzzle puzzle = Converted();
  EXPECT_EQ(puzzle.kind, InterchangePuzzle::Crossword);
  EXPECT_EQ(puzzle.width, 7);
  EXPECT_EQ(puzzle.height, 6);
  EXPECT_EQ(puzzle.title, QStringLiteral("Animals"));
  EXPECT_EQ(puzzle.At(0, 0).kind, InterchangeCell::Null);
  EXPECT_EQ(puzzle.At(6, 5).kind, InterchangeCell::Null);
  EXPECT_EQ(puzzle.At(0, 1).kind, InterchangeCell::Block);
  EXPECT_EQ(puzzle.At(6, 0).kind, InterchangeCell::Block);
  EXPECT_EQ(puzzle.At(3, 1).kind, InterchangeCell::Letter);
  EXPECT_EQ(puzzle.At(3, 1).letter, QStringLiteral("G"));
  // The G is the third letter of TIGER and starts no answer; 0 means the cell has no number.
  EXPECT_EQ(puzzle.At(3, 1).number, 0);
}

TEST_F(DocumentConversionTest, AWordSearchKeepsItsWordsInListOrderAndTheFillerOfItsSeed) {
  MakeWordSearch();
  const InterchangePuzzle first = Converted();
  EXPECT_EQ(first.kind, InterchangePuzzle::WordSearch);
  EXPECT_EQ(first.subtitle, QStringLiteral("Find them all"));
  ASSERT_EQ(first.entries.size(), 3u);
  EXPECT_EQ(first.entries[0].gridAnswer, QStringLiteral("TIGER"));
  EXPECT_EQ(first.entries[1].gridAnswer, QStringLiteral("LION"));
  EXPECT_EQ(first.entries[2].gridAnswer, QStringLiteral("LYNX"));
  EXPECT_EQ(first.entries[2].direction, InterchangeEntry::DiagonalDownRight);
  // The filler leaves no gaps: each cell holds a letter, and that letter is a single UTF-16 unit.
  for (const InterchangeCell& cell : first.cells) {
    EXPECT_EQ(cell.kind, InterchangeCell::Letter);
    EXPECT_EQ(cell.letter.size(), 1);
  }
  // The filler is the document's: the same seed gives the same letters, another seed others.
  EXPECT_EQ(Converted().cells.size(), first.cells.size());
  // The cells are joined into one string per conversion, so a single comparison covers the whole
  // grid, words and filler alike.
  QString firstLetters, again, reseeded;
  for (const InterchangeCell& cell : first.cells) firstLetters += cell.letter;
  for (const InterchangeCell& cell : Converted().cells) again += cell.letter;
  // Only the seed changes here, the words stay as laid, so a difference in the letters can come
  // from the filler alone.
  Settings().mWordSearchRandomSeed = 77;
  for (const InterchangeCell& cell : Converted().cells) reseeded += cell.letter;
  EXPECT_EQ(again, firstLetters);
  EXPECT_NE(reseeded, firstLetters);
}

}  // namespace
