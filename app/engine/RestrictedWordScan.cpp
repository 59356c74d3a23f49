#include "engine/RestrictedWordScan.h"

#include "framework/CooperativeThread.h"
#include "framework/Text.h"

namespace {

bool SameLetter(const QString& a, const QString& b) {
  return a == b || Text::Equal(a, b);
}

// Walks one line of cells, from (x, y) by (dx, dy) while inside the grid, trying every cell as
// the first letter of the word.
bool FindInLine(const LetterGrid& grid, const QStringList& word, int32_t x, int32_t y,
                int32_t dx, int32_t dy, int32_t direction, RestrictedWordHit& hit) {
  const int32_t columns = static_cast<int32_t>(grid.size());
  const int32_t rows = columns > 0 ? static_cast<int32_t>(grid[0].size()) : 0;
  const int32_t length = static_cast<int32_t>(word.size());
  auto inside = [&](int32_t cx, int32_t cy) { return cx >= 0 && cx < columns && cy >= 0 && cy < rows; };
  for (int32_t sx = x, sy = y; inside(sx, sy); sx += dx, sy += dy) {
    int32_t p = 0;
    int32_t cx = sx, cy = sy;
    while (p < length && inside(cx, cy) && SameLetter(grid[cx][cy], word[p])) {
      ++p;
      cx += dx;
      cy += dy;
    }
    if (p == length) {
      hit = {sx, sy, direction};
      return true;
    }
    Threads::Yield();
  }
  return false;
}

}  // namespace

bool FindWordInLetterGrid(const LetterGrid& grid, const QStringList& word, RestrictedWordHit& hit) {
  if (word.isEmpty() || grid.empty() || grid[0].empty()) return false;
  const int32_t maxX = static_cast<int32_t>(grid.size()) - 1;
  const int32_t maxY = static_cast<int32_t>(grid[0].size()) - 1;
  for (int32_t y = 0; y <= maxY; ++y)
    if (FindInLine(grid, word, 0, y, 1, 0, 0, hit)) return true;
  for (int32_t x = 0; x <= maxX; ++x)
    if (FindInLine(grid, word, x, 0, 0, 1, 1, hit)) return true;
  // Anti-diagonals x + y = s, cells by rising x: start at the lowest row the line reaches.
  for (int32_t s = 0; s <= maxX + maxY; ++s) {
    const int32_t y = s < maxY ? s : maxY;
    if (FindInLine(grid, word, s - y, y, 1, -1, 3, hit)) return true;
  }
  // Diagonals x - y = d, cells by rising y: start at the top row the line reaches.
  for (int32_t d = maxX; d >= -maxY; --d) {
    const int32_t y = d >= 0 ? 0 : -d;
    if (FindInLine(grid, word, d + y, y, 1, 1, 2, hit)) return true;
  }
  return false;
}
