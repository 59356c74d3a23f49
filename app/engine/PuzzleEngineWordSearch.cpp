// Making and updating word searches.
#include "model/GridClass.h"
#include "model/GridStateSaver.h"
#include "prefs/LangItem.h"
#include "core/MyRandom.h"
#include "model/PuzzleState.h"
#include "model/PuzzleWindow.h"
#include "model/WordGrid.h"
#include "engine/ClueOrdering.h"
#include "engine/EngineController.h"
#include "engine/EngineDocumentWindow.h"
#include "engine/EngineSupport.h"
#include "engine/PuzzleEngine.h"
#include "engine/RestrictedWordChecker.h"

void PuzzleEngine::MakeBestWPuzzle() {
  PuzzleWindow& window = mMainWindow->ModelWindow();
  const int32_t lastTry = mMainWindow->MaxWSTryCount();
  mManager->SetupStatusWindow(lastTry);
  const int32_t count = ClueCount();
  const int32_t target = mManager->GetTargetAnswerCount(count);
  GridStateSaver best;
  mPuzzleState->mPuzzleSettings->mWordSearchRandomSeed = Globals::gRandom->randSeed;
  DemoteTopNAnswers(count - target);
  int32_t bestMissing = target;
  int32_t status = 1;
  bool succeeded = false;
  for (int32_t attempt = 0; attempt <= lastTry; ++attempt) {
    mMainWindow->SetLastWSTryCount(attempt);
    mMainWindow->InitGrid();
    if (attempt % 15 == 14) {
      // A fresh order of the engine's own; the controller keeps its list.
      mBestFitOrderClueIndices = std::make_shared<std::vector<int32_t>>(
          Globals::SortCluesInIndexArray(*mClues, 3, mManager->FrequencyScoreIsWordLength()));
      DemoteTopNAnswers(count - target);
    }
    succeeded = UpdateWPuzzle(attempt >= 5);
    if (succeeded) break;
    const int32_t missing = mManager->GetMissingWordsCount();
    if (missing < bestMissing) {
      best.Store(window);
      bestMissing = missing;
      if (bestMissing == 0) break;
    }
    status = mManager->UpdateStatusWindowAndContinue(attempt, count - missing, count - bestMissing,
                                                     target, -1.0f, -1.0f);
    if (status <= 0) break;
    Threads::Yield();
  }
  mManager->UpdateProgressMaximum();
  // A try that succeeded stays, whatever an earlier try left in the best-match snapshot.
  if (!succeeded && status != -1 && bestMissing > 0) best.Restore();
  window.RepaintPreview();
  mMainWindow->UpdateDataViews();
  mManager->CloseStatusWindow();
  mMakePuzzleAgain = RestrictedWordChecker::CheckForRestrictedWords(*mMainWindow, mRestrictedWordForceCount);
}

bool PuzzleEngine::UpdateWPuzzle(bool cornersFirst) {
  // Nothing in a try draws from it; the next make stores the new seed for its filler letters.
  Globals::gRandom->Randomize();
  mTextIsRightToLeft = mMainWindow->ModelWindow().IsTextRightToLeft();
  const bool placed = ForceInRestOfWWords(cornersFirst);
  const bool bonus = PositionBonusAnswerWSPuzzleGrid();
  return placed && bonus;
}

bool PuzzleEngine::ForceInRestOfWWords(bool cornersFirst) {
  const PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  const int32_t minimum = settings.mMinAnswerCount;
  const int32_t maximum = settings.mMaxAnswerCount;
  std::vector<GridCoord> cells = GetXYCoords(Grid(), true);
  std::vector<int32_t> directions = settings.mAllowDiagonalPlacement ? std::vector<int32_t>{0, 1, 3, 2}
                                                                     : std::vector<int32_t>{0, 1};
  std::vector<bool> senses = settings.mAllowBackwardPlacement ? std::vector<bool>{false, true}
                                                              : std::vector<bool>{false};
  if (cornersFirst) {
    // Top-left, bottom-left and top-right first; they keep their places further down too.
    cells.insert(cells.begin(), {GridCoord(0, 0), GridCoord(0, mPuzzleVSize), GridCoord(mPuzzleHSize, 0)});
    directions.insert(directions.begin(), {0, 1});
  }
  const std::vector<int32_t>& order = *mBestFitOrderClueIndices;
  const int32_t last = std::min(ClueCount(), static_cast<int32_t>(order.size())) - 1;
  for (int32_t k = 0; k <= last; ++k) {
    if (Globals::AreWeDoneYet(*mClues, maximum)) return true;
    const int32_t index = order[static_cast<size_t>(k)];
    if (index < 0 || index >= ClueCount()) continue;
    const ClueAndAnswer& clue = Clue(index);
    if (clue.mClueType != ClueAndAnswer::Normal || clue.Positioned()) continue;
    if (!cornersFirst) Shuffle(cells);
    bool laid = false;
    for (size_t c = 0; c < cells.size() && !laid; ++c) {
      Shuffle(directions);
      for (size_t d = 0; d < directions.size() && !laid; ++d) {
        Shuffle(senses);
        for (size_t b = 0; b < senses.size() && !laid; ++b) {
          laid = AddWordToWPuzzleGrid(index, cells[c].mX, cells[c].mY, directions[d], senses[b]);
          Threads::Yield();
        }
        Threads::Yield();
      }
      Threads::Yield();
    }
    Threads::Yield();
  }
  return Globals::AreWeDoneYet(*mClues, minimum);
}

bool PuzzleEngine::AddWordToWPuzzleGrid(int32_t clueIndex, int32_t column, int32_t row,
                                        int32_t direction, bool backwards) {
  ClueAndAnswer& clue = Clue(clueIndex);
  int32_t xInc = 0, yInc = 0;
  GridClass::GetXYInc(direction, xInc, yInc);
  LangItem::ApplyTextDirection(mMainWindow->LanguageSetWindow(), clue, direction, backwards);
  const xString* letters = clue.mBackwards && clue.answerReversed ? clue.answerReversed.get()
                                                                  : &clue.answerPrepared4Grid;
  const int32_t n = letters->Len();
  if (!WillWordFitOnGridAtPos(*letters, n, column, xInc, row, yInc)) return false;
  for (int32_t i = 1; i <= n; ++i) {
    const QString& inCell = LetterAt(column + (i - 1) * xInc, row + (i - 1) * yInc);
    if (!inCell.isEmpty() && !SameLetter(inCell, letters->El(i))) return false;
    Threads::Yield();
  }
  AddAnswerToGrid(GridWordVector(&clue, letters, clueIndex, column, row, xInc, yInc));
  return true;
}

void PuzzleEngine::DemoteTopNAnswers(int32_t n) {
  std::vector<int32_t>& order = *mBestFitOrderClueIndices;
  for (int32_t k = std::min(n, static_cast<int32_t>(order.size())) - 1; k >= 0; --k) {
    const int32_t index = order[static_cast<size_t>(k)];
    order.erase(order.begin() + k);
    order.push_back(index);
    Threads::Yield();
  }
}
