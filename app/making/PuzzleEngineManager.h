#pragma once
// The puzzle-making controller of one document window: the only road from the rest of the
// program to the two engines. It checks and prepares a make or update request, orders the
// answers, chooses where the run happens (the engine library, a framework thread or in line),
// shows the run's progress, takes cancel requests and ends every make run with one clean-up.
#include "engine/EngineController.h"
#include "engine/PuzzleEngine.h"
#include "framework/Dialogs.h"
#include "making/PollingTimer.h"
#include "making/X2PuzzleEngine.h"
#include "model/ClueAndAnswer.h"
#include "model/GridStateSaver.h"
#include "undo/PuzzleMakingServices.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class InputHold;
class MakePuzzleThread;
class PuzzleMakingStatusWindow;
class PuzzleMakingWindow;
class PuzzleState;
class ZER2Manager;

class PuzzleEngineManager : public EngineController, public PuzzleMakingServices {
 public:
  // How library runs reach the library and their polling timer; tests put stand-ins here.
  struct LibrarySupport {
    X2PuzzleEngineFactory newEngine;
    PollingTimerFactory newTimer;
  };
  // The loaded Gridwell and a Qt timer.
  static LibrarySupport DefaultLibrarySupport();

  explicit PuzzleEngineManager(PuzzleMakingWindow& mainWindow, LibrarySupport library = DefaultLibrarySupport());
  ~PuzzleEngineManager() override;
  PuzzleEngineManager(const PuzzleEngineManager&) = delete;
  PuzzleEngineManager& operator=(const PuzzleEngineManager&) = delete;

  // --- requests and their preparation
  // Kind 0 makes a new puzzle, kind 1 updates the one there; false when refused or failed.
  bool MakeOrUpdatePuzzle(int32_t kind, ActionPtr action) override;
  GridStateSaver PuzzleBeforeRun() const override;
  void SynchronizePuzzleEngineManager(int32_t kind) override;
  // Every entry's grid form is rebuilt; all entries (or only those with a dirty position) are
  // taken out of the grid and unplaced.
  void PrepareCluesForNewPuzzle(bool onlyDirty);
  void FindTooLongAndTooShort(ClueList& clues, int32_t puzzleType);
  // The answer order of the request, in mBestFitOrderClueIndices.
  void SortClues(int32_t kind);
  void UpdatePuzzleEngineStrategies();
  void ReAddAllWordsToGrid() override;

  // --- questions about the clue list
  bool AreAnyAnswerPositionsDirty();
  bool AreAnyCluesPositioned();
  bool DoesPuzzleNeedUpdate() override;
  int32_t GetPositionedCount() override;
  int32_t GetTargetAnswerCount(int32_t practicalCount) override;
  // The clue columns' lists: placed across and down answers sorted by number, the word-search
  // word bank in list order; one empty entry in each of across and down when nothing is placed.
  void SortCluesForGridOld(ClueList& across, ClueList& down, ClueList& wordSearch);

  // --- a run in progress
  void SetupStatusWindow(int32_t maximum) override;
  // The status window of a run whose request is still being prepared: it shows that work goes
  // on, and the run's own set-up takes it over.
  void OpenStatusWindowForPreparation();
  int32_t UpdateStatusWindowAndContinue(int32_t progress, int32_t positioned, int32_t bestPositioned,
                                        int32_t target, float density, float bestDensity) override;
  bool UserCanceledOperation() override { return mCancel; }
  int32_t CancelStrategy() override { return mCancelStrategy; }
  void UpdateProgressMaximum() override;
  // The run has ended for the user. What is left of an open make run, putting the kept puzzle in
  // place, takes many turns on the largest puzzles; until the run's clean-up (or its abandon) the
  // user's input is held (framework/InputHold), so that nothing changes a puzzle not whole yet.
  void CloseStatusWindow() override;
  // Strategy 0 keeps the best match so far, -1 the previous one.
  void Cancel(int32_t strategy);
  void CleanupPuzzleMaking(Action* action) override;
  // How a make request prepared on the run's thread goes on.
  enum class ThreadedStart {
    Stopped,    // cancelled, or its document went, before the run began: the run is abandoned
    ByLibrary,  // the engine library makes the crossword, polled by the library driver
    InProcess   // the thread goes on to make it with the in-process engine
  };
  ThreadedStart PrepareRunOnThread(int32_t kind, const ActionPtr& action);
  bool PuzzleMakingInProgress();
  // Closes a make run that failed before its clean-up: the status window goes first, the puzzle
  // is put back as it was before the request (with the user's input held off meanwhile), and only
  // then is drawing no longer suppressed; the run's step leaves the undo list and the document
  // can make puzzles again.
  void AbandonRun();
  // The document is going (its window closes, or a revert replaces it): a run under way, or
  // about to start, is cancelled and waited for, at most kRunEndWaitMilliseconds, so that no
  // run outlives what it works on. A thread that does not end in that time is dropped unrun.
  // The run asks nothing on its way out.
  void EndRunBeforeTheDocumentGoes();
  static constexpr int kRunEndWaitMilliseconds = 3000;

  // --- missing words
  int32_t GetMissingWordsCount() override;
  QString GetMissingWordsString();
  void DisplayMissingWordOptions();
  // "&New Puzzle With Left Overs": the left-over entries move to a new document with a new puzzle.
  void ExtractUnusedWordsAndMakeNewPuzzle();
  // The title of the document made from the left-overs: a last word that is a number other
  // than 0 counts up by one, otherwise " 2" is added.
  static QString NextPuzzleTitle(const QString& title);

