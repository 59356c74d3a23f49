// Across Lite's binary format, version 1.3: the header with its checksums, the solution and the
// empty fill, then the texts, each ending in a NUL, in ISO-8859-1; circled cells in a GEXT
// section.
#include "interchange/InterchangeFormats.h"

#include "interchange/Latin1Text.h"

#include <QtEndian>

#include <cstdint>

namespace Interchange {

namespace {

// The fields fill the header exactly: the last one starts at 0x32 and takes two bytes, so the
// solution appended after it starts at 0x34.
constexpr int kHeaderSize = 0x34;
// Width and height each get a single header byte, and the clue count below gets two; these limits
// keep the narrowing casts further down from cutting a value short.
constexpr int kLargestSide = 255;
constexpr int kMostClues = 0xFFFF;
constexpr char kBlockByte = '.';
constexpr char kOpenByte = '-';
constexpr uint8_t kCircledBit = 0x80;
const QString kFormatName = QStringLiteral("an Across Lite file");

// The format's running checksum over a region of bytes.
uint16_t Checksum(const QByteArray& bytes, uint16_t checksum) {
  // Each byte first rotates the sum right by one bit, then is added modulo 65536, so the result
  // depends on the order of the bytes. From 0x0001, the byte 0x41 gives 0x8000 and then 0x8041.
  // Passing an earlier result as the start value chains several regions into one sum.
  for (const char c : bytes) {
    checksum = (checksum & 1) ? uint16_t((checksum >> 1) | 0x8000) : uint16_t(checksum >> 1);
    checksum = uint16_t(checksum + uint8_t(c));
  }
  return checksum;
}

// The texts' checksum: the title, author, copyright and notes with their NUL when they are not
// empty, every clue without it.
uint16_t TextChecksum(const QByteArray& title, const QByteArray& author, const QByteArray& copyright,
                      const std::vector<QByteArray>& clues, const QByteArray& notes, uint16_t checksum) {
  for (const QByteArray* text : {&title, &author, &copyright})
    if (!text->isEmpty()) checksum = Checksum(*text + '\0', checksum);
  // An empty clue leaves the sum as it is, because there are no bytes to run over.
  for (const QByteArray& clue : clues) checksum = Checksum(clue, checksum);
  if (!notes.isEmpty()) checksum = Checksum(notes + '\0', checksum);
  return checksum;
}

void Put16(QByteArray& bytes, int offset, uint16_t value) {
  qToLittleEndian(value, reinterpret_cast<uchar*>(bytes.data() + offset));
}

}  // namespace

// Everything that can refuse the puzzle comes before the first header byte is made, so a refusal
// carries no partial file. The one Latin-1 converter is given all the letters and texts first and
// is asked for its refusal once, after the last of them.
InterchangeFile WritePuz(const InterchangePuzzle& source) {
  if (source.kind == InterchangePuzzle::WordSearch) return {{}, CrosswordsOnlyRefusal(kFormatName)};
  if (source.width > kLargestSide || source.height > kLargestSide)
    return {{}, QStringLiteral("The puzzle cannot be written as an Across Lite file, which holds at most "
                               "%1 columns and %1 rows. Export it as ipuz.").arg(kLargestSide)};
  if (int(source.entries.size()) > kMostClues)
    return {{}, QStringLiteral("The puzzle has more clues than an Across Lite file holds. Export it as ipuz.")};
  const InterchangePuzzle puzzle = InReadingOrder(source);

  Latin1Text latin1;
  QByteArray solution, fill, circles;
  bool anyCircle = false;
  // Each cell adds exactly one byte to all three arrays, so they stay equally long and one index
  // means the same cell in each. The cell order is that of the puzzle returned by InReadingOrder.
  for (const InterchangeCell& cell : puzzle.cells) {
    if (cell.kind == InterchangeCell::Letter) {
      const QByteArray letter = latin1.Letter(cell.letter);
      solution += letter.isEmpty() ? kBlockByte : letter.front();
      fill += kOpenByte;
    } else {
      solution += kBlockByte;
      fill += kBlockByte;
    }
    circles += char(cell.circled ? kCircledBit : 0);
    anyCircle = anyCircle || cell.circled;
  }
  const QByteArray title = latin1.Line(puzzle.title);
  const QByteArray author = latin1.Line(puzzle.author);
  const QByteArray copyright = latin1.Line(puzzle.copyright);
  std::vector<QByteArray> clues;
  for (const InterchangeEntry& entry : puzzle.entries) clues.push_back(latin1.Line(entry.clue));
  const QByteArray notes = latin1.Text(NotesOf(puzzle));
  if (const QString refusal = latin1.Refusal(kFormatName); !refusal.isEmpty()) return {{}, refusal};
  if (const QString refusal = GridNumberingRefusal(puzzle, kFormatName); !refusal.isEmpty()) return {{}, refusal};

  QByteArray bytes(kHeaderSize, '\0');
  // The explicit lengths bring the closing NUL along: 11 characters and the NUL make 12. Replacing
  // as many bytes as are put in keeps the header's size and the offsets after it.
  bytes.replace(0x02, 12, QByteArray("ACROSS&DOWN\0", 12));
  bytes.replace(0x18, 4, QByteArray("1.3\0", 4));
  bytes[0x2C] = char(puzzle.width);
  bytes[0x2D] = char(puzzle.height);
  Put16(bytes, 0x2E, uint16_t(clues.size()));
  Put16(bytes, 0x30, 0x0001);  // the usual bitmask of files that are not scrambled
  Put16(bytes, 0x32, 0x0000);  // not scrambled

  // This sum covers the eight bytes from 0x2C to 0x33, so the size, clue count and both bitmasks
  // must be in place by now. The checksums written afterwards lie below that range and do not
  // disturb it.
  const uint16_t cib = Checksum(bytes.mid(0x2C, 8), 0);
  const uint16_t solutionSum = Checksum(solution, 0);
  const uint16_t fillSum = Checksum(fill, 0);
  const uint16_t textSum = TextChecksum(title, author, copyright, clues, notes, 0);
  // The overall sum is one chain, seeded with the header's sum and run over solution, fill and
  // texts in that order; adding up the separate sums would not give the same value.
  uint16_t overall = Checksum(fill, Checksum(solution, cib));
  overall = TextChecksum(title, author, copyright, clues, notes, overall);
  Put16(bytes, 0x00, overall);
  Put16(bytes, 0x0E, cib);
  const char* const mask = "ICHEATED";
  const uint16_t sums[] = {cib, solutionSum, fillSum, textSum};
  for (int i = 0; i < 4; ++i) {
    // The low bytes of the four sums are masked with the first four letters and the high bytes
    // with the last four. A first sum of 0x1234 stores 0x34 ^ 'I' = 0x7D at 0x10 and 0x12 ^ 'A' =
    // 0x53 at 0x14.
    bytes[0x10 + i] = char(uint8_t(mask[i]) ^ uint8_t(sums[i] & 0xFF));
    bytes[0x14 + i] = char(uint8_t(mask[i + 4]) ^ uint8_t(sums[i] >> 8));
  }

  bytes += solution;
  bytes += fill;
  for (const QByteArray* text : {&title, &author, &copyright}) bytes += *text + '\0';
  for (const QByteArray& clue : clues) bytes += clue + '\0';
  // The NUL is written even for empty notes, although the checksum leaves empty notes out
  // altogether.
  bytes += notes + '\0';
  if (anyCircle) {
    QByteArray section("GEXT");
    QByteArray length(4, '\0');
    // The largest grid, 255 by 255, has 65025 cells, which still fits the section's 16-bit length.
    Put16(length, 0, uint16_t(circles.size()));
    Put16(length, 2, Checksum(circles, 0));
    bytes += section + length + circles + '\0';
  }
  return {bytes, {}};
}

}  // namespace Interchange
