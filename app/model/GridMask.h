#pragma once
// The puzzle's shape: one value per cell of the word grid. Empty is open, "1" blocked, "2"
// hidden (blocked, painted white over a backdrop picture), "3" and a letter a fixed letter,
// "3" and a space a locked blank. Documents and mask files keep it as the GridMask element.
#include "model/ClueAndAnswer.h"
#include "model/GridCoord.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

#include <memory>
#include <optional>
#include <vector>

class PuzzleWindow;
class QWidget;
class UberWriteable;
class xString;

class GridMask {
public:
  GridMask() = default;
  GridMask(const GridMask&) = delete;
  GridMask& operator=(const GridMask&) = delete;

  // True when laying the answer's characters on the cells (the k-th cell carries the k-th
  // character) meets a cell the answer may not use. Cells outside the mask are skipped.
  bool IntersectsWithGridCoordSet(const xString& answer, const std::vector<GridCoord>& cells) const;
  bool CoordsInBounds(const GridCoord& coord) const {
    return coord.mX >= 0 && coord.mX <= mMaxX && coord.mY >= 0 && coord.mY <= mMaxY;
  }
  // New upper bounds; values inside both the old and the new bounds stay, new cells are open.
  void Resize(int maxX, int maxY);
  // Every cell becomes open.
  void ResetToggles();
  int GetGridMaxX() const { return mMaxX; }
  int GetGridMaxY() const { return mMaxY; }

  // The coordinate must lie inside the mask (std::out_of_range otherwise).
  void SetCoordValue(const GridCoord& coord, const QString& value);
  QString GetCoordValue(const GridCoord& coord) const;
  // Open -> "1" -> "2" -> open; a fixed letter (or "3" alone) becomes open. Returns the new value.
  QString ToggleCoordValue(const GridCoord& coord);
  // The value at the coordinate, or empty outside the mask; valid until the mask changes. A grid
  // drawing asks for every cell: inline, and the value is lent, not copied.
  const QString& IntersectsWithGridCoord(const GridCoord& coord) const {
    if (!CoordsInBounds(coord)) return mValues.front();
    return ValueAt(size_t(coord.mY) * size_t(mMaxX + 1) + size_t(coord.mX));
  }
  // True when no cell holds a value; the answer is kept until a cell or the size changes.
  bool IsClear() const;

  // Writes the GridMask element.
  void Save(UberWriteable& writer) const;
  // Reads the first GridMask element of a whole document or mask file. With olderFormatFix a
  // locked blank written by older versions ("3" before a line end) is read back as one. A cell's
  // value is kept to an answer's longest length; the cells cut to it are returned, one note each.
  // Its questions stand over the window given, the one the mask is read for.
  QStringList Load(const QByteArray& text, bool olderFormatFix, QWidget* over = nullptr);

  void Copy(const GridMask& source);
  std::unique_ptr<GridMask> Clone() const;

  // True when the mask is clear or the user agrees to clear it (asked as a sheet of the window).
  bool ShouldProceedActionRequiresClearingMask(PuzzleWindow& window) const;
  // The row delimiter of the GridMask element: a carriage return.
  static QString GetUniversalLineDelimiter();

  // The words that the puzzle grid and the fixed letters spell: across words, then down words.
  ClueList GetGridWords(PuzzleWindow& window) const;
  void SetHalfOfGridWords(PuzzleWindow& window, ClueList& words, int outerStart, int outerEnd,
                          int outerStep, int innerStart, int innerEnd, int innerStep,
                          bool across) const;
  static GridCoord GetCoordinateFromIJ(int i, int j, bool across);
  // First unblocked cell, x outer and y inner; none when every cell is blocked.
  std::optional<GridCoord> FindAnUnblockedCoord() const;
  bool IsCoordUnblocked(const GridCoord& coord) const;
  // Fills the region of cells like the start cell. The replacement "999999" asks for a toggling
  // fill: cells with a grid letter get it as a fixed letter (or lose it), others are toggled.
  void FloodFill(PuzzleWindow& window, const GridCoord& start, const QString& target,
                 const QString& replacement);
  // Asks whether the mask may be trimmed and/or extended to the puzzle's size.
  static bool WarnUserAboutMaskSizeMismatch(QWidget* over);

  // The text after a leading "3", else empty.
  static QString GetStringPartOfValue(const QString& value);
  // "3" followed by the letter: a fixed letter, or with a space a locked blank.
  static QString PrepareStringForMask(const QString& letter);
  // The integer value of the value's leading number; 0 when it has none.
  static int GetNumberPartOfValue(const QString& value);

private:
  bool IsXYUnblocked(int x, int y) const;
  size_t Index(int x, int y) const;  // checked: std::out_of_range outside the mask
  void DropClearCache() { mIsClearComputed = false; }

  // The value at a place, by its index.
  const QString& ValueAt(size_t index) const { return mValues[mToggles[index]]; }
  void SetValueAt(size_t index, const QString& value);

  int mMaxX = -1;
  int mMaxY = -1;
  // Per place, row-major (y * (mMaxX + 1) + x), which of the distinct values it holds: a mask
  // uses a few values over a million cells. Value 0 is the open cell's empty text.
  std::vector<uint32_t> mToggles;
  std::vector<QString> mValues{QString()};
  QHash<QString, uint32_t> mValueIndex{{QString(), 0}};
  mutable bool mIsClearComputed = false;
  mutable bool isClearCache = false;
};
