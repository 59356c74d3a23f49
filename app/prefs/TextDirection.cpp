// Which way a placed word is written into the grid.
#include "prefs/LangItem.h"

#include "model/ClueAndAnswer.h"
#include "prefs/LanguageWindow.h"
#include "model/PuzzleState.h"

#include <stdexcept>

void LangItem::ApplyTextDirection(LanguageWindow& window, ClueAndAnswer& entry, int direction,
                                  bool backwards) {
  // Checked before the entry is changed, so a throw leaves it as it was.
  const PuzzleState* puzzle = window.GetPuzzleState();
  if (!puzzle) throw std::logic_error("a word is placed in a window that has no puzzle");
  entry.mBackwards = puzzle->mPuzzleType == PuzzleState::WordSearch ? backwards : false;
  const LangItem* set = WindowSet(window);
  const bool horizontal = direction == 0 || direction == 2 || direction == 3;
  // Right-to-left text inverts the flag rather than setting it: with direction 0, a word-search
  // word requested backwards ends false, any crossword word true.
  if (set && set->rightToLeftText && horizontal) {
    entry.mBackwards = !entry.mBackwards;
  }
}
