// Every outside format read back by the solvers' own parsers (node, from the build's npm
// folder): each clue with its answer along the grid from its numbered cell, for a freeform
// crossword, a masked one, a right-to-left one, an accented one and a word search; the .puz
// header's checksums and its Latin-1 text; the formats' refusals.
#include "interchange/InterchangeFormats.h"

#include "tests/interchange/InterchangeFixture.h"
#include "tests/model/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>
#include <cstdlib>

namespace {

// Writes puzzles laid in the fixture's document in the outside formats and checks the result from
// the reader's side. The usual path is a maker, Converted(), Written() and then ReadBack(), which
// hands the bytes to a node script and returns its JSON; the helpers below the class then spell
// answers and find clues in that JSON. The .puz header is checked directly on its bytes instead,
// with the checksums computed again here. Tests that loop over cases reuse one document, so they
// clear its clues first and put the right-to-left case last.
class FormatReadBackTest : public InterchangeFixture {
 protected:
  // GTEST_SKIP during set-up keeps the test body from running too, so without the npm folder these
  // tests are reported as skipped, not failed.
  void SetUp() override {
    if (!QDir(QStringLiteral(WL_NPM_MODULES)).exists(QStringLiteral("@xwordly/xword-parser")))
      GTEST_SKIP() << "the solvers' parsers are not installed (scripts/install-deps.sh)";
  }

  // The file as the reader of that name read it; an empty object, after a failure, when it could not.
  QJsonObject ReadBack(const QByteArray& bytes, const QString& reader) {
    // The reader's name becomes the file's extension and is passed to the script as well; it need
    // not be a format name, as "ipuz-json" and "jpz-xml" show.
    const QString path = Path(QStringLiteral("puzzle.") + reader);
    QFile file(path);
    // Expectations, not assertions, are used here because a fatal assertion can't return from a
    // function that has a result. After a failure the code runs on and ends with whatever JSON
    // there is.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the buffered bytes; node must not start before the file is complete.
    file.close();
    QProcess node;
    node.start(QStringLiteral("node"), {QStringLiteral(WL_READ_BACK_SCRIPT), QStringLiteral(WL_NPM_MODULES), reader, path});
    // Waits up to a minute; a node that cannot start also makes this false. The output is read
    // only afterwards, when it is complete.
    EXPECT_TRUE(node.waitForFinished(60000));
    const QByteArray output = node.readAllStandardOutput();
    EXPECT_EQ(node.exitCode(), 0) << output.toStdString() << node.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(output).object();
  }

