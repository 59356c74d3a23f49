#include "making/PuzzleEngineManager.h"

#include "engine/ClueOrdering.h"
#include "engine/EngineDocumentWindow.h"
#include "engine/EngineSupport.h"
#include "framework/Clock.h"
#include "framework/CooperativeThread.h"
#include "framework/InputHold.h"
#include "framework/Text.h"
#include "framework/WorkInTurns.h"
#include "making/GridwellLibrary.h"
#include "making/MakePuzzleThread.h"
#include "making/MakingGlobals.h"
#include "making/PuzzleMakingStatusWindow.h"
#include "making/PuzzleMakingWindow.h"
#include "making/ZER2Manager.h"
#include "model/GridCoord.h"
#include "model/PuzzleState.h"
#include "model/PuzzleWindow.h"
#include "prefs/SettingsGlobals.h"
#include "undo/DocumentWindowServices.h"
#include "undo/UndoState.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

int32_t TicksNow() { return static_cast<int32_t>(Clock::Ticks()); }

}  // namespace

PuzzleEngineManager::LibrarySupport PuzzleEngineManager::DefaultLibrarySupport() {
  return {[] { return GridwellLibrary::NewX2PuzzleEngine(); },
          []() -> std::unique_ptr<PollingTimer> { return std::make_unique<QtPollingTimer>(); }};
}

PuzzleEngineManager::PuzzleEngineManager(PuzzleMakingWindow& mainWindow, LibrarySupport library)
    : mMainWindow(mainWindow),
      mBestFitOrderClueIndices(std::make_shared<std::vector<int32_t>>()),
      mLibrary(std::move(library)) {
  mCancel = false;
  UpdatePuzzleEngineStrategies();
  mPuzzleEngine = std::make_unique<PuzzleEngine>(*this);
}

PuzzleEngineManager::~PuzzleEngineManager() = default;

EngineDocumentWindow& PuzzleEngineManager::EngineWindow() { return mMainWindow.EngineWindow(); }

PuzzleState& PuzzleEngineManager::GetPuzzleState() const {
  return *mMainWindow.EngineWindow().ModelWindow().GetPuzzleState();
}

ClueList& PuzzleEngineManager::Clues() {
  PuzzleState* state = mMainWindow.EngineWindow().ModelWindow().GetPuzzleState();
  return state ? state->mMasterClues : mNoClues;
}

bool PuzzleEngineManager::BuildPuzzlePreview() { return Globals::gBuildPuzzlePreview; }

// --- requests

bool PuzzleEngineManager::MakeOrUpdatePuzzle(int32_t kind, ActionPtr action) {
  if (mMPT) {
    if (!mMPT->mDone) {
      QApplication::beep();
      return false;
    }
    mMPT.reset();
  }
  // A cancelled library run's result is still being written: the puzzle is not whole yet.
  if (mZER2Manager && mZER2Manager->FinishingThread()) {
    QApplication::beep();
    return false;
  }
  try {
    // A library run still going would write its crossword into whatever this request makes
    // of the document, so it ends first, keeping its best puzzle for its own action.
    if (mZER2Manager && mZER2Manager->IsPolling()) {
      mOfferMissingWordChoices = false;
      mZER2Manager->EndRun();
      mOfferMissingWordChoices = true;
    }
    return RunRequest(kind, action);
  } catch (...) {
    mOfferMissingWordChoices = true;
    // Whatever the request had changed goes back, run or no run.
    if (mMakeRunOpen) {
      AbandonRun();
    } else {
      RestorePuzzleBeforeRun();
    }
    mMainWindow.HandleException(std::current_exception());
    return false;
  }
}

GridStateSaver PuzzleEngineManager::PuzzleBeforeRun() const {
  return mPuzzleBeforeRun ? *mPuzzleBeforeRun : GridStateSaver();
}

