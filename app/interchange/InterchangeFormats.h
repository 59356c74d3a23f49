#pragma once
// The outside puzzle formats the program writes: one row each, with the writer that turns the
// neutral puzzle into the file's bytes or says why the puzzle cannot go into that format.
#include "interchange/InterchangePuzzle.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A written file, or the reason the puzzle cannot be written in the format (then no bytes).
struct InterchangeFile {
  QByteArray bytes;
  QString refusal;
};

struct InterchangeFormat {
  QString name;       // as the command line names it: "ipuz"
  QString extension;  // with its dot: ".ipuz"
  QString menuName;   // as the Export window's menu lists it
  QString fileTypeName;  // the file dialog's filter name
  InterchangeFile (*write)(const InterchangePuzzle& puzzle);
};

namespace Interchange {

// ipuz version 2: a crossword or a word search.
InterchangeFile WriteIpuz(const InterchangePuzzle& puzzle);
// Across Lite 1.3 (.puz): a crossword whose text has Latin-1 forms.
InterchangeFile WritePuz(const InterchangePuzzle& puzzle);
// The crossword archives' plain-text format.
InterchangeFile WriteXD(const InterchangePuzzle& puzzle);
// The crossword-compiler applet's rectangular-puzzle XML: a crossword or a word search.
InterchangeFile WriteJPZ(const InterchangePuzzle& puzzle);

// Every format, in the order the Export window lists them.
const std::vector<InterchangeFormat>& Formats();
// The format of that command-line name; none for another name.
const InterchangeFormat* FindFormat(const QString& name);

// The secondary title and the notes, a line each, for the formats with one text beside the title.
QString NotesOf(const InterchangePuzzle& puzzle);

// The puzzle as a reader that knows only left-to-right rows takes it: a right-to-left crossword
// mirrored, so that its across answers read from their numbered cells rightwards; any other
// puzzle as it is.
InterchangePuzzle InReadingOrder(const InterchangePuzzle& puzzle);
// For the formats whose readers number the grid themselves (every run of two or more letters
// across or down is an answer, numbered in reading order): empty when the puzzle's entries are
// exactly those runs with those numbers, else why the puzzle cannot be written as the format.
QString GridNumberingRefusal(const InterchangePuzzle& puzzle, const QString& formatName);

// The refusal of the formats that hold crosswords only, for a word search.
QString CrosswordsOnlyRefusal(const QString& formatName);

}  // namespace Interchange