  static InterchangeFile Written(const QString& format, const InterchangePuzzle& puzzle) {
    // The entry found is used at once, so the name has to be one that FindFormat knows.
    return Interchange::FindFormat(format)->write(puzzle);
  }
};

// The answer a solver reads from the numbered cell: rightwards or downwards until a block.
QString AlongTheGrid(const QJsonArray& rows, int number, bool down) {
  // Scans row by row for the numbered cell. A cell without "n" reads as 0, so the number asked for
  // must be 1 or more.
  for (int y = 0; y < rows.size(); ++y) {
    const QJsonArray row = rows[y].toArray();
    for (int x = 0; x < row.size(); ++x) {
      if (row[x].toObject()[QStringLiteral("n")].toInt() != number) continue;
      QString word;
      // Only one coordinate moves, and the width is taken from the row at hand. In the freeform
      // puzzle, number 2 rightwards starts at (1, 1) and collects T, I, G, E and R.
      for (int cx = x, cy = y; cy < rows.size() && cx < rows[cy].toArray().size(); down ? ++cy : ++cx) {
        const QJsonObject cell = rows[cy].toArray()[cx].toObject();
        // An empty solution ends the word just as a block does, so cells left out of the grid stop
        // it too.
        if (cell[QStringLiteral("b")].toBool() || cell[QStringLiteral("s")].toString().isEmpty()) break;
        word += cell[QStringLiteral("s")].toString();
      }
      return word;
    }
  }
  return {};
}

QString ClueText(const QJsonArray& clues, int number) {
  for (const QJsonValue& clue : clues)
    if (clue.toObject()[QStringLiteral("number")].toInt() == number) return clue.toObject()[QStringLiteral("text")].toString();
  // A missing clue gives a text no real clue has, so the comparison fails and its message shows
  // the number.
  return QStringLiteral("(no clue %1)").arg(number);
}

// Pairs a name for the failure trace with the fixture method that lays the puzzle. The table
// stands outside the fixture, so the makers it points to must be public.
struct PuzzleCase {
  const char* name;
  void (InterchangeFixture::*make)();
};
const PuzzleCase kCrosswords[] = {
    {"freeform", &InterchangeFixture::MakeFreeformCrossword},
    {"masked", &InterchangeFixture::MakeMaskedCrossword},
    {"accented", &InterchangeFixture::MakeAccentedCrossword},
    // Last: the document keeps the language it chose.
    {"right to left", &InterchangeFixture::MakeRightToLeftCrossword},
};

TEST_F(FormatReadBackTest, TheSolversParsersReadEveryClueWithItsAnswerAlongTheGridFromItsNumberedCell) {
  for (const PuzzleCase& c : kCrosswords) {
    State().mMasterClues.clear();
    (this->*c.make)();
    const InterchangePuzzle puzzle = Converted();
    // What a solver sees: a right-to-left grid's rows in reading order.
    const InterchangePuzzle read = Interchange::InReadingOrder(puzzle);
    // These two flags compare the names in kCrosswords, so renaming a case there without changing
    // it here would alter which checks are left out.
    const bool accented = std::string(c.name) == "accented";
    const bool hebrew = std::string(c.name) == "right to left";
    for (const char* format : {"ipuz", "xd", "jpz", "puz"}) {
      SCOPED_TRACE(std::string(c.name) + " as " + format);
      const bool puz = std::string(format) == "puz";
      // The parser's XD reader takes grids of the letters A to Z only; .puz holds no Hebrew.
      if ((std::string(format) == "xd" && (accented || hebrew)) || (puz && hebrew)) continue;
      // Four puzzles in four formats make 16 pairs; the three left out above leave 13 files to
      // read back.
      const InterchangeFile file = Written(QLatin1String(format), puzzle);
      // Fatal, since a refused file has no bytes worth giving to node.
      ASSERT_TRUE(file.refusal.isEmpty()) << file.refusal.toStdString();
      const QJsonObject back = ReadBack(file.bytes, QLatin1String(format));
      ASSERT_FALSE(back.contains(QStringLiteral("error")))
          << back[QStringLiteral("error")].toString().toStdString() << "\n" << file.bytes.toStdString();
      // Latin-1 text is checked on its own below.
      if (!(puz && accented)) {
        EXPECT_EQ(back[QStringLiteral("title")].toString(), puzzle.title);
      }
      EXPECT_EQ(back[QStringLiteral("width")].toInt(), puzzle.width);
      EXPECT_EQ(back[QStringLiteral("height")].toInt(), puzzle.height);
      const QJsonArray rows = back[QStringLiteral("cells")].toArray();
      const QJsonArray across = back[QStringLiteral("across")].toArray();
      const QJsonArray down = back[QStringLiteral("down")].toArray();
      // The loop below goes from entries to clues and would not notice a clue too many; the total
      // catches it.
      EXPECT_EQ(size_t(across.size() + down.size()), read.entries.size()) << file.bytes.toStdString();
      // The entries come from the copy in reading order because the file's rows run that way: an
      // across answer that starts at the right in the document has to read rightwards here.
      for (const InterchangeEntry& entry : read.entries) {
        const bool isDown = entry.direction == InterchangeEntry::Down;
        if (!(puz && accented)) {
          EXPECT_EQ(ClueText(isDown ? down : across, entry.number), entry.clue) << entry.number;
        }
        EXPECT_EQ(AlongTheGrid(rows, entry.number, isDown), entry.gridAnswer) << entry.number;
      }
    }
  }
}

TEST_F(FormatReadBackTest, AcrossLiteTextIsLatin1WithTypographicMarksInTheirPlainForms) {
  MakeAccentedCrossword();
  const InterchangeFile file = Written(QStringLiteral("puz"), Converted());
  ASSERT_TRUE(file.refusal.isEmpty()) << file.refusal.toStdString();
  // The bytes themselves: one byte a composed letter, no UTF-8.
  EXPECT_TRUE(file.bytes.contains("Caf\xE9 'Cr\xE8me'\0")) << "title";
  EXPECT_TRUE(file.bytes.contains("Petit noir - ou cr\xE8me\0\"Le\" \xE9t\xE9\0")) << "clues by number";
  EXPECT_TRUE(file.bytes.contains("Deux - trois...\0")) << "notes";
  // UTF-8 writes the letters U+00C0 to U+00FF with the lead byte C3, É as C3 89 for instance,
  // whereas Latin-1 uses the single byte C9.
  EXPECT_FALSE(file.bytes.contains("\xC3")) << "no UTF-8";
  const QJsonObject back = ReadBack(file.bytes, QStringLiteral("puz"));
  const QJsonArray across = back[QStringLiteral("across")].toArray();
  ASSERT_EQ(across.size(), 1);
  EXPECT_EQ(AlongTheGrid(back[QStringLiteral("cells")].toArray(), 2, false), QString::fromUtf8("\u00C9T\u00C9"));
}

// The format's checksum over a region, from its public description.
uint16_t Sum(const QByteArray& bytes, uint16_t sum = 0) {
  // Passing an earlier result as sum continues it over the next region, so summing two regions in
  // turn equals summing them joined. Order matters.
  for (const char c : bytes) {
    // Rotates the 16 bits right by one, the lowest bit moving to the top, then adds the byte and
    // drops any carry. For "AB" from 0: the A gives 0x0041, which rotates to 0x8020, and the B
    // makes it 0x8062.
    sum = (sum & 1) ? uint16_t((sum >> 1) | 0x8000) : uint16_t(sum >> 1);
    sum = uint16_t(sum + uint8_t(c));
  }
  return sum;
}

uint16_t At16(const QByteArray& bytes, int offset) {
  // The low byte comes first, so 03 00 reads as 3. The casts keep bytes above 0x7F from being
  // extended as negative numbers.
  return uint16_t(uint8_t(bytes[offset]) | uint8_t(bytes[offset + 1]) << 8);
}

TEST_F(FormatReadBackTest, TheAcrossLiteHeaderCarriesEveryChecksumOfTheFile) {
  MakeFreeformCrossword();
  SetTitle(QStringLiteral("Animals"), QStringLiteral("A note"));
  const QByteArray bytes = Written(QStringLiteral("puz"), Converted()).bytes;
  // The fixed header ends at 0x34; without that much, the reads by offset below would leave the
  // array.
  ASSERT_GT(bytes.size(), 0x34);
  // The length is given because the NUL belongs to the mark: 11 characters and the NUL make 12.
  EXPECT_EQ(bytes.mid(2, 12), QByteArray("ACROSS&DOWN\0", 12));
  EXPECT_EQ(bytes.mid(0x18, 4), QByteArray("1.3\0", 4));
  const int width = uint8_t(bytes[0x2C]), height = uint8_t(bytes[0x2D]), cells = width * height;
  EXPECT_EQ(width, 7);
  EXPECT_EQ(height, 6);
  EXPECT_EQ(At16(bytes, 0x2E), 3);
  // With 7 by 6 cells each grid takes 42 bytes: the solution starts at 52, the fill at 94 and the
  // texts at 136.
  const QByteArray solution = bytes.mid(0x34, cells);
  const QByteArray fill = bytes.mid(0x34 + cells, cells);
  // The unsolved fill has a dash for each cell that is not a block. Three answers of five letters
  // share two cells, which makes 13 dashes and 29 dots.
  EXPECT_EQ(fill.count('-'), solution.size() - solution.count('.'));
  // The texts: title, author, copyright, three clues, notes, each ending in a NUL.
  const QList<QByteArray> texts = bytes.mid(0x34 + 2 * cells).split('\0');
  // Seven texts that each end in a NUL split into eight pieces, the last one empty; indexes 0 to 6
  // are needed below.
  ASSERT_GE(texts.size(), 7);
  EXPECT_EQ(texts[6], "A note");
  uint16_t textSum = 0;
  for (const int i : {0, 1, 2})
    if (!texts[i].isEmpty()) textSum = Sum(texts[i] + '\0', textSum);
  for (const int i : {3, 4, 5}) textSum = Sum(texts[i], textSum);
  textSum = Sum(texts[6] + '\0', textSum);

  // Covers the eight bytes from the width up to the start of the solution.
  const uint16_t cib = Sum(bytes.mid(0x2C, 8));
  EXPECT_EQ(At16(bytes, 0x0E), cib);
  // Evaluated from the inside out: the header's sum seeds the solution, whose sum seeds the fill.
  // The texts then follow by the same rules as above.
  uint16_t overall = Sum(fill, Sum(solution, cib));
  for (const int i : {0, 1, 2})
    if (!texts[i].isEmpty()) overall = Sum(texts[i] + '\0', overall);
  for (const int i : {3, 4, 5}) overall = Sum(texts[i], overall);
  overall = Sum(texts[6] + '\0', overall);
  EXPECT_EQ(At16(bytes, 0x00), overall);
  // The order is fixed by the mask: part i pairs with letter i for its low byte and letter i + 4
  // for its high byte. A first part of 0x8062 would store 0x62 ^ 'I' = 0x2B at 0x10 and 0x80 ^ 'A'
  // = 0xC1 at 0x14.
  const uint16_t parts[] = {cib, Sum(solution), Sum(fill), textSum};
  const char* const mask = "ICHEATED";
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(uint8_t(bytes[0x10 + i]), uint8_t(mask[i] ^ (parts[i] & 0xFF))) << i;
    EXPECT_EQ(uint8_t(bytes[0x14 + i]), uint8_t(mask[i + 4] ^ (parts[i] >> 8))) << i;
  }
}

