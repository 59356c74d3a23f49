#pragma once
// The line search of the restricted-word check: finds a word, one user-perceived character per
// cell, along the rows, columns and both diagonals of a letter grid.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// A finished grid's letters as the reader sees them, indexed [column][row].
using LetterGrid = std::vector<std::vector<QString>>;

struct RestrictedWordHit {
  int32_t column = 0;     // first cell of the occurrence, in line order
  int32_t row = 0;
  int32_t direction = 0;  // 0 across, 1 down, 2 diagonal down-right, 3 diagonal up-right
};

// Looks for the word's characters in consecutive cells of one line after another: every row
// (direction 0), every column (1), every anti-diagonal from the lower left upwards (3), then
// every diagonal from the top downwards (2). Characters and cells compare without regard to
// letter case. An empty word is never found.
bool FindWordInLetterGrid(const LetterGrid& grid, const QStringList& word, RestrictedWordHit& hit);
