#include "making/ZER2Manager.h"

#include "core/Assertions.h"
#include "engine/EngineDocumentWindow.h"
#include "framework/Clock.h"
#include "framework/CooperativeThread.h"
#include "making/PuzzleEngineManager.h"
#include "making/PuzzleMakingWindow.h"
#include "model/GridClass.h"
#include "model/GridCoord.h"
#include "model/PuzzleState.h"
#include "model/PuzzleWindow.h"
#include "prefs/SettingsGlobals.h"

#include <unordered_map>
#include <vector>

namespace {

GridClass& CellAt(WordGrid& grid, int32_t x, int32_t y) {
  if (!grid.At(x, y)) grid.Set(x, y, std::make_unique<GridClass>());
  return *grid.At(x, y);
}

}  // namespace

ZER2Manager::ZER2Manager(PuzzleEngineManager& manager, X2PuzzleEngineFactory newEngine,
                         std::unique_ptr<PollingTimer> timer)
    : mMainWindow(manager.mMainWindow),
      mManager(manager),
      mNewEngine(std::move(newEngine)),
      mTimer(std::move(timer)) {}

PuzzleState& ZER2Manager::State() const { return mManager.GetPuzzleState(); }

bool ZER2Manager::Start(ActionPtr action) {
  std::unique_ptr<X2PuzzleEngine> engine = mNewEngine ? mNewEngine() : nullptr;
  if (!engine) return false;
  PuzzleState& state = State();
  const ClueList& clues = state.mMasterClues;
  mMakePuzzleAction = std::move(action);
  mTimerUpdateIter = 0;
  mTargetAnswerCount = static_cast<int32_t>(clues.size());
  mX2PuzzleEngine = std::move(engine);
  mCancelPending = false;
  mCancelledByUser = false;

  const PuzzleSettings& settings = *state.mPuzzleSettings;
  const bool rightToLeft = mManager.mTextIsRightToLeft;
  X2PuzzleEngine::Properties properties;
  properties.width = state.mWordGrid.MaxX() + 1;
  properties.height = state.mWordGrid.MaxY() + 1;
  properties.allowIslands = settings.mAllowIslandsCW;
  properties.isLanguageRightToLeft = rightToLeft;
  properties.tryToFitMinCount = settings.mMinAnswerCount;
  properties.tryToFitMaxCount = settings.mMaxAnswerCount;
  properties.startingPositionDescription = Globals::gPEStartingPositionType;
  properties.tryToMakeDensePuzzles = Globals::gPETryToMakeDensePuzzle;
  properties.randomizePuzzleMaking = Globals::gPERandomizePuzzleMaking;
  properties.performanceGovernorOn = !Globals::gIsPuzzleEngineFullSpeedOn;
  mX2PuzzleEngine->SetProperties(properties);

  mLibraryRunHeld = true;
  const GridMask& mask = *state.mGridMask;
  if (!mask.IsClear()) {
    // The library works on a left-right mirror of a right-to-left grid.
    QStringList values;
    for (int32_t y = 0; y < properties.height; ++y) {
      for (int32_t j = 0; j < properties.width; ++j) {
        const int32_t column = rightToLeft ? properties.width - 1 - j : j;
        values << mask.IntersectsWithGridCoord(GridCoord(column, y));
        Threads::Yield();
      }
    }
    mX2PuzzleEngine->AssignPuzzleMask(values);
  }

  // The words are kept as they were sent, to match the results to them, and sent from there:
  // a second copy of 100,000 of them held the window for a twentieth of a second.
  const std::vector<int32_t>& order = *mManager.mBestFitOrderClueIndices;
  std::vector<int32_t> clueTypes;
  std::vector<int32_t> wordScores;
  mRunWords.clear();
  mRunClues.clear();
  mRunWords.reserve(order.size());
  mRunClues.reserve(order.size());
  clueTypes.reserve(order.size());
  wordScores.reserve(order.size());
  for (const int32_t k : order) {
    if (k < 0 || k >= static_cast<int32_t>(clues.size())) continue;
    const std::shared_ptr<ClueAndAnswer>& clue = clues[static_cast<size_t>(k)];
    mRunWords.push_back(clue->answerPrepared4Grid);
    clueTypes.push_back(clue->mClueType);
    wordScores.push_back(clue->mLetterFrequencyScore);
    mRunClues.push_back(clue);
    Threads::Yield();
  }
  mX2PuzzleEngine->MakeBestCPuzzle(mRunWords, clueTypes, wordScores);
  // A cancel pressed while the library read the words stops a preparation on the run's thread
  // here, before the run is shown: the library yields but is never thrown through.
  Threads::Yield();
  mManager.SetupStatusWindow(static_cast<int32_t>(mX2PuzzleEngine->GetWorstCaseMaxAttemptCount() & 0xFFFFFFFFu));
  mPolling = true;
  mTimer->Start(kPollingPeriodMilliseconds, [this] { Event_Action(); });
  return true;
}

