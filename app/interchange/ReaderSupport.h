#pragma once
// What the puzzle readers share: the refusal, the limits checked before a grid is made, and the
// crossword's runs numbered as solvers number them, to which a format's numbered clues belong.
#include "interchange/PuzzleReaders.h"

#include <QHash>
#include <QString>

namespace Interchange::ReaderSupport {

// Names what the document cannot hold, once.
void NoteNotHeld(ReadPuzzleResult& result, const QString& what);

ReadPuzzleResult Refused(const QString& reason);

// Why a grid of that size cannot be made, or none.
std::optional<QString> WhyNotASize(qint64 width, qint64 height);

// Every run of two or more letter cells across and down, numbered in reading order the usual way
// (a cell starting a run across or down takes the next number), each run with its cells and the
// letters they spell; the cells get their numbers.
std::vector<InterchangeEntry> NumberRuns(InterchangePuzzle& puzzle);

// The crossword's entries from its runs and its clues by number, across and down. A run with no
// clue is dropped and noted; a clue with no run is noted. Multi-letter cells are noted.
void SetEntriesFromClues(InterchangePuzzle& puzzle, const QHash<int, QString>& across,
                         const QHash<int, QString>& down, ReadPuzzleResult& result);

// The checks every reader's puzzle gets before it is given out: letters of one character, runs
// without clues (for puzzles whose entries came from the file), circles. Fills the entries'
// answers from their cells.
void FinishCrossword(InterchangePuzzle& puzzle, ReadPuzzleResult& result);

// A text of a format that allows a little HTML, as plain text.
QString PlainText(const QString& html);

}  // namespace Interchange::ReaderSupport
