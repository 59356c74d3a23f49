/*
 * Maps a flat list of characters onto rows and columns and moves a selected cell over them. Rows
 * are computed from the list and the column count on each call, so Fill and SetColumns leave the
 * selection untouched, and it may then lie outside the grid; SelectionInGrid tells. The relative
 * moves go through MoveSelectionTo, which wraps but does not skip the last row's empty tail.
 */
#include "wordideas/PaletteGrid.h"

#include <algorithm>

int PaletteGrid::CellSizeFor(int ascent, int descent, int widestLetter) {
  // Ascent 20, descent 6 and widest letter 18 give max(28, 30, 25) = 30.
  return std::max({kCellSize, ascent + 3 + descent + 1, 6 + widestLetter + 1});
}

int PaletteGrid::ColumnsForWidth(int listWidth, int cellSize) {
  // Width 300 with cells of 28 gives 284 / 28 = 10 columns.
  return std::clamp((listWidth - 16) / cellSize, 1, kMaxColumns);
}

int PaletteGrid::FittedHeight(int rows, int top, int screenHeight, int cellSize) {
  const int height = rows * cellSize + 57;
  if (top + height < screenHeight) return height;
  return std::max(screenHeight - top, 84);
}

void PaletteGrid::Fill(const QStringList& characters) { mCharacters = characters; }

void PaletteGrid::SetColumns(int columns) { mColumns = std::max(columns, 1); }

// Rounds up: 23 characters in 10 columns make (23 + 9) / 10 = 3 rows; an empty list makes 0.
// SetColumns keeps the divisor at least 1.
int PaletteGrid::Rows() const { return int((mCharacters.size() + mColumns - 1) / mColumns); }

QString PaletteGrid::CellText(int row, int column) const {
  if (row < 0 || row >= Rows() || column < 0 || column >= mColumns) return QString();
  const qsizetype index = qsizetype(row) * mColumns + column;
  return index < mCharacters.size() ? mCharacters[index] : QString();
}

int32_t PaletteGrid::GetLastRowsLastColumn() const {
  const int32_t lastRow = GetLastRow();
  int32_t last = 0;
  for (int32_t column = 0; column <= GetLastColumn() && !CellText(lastRow, column).isEmpty(); ++column) last = column;
  return last;
}

void PaletteGrid::MoveSelectionTo(int32_t column, int32_t row) {
  if (Rows() == 0) return;  // nothing to select, so the selection stays
  mCurrentRow = row;
  mCurrentColumn = column;
  if (mCurrentRow < 0) mCurrentRow = GetLastRow();
  if (mCurrentRow > GetLastRow()) mCurrentRow = 0;
  if (mCurrentColumn < 0) mCurrentColumn = GetLastColumn();
  if (mCurrentColumn > GetLastColumn()) mCurrentColumn = 0;
}

void PaletteGrid::MoveSelection(int32_t columnStep, int32_t rowStep) {
  if (Rows() == 0) return;
  const int32_t column = mCurrentColumn + columnStep;
  const int32_t row = mCurrentRow + rowStep;
  MoveSelectionTo(column, row);
  // With 23 characters in 10 columns, the last row ends at column 2. Right from there goes to
  // column 0 of that row, left from column 0 to column 2; down into the tail goes to row 0, up
  // into it to row 1.
  if (mCurrentRow == GetLastRow() && mCurrentColumn > GetLastRowsLastColumn()) {
    const int32_t skipColumn = columnStep < 0 ? GetLastRowsLastColumn() : columnStep > 0 ? 0 : column;
    const int32_t skipRow = rowStep < 0 ? GetLastRow() - 1 : rowStep > 0 ? 0 : row;
    MoveSelectionTo(skipColumn, skipRow);
  }
}

void PaletteGrid::MoveSelectionToBeginOrEnd(int32_t columnDirection, int32_t rowDirection) {
  if (Rows() == 0) return;
  int32_t column = mCurrentColumn;
  if (columnDirection < 0) column = 0;
  if (columnDirection > 0) column = mCurrentRow == GetLastRow() ? GetLastRowsLastColumn() : GetLastColumn();
  int32_t row = mCurrentRow;
  if (rowDirection < 0) row = 0;
  // A column that the last row doesn't fill ends one row higher.
  if (rowDirection > 0) row = mCurrentColumn > GetLastRowsLastColumn() ? GetLastRow() - 1 : GetLastRow();
  MoveSelectionTo(column, row);
}

void PaletteGrid::ClearSelection() {
  mCurrentRow = -1;
  mCurrentColumn = -1;
}

bool PaletteGrid::SelectionInGrid() const {
  // With no characters GetLastRow() is -1, so this is false for any selection.
  return mCurrentRow >= 0 && mCurrentRow <= GetLastRow() && mCurrentColumn >= 0 && mCurrentColumn <= GetLastColumn();
}