bool PuzzleEngineManager::RunRequest(int32_t kind, const ActionPtr& action) {
  mTimeTicksStart = TicksNow();
  mTimeTicksStartAfterPrep = 0;
  mTimeTicksCompletion = 0;
  mCancel = false;
  const int32_t puzzleType = GetPuzzleState().mPuzzleType;
  const bool isCrossword = puzzleType == PuzzleState::Crossword;

  // Every check comes before the document is touched, so a refused request leaves the puzzle
  // exactly as it was, with nothing to undo.
  if (Clues().empty()) {
    mMainWindow.WarnUserNoPuzzleData();
    return false;
  }
  // An update that will have nothing left in place goes on as a make, on a grid that is resized
  // but not blanked.
  const int32_t runKind = kind == 1 && !AnyPlacementKeptByUpdate() ? 0 : kind;
  if (runKind == 0 && !AnswersMayBeLeftOut(puzzleType)) return false;

  if (runKind == 1) {
    PrepareRun(kind, runKind);
    UpdateInLine(action);
    DiscardPuzzleBeforeRun();
  } else if (isCrossword && Globals::gThreaded && Globals::gShowPuzzleStatusWindow) {
    // Preparing 100,000 answers takes the better part of a second. The status window comes at
    // once and keeps every window from input, so the preparation can give the program its turns
    // on the run's thread without anything changing the document under it.
    OpenMakeRun(action);
    OpenStatusWindowForPreparation();
    mMPT = std::make_shared<MakePuzzleThread>(mMainWindow, action, kind);
    mPreparingOnThread = true;
    mMPT->Run();
  } else {
    PrepareRun(kind, runKind);
    OpenMakeRun(action);
    StartMakeRun(isCrossword, action);
  }
  mMainWindow.ActionWindow().SetDirtyFlag();
  return true;
}

void PuzzleEngineManager::PrepareRun(int32_t kind, int32_t runKind) {
  // What a failing run puts back.
  mPuzzleBeforeRun = std::make_unique<GridStateSaver>();
  mPuzzleBeforeRun->Store(EngineWindow().ModelWindow());
  SynchronizePuzzleEngineManager(kind);
  mMainWindow.CalculateActualBlockSize();
  if (kind == 1) PrepareCluesForNewPuzzle(true);
  SortClues(runKind);
  mPuzzleEngine->SynchronizePuzzleEngine();
  mTimeTicksStartAfterPrep = TicksNow();
}

PuzzleEngineManager::ThreadedStart PuzzleEngineManager::PrepareRunOnThread(int32_t kind, const ActionPtr& action) {
  // A cancel, or the document going, stops the preparation at its next yield, which can be deep
  // in any of its steps: the puzzle stored first puts back whatever it had changed.
  const auto preparationEnds = qScopeGuard([this] { mPreparingOnThread = false; });
  try {
    PrepareRun(kind, 0);
    return StartLibraryRun(action) ? ThreadedStart::ByLibrary : ThreadedStart::InProcess;
  } catch (const Threads::StopRequested&) {
    // The clean-up ends the preparation first: its own yields are not stopped again.
    AbandonRun();
    return ThreadedStart::Stopped;
  }
}

bool PuzzleEngineManager::AnyPlacementKeptByUpdate() {
  // An update's preparation takes out exactly the answers whose positions are dirty.
  for (const auto& clue : Clues()) {
    if (clue->Positioned() && !clue->IsPositionDirty()) return true;
    Threads::Yield();
  }
  return false;
}

bool PuzzleEngineManager::AnswersMayBeLeftOut(int32_t puzzleType) {
  // The answers are judged as the run will take them: prepared for the language set, on the
  // grid the synchronisation is about to make.
  const PuzzleState& state = GetPuzzleState();
  const PuzzleSettings& settings = *state.mPuzzleSettings;
  const int32_t maxX = settings.mNextPuzzleWidth - 1;
  const int32_t maxY = settings.mNextPuzzleHeight - 1;
  const bool resized = maxX >= 0 && maxY >= 0;  // the rule of InitGridWithNewSize
  ReadRunGeometry(resized ? maxX : state.mWordGrid.MaxX(), resized ? maxY : state.mWordGrid.MaxY());
  // On 100,000 answers the check takes the better part of a second, before any window of the run
  // is up: it is done in turns, with the user's input held.
  QString nonViables;
  WorkInTurns::Run(EngineWindow().ModelWindow().DialogParent(), QStringLiteral("Checking the answers\u2026"), [&] {
    for (const auto& clue : Clues()) {
      clue->SyncAnswerPrepared4Grid();
      Threads::Yield();
    }
    FindTooLongAndTooShort(Clues(), puzzleType);
    nonViables = GetNonViableAnswersString();
  });
  return WarnUserAboutNonViables(nonViables) != MessageButton::Cancel;
}

void PuzzleEngineManager::UpdateInLine(const ActionPtr& action) {
  const int32_t type = GetPuzzleState().mPuzzleType;
  if (type == PuzzleState::WordSearch) {
    mPuzzleEngine->UpdateWPuzzle(false);
  } else if (type == PuzzleState::Crossword) {
    const GridCoord centre(mPuzzleHSize / 2, mPuzzleVSize / 2);
    mPuzzleEngine->InitMaxPuzzleBBox();
    mPuzzleEngine->UpdateCPuzzle(centre);
  }
  // The request's own action, even when another step lies on top of the undo list.
  mMainWindow.GetUndoState().LastActionCompleted(action.get());
  PuzzleWindow& window = mMainWindow.EngineWindow().ModelWindow();
  window.RepaintPreview();
  window.EditorPane().UpdateDataViews();
}

