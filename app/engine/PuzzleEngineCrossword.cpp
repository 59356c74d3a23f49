// Making, completing and updating crosswords, and re-adding answers from stored positions.
#include "model/GridClass.h"
#include "model/GridStateSaver.h"
#include "model/PuzzleState.h"
#include "model/PuzzleWindow.h"
#include "model/WordGrid.h"
#include "engine/ClueOrdering.h"
#include "engine/EngineController.h"
#include "engine/EngineDocumentWindow.h"
#include "engine/EngineSupport.h"
#include "engine/PuzzleEngine.h"
#include "framework/Clock.h"

#include <QScopeGuard>

#include <algorithm>

void PuzzleEngine::MakeBestPuzzle(Action* action) {
  mMakePuzzleAgain = false;
  mMainWindow->SetSuppressDrawing(true);
  if (mPuzzleState->mPuzzleType == PuzzleState::Crossword) MakeBestCPuzzle();
  if (mPuzzleState->mPuzzleType == PuzzleState::WordSearch) MakeBestWPuzzle();
  mMainWindow->SetSuppressDrawing(false);
  mManager->CleanupPuzzleMaking(action);
  // The retry is a new make of its own, started only once this one has ended.
  if (mMakePuzzleAgain) {
    mMakePuzzleAgain = false;
    mMainWindow->QueueMakePuzzle();
  }
}

int32_t PuzzleEngine::GetPracticalAnswerCount(const ClueList& clues) {
  int32_t count = static_cast<int32_t>(clues.size());
  for (const auto& clue : clues) {
    if (clue->answerTooShort) --count;
    if (clue->answerTooLongForHorizontal && clue->answerTooLongForVertical) --count;
  }
  return count;
}

ClueList PuzzleEngine::SortCluesForGrid() const {
  ClueList sorted;
  CopyClueArray(*mClues, sorted);
  if (mPuzzleState->mPuzzleType == PuzzleState::Crossword) Globals::SortCluesByNumber(sorted);
  return sorted;
}

