#pragma once
// A document window for the puzzle-making tests: a real puzzle state, undo state and
// controller behind one object that is the window as the controller, the engine, the undo
// actions, the model and the language sets see it, and its editor pane. What the controller
// asks of the window is recorded in one log; a stand-in engine library records the calls of a
// library run.
#include "tests/support/EngineFakes.h"

#include "engine/EngineDocumentWindow.h"
#include "framework/Dialogs.h"
#include "making/PollingTimer.h"
#include "making/PuzzleEngineManager.h"
#include "making/PuzzleMakingWindow.h"
#include "making/X2PuzzleEngine.h"
#include "model/PuzzleState.h"
#include "prefs/LanguageWindow.h"
#include "prefs/Prefs.h"
#include "undo/DocumentWindowServices.h"
#include "undo/EditorPaneServices.h"
#include "undo/EmphasisPause.h"
#include "undo/StylePaneServices.h"
#include "undo/UndoState.h"
#include "framework/Seam.h"
#include "core/Assertions.h"
#include "tests/support/StyledFieldStandIn.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// The program-wide state the tests change: every setting at its start-up value (the status window
// shown, randomizing off) and one language set while the test runs, and at its start-up value
// again when it ends; the making switches and the status window's place are put back.
class MakingTestEnvironment {
 public:
  MakingTestEnvironment();
  ~MakingTestEnvironment();
  MakingTestEnvironment(const MakingTestEnvironment&) = delete;
  MakingTestEnvironment& operator=(const MakingTestEnvironment&) = delete;

 private:
  bool mBuildPreview, mInQuorvel;
  int32_t mLeft, mTop;
};

// Emphasis pauses of undone steps pass at once.
class NoPause : public EmphasisPause {
 public:
  void Wait(int32_t) override {}

 private:
  Seam::StandIn<EmphasisPause> mInstalled{*this};
};

// A polling timer fired by hand.
class ManualTimer : public PollingTimer {
 public:
  void Start(int milliseconds, std::function<void()> tick) override {
    period = milliseconds;
    mTick = std::move(tick);
    running = true;
  }
  void Stop() override { running = false; }
  bool IsRunning() const override { return running; }
  // One tick, when the timer runs.
  void Fire() {
    if (running && mTick) mTick();
  }
  bool running = false;
  int period = 0;

 private:
  std::function<void()> mTick;
};

// The engine library as a script: the run states to answer in turn (the last one repeats),
// the result it hands back, and every call made of it.
class FakeX2PuzzleEngine : public X2PuzzleEngine {
 public:
  struct Script {
    std::vector<int32_t> states{kRunning};
    // The states answered once Cancel returns: a run that ended, or one still ending.
    std::vector<int32_t> statesAfterCancel{kFinished};
    std::function<void()> onCancel;  // called with each Cancel, before its states are taken
    std::function<void()> onWordResults;  // called as the placed words are asked for, the cells written
    std::function<void()> onMake;  // called as the words are handed over, after they are taken
    std::vector<Cell> cells;
    std::vector<Word> words;
    uint64_t worstCase = 40;
    uint64_t completed = 7;
    int32_t bestPositioned = 3;
    double bestDensity = 0.5;
    QStringList calls;
    Properties properties;
    QStringList mask;
    bool maskSent = false;
    bool failProgress = false;  // asking for the progress throws
    int stateReads = 0;
    std::vector<QString> wordsSent;
    std::vector<int32_t> typesSent;
  };
  explicit FakeX2PuzzleEngine(std::shared_ptr<Script> script) : mScript(std::move(script)) {}

