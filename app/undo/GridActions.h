#pragma once
// Changes of the grid as a whole: trimming, shifting and a new mask.
#include "undo/PuzzleAction.h"

#include <cstdint>
#include <memory>

class GridMask;

// Removes the empty rows and columns around the placed answers.
class TrimPuzzleAction : public PuzzleAction {
 public:
  // Fails when the mask is not clear and the user keeps it.
  explicit TrimPuzzleAction(DocumentWindowServices& window);

 protected:
  bool DoSpecificAction() override;
};

// Moves the placed answers inside the grid; positive offsets move right and down.
class ShiftPuzzleAction : public PuzzleAction {
 public:
  // Fails when the mask is not clear and the user keeps it.
  ShiftPuzzleAction(DocumentWindowServices& window, int32_t dx, int32_t dy);

 protected:
  bool DoSpecificAction() override;

 private:
  int32_t mShiftX;
  int32_t mShiftY;
};

// Installs the mask edited in the mask editor, optionally taking every answer out first.
class ChangePuzzleMaskAction : public PuzzleAction {
 public:
  ChangePuzzleMaskAction(DocumentWindowServices& window, const GridMask& mask, bool shouldClearMask);
  void DoIt() override;
  void UndoIt() override;

 protected:
  bool DoSpecificAction() override;

 private:
  // The action's own copy, so later edits in the mask editor do not reach it.
  std::unique_ptr<GridMask> mNewGridMask;
  bool mShouldClearMask;
};