void PuzzleEngine::MakeBestCPuzzle() {
  GridStateSaver best;
  GridStateSaver last;
  PuzzleWindow& window = mMainWindow->ModelWindow();
  const int32_t entries = ClueCount();
  const int32_t practical = GetPracticalAnswerCount(*mClues);
  const int32_t target = mManager->GetTargetAnswerCount(practical);
  const QStringList positions = GetStartingPositions();
  std::vector<int32_t> directions{0, 1};
  // A square grid without a mask looks the same turned: across is enough.
  if (mPuzzleHSize == mPuzzleVSize && mPuzzleState->mGridMask->IsClear()) directions.pop_back();
  mManager->SetupStatusWindow(practical * static_cast<int32_t>(positions.size()) *
                              static_cast<int32_t>(directions.size()));

  int32_t status = 1;
  int32_t attempts = 0;
  int32_t bestMissing = target;
  float bestDensity = 0.0f;
  const std::vector<int32_t> order = *mBestFitOrderClueIndices;
  bool stop = false;
  mStopSeen = false;
  mRunProgress = RunProgress{true, attempts, entries, target, bestMissing, bestDensity, Clock::Microseconds(), 1};
  const auto runEnded = qScopeGuard([this] {
    mRunProgress.active = false;
    mStopSeen = false;
  });
  // The run ends for the user as soon as a stop is seen: what follows it, weighing the attempt
  // and putting the kept one in place, goes on behind a closed status window.
  bool statusWindowOpen = true;
  const auto endForUser = [this, &statusWindowOpen] {
    if (!statusWindowOpen) return;
    statusWindowOpen = false;
    mManager->UpdateProgressMaximum();
    mManager->CloseStatusWindow();
  };
  for (int32_t i = 0; i < entries && i < static_cast<int32_t>(order.size()) && !stop; ++i) {
    const ClueAndAnswer& clue = Clue(order[static_cast<size_t>(i)]);
    if (!ShouldTryAnswerInGrid(clue, true)) continue;
    const int32_t length = clue.answerLength;
    for (const QString& position : positions) {
      if (Globals::gPERandomizePuzzleMaking) Shuffle(directions);
      for (int32_t direction : directions) {
        if (direction == 0 && clue.answerTooLongForHorizontal) continue;
        if (direction == 1 && clue.answerTooLongForVertical) continue;
        const StartingCell start = GetStartingPositionFromString(position, direction, length);
        const bool ok = MakeCPuzzle(Text::TruncateToInt(start.column), Text::TruncateToInt(start.row), i, direction);
        if (LookAtStop(false)) endForUser();
        const int32_t missing = mManager->GetMissingWordsCount();
        const float density = mMainWindow->GetDensityRatio();
        // A stop during the scan leaves the attempt complete; one during the attempt (ok false)
        // leaves it cut short, not a latest attempt to go back to, yet it may still be the best.
        const bool stopSeen = LookAtStop(false);
        if (stopSeen) endForUser();
        if (ok && missing < entries) last.Store(window);
        const bool fewer = missing < bestMissing || (missing == bestMissing && density > bestDensity);
        const bool denser = density > bestDensity || (density == bestDensity && missing < bestMissing);
        if (mPreferDensityToWordCount ? denser : fewer) {
          bestDensity = density;
          bestMissing = missing;
          best.Store(window);
          if (bestMissing == 0) {
            stop = true;
            break;
          }
        }
        // The report would only answer the stop with the user's choice.
        if (stopSeen) {
          status = StopStatus();
          stop = true;
          break;
        }
        ++attempts;
        status = mManager->UpdateStatusWindowAndContinue(attempts, entries - missing, entries - bestMissing,
                                                         target, density, bestDensity);
        mRunProgress.attempts = attempts;
        mRunProgress.bestMissing = bestMissing;
        mRunProgress.bestDensity = bestDensity;
        mRunProgress.lastReport = Clock::Microseconds();
        if (status <= 0) {
          stop = true;
          break;
        }
        Threads::Yield();
      }
      if (stop) break;
      Threads::Yield();
    }
    Threads::Yield();
  }

  // The run has ended for the user: what is left is putting the kept attempt in place.
  endForUser();
  if (status == -1) {
    last.Restore();
  } else if (bestMissing > 0) {
    best.Restore();
  }
  mMainWindow->CenterPuzzleInGrid();
}

int32_t PuzzleEngine::StopStatus() const {
  return mRunProgress.stopStatus <= 0 ? mRunProgress.stopStatus : mManager->CancelStrategy();
}

bool PuzzleEngine::MakeCPuzzle(int32_t x, int32_t y, int32_t orderIndex, int32_t direction) {
  const int32_t index = (*mBestFitOrderClueIndices)[static_cast<size_t>(orderIndex)];
  mMainWindow->InitGrid();
  mAnswersPositionedCount = 0;
  mAnswersPositionedCountContingent = 0;
  FindClosestFittingPositionForWord(x, y, direction, Clue(index).answerPrepared4Grid);
  InitPuzzleBBox(GridCoord(x, y));
  bool ok = AddWordToCPuzzleGrid(index, x, y, direction, false);
  if (!ok) ok = ForceAnswerIntoCPuzzleGrid(orderIndex);
  if (!ok) return true;
  if (!CompleteCPuzzle(GridCoord(x, y))) return false;
  PositionBonusAnswerCPuzzleGrid();
  return true;
}

void PuzzleEngine::ReportWithinAttempt() {
  mStopLooksToClockRead = kStopLooksPerClockRead;
  RunProgress& run = mRunProgress;
  if (Clock::Microseconds() - run.lastReport < kReportMicroseconds) return;
  // The attempt's answers laid so far, beside the best attempt's.
  const int32_t missing = mManager->GetMissingWordsCount();
  const int32_t status = mManager->UpdateStatusWindowAndContinue(run.attempts, run.entries - missing,
                                                                 run.entries - run.bestMissing, run.target,
                                                                 mMainWindow->GetDensityRatio(), run.bestDensity);
  run.lastReport = Clock::Microseconds();
  if (status <= 0) {
    run.stopStatus = status;
    mStopSeen = true;
  }
}

