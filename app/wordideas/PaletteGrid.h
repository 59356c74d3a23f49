#pragma once
// The letters of the special-character palette laid out in rows of a fixed number of columns,
// with the selected cell and the ways the selection moves: every row but the last is full, and
// the movements wrap around and never land on the empty tail of the last row.
#include <QString>
#include <QStringList>

#include <cstdint>

class PaletteGrid {
 public:
  // Cells are at least this wide and high in pixels.
  static constexpr int kCellSize = 28;
  static constexpr int kMaxColumns = 64;

  // The side of a square cell that holds a letter of a font with that ascent and descent whose
  // widest letter is that wide: the letter sits 6 from the left with its baseline at the ascent
  // + 3 and clear of the 1-pixel outline. Never less than 28.
  static int CellSizeFor(int ascent, int descent, int widestLetter);
  // The columns a list of that width holds: at least 1, at most 64.
  static int ColumnsForWidth(int listWidth, int cellSize = kCellSize);
  // The window height that shows that many rows, for a window whose top is at top on a main
  // screen that high: rows * the cell size + 57 when it fits, else what is left below the top,
  // but at least 84.
  static int FittedHeight(int rows, int top, int screenHeight, int cellSize = kCellSize);

  // The user-perceived characters, filled row by row; the selection stays as it was.
  void Fill(const QStringList& characters);
  // At least 1; the cells are laid out again.
  void SetColumns(int columns);
  int Columns() const { return mColumns; }
  int Rows() const;
  // The character of the cell; empty for the tail of the last row and outside the grid.
  QString CellText(int row, int column) const;

  int32_t GetLastRow() const { return Rows() - 1; }
  int32_t GetLastColumn() const { return mColumns - 1; }
  // The last filled column of the last row; 0 when it has none.
  int32_t GetLastRowsLastColumn() const;

  // Selects the cell; a row or column outside the grid wraps to the other end.
  void MoveSelectionTo(int32_t column, int32_t row);
  // Moves the selection by one cell (each step -1, 0 or 1), wrapping, past the empty tail.
  void MoveSelection(int32_t columnStep, int32_t rowStep);
  // Jumps to the first (-1) or last (1) cell of the row or column; 0 keeps that coordinate.
  void MoveSelectionToBeginOrEnd(int32_t columnDirection, int32_t rowDirection);
  // No cell is selected.
  void ClearSelection();
  // The selection lies within the rows and columns (a tail cell counts).
  bool SelectionInGrid() const;

  int32_t mCurrentRow = 0;
  int32_t mCurrentColumn = 0;

 private:
  QStringList mCharacters;
  int mColumns = 10;
};
