#pragma once
// The puzzle-making controller as the in-process engine reaches it: what the engine takes
// from it before a run and the progress, cancel and count operations a run calls back.
// The document's puzzle-making controller implements it.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/ClueAndAnswer.h"

class Action;
class EngineDocumentWindow;

class EngineController {
 public:
  virtual ~EngineController() = default;

  virtual EngineDocumentWindow& EngineWindow() = 0;

  // The document's master clue list; the engine shares this very list.
  virtual ClueList& Clues() = 0;
  // Copied into the engine before every run.
  virtual bool AllowIslandsCW() = 0;
  // The order in which the run tries the entries: indices into the master clue list. The
  // engine shares this very list with the controller.
  virtual std::shared_ptr<std::vector<int32_t>> BestFitOrderClueIndices() = 0;
  virtual int32_t MaxNumPlacementAlternativesToCompare() = 0;
  virtual bool PreferDensityToWordCount() = 0;
  virtual int32_t PuzzleHSize() = 0;  // last column index
  virtual int32_t PuzzleVSize() = 0;  // last row index
  virtual bool TextIsRightToLeft() = 0;
  virtual bool TryToMakeDensePuzzle() = 0;
  virtual bool FrequencyScoreIsWordLength() = 0;

  // The status window with its progress bar running to maximum.
  virtual void SetupStatusWindow(int32_t maximum) = 0;
  virtual void UpdateProgressMaximum() = 0;
  virtual void CloseStatusWindow() = 0;
  // 1 to go on; on a cancel request the cancel strategy: 0 keep the best match, -1 keep the
  // latest attempt. A negative density shows no density.
  virtual int32_t UpdateStatusWindowAndContinue(int32_t progress, int32_t positioned,
                                                int32_t bestPositioned, int32_t target,
                                                float density, float bestDensity) = 0;
  virtual bool UserCanceledOperation() = 0;
  // What the cancel asked for keeps, as a report would answer it: 0 or -1.
  virtual int32_t CancelStrategy() = 0;
  // The status window's preview choice: show the puzzle after every answer laid.
  virtual bool BuildPuzzlePreview() = 0;

  // The number of answers a run aims to place, given the count that can fit at all.
  virtual int32_t GetTargetAnswerCount(int32_t practicalCount) = 0;
  // Unplaced normal entries (0 once the minimum answer count is met), plus 1 for a bonus
  // entry without bonus positions.
  virtual int32_t GetMissingWordsCount() = 0;
  // Entries in use: placed normal entries, a placed bonus entry and every decoy.
  virtual int32_t GetPositionedCount() = 0;

  // The common end of every make run: empties the engine's word-part-not-found list, completes
  // the undo step of the action and shows the result.
  virtual void CleanupPuzzleMaking(Action* action) = 0;
};
