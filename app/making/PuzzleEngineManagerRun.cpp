// The running side of the puzzle-making controller: the status window, progress reports,
// cancel, the common clean-up of every make run and the in-progress question.
#include "making/PuzzleEngineManager.h"

#include "engine/EngineDocumentWindow.h"
#include "framework/Clock.h"
#include "framework/CooperativeThread.h"
#include "framework/InputHold.h"
#include "framework/KeyState.h"
#include "making/MakePuzzleThread.h"
#include "making/MakingGlobals.h"
#include "making/PuzzleMakingStatusWindow.h"
#include "making/PuzzleMakingWindow.h"
#include "making/ZER2Manager.h"
#include "model/ClueEditorPane.h"
#include "model/PuzzleWindow.h"
#include "prefs/LanguageWindow.h"
#include "prefs/Prefs.h"
#include "prefs/SettingsGlobals.h"
#include "undo/UndoState.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <chrono>

namespace {

int32_t TicksNow() { return static_cast<int32_t>(Clock::Ticks()); }

}  // namespace

void PuzzleEngineManager::SetupStatusWindow(int32_t maximum) {
  if (!Globals::gShowPuzzleStatusWindow) return;
  // The window shown while this run was prepared stays where the user sees it. Any other was
  // left from an earlier run and would stay open, blocking the document, with no run to close it.
  if (!mStatusWindow || !mStatusWindowAwaitsRun) {
    DiscardStatusWindow();
    mStatusWindow = new PuzzleMakingStatusWindow(mMainWindow);
    mStatusWindow->MissingWdz()->setText(QString());
  }
  mStatusWindowAwaitsRun = false;
  mStatusWindow->Progress()->setMaximum(std::max(maximum, 0));
  mStatusWindow->CancelUsePrevious()->setEnabled(false);
}

void PuzzleEngineManager::OpenStatusWindowForPreparation() {
  // No maximum yet: the bar shows work going on.
  SetupStatusWindow(0);
  mStatusWindowAwaitsRun = mStatusWindow != nullptr;
}

int32_t PuzzleEngineManager::UpdateStatusWindowAndContinue(int32_t progress, int32_t positioned,
                                                           int32_t bestPositioned, int32_t target, float density,
                                                           float bestDensity) {
  if (positioned == 0 && bestPositioned != 0) return 1;
  EngineDocumentWindow& window = EngineWindow();
  const int language = window.LanguageSetWindow().GetLanguage();
  const bool animate = Prefs::ValidLangIndex(language) && Prefs::gLangSet[static_cast<size_t>(language)]->animatePuzzleSolving;
  const bool redraw = animate || Globals::gBuildPuzzlePreview;
  if (!Globals::gShowPuzzleStatusWindow || !mStatusWindow) {
    window.PaintPreviewNow();
    return 1;
  }
  mStatusWindow->CancelUsePrevious()->setEnabled(true);
  if (mCancel || KeyState::IsKeyDown(Qt::Key_Escape) || (mMPT && mMPT->mHalt)) return mCancelStrategy;

  QString bestDensityText;
  QString lastDensityText;
  if (density >= 0) {
    bestDensityText = QStringLiteral(" and density = ") + QString::number(bestDensity, 'f', 3);
    lastDensityText = QStringLiteral(" and density = ") + QString::number(density, 'f', 3);
  }
  const QString label = mPreferDensityToWordCount ? QStringLiteral("(optimized for density) ")
                                                  : QStringLiteral("(optimized for word count) ");
  mStatusWindow->Progress()->setValue(progress);
  mStatusWindow->BestMatch()->setText(QStringLiteral("Best Match: ") + label + QString::number(bestPositioned) +
                                      QStringLiteral(" clues out of ") + QString::number(target) + bestDensityText);
  mStatusWindow->UpdateTimingInfo(mTimeTicksStart, mTimeTicksStartAfterPrep, progress);
  // The timing step may let a button end the run and close the window.
  if (mStatusWindow) {
    mStatusWindow->CurrentMatchText()->setText(QStringLiteral("Previous Match: ") + QString::number(positioned) +
                                               QStringLiteral(" clues out of ") + QString::number(target) +
                                               lastDensityText);
    mStatusWindow->MissingWdz()->setText(GetMissingWordsString());
  }
  if (redraw) window.PaintPreviewNow();
  return 1;
}

void PuzzleEngineManager::UpdateProgressMaximum() {
  if (mStatusWindow) mStatusWindow->Progress()->setValue(mStatusWindow->Progress()->maximum());
}

void PuzzleEngineManager::CloseStatusWindow() {
  if (mMakeRunOpen && !mInputHold) mInputHold = std::make_unique<InputHold>();
  DiscardStatusWindow();
}

void PuzzleEngineManager::DiscardStatusWindow() {
  if (!mStatusWindow) return;
  PuzzleMakingStatusWindow* window = mStatusWindow;
  mStatusWindow = nullptr;
  mStatusWindowAwaitsRun = false;
  window->close();
  // Later: the call may come from one of the window's own buttons.
  window->deleteLater();
}

void PuzzleEngineManager::Cancel(int32_t strategy) {
  mCancel = true;
  mCancelStrategy = strategy;
  if (StopPreparation()) {
    // The preparation stops at its next yield, which the engine library's reading of the words
    // holds off for a while: the window goes with the press, the user's input held meanwhile.
    CloseStatusWindow();
    return;
  }
  if (Globals::gUseNextGenPuzzleEngine && mZER2Manager) {
    mZER2Manager->Cancel(strategy);
  } else if (Globals::gThreaded && mMPT) {
    mMPT->mHalt = true;
  }
}

