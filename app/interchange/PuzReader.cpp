// Across Lite .puz: a little-endian binary header (checksums, the "ACROSS&DOWN" mark, version,
// width, height, clue count, scrambled flag), the solution and the player's grid a byte a cell
// ("." a block), then NUL-ended texts in Windows Latin 1 (title, author, copyright, the clues in
// numbering order, across before down at a number, then notes), then optional sections (GEXT
// cell flags with 0x80 a circle, GRBS and RTBL the rebus cells).
#include "interchange/PuzzleReaders.h"

#include "core/TextEncoding.h"
#include "interchange/ReaderSupport.h"

#include <QHash>

namespace Interchange {

namespace {

using namespace ReaderSupport;

constexpr char kMagic[] = "ACROSS&DOWN";
constexpr int kHeaderSize = 0x34;
constexpr quint8 kCircled = 0x80;

quint16 Checksum(const QByteArray& bytes, int start, int length, quint16 sum) {
  for (int i = start; i < start + length; ++i) {
    sum = (sum & 1) ? quint16((sum >> 1) | 0x8000) : quint16(sum >> 1);
    sum = quint16(sum + quint8(bytes.at(i)));
  }
  return sum;
}

quint16 Word(const QByteArray& bytes, int at) {
  return quint16(quint8(bytes.at(at)) | (quint8(bytes.at(at + 1)) << 8));
}

QString Latin(const QByteArray& bytes) {
  return DecodeText(bytes, TextEncoding::Windows1252);
}

class Cursor {
 public:
  Cursor(const QByteArray& bytes, int at) : mBytes(bytes), mAt(at) {}
  // The next NUL-ended text without its NUL; none when the file ends first.
  std::optional<QByteArray> NextText() {
    const int end = mBytes.indexOf('\0', mAt);
    if (end < 0) return std::nullopt;
    QByteArray text = mBytes.mid(mAt, end - mAt);
    mAt = end + 1;
    return text;
  }
  int At() const { return mAt; }
  void Skip(int count) { mAt += count; }