  // --- what the engines take before a run
  EngineDocumentWindow& EngineWindow() override;
  // The document's own master clue list, never a copy.
  ClueList& Clues() override;
  bool AllowIslandsCW() override { return mAllowIslandsCW; }
  std::shared_ptr<std::vector<int32_t>> BestFitOrderClueIndices() override { return mBestFitOrderClueIndices; }
  int32_t MaxNumPlacementAlternativesToCompare() override { return mMaxNumPlacementAlternativesToCompare; }
  bool PreferDensityToWordCount() override { return mPreferDensityToWordCount; }
  int32_t PuzzleHSize() override { return mPuzzleHSize; }
  int32_t PuzzleVSize() override { return mPuzzleVSize; }
  bool TextIsRightToLeft() override { return mTextIsRightToLeft; }
  bool TryToMakeDensePuzzle() override { return mTryToMakeDensePuzzle; }
  bool FrequencyScoreIsWordLength() override { return mFrequencyScoreIsWordLength; }
  bool BuildPuzzlePreview() override;

  PuzzleMakingStatusWindow* StatusWindow() const;
  MakePuzzleThread* WorkerThread() const { return mMPT.get(); }
  PuzzleState& GetPuzzleState() const;

  PuzzleMakingWindow& mMainWindow;
  std::unique_ptr<PuzzleEngine> mPuzzleEngine;

 private:
  std::shared_ptr<MakePuzzleThread> mMPT;
  QPointer<PuzzleMakingStatusWindow> mStatusWindow;
  // The open status window was shown for the preparation of the run now starting.
  bool mStatusWindowAwaitsRun = false;
  // The run's thread is started to prepare the request (and hand it to the library), and has not
  // finished that yet.
  bool mPreparingOnThread = false;

 public:
  std::unique_ptr<ZER2Manager> mZER2Manager;
  bool mTryToMakeDensePuzzle = false;
  int32_t mMaxNumPlacementAlternativesToCompare = 0;
  bool mPreferDensityToWordCount = false;
  int32_t mPuzzleHSize = 0;
  int32_t mPuzzleVSize = 0;
  bool mAllowIslandsCW = false;
  bool mTextIsRightToLeft = false;
  std::shared_ptr<std::vector<int32_t>> mBestFitOrderClueIndices;
  bool mCancel = false;
  int32_t mCancelStrategy = 0;
  int32_t mTimeTicksStart = 0;
  int32_t mTimeTicksCompletion = 0;
  int32_t mTimeTicksStartAfterPrep = 0;
  bool mFrequencyScoreIsWordLength = false;

 private:
  bool RunRequest(int32_t kind, const ActionPtr& action);
  // Whether some answer stays placed through an update's preparation.
  bool AnyPlacementKeptByUpdate();
  // The viability check with its warning, before anything changes; false when the user cancels.
  bool AnswersMayBeLeftOut(int32_t puzzleType);
  // The grid's largest indices and the document switches a run is prepared with.
  void ReadRunGeometry(int32_t maxX, int32_t maxY);
  // Marks the make run open or ended, here and on the undo state, which refuses Undo and Redo
  // while the run is open.
  void SetMakeRunOpen(bool open);
  // Puts back the puzzle stored when the request began, once; nothing when none is stored.
  void RestorePuzzleBeforeRun();
  // A run that ended well drops what it would have put back.
  void DiscardPuzzleBeforeRun();
  // Stores what a failing run puts back, synchronises the grid and orders the answers.
  void PrepareRun(int32_t kind, int32_t runKind);
  void UpdateInLine(const ActionPtr& action);
  // The request's action becomes the open run's.
  void OpenMakeRun(const ActionPtr& action);
  void StartMakeRun(bool isCrossword, const ActionPtr& action);
  // Hands the prepared crossword to the engine library when it is on; false when it is off or
  // cannot be had, and the crossword is made in-process.
  bool StartLibraryRun(const ActionPtr& action);
  // Asks a preparation going on on the run's thread to stop; false when none goes on.
  bool StopPreparation();
  // Closes the status window, if any, and nothing else.
  void DiscardStatusWindow();
  // The warning about the answers that cannot fit (text, as GetNonViableAnswersString gives
  // it), when there are any.
  MessageButton WarnUserAboutNonViables(const QString& text);
  QString GetNonViableAnswersString();
  ClueList GetCluesLeft();
  // The unplaced words as the status window and the question after a run list them.
  static QString MissingWordsString(const ClueList& left);

  ClueList mNoClues;  // the clue list before the first synchronisation
  LibrarySupport mLibrary;
  // A make run has started and its clean-up has not run yet.
  bool mMakeRunOpen = false;
  // The open run's action, withdrawn from the undo list when the run fails.
  ActionPtr mRunAction;
  // The puzzle as it was when the open request began (after its checks).
  std::unique_ptr<GridStateSaver> mPuzzleBeforeRun;
  // The user's input held from the status window's close to the run's clean-up.
  std::unique_ptr<InputHold> mInputHold;
  // Off while an earlier library run is ended for a new request: that request is the user's
  // answer, so the ended run offers no missing-word choices.
  bool mOfferMissingWordChoices = true;
};