bool PuzzleEngine::UpdateCPuzzle(const GridCoord&) {
  // An update is a run of its own; within a make run a stop holds for all its attempt's passes.
  if (!mRunProgress.active) mStopSeen = false;
  std::vector<int32_t> directions{0, 1};
  if (Globals::gPERandomizePuzzleMaking) Shuffle(directions);
  const int32_t cap = mMaxNumPlacementAlternativesToCompare;
  if (!StartKeepingOutcomes()) return false;
  // Whatever ends the update, letters and answers are read from the document again afterwards.
  const auto forgetKept = qScopeGuard([this] {
    ForgetCellKeys();
    mPartCandidatesKept = false;
    mUnplaced.clear();
    mRefusalsKept = false;
    mLaidLettersRefuse = false;
  });
  KeepCellKeys();
  KeepContingentAnswers();
  // On 100,000 answers the candidates and their refusals take the better part of a second
  // before any search: a stop asked for meanwhile leaves them off and ends the update.
  PreparePartCandidates(mPartCandidates, true);
  mPartCandidatesKept = true;
  KeepUnplacedCandidates();
  RefuseCandidatesByLaidLetters();
  if (LookAtStop(false)) {
    mKeepingOutcomes = false;
    return false;
  }
  bool found = true;
  while (found) {
    std::vector<int32_t>& candidates = mPassFound;  // clusters of mKeptClusters, in the order found
    candidates.clear();
    found = false;
    bool full = false;
    const std::vector<int32_t>& order = *mBestFitOrderClueIndices;
    for (size_t k = 0; k < order.size() && !full; ++k) {
      const int32_t index = order[k];
      if (index < 0 || index >= ClueCount() || !ShouldTryAnswerInGrid(Clue(index), false)) continue;
      for (int32_t direction : directions) {
        const int32_t length = Clue(index).answerLength;
        std::vector<int32_t>& columns = mColumns;
        std::vector<int32_t>& rows = mRows;
        GetMinMaxXCoords(direction, length, columns);
        const auto [lowRow, highRow] = GetMinMaxYCoords(direction, length, rows);
        mTryRows.resize(rows.size());
        for (int32_t x : columns) {
          // A refused candidate does no work and does not yield, so the stop is looked at once a
          // column as well as before each candidate searched.
          if (IsStopping()) {
            mKeepingOutcomes = false;
            return false;
          }
          if (rows.empty()) continue;
          // The candidates of a column lie side by side, so a column refused whole is passed at once.
          const size_t column = RefusalBit(index, x, 0, direction);
          if (AreAllPassed(column + static_cast<size_t>(lowRow), column + static_cast<size_t>(highRow))) continue;
          // The rows neither refused nor quiet, in the pass's order, picked without a branch on
          // each: which rows they are follows no pattern that a branch could learn.
          size_t count = 0;
          for (int32_t y : rows) {
            mTryRows[count] = y;
            count += IsPassed(column + static_cast<size_t>(y)) ? 0 : 1;
          }
          const size_t firstSlot = CandidateSlot(index, x, 0, direction);
          for (size_t t = 0; t < count && !full; ++t) {
            const int32_t y = mTryRows[t];
            // A kept outcome costs nothing to reuse, so only a search needs the stop looked at.
            int32_t kept = -1;
            if (IsKeptOutcomeCurrent(firstSlot + static_cast<size_t>(y), kept)) {
              // A quiet outcome that a placement woke without writing around it sleeps again.
              if (mOutcomes.Find(firstSlot + static_cast<size_t>(y))->detail < 0) {
                const size_t bit = column + static_cast<size_t>(y);
                mQuiet[bit >> 6] |= uint64_t{1} << (bit & 63);
              }
              if (kept >= 0) {
                candidates.push_back(kept);
                found = true;
                full = static_cast<int32_t>(candidates.size()) >= cap;
              }
              continue;
            }
            if (IsStopping()) {
              mKeepingOutcomes = false;
              return false;
            }
            if (const int32_t cluster = SearchKeptCandidate(index, x, y, direction); cluster >= 0) {
              candidates.push_back(cluster);
              found = true;
              full = static_cast<int32_t>(candidates.size()) >= cap;
            }
          }
          // A column's searches take far less than a time slice, so the turn is offered once a
          // column: offering it per candidate cost more than the kept outcomes most of them reuse.
          Threads::Yield();
          if (full) break;
        }
        Threads::Yield();
        if (full) break;
      }
      Threads::Yield();
    }
    // The clusters stay put from here on, as no search runs before they are laid.
    mPassClusters.clear();
    for (int32_t cluster : candidates) mPassClusters.push_back(&mKeptClusters[static_cast<size_t>(cluster)]);
    PlaceBestCluster(mPassClusters);
    if (Globals::AreWeDoneYet(*mClues, mPuzzleState->mPuzzleSettings->mMinAnswerCount)) found = false;
  }
  mKeepingOutcomes = false;
  PositionBonusAnswerCPuzzleGrid();
  return true;
}