void ZER2Manager::Event_Action() {
  if (!mPolling) return;
  try {
    ++mTimerUpdateIter;
    const int32_t state = mX2PuzzleEngine->GetPuzzleMakingState();
    if (mCancelPending && state == X2PuzzleEngine::kRunning) {
      CancelRunning(mPendingCancelStrategy);
      return;
    }
    if (state == X2PuzzleEngine::kFinished || mTimerUpdateIter % 5 == 0) {
      mManager.UpdateStatusWindowAndContinue(
          static_cast<int32_t>(mX2PuzzleEngine->GetNumberAttemptsCompleted() & 0xFFFFFFFFu), -1,
          mX2PuzzleEngine->GetBestWordsPositioned(), mTargetAnswerCount, 0.0f,
          static_cast<float>(mX2PuzzleEngine->GetBestDensityRatio()));
    }
    // A button pressed while the report let events through may have ended the run already.
    if (!mPolling) return;
    // Idle while polled: the library was reset under this run, which then has no result.
    if (state == X2PuzzleEngine::kFinished || state == X2PuzzleEngine::kIdle) Finish();
  } catch (...) {
    // A tick's failure must not leave the timer polling a run nobody will finish.
    mManager.AbandonRun();
    mMainWindow.HandleException(std::current_exception());
  }
}

void ZER2Manager::Abandon() {
  mTimer->Stop();
  mCancelPending = false;
  mMakePuzzleAction.reset();
  mRunClues.clear();
  mRunWords.clear();
  mPolling = false;
  // The library's run is one for the whole process: only a run of this driver is reset.
  if (!mLibraryRunHeld) return;
  mLibraryRunHeld = false;
  if (mX2PuzzleEngine->GetPuzzleMakingState() == X2PuzzleEngine::kRunning) mX2PuzzleEngine->Cancel(0);
  mX2PuzzleEngine->ResetPuzzleEngine();
}

void ZER2Manager::Cancel(int32_t cancelStrategy) {
  if (!mPolling) return;
  const int32_t state = mX2PuzzleEngine->GetPuzzleMakingState();
  if (state == X2PuzzleEngine::kRunning) {
    CancelRunning(cancelStrategy);
  } else if (state == X2PuzzleEngine::kBusy) {
    // The state lock is held only for a moment: the next tick carries the request out.
    mCancelPending = true;
    mPendingCancelStrategy = cancelStrategy;
  } else {
    return;
  }
  // A run that takes longer to end, as the largest do on a busy machine, ends without its window:
  // the press is answered at once, and the user's input is held until the result is in place.
  if (mPolling) mManager.CloseStatusWindow();
}

void ZER2Manager::CancelRunning(int32_t cancelStrategy) {
  mCancelPending = false;
  mCancelledByUser = true;
  mX2PuzzleEngine->Cancel(cancelStrategy);
  // The library waits only a moment for its run to end, so that the window never hangs on it; a
  // run still ending is finished by the tick that sees it finished.
  if (mX2PuzzleEngine->GetPuzzleMakingState() == X2PuzzleEngine::kFinished) Finish();
}

void ZER2Manager::EndRun() {
  if (!mPolling) return;
  // No look at the run state first: a held state lock would have to be waited out. The
  // library's cancel is for any state; it wakes the library's run at once and waits a moment
  // for it to end, which takes a step of its search, so the results are final once the state
  // reads finished. A run not ended by the deadline gives no result: the puzzle stays as it was.
  const qint64 deadline = Clock::Microseconds() + qint64{PuzzleEngineManager::kRunEndWaitMilliseconds} * 1000;
  do {
    mX2PuzzleEngine->Cancel(0);
  } while (mX2PuzzleEngine->GetPuzzleMakingState() != X2PuzzleEngine::kFinished && Clock::Microseconds() < deadline);
  // What comes next needs the result in place when this returns.
  mCancelledByUser = false;
  Finish();
}

void ZER2Manager::StopUpdatingUI() {
  mTimer->Stop();
  mManager.CloseStatusWindow();
}

std::vector<int32_t> ZER2Manager::CurrentIndicesOfRunWords() const {
  const ClueList& clues = State().mMasterClues;
  std::unordered_map<const ClueAndAnswer*, int32_t> places;
  places.reserve(clues.size());
  for (size_t k = 0; k < clues.size(); ++k) places.emplace(clues[k].get(), static_cast<int32_t>(k));
  std::vector<int32_t> indices;
  indices.reserve(mRunClues.size());
  for (const auto& clue : mRunClues) {
    const auto found = places.find(clue.get());
    indices.push_back(found == places.end() ? -1 : found->second);
  }
  return indices;
}

CooperativeThread* ZER2Manager::FinishingThread() const {
  return mFinishing && mFinishing->GetState() != CooperativeThread::State::NotRunning ? mFinishing.get() : nullptr;
}

