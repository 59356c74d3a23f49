/*
 * Sizes the grid, dropping all its old cells, and lists entries by direction as pointers that hold
 * only while the entries vector stays unchanged.
 */
#include "interchange/InterchangePuzzle.h"

void InterchangePuzzle::Resize(int newWidth, int newHeight) {
  width = newWidth;
  height = newHeight;
  cells.assign(size_t(newWidth) * size_t(newHeight), InterchangeCell{});
}

std::vector<const InterchangeEntry*> InterchangePuzzle::EntriesOf(InterchangeEntry::Direction direction) const {
  std::vector<const InterchangeEntry*> found;
  for (const InterchangeEntry& entry : entries)
    if (entry.direction == direction) found.push_back(&entry);
  return found;
}
