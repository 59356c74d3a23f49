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
#include "engine/LetterKeyGrid.h"
#include "engine/PuzzleEngine.h"
#include "engine/RandomSource.h"
#include "engine/RestrictedWordChecker.h"

#include <algorithm>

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
  RandomSource& random = EngineRandom();
  std::vector<GridCoord> cells = GetXYCoords(Grid(), true);
  std::vector<int32_t> directions = settings.mAllowDiagonalPlacement ? std::vector<int32_t>{0, 1, 3, 2}
                                                                     : std::vector<int32_t>{0, 1};
  // 0 forward, 1 backward.
  std::vector<int32_t> senses = settings.mAllowBackwardPlacement ? std::vector<int32_t>{0, 1}
                                                                 : std::vector<int32_t>{0};
  if (cornersFirst) {
    // Top-left, bottom-left and top-right first; they keep their places further down too.
    cells.insert(cells.begin(), {GridCoord(0, 0), GridCoord(0, mPuzzleVSize), GridCoord(mPuzzleHSize, 0)});
    directions.insert(directions.begin(), {0, 1});
  }
  PackedList directionOrder(directions);
  mLetterKeys.Read(Grid(), mPuzzleHSize, mPuzzleVSize);
  const std::vector<int32_t>& order = *mBestFitOrderClueIndices;
  const int32_t last = std::min(ClueCount(), static_cast<int32_t>(order.size())) - 1;
  // Done once the placed answers reach the maximum; asked before every answer, and only this
  // loop places answers, so they are counted once and then as it lays them.
  const int32_t enough = Globals::DoneCount(*mClues, maximum);
  int32_t placed = Globals::PlacedAnswerCount(*mClues);
  for (int32_t k = 0; k <= last; ++k) {
    if (placed >= enough) return true;
    const int32_t index = order[static_cast<size_t>(k)];
    if (index < 0 || index >= ClueCount()) continue;
    const ClueAndAnswer& clue = Clue(index);
    if (clue.mClueType != ClueAndAnswer::Normal || clue.Positioned()) continue;
    if (!cornersFirst) Shuffle(cells, random);
    if (LayAtFirstFit(index, cells, directionOrder, senses, random)) ++placed;
    Threads::Yield();
  }
  return Globals::AreWeDoneYet(*mClues, minimum);
}

