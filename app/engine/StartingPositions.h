#pragma once
// Where a crossword attempt lays its first answer: the starting-position code words, the codes
// they stand for and the start cell one code gives on a grid.
#include <QString>
#include <QStringList>

#include "engine/RandomSource.h"

// The codes ("column row", each 0 first index, 1 middle, 2 last index, negative random) that a
// code word of the starting-position setting stands for, shuffled when randomize is set. A code
// word that is none of the known ones stands for the centre.
QStringList StartingPositionCodes(const QString& codeWord, bool randomize,
                                  RandomSource& random = EngineRandom());

struct StartingCell {
  float column = 0;
  float row = 0;
};

// The cell at which an answer of the given length and direction (0 across, 1 down) starts for
// a code, on a grid whose last column and row indices are lastColumn and lastRow: centred on
// the code's point along its direction and clamped to the grid, or a random cell for a
// negative code. Other directions take no half-length shift.
StartingCell StartingCellFromCode(const QString& code, int32_t direction, int32_t length,
                                  int32_t lastColumn, int32_t lastRow,
                                  RandomSource& random = EngineRandom());
