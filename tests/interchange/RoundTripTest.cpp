// Puzzles opened from a file and exported again to its format hold the same letters, numbers and
// clues; an ipuz the program wrote opens as the document it came from.
#include "InterchangeFixture.h"

#include "interchange/InterchangeFormats.h"
#include "interchange/PuzzleReaders.h"

#include <QFile>

namespace {

// What has to survive a change of format. Title, author, circles and the kind of an empty cell are
// left out, so a difference in those does not fail the comparison. Equality goes member by member
// and is sensitive to order.
struct Held {
  QStringList letters;  // row by row, "." for a cell without a letter
  // One number for each cell, row by row, including cells without a letter, so a number that moves
  // to another cell is noticed.
  std::vector<int> numbers;
  QStringList clues;    // "1 Across: clue = ANSWER"
  bool operator==(const Held&) const = default;
};

Held HeldBy(const InterchangePuzzle& puzzle) {
  Held held;
  for (int y = 0; y < puzzle.height; ++y) {
    QString row;
    for (int x = 0; x < puzzle.width; ++x) {
      const InterchangeCell& cell = puzzle.At(x, y);
      // Blocks and left-out cells both become a dot, so the comparison does not tell them apart.
      row += cell.kind == InterchangeCell::Letter ? cell.letter : QStringLiteral(".");
      held.numbers.push_back(cell.number);
    }
    held.letters << row;
  }
  for (const InterchangeEntry& entry : puzzle.entries) {
    // The last three texts are filled in by one call, so a percent sign with a digit inside a clue
    // is not taken for a place marker.
    held.clues << QStringLiteral("%1 %2: %3 = %4")
                      .arg(entry.number)
                      .arg(entry.direction == InterchangeEntry::Across ? "Across" : "Down", entry.clue, entry.answer);
  }
  return held;
}

class RoundTripTest : public InterchangeFixture {
 protected:
  // The file opened into the window as the open command opens it.
  void Open(const QString& path) { ASSERT_TRUE(window->HandleOpen(QFileInfo(path))) << path.toStdString(); }

  // Saves a writer's bytes under the given name and returns the path. The file object closes when
  // the function returns, so the bytes are flushed before the caller reads them back.
  QString Written(const QString& name, const InterchangeFile& file) {
    EXPECT_TRUE(file.refusal.isEmpty()) << name.toStdString() << ": " << file.refusal.toStdString();
    const QString path = Path(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file.bytes);
    return path;
  }
};

TEST_F(RoundTripTest, APuzzleOpenedAndExportedToItsFormatHoldsTheSameLettersNumbersAndClues) {
  struct Case {
    const char* fixture;
    const char* written;
    InterchangeFile (*write)(const InterchangePuzzle&);
  };
  // Two cases go back to their own format and two cross over to XD, whose result must still match
  // what the source file held.
  const std::vector<Case> cases = {
      {"freeform.ipuz", "again.ipuz", Interchange::WriteIpuz},
      {"blocked15.puz", "again.puz", Interchange::WritePuz},
      {"blocked15.puz", "again.xd", Interchange::WriteXD},
      {"freeform.ipuz", "freeform.xd", Interchange::WriteXD},
  };
  for (const Case& c : cases) {
    const QString source = QStringLiteral(WL_INTERCHANGE_TEST_DATA "/") + QLatin1String(c.fixture);
    // The source is read directly for comparison and then opened separately into the window. The
    // exported puzzle thus comes from the document, and the check covers reader, document,
    // conversion and writer together.
    const Interchange::ReadPuzzleResult original = Interchange::ReadPuzzleFile(source);
    ASSERT_TRUE(original.puzzle) << c.fixture;
    Open(source);
    const QString again = Written(QLatin1String(c.written), c.write(Converted()));
    const Interchange::ReadPuzzleResult back = Interchange::ReadPuzzleFile(again);
    ASSERT_TRUE(back.puzzle) << c.written << ": " << back.error.toStdString();
    EXPECT_EQ(HeldBy(*back.puzzle), HeldBy(*original.puzzle)) << c.fixture << " as " << c.written;
  }
}

TEST_F(RoundTripTest, AnIpuzTheProgramWroteOpensAsTheDocumentItCameFrom) {
  MakeFreeformCrossword();
  // Run once before and once after opening, as it reads whatever document the window holds at that
  // moment.
  const auto placements = [this] {
    QStringList placed;
    for (const auto& entry : State().mMasterClues) {
      placed << QStringLiteral("%1 %2 (%3, %4) %5").arg(entry->clue, entry->answer).arg(entry->mXStartPos)
                    .arg(entry->mYStartPos).arg(entry->mDirection);
    }
    return placed;
  };
  // Taken as text, along with the grid's limits, before Open replaces the document's contents.
  const QStringList before = placements();
  const int maxX = State().mWordGrid.MaxX();
  const int maxY = State().mWordGrid.MaxY();
  const QString path = Written(QStringLiteral("written.ipuz"), Interchange::WriteIpuz(Converted()));
  Open(path);
  EXPECT_EQ(State().mWordGrid.MaxX(), maxX);
  EXPECT_EQ(State().mWordGrid.MaxY(), maxY);
  QStringList after = placements();
  // Sorted on both sides because the file groups its clues by direction, so the clue list may come
  // back in another order. Only the placements have to agree.
  QStringList sortedBefore = before;
  sortedBefore.sort();
  after.sort();
  EXPECT_EQ(after, sortedBefore);
}

}  // namespace
