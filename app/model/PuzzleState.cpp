/*
 * Sets up one puzzle and answers questions about its cells and clues. The constructor creates the
 * mask and settings, and the cell test relies on the mask being there. Counting and finding walk
 * the master list from the front and follow every pointer in it, so the list must hold no null
 * entries.
 */
#include "model/PuzzleState.h"

PuzzleState::PuzzleState(std::unique_ptr<WebPlayerSettings> webSettings)
    : mWLMLiveSettings(std::move(webSettings)),
      mGridMask(std::make_unique<GridMask>()),
      mPuzzleSettings(std::make_unique<PuzzleSettings>()) {
  // What a new document shows before the starting-point document fills it.
  mPuzzleSettings->mAnswersVisible = true;
  mPuzzleSettings->mBackdropHasSolidColorFill = true;
  mPuzzleSettings->mBackdropHasImageFill = false;
  mPuzzleSettings->mMarginType = 0;
  // At 72 dots per inch, one pixel is one point.
  mPuzzleSettings->mDPI = 72;
  mPuzzleSettings->mExportLayout = 0;
}

bool PuzzleState::GridBlockHasContents(int x, int y, bool withMask) const {
  // A place outside the word grid holds no cell; it must never be read as one.
  const GridClass* cell = mWordGrid.Contains(x, y) ? mWordGrid.At(x, y) : nullptr;
  // Letters or indices settle the answer at once; the mask is asked only when the cell is missing
  // or empty.
  if (cell && (!cell->c.isEmpty() || cell->HasNums())) return true;
  if (!withMask) return false;
  const GridCoord coord(x, y);
  // The mask has bounds of its own, so the place is tested again before its value is read.
  return mGridMask->CoordsInBounds(coord) && !mGridMask->GetCoordValue(coord).isEmpty();
}

int PuzzleState::GetNormalAnswerCount() const {
  int count = 0;
  for (const auto& clue : mMasterClues) {
    if (clue->mClueType == ClueAndAnswer::Normal) ++count;
  }
  return count;
}

int PuzzleState::FindClue(const ClueAndAnswer& clue, FindPolicy policy) const {
  return FindClue(clue, int(policy));
}

// Both overloads end in this scan. A policy number other than 0 or 1 matches no entry and gives
// -1.
int PuzzleState::FindClue(const ClueAndAnswer& clue, int policy) const {
  for (size_t i = 0; i < mMasterClues.size(); ++i) {
    const ClueAndAnswer& entry = *mMasterClues[i];
    // SameObject compares addresses, so an equal entry stored elsewhere is not found; MostlyEqual
    // gives the first match in list order.
    const bool matches = (policy == int(FindPolicy::SameObject) && &entry == &clue) ||
                         (policy == int(FindPolicy::MostlyEqual) && entry.IsMostlyEqualTo(clue));
    if (matches) return int(i);
  }
  return -1;
}