TEST_F(FormatReadBackTest, FormatsRefuseWhatTheyCannotHoldAndWriteNothing) {
  struct Case {
    const char* name;
    void (InterchangeFixture::*make)();
    const char* format;
    const char* reasonHolds;
  };
  const Case cases[] = {
      {"a word search in Across Lite", &InterchangeFixture::MakeWordSearch, "puz", "crosswords only"},
      {"a word search in XD", &InterchangeFixture::MakeWordSearch, "xd", "crosswords only"},
      // Last: the document keeps the language it chose.
      {"Hebrew in Across Lite", &InterchangeFixture::MakeRightToLeftCrossword, "puz", "Latin-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State().mMasterClues.clear();
    // The type is reset as well, so that the Hebrew case after the word searches is refused for
    // its letters and not as a word search.
    State().mPuzzleType = PuzzleState::Crossword;
    (this->*c.make)();
    const InterchangeFile file = Written(QLatin1String(c.format), Converted());
    EXPECT_TRUE(file.bytes.isEmpty());
    EXPECT_TRUE(file.refusal.contains(QLatin1String(c.reasonHolds))) << file.refusal.toStdString();
  }
  // The document still holds the Hebrew crossword, the last case of the loop, so it can simply be
  // converted again.
  EXPECT_TRUE(Written(QStringLiteral("puz"), Converted()).refusal.contains(QString::fromUtf8("\u05E9")))
      << "the refusal names a letter Latin-1 lacks";
}

TEST_F(FormatReadBackTest, LettersSideBySideThatNoAnswerJoinsKeepTheGridNumberingFormatsOut) {
  MakeFreeformCrossword();
  // DINGO's neighbour: "D" and "X" side by side read as an answer no clue names.
  Lay(QStringLiteral("Unknown"), QStringLiteral("XY"), 3, 3, 1);
  const InterchangePuzzle puzzle = Converted();
  for (const char* format : {"puz", "xd"}) {
    SCOPED_TRACE(format);
    const InterchangeFile file = Written(QLatin1String(format), puzzle);
    EXPECT_TRUE(file.bytes.isEmpty());
    // The refusal has to name formats that do take the puzzle, and the check after the loop writes
    // the same puzzle in both of them.
    EXPECT_TRUE(file.refusal.contains(QStringLiteral("ipuz or JPZ"))) << file.refusal.toStdString();
  }
  for (const char* format : {"ipuz", "jpz"}) EXPECT_TRUE(Written(QLatin1String(format), puzzle).refusal.isEmpty()) << format;
}

TEST_F(FormatReadBackTest, AWordSearchGoesOutAsIpuzAndJPZWithItsLettersAndItsWordsCells) {
  MakeWordSearch();
  const InterchangePuzzle puzzle = Converted();
  const auto letterAt = [&](int x, int y) { return puzzle.At(x, y).letter; };
  {
    SCOPED_TRACE("ipuz");
    // The script returns the file's whole JSON under "puzzle"; the "puzzle" read from it further
    // down is the format's own member, the letter grid.
    const QJsonObject ipuz =
        ReadBack(Written(QStringLiteral("ipuz"), puzzle).bytes, QStringLiteral("ipuz-json"))[QStringLiteral("puzzle")].toObject();
    EXPECT_EQ(ipuz[QStringLiteral("kind")].toArray()[0].toString(), QStringLiteral("http://ipuz.org/wordsearch#1"));
    EXPECT_EQ(ipuz[QStringLiteral("version")].toString(), QStringLiteral("http://ipuz.org/v2"));
    EXPECT_EQ(ipuz[QStringLiteral("title")].toString(), QStringLiteral("Hidden Cats"));
    const QJsonArray rows = ipuz[QStringLiteral("puzzle")].toArray();
    ASSERT_EQ(rows.size(), puzzle.height);
    for (int y = 0; y < puzzle.height; ++y)
      for (int x = 0; x < puzzle.width; ++x) EXPECT_EQ(rows[y].toArray()[x].toString(), letterAt(x, y)) << x << "," << y;
    const QJsonObject solution = ipuz[QStringLiteral("solution")].toObject();
    EXPECT_EQ(solution.size(), 3);
    // QJsonObject sorts its keys, so the words arrive as LION, LYNX, TIGER and not in list order;
    // each is therefore checked against its own key.
    for (const QString& word : solution.keys()) {
      // A solution cell is a pair of column and row counted from 1, so [1, 1] is letterAt(0, 0).
      QString spelled;
      for (const QJsonValue& cell : solution[word].toArray())
        spelled += letterAt(cell.toArray()[0].toInt() - 1, cell.toArray()[1].toInt() - 1);
      EXPECT_EQ(spelled, word);
    }
  }
  {
    SCOPED_TRACE("jpz");
    const QJsonObject jpz =
        ReadBack(Written(QStringLiteral("jpz"), puzzle).bytes, QStringLiteral("jpz-xml"))[QStringLiteral("puzzle")].toObject();
    const QJsonObject search = jpz[QStringLiteral("crossword-compiler")].toObject()[QStringLiteral("rectangular-puzzle")]
                                   .toObject()[QStringLiteral("word-search")].toObject();
    EXPECT_EQ(search[QStringLiteral("grid")].toObject()[QStringLiteral("cell")].toArray().size(), puzzle.width * puzzle.height);
    const QJsonArray words = search[QStringLiteral("word")].toArray();
    const QJsonArray listed = search[QStringLiteral("clues")].toArray()[0].toObject()[QStringLiteral("clue")].toArray();
    ASSERT_EQ(words.size(), 3);
    ASSERT_EQ(listed.size(), 3);
    for (int i = 0; i < 3; ++i) {
      // A range "a-b" (or one number) of each coordinate, from 1.
      const auto range = [](const QString& text) {
        // "2-5" becomes 1 and 4. A lone "4" splits into one piece that is both first and last,
        // giving 3 and 3. The order of the ends is kept, so a falling range runs backwards.
        const QStringList ends = text.split(QLatin1Char('-'));
        return std::pair<int, int>(ends.front().toInt() - 1, ends.back().toInt() - 1);
      };
      const auto [x0, x1] = range(words[i].toObject()[QStringLiteral("x")].toString());
      const auto [y0, y1] = range(words[i].toObject()[QStringLiteral("y")].toString());
      // The longer span decides, as a straight word has a span of 0 on one axis: x from 0 to 3
      // with y fixed is 4 letters, and so is a diagonal with both from 0 to 3.
      const int length = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
      QString spelled;
      // Each step is the sign of its span, 1, 0 or -1, so one loop walks words in any of the eight
      // directions.
      const int dx = (x1 > x0) - (x1 < x0), dy = (y1 > y0) - (y1 < y0);
      for (int k = 0; k < length; ++k) spelled += letterAt(x0 + dx * k, y0 + dy * k);
      // Unlike the ipuz solution, both JPZ lists are arrays and must follow the order of the
      // puzzle's entries, so they are compared by index.
      EXPECT_EQ(spelled, puzzle.entries[size_t(i)].gridAnswer);
      EXPECT_EQ(listed[i].toObject()[QStringLiteral("#text")].toString(), puzzle.entries[size_t(i)].gridAnswer);
    }
  }
}

}  // namespace