void ZER2Manager::Finish() {
  if (!mPolling) return;
  mPolling = false;
  mCancelPending = false;
  StopUpdatingUI();
  if (!mCancelledByUser) {
    PutResultInPlace();
    return;
  }
  // The user has cancelled and the status window is gone. On the largest grid the result is a
  // million cells, which held the window for a second when written in one go: they are written
  // in turns, and until the clean-up the controller holds the user's input and refuses a make.
  mFinishing = std::make_shared<CooperativeThread>([this] {
    try {
      PutResultInPlace();
    } catch (...) {
      mManager.AbandonRun();
      mMainWindow.HandleException(std::current_exception());
    }
  });
  mFinishing->Run();
}

void ZER2Manager::PutResultInPlace() {
  PuzzleState& state = State();
  WordGrid& grid = state.mWordGrid;
  const std::vector<X2PuzzleEngine::Cell> cells = mX2PuzzleEngine->GetCompletedPuzzleGrid();
  const int32_t count = static_cast<int32_t>(cells.size());
  if (count > 0) {
    const int32_t width = mX2PuzzleEngine->Width();
    const int32_t height = mX2PuzzleEngine->Height();
    Globals::Assert(width * height == count, QStringLiteral("Incorrect Result Set Size ") +
                                                 QString::number(width * height) + QStringLiteral(" != ") +
                                                 QString::number(count));
    for (int32_t i = 0; width > 0 && i < count; ++i) {
      int32_t column = i % width;
      const int32_t row = i / width;
      if (mManager.mTextIsRightToLeft) column = width - 1 - column;
      // Records past the library's own grid, or outside the document's, have no cell to go to.
      if (row < height && grid.Contains(column, row)) {
        // The result describes the whole cell: what an earlier run left in it goes.
        GridClass& cell = CellAt(grid, column, row);
        cell.c = cells[static_cast<size_t>(i)].spotChar;
        cell.dNum = 0;
        cell.nums.clear();
        cell.isContingent = 0;
      }
      Threads::Yield();
    }
    const std::vector<X2PuzzleEngine::Word> words = mX2PuzzleEngine->GetCompletedPuzzleWordList();
    const std::vector<int32_t> indices = CurrentIndicesOfRunWords();
    for (size_t i = 0; i < words.size(); ++i) {
      const int32_t k = i < indices.size() ? indices[i] : -1;
      if (k < 0) continue;
      ClueAndAnswer& clue = *state.mMasterClues[static_cast<size_t>(k)];
      // An answer changed since it was sent would be laid with letters the library never placed.
      const bool sameAnswer = clue.answerPrepared4Grid.ToText() == mRunWords[i].ToText();
      if (words[i].positioned && sameAnswer) {
        StoreAnswerPositions(k, words[i].startX, words[i].startY, words[i].direction);
      } else {
        clue.SetPositioned(false, true);
      }
      Threads::Yield();
    }
  }
  mManager.mPuzzleEngine->PositionBonusAnswerCPuzzleGrid();
  mMainWindow.EngineWindow().CenterPuzzleInGrid();
  mX2PuzzleEngine->ResetPuzzleEngine();
  mLibraryRunHeld = false;
  const ActionPtr action = std::move(mMakePuzzleAction);
  mRunClues.clear();
  mRunWords.clear();
  mManager.CleanupPuzzleMaking(action.get());
}

void ZER2Manager::StoreAnswerPositions(int32_t clueIndex, int32_t startX, int32_t startY, int32_t direction) {
  PuzzleState& state = State();
  ClueAndAnswer& clue = *state.mMasterClues[static_cast<size_t>(clueIndex)];
  const xString& letters = clue.answerPrepared4Grid;
  const int32_t length = letters.Len();
  const int32_t width = mX2PuzzleEngine->Width();
  bool backwards = false;
  if (mManager.mTextIsRightToLeft) {
    // A mirrored across word starts at its leftmost document cell and is laid from its last letter.
    if (direction == 0) {
      startX += length - 1;
      backwards = true;
    }
    startX = width - 1 - startX;
  }
  int32_t dx = 0;
  int32_t dy = 0;
  GridClass::GetXYInc(direction, dx, dy);
  WordGrid& grid = state.mWordGrid;
  // A word that would leave the grid (or has no direction the grid knows) is not laid at all.
  const bool fits = (direction == 0 || direction == 1) && grid.Contains(startX, startY) &&
                    grid.Contains(startX + dx * (length - 1), startY + dy * (length - 1));
  if (!fits || length < 1) {
    clue.SetPositioned(false, true);
    return;
  }
  clue.mPositions.assign(static_cast<size_t>(length), GridCoord(0, 0));
  for (int32_t j = 0; j < length; ++j) {
    const int32_t x = startX + dx * j;
    const int32_t y = startY + dy * j;
    const int32_t k = backwards ? length - 1 - j : j;
    GridClass& cell = CellAt(grid, x, y);
    cell.isContingent = 0;
    clue.mPositions[static_cast<size_t>(k)] = GridCoord(x, y);
    cell.nums.append(clueIndex);
    cell.c = letters.El(k + 1);
    Threads::Yield();
  }
  clue.SetPosition(startX, startY, direction, backwards, true);
}
