#pragma once
// The readers of the outside puzzle formats (ipuz, Across Lite .puz, .jpz plain or zipped, XD and
// the crossword-compiler XML), each into the neutral puzzle. A reader checks the whole file
// before it gives a puzzle: a damaged or hostile file gives its reason and no puzzle at all.
#include "interchange/InterchangePuzzle.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace Interchange {

enum class PuzzleFormat { Ipuz, Puz, Jpz, Xd, CrosswordCompiler };

struct ReadPuzzleResult {
  // The puzzle, entries with their cells, clues and numbers; none when the file was refused.
  std::optional<InterchangePuzzle> puzzle;
  // Why the file was refused, in a sentence for the user.
  QString error;
  // What the puzzle has that a document cannot hold ("circled cells"), each named once, in the
  // order first met.
  QStringList notHeld;
};

// The largest puzzle file read; a larger one is refused before it is read.
inline constexpr qint64 kMaxPuzzleFileBytes = 16 * 1024 * 1024;

// The format a file's name says; ".xml" counts only when the bytes are the crossword-compiler XML.
std::optional<PuzzleFormat> PuzzleFormatOf(const QString& fileName, const QByteArray& firstBytes);
// Whether the file at the path is a puzzle file of an outside format (by its name, and for ".xml"
// by its first bytes).
bool IsPuzzleFile(const QString& path);

ReadPuzzleResult ReadPuzzle(const QByteArray& bytes, PuzzleFormat format);
// A puzzle file's bytes and format, before they are read as a puzzle; or why it was refused.
struct PuzzleFileBytes {
  QByteArray bytes;
  PuzzleFormat format = PuzzleFormat::Ipuz;
  std::optional<ReadPuzzleResult> refused;
};
// The file read whole (within kMaxPuzzleFileBytes): all of a puzzle's read that waits for the
// disk, which a caller may have done where a stalled disk holds nothing else.
PuzzleFileBytes ReadPuzzleFileBytes(const QString& path);
// The file read whole and given to its format's reader.
ReadPuzzleResult ReadPuzzleFile(const QString& path);

ReadPuzzleResult ReadIpuz(const QByteArray& bytes);
ReadPuzzleResult ReadPuz(const QByteArray& bytes);
ReadPuzzleResult ReadXd(const QByteArray& bytes);
// A .jpz file, zipped or plain, or the crossword-compiler XML: the same puzzle element.
ReadPuzzleResult ReadJpz(const QByteArray& bytes);

}  // namespace Interchange
