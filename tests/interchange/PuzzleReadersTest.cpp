// The outside formats read into the neutral puzzle: each hand-made fixture checked against what it
// holds, and damaged or hostile files refused with a reason and no puzzle.
#include "interchange/PuzzleReaders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {


using D = InterchangeEntry::Direction;

// The test data macro has to expand to a string literal, because it is joined with "/" at compile
// time.
QString Fixture(const char* name) { return QStringLiteral(WL_INTERCHANGE_TEST_DATA "/") + QLatin1String(name); }

// Returning a value rules out ASSERT here, so a file that does not open is recorded as a failure
// and the caller still gets a byte array to go on with.
QByteArray FixtureBytes(const char* name) {
  QFile file(Fixture(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// One entry as a reader should report it. The direction names the line the word lies on and
// backwards says that it is read against that line, so a word running down to the left is
// DiagonalUpRight with backwards true. The texts are UTF-8.
struct Expected {
  int number;
  D direction;
  bool backwards;
  InterchangeCoord start;
  const char* answer;
  const char* clue;
};

// Compares entry by entry in order, so the order a reader lists its entries in is part of what is
// tested. The size is asserted first because the loop indexes both lists by the expected count. A
// failed ASSERT leaves only this helper, and the calling test carries on.
void ExpectEntries(const InterchangePuzzle& puzzle, const std::vector<Expected>& expected, const char* name) {
  ASSERT_EQ(puzzle.entries.size(), expected.size()) << name;
  for (size_t i = 0; i < expected.size(); ++i) {
    const InterchangeEntry& entry = puzzle.entries[i];
    EXPECT_EQ(entry.number, expected[i].number) << name << " entry " << i;
    EXPECT_EQ(entry.direction, expected[i].direction) << name << " entry " << i;
    EXPECT_EQ(entry.backwards, expected[i].backwards) << name << " entry " << i;
    EXPECT_EQ(entry.Start(), expected[i].start) << name << " entry " << i;
    EXPECT_EQ(entry.answer, QString::fromUtf8(expected[i].answer)) << name << " entry " << i;
    EXPECT_EQ(entry.clue, QString::fromUtf8(expected[i].clue)) << name << " entry " << i;
  }
}

TEST(PuzzleReadersTest, TheFreeformCrosswordReadsTheSameFromEveryFormat) {
  // The three words interlock on the 5 x 3 grid: CAT fills (0, 0) to (2, 0), TOP goes down from
  // its T at (2, 0), and PEN starts on the P of TOP at (2, 2). That gives the numbers 1, 2 and 3
  // in reading order.
  const std::vector<Expected> freeform = {
      {1, D::Across, false, {0, 0}, "CAT", "Pet that purrs"},
      {2, D::Down, false, {2, 0}, "TOP", "Summit"},
      {3, D::Across, false, {2, 2}, "PEN", "Writer's tool"},
  };
  struct Case {
    const char* file;
    QStringList notHeld;
  };
  // The puzzle is the same in each file, but only the two jpz files carry circles, so only they
  // must report something a document cannot hold.
  const std::vector<Case> cases = {
      {"freeform.ipuz", {}},
      {"freeform-plain.jpz", {"circled cells"}},
      {"freeform.jpz", {"circled cells"}},
      {"qxw.xml", {}},
  };
  for (const Case& c : cases) {
    const Interchange::ReadPuzzleResult result = Interchange::ReadPuzzleFile(Fixture(c.file));
    // Stops the test before the dereference below when nothing was read, and prints the reader's
    // own reason.
    ASSERT_TRUE(result.puzzle) << c.file << ": " << result.error.toStdString();
    const InterchangePuzzle& puzzle = *result.puzzle;
    EXPECT_EQ(puzzle.kind, InterchangePuzzle::Crossword) << c.file;
    EXPECT_EQ(puzzle.width, 5) << c.file;
    EXPECT_EQ(puzzle.height, 3) << c.file;
    EXPECT_EQ(puzzle.title, "Freeform") << c.file;
    EXPECT_EQ(puzzle.author, "A. Setter") << c.file;
    // A cell left out of the grid and a blocked cell are different kinds, and each format has to
    // keep them apart. Here (3, 0) is a gap just after CAT and (0, 2) is a block.
    EXPECT_EQ(puzzle.At(3, 0).kind, InterchangeCell::Null) << c.file;
    EXPECT_EQ(puzzle.At(0, 2).kind, InterchangeCell::Block) << c.file;
    EXPECT_EQ(result.notHeld, c.notHeld) << c.file;
    ExpectEntries(puzzle, freeform, c.file);
  }
  // ipuz texts may carry a little HTML.
  EXPECT_EQ(Interchange::ReadPuzzleFile(Fixture("freeform.ipuz")).puzzle->notes, "Three words & a gap");
}

TEST(PuzzleReadersTest, TheBlocked15x15PuzNumbersItsRunsAndGivesEachItsClue) {
  const Interchange::ReadPuzzleResult result = Interchange::ReadPuzzleFile(Fixture("blocked15.puz"));
  ASSERT_TRUE(result.puzzle) << result.error.toStdString();
  const InterchangePuzzle& puzzle = *result.puzzle;
  EXPECT_EQ(puzzle.width, 15);
  EXPECT_EQ(puzzle.height, 15);
  EXPECT_EQ(puzzle.title, "Blocked");
  EXPECT_EQ(puzzle.copyright, "(c) nobody");
  EXPECT_EQ(puzzle.notes, "Fifteen square");
  EXPECT_TRUE(result.notHeld.isEmpty()) << result.notHeld.join(", ").toStdString();
  EXPECT_EQ(puzzle.At(3, 3).kind, InterchangeCell::Block);
  EXPECT_EQ(puzzle.At(0, 0).number, 1);
  // Every entry's clue names its own number and direction, as the fixture's writer gave them.
  for (const InterchangeEntry& entry : puzzle.entries) {
    const QString direction = entry.direction == D::Across ? "Across" : "Down";
    EXPECT_EQ(entry.clue, QStringLiteral("%1 %2").arg(direction).arg(entry.number));
    // The size counts UTF-16 units, so this also holds each cell to a single letter in the answer.
    EXPECT_EQ(entry.answer.size(), qsizetype(entry.cells.size()));
  }
  // Row 3 is cut by blocks into runs of three letters; the first column runs the whole height.
  const InterchangeEntry& first = puzzle.entries[1];
  // Entries come by number with across before down, so index 0 is 1 Across and index 1 is 1 Down.
  EXPECT_EQ(first.direction, D::Down);
  EXPECT_EQ(first.cells.size(), 15u);
  EXPECT_EQ(puzzle.entries.front().answer.left(3), "AHO");
}

TEST(PuzzleReadersTest, CirclesAndRebusCellsAreReadAndNamedAsWhatADocumentCannotHold) {
  struct Case {
    const char* file;
    std::vector<Expected> entries;
  };
  // The centre cell (1, 1) holds ONE, yet the answers through it take only its first letter: 4
  // Across is O, ONE, E and reads OOE, and 2 Down is A, ONE, E and reads AOE. Answers therefore
  // keep one letter per cell.
  const std::vector<Case> cases = {
      {"circles-rebus.puz",
       {{1, D::Across, false, {0, 0}, "CAT", "Across 1"},
        {1, D::Down, false, {0, 0}, "COW", "Down 1"},
        {2, D::Down, false, {1, 0}, "AOE", "Down 2"},
        {3, D::Down, false, {2, 0}, "TET", "Down 3"},
        {4, D::Across, false, {0, 1}, "OOE", "Across 4"},
        {5, D::Across, false, {0, 2}, "WET", "Across 5"}}},
      {"circles-rebus.xd",
       {{1, D::Across, false, {0, 0}, "CAT", "Pet"},
        {1, D::Down, false, {0, 0}, "COW", "Farm animal"},
        {2, D::Down, false, {1, 0}, "AOE", "Article with a number"},
        {3, D::Down, false, {2, 0}, "TET", "Plural of a pet"},
        {4, D::Across, false, {0, 1}, "OOE", "Mineral with a number"},
        {5, D::Across, false, {0, 2}, "WET", "Damp"}}},
  };
  for (const Case& c : cases) {
    const Interchange::ReadPuzzleResult result = Interchange::ReadPuzzleFile(Fixture(c.file));
    ASSERT_TRUE(result.puzzle) << c.file << ": " << result.error.toStdString();
    EXPECT_TRUE(result.puzzle->At(0, 0).circled) << c.file;
    // The cell itself keeps the whole rebus text, unlike the answers that cross it.
    EXPECT_EQ(result.puzzle->At(1, 1).letter, "ONE") << c.file;
    // The list is compared whole, so both the wording and the order of the two remarks are fixed.
    EXPECT_EQ(result.notHeld, (QStringList{"circled cells", "cells of more than one letter (rebus cells)"})) << c.file;
    ExpectEntries(*result.puzzle, c.entries, c.file);
  }
  EXPECT_EQ(Interchange::ReadPuzzleFile(Fixture("circles-rebus.xd")).puzzle->notes, "A note for the solver.");
}

TEST(PuzzleReadersTest, TheIpuzWordSearchFindsItsWordsWhereTheirEndsSayOrWhereTheGridSpellsThem) {
  const Interchange::ReadPuzzleResult result = Interchange::ReadPuzzleFile(Fixture("wordsearch.ipuz"));
  ASSERT_TRUE(result.puzzle) << result.error.toStdString();
  EXPECT_EQ(result.puzzle->kind, InterchangePuzzle::WordSearch);
  // Words that cannot be found do not refuse the file: they are reported here while the others are
  // still read as entries.
  EXPECT_EQ(result.notHeld, QStringList{"words the grid does not hold"});
  // Word search entries have no number and no clue, hence 0 and empty text. Three of them cross in
  // the O at (1, 1): COW runs from (0, 0) to (2, 2), TOK from (2, 0) to (0, 2) and ZOQ from (2, 1)
  // to (0, 1). The last two are read against their direction, so their start is the right-hand
  // end.
  ExpectEntries(*result.puzzle,
                {{0, D::Across, false, {0, 0}, "CAT", ""},
                 {0, D::DiagonalDownRight, false, {0, 0}, "COW", ""},
                 {0, D::Across, false, {0, 3}, "DOG", ""},
                 {0, D::Down, false, {3, 1}, "GOD", ""},
                 {0, D::DiagonalUpRight, true, {2, 0}, "TOK", ""},
                 {0, D::Across, true, {2, 1}, "ZOQ", ""}},
                "wordsearch.ipuz");
}

TEST(PuzzleReadersTest, DamagedAndHostileFilesAreRefusedWithAReason) {
  QByteArray negativeClues = FixtureBytes("blocked15.puz");
  // With both bytes at 0xFF the 16-bit clue count is 65535 unsigned or -1 signed, whichever byte
  // order is used. The reader has to refuse it before using it as a count.
  negativeClues[0x2E] = char(0xFF);
  negativeClues[0x2F] = char(0xFF);
  struct Case {
    const char* name;
    QByteArray bytes;
    Interchange::PuzzleFormat format;
    // Only a part of the message, so its wording may change as long as this piece stays.
    const char* reason;
  };
  using F = Interchange::PuzzleFormat;
  // Each case breaks one thing and expects the reason for that thing. The header cut keeps 40
  // bytes and so ends before the clue count at 0x2E, which is 46. The jpz range 1-4000000 lies on
  // a grid two cells wide, so it must be refused for its bounds. Jpz input may be a zip or bare
  // XML, and both are tried cut short.
  const std::vector<Case> cases = {
      {"a cut .puz", FixtureBytes("cut.puz"), F::Puz, "damaged"},
      {"a .puz whose letters changed after its checksums", FixtureBytes("wrong-checksum.puz"), F::Puz, "checksums"},
      {"a .puz counting more clues than it holds", negativeClues, F::Puz, "damaged"},
      {"a .puz cut inside its header", FixtureBytes("blocked15.puz").left(40), F::Puz, "header"},
      {"no .puz at all", "plain text", F::Puz, "ACROSS&DOWN"},
      {"a cut ipuz", FixtureBytes("cut.ipuz"), F::Ipuz, "JSON"},
      {"an ipuz of huge dimensions", FixtureBytes("huge.ipuz"), F::Ipuz, "100000"},
      {"an ipuz of negative dimensions", FixtureBytes("negative.ipuz"), F::Ipuz, "-3"},
      {"an ipuz of another kind", R"({"kind": ["https://ipuz.org/sudoku#1"]})", F::Ipuz, "no crossword"},
      {"an ipuz crossword without its solution",
       R"({"kind": ["https://ipuz.org/crossword#1"], "dimensions": {"width": 2, "height": 1}, "puzzle": [[1, 0]]})",
       F::Ipuz, "no solution"},
      {"a cut zip", FixtureBytes("cut-zip.jpz"), F::Jpz, "damaged"},
      {"XML cut inside", FixtureBytes("freeform-plain.jpz").left(700), F::Jpz, "damaged"},
      {"a jpz cell outside its grid", R"(<crossword><grid width="2" height="2"><cell x="9" y="1"/></grid></crossword>)",
       F::Jpz, "outside"},
      {"a jpz word running off its grid",
       R"(<crossword><grid width="2" height="2"></grid><word id="1" x="1-4000000" y="1"/></crossword>)", F::Jpz,
       "outside"},
      {"XD rows of different lengths", "Title: x\n\n\nAB\nC\n\n\nA1. x ~ AB\n", F::Xd, "one length"},
      {"XD that is not UTF-8", "Title: \xFF\n\n\nAB\n", F::Xd, "UTF-8"},
  };
  for (const Case& c : cases) {
    // The format is given outright, so no file name or root element takes part in the choice of
    // reader.
    const Interchange::ReadPuzzleResult result = Interchange::ReadPuzzle(c.bytes, c.format);
    EXPECT_FALSE(result.puzzle) << c.name;
    EXPECT_TRUE(result.error.contains(QLatin1String(c.reason))) << c.name << ": " << result.error.toStdString();
  }
}

TEST(PuzzleReadersTest, FilesAreKnownByTheirNamesAndXmlByItsRoot) {
  struct Case {
    const char* name;
    // The start of the file's content, which matters only for .xml; for the other names it is left
    // empty to show that the extension alone decides.
    QByteArray first;
    std::optional<Interchange::PuzzleFormat> format;
  };
  using F = Interchange::PuzzleFormat;
  const std::vector<Case> cases = {
      {"a.IPUZ", "", F::Ipuz},
      {"a.puz", "", F::Puz},
      {"a.jpz", "", F::Jpz},
      {"a.xd", "", F::Xd},
      {"a.xml", "<crossword-compiler xmlns=\"http://crossword.info/xml/crossword-compiler\">", F::CrosswordCompiler},
      {"a.xml", "<html/>", std::nullopt},
      {"a.wlz", "", std::nullopt},
  };
  // An empty optional equals only another empty one, so unknown names and foreign XML roots must
  // yield no format at all. The upper-case .IPUZ shows that case is ignored.
  for (const Case& c : cases) EXPECT_EQ(Interchange::PuzzleFormatOf(c.name, c.first), c.format) << c.name;
}

}  // namespace
