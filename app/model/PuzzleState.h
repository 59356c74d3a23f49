#pragma once
// The whole puzzle of one document: word grid, web player settings, mask, settings, puzzle
// type and the master clue list. Its window owns it; other parts read and write the fields.
#include "model/ClueAndAnswer.h"
#include "model/GridMask.h"
#include "model/PuzzleSettings.h"
#include "model/WebPlayerSettings.h"
#include "model/WordGrid.h"

#include <memory>

class PuzzleState {
public:
  enum class FindPolicy { SameObject = 0, MostlyEqual = 1 };
  enum PuzzleType { Crossword = 0, WordSearch = 1, Matching = 2 };

  // The web settings come from the web export, which gives them their defaults.
  explicit PuzzleState(std::unique_ptr<WebPlayerSettings> webSettings);
  PuzzleState(const PuzzleState&) = delete;
  PuzzleState& operator=(const PuzzleState&) = delete;

  // Whether the cell holds a letter or clue indices, or with withMask a mask value. A place
  // without a cell object, or outside the word grid or the mask, holds nothing there.
  bool GridBlockHasContents(int x, int y, bool withMask) const;
  // Entries of type normal; bonus entries and decoys are not counted.
  int GetNormalAnswerCount() const;
  // Index of the entry in the master list, -1 when it is not there.
  int FindClue(const ClueAndAnswer& clue, FindPolicy policy) const;
  int FindClue(const ClueAndAnswer& clue, int policy) const;

  WordGrid mWordGrid{24, 16};
  std::unique_ptr<WebPlayerSettings> mWLMLiveSettings;
  std::unique_ptr<GridMask> mGridMask;
  std::unique_ptr<PuzzleSettings> mPuzzleSettings;
  int mPuzzleType = Crossword;
  ClueList mMasterClues;
};