bool PuzzleEngine::CompleteCPuzzle(const GridCoord& centre) {
  bool ok = true;
  int32_t previous = 0;
  for (int32_t pass = 0; pass <= mPuzzleHSize * mPuzzleVSize; ++pass) {
    ok = UpdateCPuzzle(centre);
    if (!ok || !mAllowIslandsCW) break;
    const int32_t count = mManager->GetPositionedCount();
    if (count == previous || !ForceAnswerIntoCPuzzleGrid(-1)) break;
    previous = count;
    Threads::Yield();
  }
  return ok;
}

bool PuzzleEngine::ReAddAllWordsToGrid() {
  WordGrid& grid = Grid();
  grid.NewCells(false);
  bool failed = false;
  for (int32_t i = 0; i < ClueCount(); ++i) {
    ClueAndAnswer& clue = Clue(i);
    clue.SyncAnswerPrepared4Grid();
    if (clue.Positioned()) {
      int32_t xInc = 0, yInc = 0;
      GridClass::GetXYInc(clue.mDirection, xInc, yInc);
      const xString* letters = clue.mBackwards && clue.answerReversed ? clue.answerReversed.get()
                                                                      : &clue.answerPrepared4Grid;
      // The fit test keeps a damaged document's positions inside the grid.
      const bool fits = (xInc != 0 || yInc != 0) && grid.Contains(clue.mXStartPos, clue.mYStartPos) &&
                        WillWordFitOnGridAtPos(*letters, clue.answerLength, clue.mXStartPos, xInc,
                                               clue.mYStartPos, yInc) &&
                        grid.Contains(clue.mXStartPos + xInc * (clue.answerLength - 1),
                                      clue.mYStartPos + yInc * (clue.answerLength - 1));
      if (fits) {
        AddAnswerToGrid(GridWordVector(&clue, letters, i, clue.mXStartPos, clue.mYStartPos, xInc, yInc));
        clue.SetPositioned(true, true);
      } else {
        clue.SetPositioned(false, true);
        failed = true;
      }
      clue.number = 0;
    } else if (clue.mClueType == ClueAndAnswer::Bonus &&
               mPuzzleState->mPuzzleType == PuzzleState::WordSearch) {
      const int32_t letters = clue.answerPrepared4Grid.Len();
      for (size_t j = 0; j < clue.mBonusPositions.size(); ++j) {
        const GridCoord& cell = clue.mBonusPositions[j];
        // A damaged document may name cells outside the grid, or more cells than letters.
        if (static_cast<int32_t>(j) < letters && grid.Contains(cell.mX, cell.mY))
          CellAt(cell.mX, cell.mY).c = clue.answerPrepared4Grid.El(static_cast<int32_t>(j) + 1);
        Threads::Yield();
      }
    }
    Threads::Yield();
  }
  return failed;
}