  void SetProperties(const Properties& properties) override { mScript->properties = properties; }
  int32_t Width() const override { return mScript->properties.width; }
  int32_t Height() const override { return mScript->properties.height; }
  void MakeBestCPuzzle(const std::vector<xString>& words, const std::vector<int32_t>& clueTypes,
                       const std::vector<int32_t>&) override {
    mScript->calls << "MakeBestCPuzzle";
    mScript->wordsSent.clear();
    for (const xString& word : words) mScript->wordsSent.push_back(word.ToText());
    mScript->typesSent = clueTypes;
    if (mScript->onMake) mScript->onMake();
  }
  void AssignPuzzleMask(const QStringList& values) override {
    mScript->maskSent = true;
    mScript->mask = values;
  }
  int32_t GetPuzzleMakingState() override {
    // A caller still asking after this many reads is spinning on the state, not polling it.
    if (++mScript->stateReads > 1000) throw std::runtime_error("the run state was read without end");
    const int32_t state = mScript->states.front();
    if (mScript->states.size() > 1) mScript->states.erase(mScript->states.begin());
    return state;
  }
  std::vector<Cell> GetCompletedPuzzleGrid() override { return mScript->cells; }
  std::vector<Word> GetCompletedPuzzleWordList() override {
    if (mScript->onWordResults) mScript->onWordResults();
    return mScript->words;
  }
  void ResetPuzzleEngine() override { mScript->calls << "ResetPuzzleEngine"; }
  void Cancel(int32_t strategy) override {
    mScript->calls << QString("Cancel %1").arg(strategy);
    if (mScript->onCancel) mScript->onCancel();
    mScript->states = mScript->statesAfterCancel;
  }
  uint64_t GetWorstCaseMaxAttemptCount() override { return mScript->worstCase; }
  uint64_t GetNumberAttemptsCompleted() override {
    if (mScript->failProgress) throw std::runtime_error("no progress to be had");
    return mScript->completed;
  }
  int32_t GetBestWordsPositioned() override { return mScript->bestPositioned; }
  double GetBestDensityRatio() override { return mScript->bestDensity; }

 private:
  std::shared_ptr<Script> mScript;
};