 private:
  const QByteArray& mBytes;
  int mAt;
};

// The text's part of the checksums: the title, author, copyright and (from version 1.3) notes
// with their NUL when not empty, the clues without.
quint16 TextsChecksum(const QByteArray& title, const QByteArray& author, const QByteArray& copyright,
                      const std::vector<QByteArray>& clues, const QByteArray& notes, bool notesCount, quint16 sum) {
  const auto withNul = [&sum](const QByteArray& text) {
    if (text.isEmpty()) return;
    const QByteArray ended = text + '\0';
    sum = Checksum(ended, 0, int(ended.size()), sum);
  };
  withNul(title);
  withNul(author);
  withNul(copyright);
  for (const QByteArray& clue : clues) sum = Checksum(clue, 0, int(clue.size()), sum);
  if (notesCount) withNul(notes);
  return sum;
}

ReadPuzzleResult Damaged(const QString& why) {
  return Refused(QStringLiteral("The .puz file is damaged: %1").arg(why));
}

}  // namespace

ReadPuzzleResult ReadPuz(const QByteArray& bytes) {
  const int magicAt = int(bytes.indexOf(QByteArray(kMagic, sizeof kMagic)));
  if (magicAt < 2) return Refused(QStringLiteral("The file is no .puz puzzle: it lacks the ACROSS&DOWN mark."));
  const QByteArray file = bytes.mid(magicAt - 2);
  if (file.size() < kHeaderSize) return Damaged(QStringLiteral("it ends inside its header."));
  const int width = quint8(file.at(0x2C));
  const int height = quint8(file.at(0x2D));
  const int clueCount = Word(file, 0x2E);
  if (const std::optional<QString> why = WhyNotASize(width, height)) return Refused(*why);
  const int cellCount = width * height;
  if (file.size() < kHeaderSize + 2 * cellCount) return Damaged(QStringLiteral("it ends inside its grid."));
  if (Word(file, 0x32) != 0)
    return Refused(QStringLiteral("The puzzle's solution is locked (scrambled); Wordloom can't read its letters."));

  const QByteArray version = file.mid(0x18, 3);
  const bool notesCount = version >= QByteArray("1.3");
  Cursor cursor(file, kHeaderSize + 2 * cellCount);
  const auto title = cursor.NextText();
  const auto author = cursor.NextText();
  const auto copyright = cursor.NextText();
  if (!title || !author || !copyright) return Damaged(QStringLiteral("it ends inside its texts."));
  std::vector<QByteArray> clues;
  for (int i = 0; i < clueCount; ++i) {
    const auto clue = cursor.NextText();
    if (!clue) return Damaged(QStringLiteral("it ends before its %1 clues.").arg(clueCount));
    clues.push_back(*clue);
  }
  const QByteArray notes = cursor.NextText().value_or(QByteArray());

  const quint16 headerSum = Checksum(file, 0x2C, 8, 0);
  const quint16 solutionSum = Checksum(file, kHeaderSize, cellCount, 0);
  const quint16 gridSum = Checksum(file, kHeaderSize + cellCount, cellCount, 0);
  const quint16 textsSum = TextsChecksum(*title, *author, *copyright, clues, notes, notesCount, 0);
  quint16 fileSum = Checksum(file, kHeaderSize, cellCount, headerSum);
  fileSum = Checksum(file, kHeaderSize + cellCount, cellCount, fileSum);
  fileSum = TextsChecksum(*title, *author, *copyright, clues, notes, notesCount, fileSum);
  const QByteArray masked = QByteArray::fromRawData("ICHEATED", 8);
  const quint16 parts[4] = {headerSum, solutionSum, gridSum, textsSum};
  bool maskedMatch = true;
  for (int i = 0; i < 4; ++i) {
    maskedMatch = maskedMatch && quint8(file.at(0x10 + i)) == (quint8(masked.at(i)) ^ (parts[i] & 0xFF)) &&
                  quint8(file.at(0x14 + i)) == (quint8(masked.at(4 + i)) ^ (parts[i] >> 8));
  }
  if (Word(file, 0x0E) != headerSum || Word(file, 0x00) != fileSum || !maskedMatch)
    return Damaged(QStringLiteral("its checksums do not match its contents."));

  ReadPuzzleResult result;
  InterchangePuzzle puzzle;
  puzzle.Resize(width, height);
  puzzle.title = Latin(*title);
  puzzle.author = Latin(*author);
  puzzle.copyright = Latin(*copyright);
  puzzle.notes = Latin(notes);
  for (int i = 0; i < cellCount; ++i) {
    const char letter = file.at(kHeaderSize + i);
    InterchangeCell& cell = puzzle.cells[size_t(i)];
    // A diagramless puzzle's ':' is a block too.
    if (letter == '.' || letter == ':') continue;
    cell.kind = InterchangeCell::Letter;
    cell.letter = Latin(QByteArray(1, letter)).toUpper();
  }

  // The sections after the texts: each a name, a length, a checksum, the data and a NUL.
  QByteArray rebusGrid;
  QHash<int, QString> rebusTable;
  while (cursor.At() + 8 <= file.size()) {
    const int at = cursor.At();
    const QByteArray name = file.mid(at, 4);
    const int length = Word(file, at + 4);
    if (at + 8 + length + 1 > file.size()) return Damaged(QStringLiteral("its %1 section is cut off.").arg(Latin(name)));
    if (Word(file, at + 6) != Checksum(file, at + 8, length, 0))
      return Damaged(QStringLiteral("the checksum of its %1 section does not match.").arg(Latin(name)));
    const QByteArray data = file.mid(at + 8, length);
    cursor.Skip(8 + length + 1);
    if (name == "GEXT" && length == cellCount) {
      for (int i = 0; i < cellCount; ++i)
        if (quint8(data.at(i)) & kCircled) puzzle.cells[size_t(i)].circled = true;
    } else if (name == "GRBS" && length == cellCount) {
      rebusGrid = data;
    } else if (name == "RTBL") {
      for (const QByteArray& item : data.split(';')) {
        const int colon = int(item.indexOf(':'));
        bool ok = false;
        const int key = item.left(colon).trimmed().toInt(&ok);
        if (colon > 0 && ok) rebusTable.insert(key, Latin(item.mid(colon + 1)).toUpper());
      }
    }
  }
  for (int i = 0; i < rebusGrid.size(); ++i) {
    const int key = quint8(rebusGrid.at(i));
    if (key != 0 && rebusTable.contains(key - 1) && puzzle.cells[size_t(i)].kind == InterchangeCell::Letter)
      puzzle.cells[size_t(i)].letter = rebusTable.value(key - 1);
  }

  // The clues follow the numbering: at each numbered cell the across clue, then the down clue.
  QHash<int, QString> across;
  QHash<int, QString> down;
  size_t next = 0;
  for (const InterchangeEntry& run : NumberRuns(puzzle)) {
    if (next >= clues.size()) return Damaged(QStringLiteral("it has fewer clues than its grid has answers."));
    (run.direction == InterchangeEntry::Across ? across : down).insert(run.number, Latin(clues[next++]));
  }
  if (next != clues.size()) return Damaged(QStringLiteral("it has more clues than its grid has answers."));
  SetEntriesFromClues(puzzle, across, down, result);
  FinishCrossword(puzzle, result);
  result.puzzle = std::move(puzzle);
  return result;
}

}  // namespace Interchange
