#pragma once
// The neutral puzzle every outside format is read into and written from: its size and cells, its
// numbered entries (clue, answer, start cell, direction and the cells the answer runs through),
// its texts, and what a format adds (circled cells, the block colour). Converting it to and from a
// document is done once (DocumentConversion.h); each format only maps this puzzle to its bytes.
#include <QColor>
#include <QString>

#include <optional>
#include <vector>

struct InterchangeCoord {
  int x = 0;  // columns from the left, from 0
  int y = 0;  // rows from the top, from 0
  friend bool operator==(const InterchangeCoord&, const InterchangeCoord&) = default;
};

struct InterchangeCell {
  enum Kind {
    Letter = 0,  // a cell some answer uses; letter holds the solution
    Block = 1,   // a cell of the grid that no answer uses: solvers show it as a block
    Null = 2     // no cell at all: the puzzle's shape leaves the place out
  };
  Kind kind = Block;
  // One user-perceived character (or, in a word search, the printed letter, filler included), NFC.
  QString letter;
  // The clue number printed in the cell; 0 for none.
  int number = 0;
  bool circled = false;
};

struct InterchangeEntry {
  // The steps of an answer along the grid: across and down as the puzzle's reading direction has
  // them (an across answer of a right-to-left puzzle runs leftwards), and the two diagonals of a
  // word search; backwards reverses the step.
  enum Direction { Across = 0, Down = 1, DiagonalDownRight = 2, DiagonalUpRight = 3 };
  int number = 0;  // 0 for an entry without a number (a word search's words)
  Direction direction = Across;
  bool backwards = false;
  QString clue;
  QString answer;  // as the user typed it, NFC
  // The answer's cells in answer order: the k-th cell holds the k-th letter. The first one is the
  // start cell.
  std::vector<InterchangeCoord> cells;
  // The answer as the grid spells it along its cells: one cell's letter after the other.
  QString gridAnswer;
  InterchangeCoord Start() const { return cells.empty() ? InterchangeCoord{} : cells.front(); }
};

struct InterchangePuzzle {
  enum Kind { Crossword = 0, WordSearch = 1 };

  Kind kind = Crossword;
  int width = 0;
  int height = 0;
  std::vector<InterchangeCell> cells;  // row by row: y * width + x
  // A crossword's numbered entries, across before down at one number and by number otherwise;
  // a word search's hidden words in list order.
  std::vector<InterchangeEntry> entries;
  QString title;
  QString subtitle;  // the secondary title; formats with one text beside the title call it notes
  QString author;
  QString copyright;
  QString notes;
  bool rightToLeft = false;
  // A word search shows clues rather than its words (the solver looks for the clues' answers).
  bool wordSearchUsesClues = false;
  // The clues carry the word lengths of answers typed as several words ("6,4").
  bool showWordLengths = false;
  // The colour blocks are painted in, when the puzzle gives them one other than black.
  std::optional<QColor> blockColour;

  InterchangeCell& At(int x, int y) { return cells[size_t(y) * size_t(width) + size_t(x)]; }
  const InterchangeCell& At(int x, int y) const { return cells[size_t(y) * size_t(width) + size_t(x)]; }
  // A puzzle of the size whose every cell is a block.
  void Resize(int newWidth, int newHeight);
  // The entries of one direction, in the puzzle's order.
  std::vector<const InterchangeEntry*> EntriesOf(InterchangeEntry::Direction direction) const;
};
