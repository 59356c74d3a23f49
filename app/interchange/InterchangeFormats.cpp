/*
 * Holds the table of writable formats and the helpers their writers share. A caller takes a row
 * from the table, by name or in order, and calls its write function, which answers with bytes or a
 * refusal. The helpers prepare or test a puzzle before its bytes are made: one joins the texts,
 * one mirrors right-to-left crosswords, and one checks that a reader numbering the grid by itself
 * would arrive at the same entries.
 */
#include "interchange/InterchangeFormats.h"

namespace Interchange {

const std::vector<InterchangeFormat>& Formats() {
  // Built once at the first call and kept for the program's life, so the pointers FindFormat hands
  // out stay valid.
  static const std::vector<InterchangeFormat> formats = {
      {QStringLiteral("ipuz"), QStringLiteral(".ipuz"), QStringLiteral("ipuz (crossword or word search)"),
       QStringLiteral("ipuz Puzzle"), &WriteIpuz},
      {QStringLiteral("puz"), QStringLiteral(".puz"), QStringLiteral("Across Lite (.puz)"),
       QStringLiteral("Across Lite Puzzle"), &WritePuz},
      {QStringLiteral("xd"), QStringLiteral(".xd"), QStringLiteral("XD (plain text)"),
       QStringLiteral("XD Crossword"), &WriteXD},
      {QStringLiteral("jpz"), QStringLiteral(".jpz"), QStringLiteral("JPZ (Crossword Compiler XML)"),
       QStringLiteral("JPZ Puzzle"), &WriteJPZ},
  };
  return formats;
}

const InterchangeFormat* FindFormat(const QString& name) {
  for (const InterchangeFormat& format : Formats())
    if (format.name == name) return &format;
  return nullptr;
}

QString NotesOf(const InterchangePuzzle& puzzle) {
  if (puzzle.subtitle.isEmpty()) return puzzle.notes;
  if (puzzle.notes.isEmpty()) return puzzle.subtitle;
  return puzzle.subtitle + QLatin1Char('\n') + puzzle.notes;
}

InterchangePuzzle InReadingOrder(const InterchangePuzzle& puzzle) {
  if (!puzzle.rightToLeft || puzzle.kind != InterchangePuzzle::Crossword) return puzzle;
  InterchangePuzzle mirrored = puzzle;
  mirrored.rightToLeft = false;
  // Cells and entry coordinates must be mirrored alike, or the entries would point at other
  // letters: in a grid 5 wide, column 4 becomes column 0. Rows, numbers and the order of the
  // entries stay.
  for (int y = 0; y < puzzle.height; ++y)
    for (int x = 0; x < puzzle.width; ++x) mirrored.At(x, y) = puzzle.At(puzzle.width - 1 - x, y);
  for (InterchangeEntry& entry : mirrored.entries)
    for (InterchangeCoord& cell : entry.cells) cell.x = puzzle.width - 1 - cell.x;
  return mirrored;
}

QString GridNumberingRefusal(const InterchangePuzzle& puzzle, const QString& formatName) {
  const auto letter = [&](int x, int y) {
    // Places outside the grid count as no letter, which lets runs start and end at the edges
    // without further tests.
    return x >= 0 && y >= 0 && x < puzzle.width && y < puzzle.height &&
           puzzle.At(x, y).kind == InterchangeCell::Letter;
  };
  // The runs the reader will find, as (number, direction, start, length), in the entries' order.
  struct Run {
    int number;
    InterchangeEntry::Direction direction;
    InterchangeCoord start;
    int length;
  };
  std::vector<Run> runs;
  int number = 1;
  for (int y = 0; y < puzzle.height; ++y) {
    for (int x = 0; x < puzzle.width; ++x) {
      if (!letter(x, y)) continue;
      // A run starts where no letter precedes and one follows. In a 2 by 2 grid full of letters
      // the runs are 1 across, 1 down, 2 down and 3 across.
      const bool across = !letter(x - 1, y) && letter(x + 1, y);
      const bool down = !letter(x, y - 1) && letter(x, y + 1);
      if (!across && !down) continue;
      if (across) {
        int length = 0;
        while (letter(x + length, y)) ++length;
        runs.push_back({number, InterchangeEntry::Across, {x, y}, length});
      }
      if (down) {
        int length = 0;
        while (letter(x, y + length)) ++length;
        runs.push_back({number, InterchangeEntry::Down, {x, y}, length});
      }
      // Counted once per cell, since an across and a down run from one cell share the number.
      ++number;
    }
  }
  // The sizes are compared first because the loop indexes the entries by run; the same answers in
  // another order are refused too.
  bool same = runs.size() == puzzle.entries.size();
  for (size_t i = 0; same && i < runs.size(); ++i) {
    const InterchangeEntry& entry = puzzle.entries[i];
    same = entry.number == runs[i].number && entry.direction == runs[i].direction &&
           entry.Start() == runs[i].start && int(entry.cells.size()) == runs[i].length;
  }
  if (same) return {};
  return QStringLiteral("The puzzle cannot be written as %1: its readers take every row or column of "
                        "two or more letters for an answer, and this grid has letters side by side "
                        "that no answer joins. Export it as ipuz or JPZ, which name each answer's cells.")
      .arg(formatName);
}

QString CrosswordsOnlyRefusal(const QString& formatName) {
  return QStringLiteral("A word search cannot be written as %1: the format holds crosswords only. "
                        "Export it as ipuz or JPZ, which hold word searches.")
      .arg(formatName);
}

}  // namespace Interchange