void PuzzleEngineManager::CleanupPuzzleMaking(Action* action) {
  mPuzzleEngine->WordPartEmptyNotFoundList();
  mMainWindow.GetUndoState().LastActionCompleted(action);
  if (mMPT) mMPT->mDone = true;
  mTimeTicksCompletion = TicksNow() - mTimeTicksStart;
  DiscardPuzzleBeforeRun();
  mRunAction.reset();
  SetMakeRunOpen(false);
  PuzzleWindow& window = EngineWindow().ModelWindow();
  window.RepaintPreview();
  window.EditorPane().UpdateDataViews();
  window.UpdatePuzzleInfoWindow();
  // The finished puzzle is drawn, and the program answers, before the missing-word question is
  // laid out: the two in one go held the window too long. The user's input is held meanwhile.
  if (mOfferMissingWordChoices) Threads::ProcessPendingEvents();
  // The puzzle is whole: the user may go on, and answer the missing-word question.
  mInputHold.reset();
  if (mOfferMissingWordChoices) DisplayMissingWordOptions();
}

void PuzzleEngineManager::AbandonRun() {
  mPreparingOnThread = false;
  if (mZER2Manager) mZER2Manager->Abandon();
  mTimeTicksCompletion = TicksNow() - mTimeTicksStart;
  // Nothing of the failed run stays: no half-made puzzle, and no step that would undo into one.
  if (mMakeRunOpen) mMainWindow.GetUndoState().WithdrawAction(mRunAction.get());
  mRunAction.reset();
  // The window goes with the cancel. Putting 100,000 entries back takes a second, in turns on
  // the run's thread: until the puzzle is whole the user's input is held, the run stays open, so
  // that a second request is refused, and an engine run's suppressed drawing stays suppressed,
  // so that the preview never shows a puzzle partly put back.
  CloseStatusWindow();
  RestorePuzzleBeforeRun();
  EngineWindow().SetSuppressDrawing(false);
  if (mMPT) mMPT->mDone = true;
  SetMakeRunOpen(false);
  mInputHold.reset();
  EngineWindow().ModelWindow().RepaintPreview();
}

void PuzzleEngineManager::EndRunBeforeTheDocumentGoes() {
  const bool offered = mOfferMissingWordChoices;
  mOfferMissingWordChoices = false;
  // A thread that works on the run is given its turns until it ends, at most
  // kRunEndWaitMilliseconds, and dropped if it has not ended by then.
  const auto endThread = [this](CooperativeThread& thread) {
    const auto lives = [&thread] {
      const CooperativeThread::State state = thread.GetState();
      return state == CooperativeThread::State::Running || state == CooperativeThread::State::Sleeping;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunEndWaitMilliseconds);
    while (lives() && std::chrono::steady_clock::now() < deadline) {
      // The thread gets its turns from here, whether the caller is the main thread or another
      // framework thread (a batch run closing its documents).
      if (Threads::Current()) Threads::Sleep(1);
      else Threads::RunReadyThreads();
    }
    if (thread.GetState() != CooperativeThread::State::NotRunning && !thread.Abandon()) {
      EngineWindow().LogErrorsWarningsMessages(
          QStringLiteral("A puzzle-making run could not be stopped before its document closed."));
    }
  };
  if (mMPT && mMPT->GetState() != CooperativeThread::State::NotRunning) {
    // The thread stops at its next report, or at the next yield of its preparation.
    mCancel = true;
    mCancelStrategy = 0;
    mMPT->mHalt = true;
    StopPreparation();
    endThread(*mMPT);
  }
  // A cancelled library run whose result is being written ends by itself.
  if (CooperativeThread* finishing = mZER2Manager ? mZER2Manager->FinishingThread() : nullptr) endThread(*finishing);
  // A library run, or the run of a thread that had to be dropped.
  if (mMakeRunOpen) AbandonRun();
  mOfferMissingWordChoices = offered;
}

bool PuzzleEngineManager::StopPreparation() {
  if (!mPreparingOnThread || !mMPT) return false;
  mMPT->RequestStop();
  return true;
}

void PuzzleEngineManager::SetMakeRunOpen(bool open) {
  mMakeRunOpen = open;
  mMainWindow.GetUndoState().SetRunOpen(open);
}

void PuzzleEngineManager::DiscardPuzzleBeforeRun() {
  if (!mPuzzleBeforeRun) return;
  // Freeing the clones of 100,000 entries held the window for a tenth of a second at the end of
  // a run: they go in the turns of a framework thread of their own.
  const std::shared_ptr<GridStateSaver> before(std::move(mPuzzleBeforeRun));
  std::make_shared<CooperativeThread>([before] { before->DiscardInTurns(); })->Run();
}

void PuzzleEngineManager::RestorePuzzleBeforeRun() {
  const std::unique_ptr<GridStateSaver> before = std::move(mPuzzleBeforeRun);
  if (!before) return;
  // The size fields keep what the user asked for; only the grid goes back.
  before->Restore(GridStateSaver::PuzzleSize::Keep);
  // The clones of 100,000 entries took a tenth of a second to free at once.
  before->DiscardInTurns();
}

bool PuzzleEngineManager::PuzzleMakingInProgress() {
  // An open run is known by its own mark, not by tick counts: a refused request, an update, or
  // a run ending within the tick it began must not look like a run still going.
  if (mMakeRunOpen) return true;
  return Globals::gThreaded && mMPT && !mMPT->mHalt && !mMPT->mDone;
}

PuzzleMakingStatusWindow* PuzzleEngineManager::StatusWindow() const { return mStatusWindow.data(); }