bool PuzzleEngine::LayAtFirstFit(int32_t clueIndex, const std::vector<GridCoord>& cells,
                                 PackedList& directions, std::vector<int32_t>& senses,
                                 RandomSource& random) {
  if (cells.empty()) return false;
  ClueAndAnswer& clue = Clue(clueIndex);
  LanguageWindow& languages = mMainWindow->LanguageSetWindow();
  const WordGrid& grid = Grid();
  // The lists are shuffled at every cell; their lengths stay. They are held here, where the
  // source's draws cannot reach them: the directions packed, the senses, one or two, as two
  // values.
  PackedList directionOrder = directions;
  const int32_t directionCount = directionOrder.Count();
  const int32_t senseCount = static_cast<int32_t>(senses.size());
  const bool twoSenses = senseCount > 1;
  int32_t firstSense = senses.front(), secondSense = senses.back();
  // The two letter sequences a way can lay: the prepared answer and its reversal.
  const xString* sequences[2] = {&clue.answerPrepared4Grid, clue.answerReversed.get()};
  // What a direction and sense lay: the letters in grid order, their step and which sequence
  // they are. The text direction settles whether the entry reads backwards, so it is asked
  // once for each way here rather than at every cell.
  struct Way {
    int32_t direction = 0, sequence = 0;
    int32_t xInc = 0, yInc = 0;
  };
  Way ways[4][2];
  // Each way once: the corners-first list names two directions twice.
  const Way* distinctWays[8];
  int32_t distinctWayCount = 0;
  bool named[4][2] = {};
  for (int32_t k = 0; k < directionCount; ++k)
    for (int32_t sense : senses) {
      const int32_t direction = directionOrder.At(k);
      if (named[direction][sense]) continue;
      named[direction][sense] = true;
      Way& way = ways[direction][sense];
      LangItem::ApplyTextDirection(languages, clue, direction, sense != 0);
      way.direction = direction;
      way.sequence = clue.mBackwards && sequences[1] ? 1 : 0;
      GridClass::GetXYInc(direction, way.xInc, way.yInc);
      distinctWays[distinctWayCount++] = &way;
    }
  // The starts where each direction and sequence fit, found when a try first needs them: in a
  // sparse grid the first way tried mostly fits.
  bool prepared[2] = {false, false};
  bool found[4][2] = {};
  const auto startsOf = [&](const Way& way) -> const LetterKeyGrid::Places& {
    LetterKeyGrid::Places& starts = mWordSearchStarts[static_cast<size_t>(way.direction * 2 + way.sequence)];
    if (!found[way.direction][way.sequence]) {
      if (!prepared[way.sequence]) mLetterKeys.PrepareLetters(way.sequence, grid, *sequences[way.sequence]);
      prepared[way.sequence] = true;
      mLetterKeys.FindStarts(way.sequence, way.xInc, way.yInc, starts);
      found[way.direction][way.sequence] = true;
    }
    return starts;
  };
  // Without a mask and outside a crossword the letters and the bounds decide the fit alone.
  const bool lettersDecide = mPuzzleState->mGridMask->IsClear() && mPuzzleState->mPuzzleType != 0;
  const auto fits = [&](const Way& way, int32_t x, int32_t y) {
    if (!mLetterKeys.IsStart(startsOf(way), x, y)) return false;
    const xString& letters = *sequences[way.sequence];
    return lettersDecide || WillWordFitOnGridAtPos(letters, letters.Len(), x, way.xInc, y, way.yInc);
  };
  // Once a cell has been tried to its end every way's starts are known, and a cell none of
  // them holds needs only its draws: one set of the starts of every way tells which.
  bool everyWayFound = false;
  bool anyWayKnown = false;
  LetterKeyGrid::Places& anyWay = mAnyWayStarts;
  const auto anyWayStartsAt = [&](int32_t x, int32_t y) {
    if (!anyWayKnown) {
      anyWay.clear();
      for (int32_t k = 0; k < distinctWayCount; ++k) {
        const LetterKeyGrid::Places& starts = startsOf(*distinctWays[k]);
        anyWay.resize(std::max(anyWay.size(), starts.size()), 0);
        for (size_t w = 0; w < starts.size(); ++w) anyWay[w] |= starts[w];
      }
      anyWayKnown = true;
    }
    return mLetterKeys.IsStart(anyWay, x, y);
  };
  const Way* laid = nullptr;
  int32_t lastDirection = 0, lastSense = 0;
  int32_t x = 0, y = 0;
  for (size_t c = 0; c < cells.size() && !laid; ++c) {
    x = cells[c].mX;
    y = cells[c].mY;
    directionOrder.Shuffle(random);
    if (everyWayFound && !anyWayStartsAt(x, y)) {
      if (twoSenses)
        for (int32_t d = 0; d < directionCount; ++d) ShuffleTwo(firstSense, secondSense, random);
      continue;
    }
    for (int32_t d = 0; d < directionCount && !laid; ++d) {
      if (twoSenses) ShuffleTwo(firstSense, secondSense, random);
      for (int32_t b = 0; b < senseCount && !laid; ++b) {
        lastDirection = directionOrder.At(d);
        lastSense = b == 0 ? firstSense : secondSense;
        const Way& way = ways[lastDirection][lastSense];
        if (fits(way, x, y)) laid = &way;
      }
    }
    everyWayFound = true;
    Threads::Yield();
  }
  directions = directionOrder;
  senses.front() = firstSense;
  senses.back() = secondSense;
  // The entry keeps the reading sense of the last way tried, laid or not: without a placement,
  // the last way of the last cell.
  if (!laid) {
    lastDirection = directionOrder.At(directionCount - 1);
    lastSense = secondSense;
  }
  LangItem::ApplyTextDirection(languages, clue, lastDirection, lastSense != 0);
  if (!laid) return false;
  const xString* letters = sequences[laid->sequence];
  AddAnswerToGrid(GridWordVector(&clue, letters, clueIndex, x, y, laid->xInc, laid->yInc));
  mLetterKeys.ReadRun(grid, x, y, laid->xInc, laid->yInc, letters->Len());
  return true;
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
