#pragma once
// Bringing the clue list into line with the words that stand in the grid: the proposals of the
// comparison, and the action that puts words placed in the grid in the place of unplaced
// entries.
#include "model/ClueAndAnswer.h"
#include "undo/PuzzleAction.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class MainWindow;

namespace SyncMask {

// Where a proposal's word stands.
enum locationType : int32_t { MaskOnly = 0, WordListOnly = 1, WordListAndMask = 2 };
// What a proposal does; DoNothing is only ever chosen, never proposed.
enum syncActionType : int32_t { Add = 0, UpdatePosition = 1, Remove = 2, DoNothing = 3 };

QString GetLocationString(int32_t location);
QString GetSyncActionString(int32_t action);

// One proposed change between a grid word and the clue list.
struct SyncAction {
  SyncAction(std::shared_ptr<ClueAndAnswer> clue, locationType location, syncActionType action,
             bool initiallyOff)
      : mCAPair(std::move(clue)), mLocation(location), mSyncActionType(action),
        mSyncActionInitiallyOff(initiallyOff) {}

  // A word read from the grid (Add, UpdatePosition) or a clue list entry (Remove).
  std::shared_ptr<ClueAndAnswer> mCAPair;
  locationType mLocation;
  syncActionType mSyncActionType;
  bool mSyncActionInitiallyOff;
  // For UpdatePosition: the unplaced entry the word replaces.
  std::shared_ptr<ClueAndAnswer> mAlternateCAPair;
};

// Compares the words of the window's grid and mask with its clue list: Add and UpdatePosition
// proposals in grid-word order, then Remove proposals in list order (only when the grid holds a
// word at all). found tells whether it does.
std::vector<SyncAction> CompareGridWithWordList(MainWindow& window, bool& found);

// Puts clones of the entries at the indices of the clue list, then writes every placed answer
// into the grid again.
class ReplaceCluesAtIndicesAction : public PuzzleAction {
 public:
  ReplaceCluesAtIndicesAction(MainWindow& window, ClueList clues, std::vector<int32_t> indices);

 protected:
  bool DoSpecificAction() override;

 private:
  ClueList mReplacementClues;
  std::vector<int32_t> mReplacementIndices;
  int32_t mIndexCount;
};

}  // namespace SyncMask