class FakeMakingWindow : public PuzzleMakingWindow,
                         public EngineDocumentWindow,
                         public DocumentWindowServices,
                         public LanguageWindow,
                         public EditorPaneServices,
                         public StylePaneServices {
 public:
  // A window whose library runs use the stand-in library and a hand-fired timer.
  FakeMakingWindow(int columns, int rows);
  // A window with the given library support (the real library, or none).
  FakeMakingWindow(int columns, int rows, ::PuzzleEngineManager::LibrarySupport library);
  ~FakeMakingWindow() override;

  // --- set-up and inspection
  std::shared_ptr<ClueAndAnswer> AddClue(const QString& answer, int type = ClueAndAnswer::Normal);
  // Lays the answer across from (x, y) as a placed entry.
  void Place(ClueAndAnswer& clue, int x, int y, int direction = 0);
  QStringList Rows() const;
  // Every placed answer stands in the cells it records, with its index in them.
  bool PlacementsAgreeWithGrid() const;
  // Gives the framework threads their turns until the result of a library run cancelled by the
  // user is written, which is done in turns.
  void WriteCancelledLibraryResult();
  PuzzleState& State() { return *state; }
  ::PuzzleEngineManager& Manager() { return *manager; }
  int Count(const QString& call) const { return static_cast<int>(log.count(call)); }

  // --- PuzzleMakingWindow
  EngineDocumentWindow& EngineWindow() override { return *this; }
  DocumentWindowServices& ActionWindow() override { return *this; }
  UndoState& GetUndoState() override { return undoState; }
  ::PuzzleEngineManager& GetPuzzleEngineManager() override { return *manager; }
  void InitGridWithNewSize(int32_t maxX, int32_t maxY, bool initialise) override;
  void UpdateGrid(int32_t clueIndex, int32_t updateType) override;
  void CalculateActualBlockSize() override { log << "CalculateActualBlockSize"; }
  int32_t LastWSTryCount() override { return lastWSTryCount; }
  std::optional<QFileInfo> GetProjectFolder() override { return projectFile; }
  void WarnUserNoPuzzleData() override { log << "WarnUserNoPuzzleData"; }
  QString PuzzleTitle() override { return title; }
  void SetPuzzleTitle(const QString& text) override { title = text; }
  void HandleSaveCore(UberWriteable& stream) override;
  bool HandleOpenCore(UberReadable& stream, const std::optional<QFileInfo>& folder) override;
  PuzzleMakingWindow* NewMainWindow(bool visible) override;
  void HandleException(std::exception_ptr failure) override;

  // --- EngineDocumentWindow
  PuzzleWindow& ModelWindow() override { return *this; }
  LanguageWindow& LanguageSetWindow() override { return *this; }
  void SetSuppressDrawing(bool suppress) override { suppressDrawing = suppress; }
  void InitGrid() override;
  float GetDensityRatio() override;
  void CenterPuzzleInGrid() override { log << "CenterPuzzleInGrid"; }
  void ResetClueNumbering() override {}
  void PaintPreviewNow() override { log << "PaintPreviewNow"; }
  void UpdateDataViews() override {
    log << "UpdateDataViews";
    if (onDataViews) onDataViews();
  }
  int32_t MaxWSTryCount() override { return maxWSTryCount; }
  void SetLastWSTryCount(int32_t tryNumber) override { lastWSTryCount = tryNumber; }
  QString GetRandomLetter() override { return "Q"; }
  void RedrawPreviewPane() override {}
  bool LogsErrorsWarningsMessages() override { return logging; }
  void LogErrorsWarningsMessages(const QString& text) override { logged << text; }
  void QueueMakePuzzle() override { log << "QueueMakePuzzle"; }

  // --- DocumentWindowServices and PuzzleWindow
  PuzzleState* GetPuzzleState() override { return state.get(); }
  EditorPaneServices& EditorPane() override { return *this; }
  QWidget* DialogParent() override { return &widget; }
  QString ApplyGridWordPrefs(const QString& answer) override { return QString(answer).remove(' ').toUpper(); }
  bool IsTextRightToLeft() override { return rightToLeft; }
  void SubmitClueChange(ClueAndAnswer&, int, const QString&, bool) override {}
  void ResizePuzzle(int maxX, int maxY, bool repaint) override;
  void RepaintPreview() override { log << "RepaintPreview"; }
  void UpdatePuzzleInfoWindow() override { log << "UpdatePuzzleInfoWindow"; }
  void UpdatePuzzleMaskEditor() override {}
  StylePaneServices& FontPane() override { return *this; }
  PuzzleMakingServices& PuzzleEngineManager() override { return *manager; }
  void SetDirtyFlag() override {
    log << "SetDirtyFlag";
    changed = true;
  }
  void RevealControl(QWidget*) override {}
  void UpdateNow() override {}
  bool TrimPuzzle() override { return false; }
  bool ShiftPuzzle(int32_t, int32_t, bool) override { return false; }
  void SetGridMask(const GridMask&, bool) override {}
  void Act_SetAllPuzzleSettings(const PuzzleSettings&, bool) override {}
  void Act_SetPuzzleType(int32_t type, bool) override { state->mPuzzleType = type; }
  void Act_SetBackdropType(int32_t, bool) override {}
  void Act_SetTitle(StyledEditField&, const QString&) override {}
  void Act_SetTitleAlignment(StyledEditField&, int32_t) override {}
  std::unique_ptr<PageSetupCopy> CopyPageSetup() override { return std::make_unique<PageSetupCopy>(); }
  void Act_SetPageSetup(const PageSetupCopy&) override {}
  bool HandlePageSetup() override { return false; }
  bool HandlePageMargins() override { return false; }

  // --- LanguageWindow
  int GetLanguage() override { return 0; }

  // --- EditorPaneServices
  void ShowClue(ClueAndAnswer&) override {}
  TextObject* ClueEdit(int) override { return nullptr; }
  int32_t SelectedTab() const override { return 0; }
  void SelectTab(int32_t) override {}
  bool BackgroundRadioIsOn(int32_t) const override { return false; }
  int32_t InsertClue(int32_t index, std::shared_ptr<ClueAndAnswer> clue) override;
  void DeleteClue(int32_t index, bool suppress) override;
  StyledEditField& ClueEditField(int32_t index) override { return recordFields[index == 0 ? 0 : 1]; }

  // --- StylePaneServices
  void UpdateFontPane(StyledEditField*) override {}

  QStringList log;
  QStringList logged;  // the program's log
  QStringList failures;
  QWidget widget;
  UndoState undoState;
  bool changed = false;  // the document's changed mark
  std::unique_ptr<PuzzleState> state;
  std::unique_ptr<::PuzzleEngineManager> manager;
  std::shared_ptr<FakeX2PuzzleEngine::Script> library = std::make_shared<FakeX2PuzzleEngine::Script>();
  int librariesMade = 0;
  ManualTimer* timer = nullptr;  // the timer of the library driver, once made
  bool libraryMissing = false;
  bool rightToLeft = false;
  bool logging = false;
  bool suppressDrawing = false;
  bool failDensity = false;  // the density measure throws, as a failing engine run would
  std::function<void()> onDensity;  // called as each crossword attempt is measured
  std::function<void()> onDataViews;  // called as the editor pane's views are refreshed
  int32_t maxWSTryCount = 50;
  int32_t lastWSTryCount = 0;
  QString title = "My Puzzle";
  std::optional<QFileInfo> projectFile;
  std::optional<QFileInfo> openedWithFolder;
  StyledFieldStandIn recordFields[2];
  int readsFewer = 0;           // the document reader drops that many clues at the end
  int newWindowReadsFewer = 0;  // the readsFewer of the windows NewMainWindow makes
  std::vector<std::unique_ptr<FakeMakingWindow>> newWindows;

};