void PuzzleEngineManager::OpenMakeRun(const ActionPtr& action) {
  mRunAction = action;
  SetMakeRunOpen(true);
}

void PuzzleEngineManager::StartMakeRun(bool isCrossword, const ActionPtr& action) {
  if (isCrossword && StartLibraryRun(action)) return;
  if (Globals::gThreaded && isCrossword) {
    mMPT = std::make_shared<MakePuzzleThread>(mMainWindow, action);
    mMPT->Run();
    return;
  }
  mPuzzleEngine->MakeBestPuzzle(action.get());
}

bool PuzzleEngineManager::StartLibraryRun(const ActionPtr& action) {
  if (!Globals::gUseNextGenPuzzleEngine) return false;
  if (!mZER2Manager) mZER2Manager = std::make_unique<ZER2Manager>(*this, mLibrary.newEngine, mLibrary.newTimer());
  if (mZER2Manager->Start(action)) {
    // A cancel pressed while the words were handed over came before the run could take it.
    if (mCancel) mZER2Manager->Cancel(mCancelStrategy);
    return true;
  }
  // Without the library the crossword is made in-process, as with the library switched off.
  EngineWindow().LogErrorsWarningsMessages(
      QStringLiteral("The engine library is not available; the crossword is made by the built-in engine."));
  return false;
}

void PuzzleEngineManager::SynchronizePuzzleEngineManager(int32_t kind) {
  PuzzleState& state = GetPuzzleState();
  const PuzzleSettings& settings = *state.mPuzzleSettings;
  mMainWindow.InitGridWithNewSize(settings.mNextPuzzleWidth - 1, settings.mNextPuzzleHeight - 1, kind == 0);
  ReadRunGeometry(state.mWordGrid.MaxX(), state.mWordGrid.MaxY());
}

void PuzzleEngineManager::ReadRunGeometry(int32_t maxX, int32_t maxY) {
  mPuzzleHSize = maxX;
  mPuzzleVSize = maxY;
  mTextIsRightToLeft = mMainWindow.EngineWindow().ModelWindow().IsTextRightToLeft();
  mAllowIslandsCW = GetPuzzleState().mPuzzleSettings->mAllowIslandsCW;
}

void PuzzleEngineManager::PrepareCluesForNewPuzzle(bool onlyDirty) {
  ClueList& clues = Clues();
  for (size_t i = 0; i < clues.size(); ++i) {
    ClueAndAnswer& clue = *clues[i];
    clue.SyncAnswerPrepared4Grid();
    if (!onlyDirty || clue.IsPositionDirty()) {
      if (clue.IsPositionDirty()) mMainWindow.UpdateGrid(static_cast<int32_t>(i), 1);
      // A full preparation forgets the last position too; an update keeps it.
      clue.SetPositioned(false, !onlyDirty);
      clue.ClearBonusPositions();
    }
    Threads::Yield();
  }
}

void PuzzleEngineManager::FindTooLongAndTooShort(ClueList& clues, int32_t puzzleType) {
  for (const auto& entry : clues) {
    ClueAndAnswer& clue = *entry;
    const int32_t length = clue.answerLength;
    const bool normal = clue.mClueType == ClueAndAnswer::Normal;
    clue.answerTooShort =
        normal && (length <= 0 || (length == 1 && puzzleType == PuzzleState::Crossword && !mAllowIslandsCW));
    clue.answerTooLongForHorizontal = normal && length > mPuzzleHSize + 1;
    clue.answerTooLongForVertical = normal && length > mPuzzleVSize + 1;
    Threads::Yield();
  }
}

QString PuzzleEngineManager::GetNonViableAnswersString() {
  QStringList items;
  for (const auto& clue : Clues()) {
    if (!clue->AnswerCanFit())
      items << (clue->answer.isEmpty() ? QStringLiteral("[blank answer]") : "'" + Text::Isolated(clue->answer) + "'");
    Threads::Yield();
  }
  if (items.size() >= 2) items.last() = QStringLiteral("and ") + items.last();
  QString text = items.join(QStringLiteral(", "));
  if (text.size() > 1000) text = text.left(1000) + QStringLiteral("..");
  return text;
}

MessageButton PuzzleEngineManager::WarnUserAboutNonViables(const QString& text) {
  if (text.isEmpty()) return MessageButton::Action;
  MessageDialog dialog;
  dialog.Message = QStringLiteral("The following words are either too short or too long to fit in the puzzle: ") +
                   text + QStringLiteral(".");
  dialog.Explanation = QStringLiteral(
      "You can continue to make the puzzle without these words, or cancel and adjust the words or the puzzle so "
      "that they will fit.");
  dialog.ActionCaption = QStringLiteral("Continue");
  dialog.CancelVisible = true;
  dialog.CancelCaption = QStringLiteral("Cancel");
  EngineDocumentWindow& window = EngineWindow();
  if (window.LogsErrorsWarningsMessages()) {
    window.LogErrorsWarningsMessages(dialog.Message);
    return MessageButton::Action;
  }
  return Dialogs::ShowSheet(dialog, window.ModelWindow().DialogParent());
}

void PuzzleEngineManager::SortClues(int32_t kind) {
  int32_t strategy = 4;
  if (kind == 1) {
    strategy = 2;
  } else if (GetPuzzleState().mPuzzleType == PuzzleState::WordSearch) {
    strategy = 3;
  } else if (QuorvelBatch::mInQuorvel) {
    strategy = 5;
  }
  // Filled in place: the engine shares this very list.
  *mBestFitOrderClueIndices = Globals::SortCluesInIndexArray(Clues(), strategy, mFrequencyScoreIsWordLength);
}

void PuzzleEngineManager::UpdatePuzzleEngineStrategies() {
  mFrequencyScoreIsWordLength = Globals::gPEFrequencyScoreIsWordLength;
  mTryToMakeDensePuzzle = Globals::gPETryToMakeDensePuzzle;
  mMaxNumPlacementAlternativesToCompare = Globals::gPEMaxNumPlacementAlternativesToCompare;
  mPreferDensityToWordCount = Globals::gPEPreferDensityToWordCount;
}

void PuzzleEngineManager::ReAddAllWordsToGrid() {
  mPuzzleEngine->SynchronizePuzzleEngine();
  mPuzzleEngine->ReAddAllWordsToGrid();
}

// --- questions about the clue list

bool PuzzleEngineManager::AreAnyAnswerPositionsDirty() {
  for (const auto& clue : Clues()) {
    if (clue->Positioned() && clue->IsPositionDirty()) return true;
    Threads::Yield();
  }
  return false;
}

bool PuzzleEngineManager::AreAnyCluesPositioned() {
  for (const auto& clue : Clues()) {
    if (clue->Positioned()) return true;
    Threads::Yield();
  }
  return false;
}

bool PuzzleEngineManager::DoesPuzzleNeedUpdate() {
  for (const auto& clue : Clues()) {
    if (!clue->Positioned() || clue->IsPositionDirty()) return true;
    Threads::Yield();
  }
  return false;
}

int32_t PuzzleEngineManager::GetPositionedCount() {
  int32_t count = 0;
  for (const auto& clue : Clues()) {
    if (clue->InUse(true)) ++count;
    Threads::Yield();
  }
  return count;
}

int32_t PuzzleEngineManager::GetTargetAnswerCount(int32_t practicalCount) {
  const int32_t minimum = GetPuzzleState().mPuzzleSettings->mMinAnswerCount;
  if (minimum <= 0 || practicalCount < minimum) return practicalCount;
  if (Globals::FindBonusClue(Clues())) return practicalCount + 1;
  return minimum;
}

void PuzzleEngineManager::SortCluesForGridOld(ClueList& across, ClueList& down, ClueList& wordSearch) {
  across.clear();
  down.clear();
  wordSearch.clear();
  const int32_t type = GetPuzzleState().mPuzzleType;
  for (const auto& clue : Clues()) {
    if (type == PuzzleState::Crossword && clue->Positioned()) {
      if (clue->mDirection == 0) across.push_back(clue);
      if (clue->mDirection == 1) down.push_back(clue);
    } else if (type == PuzzleState::WordSearch && clue->InWordBank()) {
      wordSearch.push_back(clue);
    }
    Threads::Yield();
  }
  if (!AreAnyCluesPositioned()) {
    PuzzleWindow* window = &mMainWindow.EngineWindow().ModelWindow();
    across.push_back(std::make_shared<ClueAndAnswer>(window));
    down.push_back(std::make_shared<ClueAndAnswer>(window));
  }
  Globals::SortCluesByNumber(across);
  Globals::SortCluesByNumber(down);
}
