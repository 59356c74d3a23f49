#pragma once
// The engine fakes. A document for engine tests: one object that is the document window (as
// the model and the engine see it), its editor pane and its puzzle-making controller. Answers
// are prepared in upper case without blanks; the controller's counts follow the controller's
// rules; what the engine asks of window and controller is recorded. Besides it, the program-wide
// state engine runs read, set for one test, and the grid checks the puzzle-making tests share.
#include "tests/support/RecordingErrorBox.h"

#include "model/ClueEditorPane.h"
#include "prefs/LanguageWindow.h"
#include "model/PuzzleState.h"
#include "model/PuzzleWindow.h"
#include "engine/ClueOrdering.h"
#include "engine/EngineController.h"
#include "engine/EngineDocumentWindow.h"
#include "engine/EngineSupport.h"
#include "engine/PuzzleEngine.h"
#include "core/MyRandom.h"
#include "core/xString.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

// The combining-mark table every xString needs: the acute accent and the diaeresis. The
// program's seeded generator, which start-up makes, is made too when it is not there yet.
void InitTestCombiningMarks();

// --- Grid checks

// Gives every position of the grid without a cell a new empty one.
void FillEmptyCells(WordGrid& grid);
// The grid's letters row by row, "." for an empty cell.
QStringList GridRows(const WordGrid& grid);
// The sum over the cells of the square of the number of answers through each, divided by the
// cell count and the number of directions answers run in: the document window's density.
float SquaredCountDensity(const WordGrid& grid, int directions);

// Turns randomizing off (or on) for one test and puts the setting back afterwards.
class ScopedRandomizing {
 public:
  explicit ScopedRandomizing(bool on) : mWas(Globals::gPERandomizePuzzleMaking) {
    Globals::gPERandomizePuzzleMaking = on;
  }
  ~ScopedRandomizing() { Globals::gPERandomizePuzzleMaking = mWas; }

 private:
  bool mWas;
};

// Gives the program one language set of its own while it exists, and puts back the sets that
// were there before.
class ScopedLanguageSet {
 public:
  ScopedLanguageSet() : set(std::make_shared<LangItem>()), mSaved(Prefs::gLangSet) {
    Prefs::gLangSet = {set};
  }
  ~ScopedLanguageSet() { Prefs::gLangSet = mSaved; }
  std::shared_ptr<LangItem> set;

 private:
  LangItemList mSaved;
};

class FakeDocument : public PuzzleWindow,
                     public LanguageWindow,
                     public ClueEditorPane,
                     public EngineDocumentWindow,
                     public EngineController {
 public:
  FakeDocument(int columns, int rows) : state(std::make_unique<PuzzleState>(nullptr)) {
    InitTestCombiningMarks();
    Resize(columns, rows);
    engine = std::make_unique<PuzzleEngine>(*this);
  }

  // --- set-up helpers
  void Resize(int columns, int rows) {
    state->mWordGrid.Resize(columns - 1, rows - 1);
    state->mGridMask->Resize(columns - 1, rows - 1);
    for (int x = 0; x < columns; ++x)
      for (int y = 0; y < rows; ++y) state->mWordGrid.Set(x, y, std::make_unique<GridClass>());
  }
  std::shared_ptr<ClueAndAnswer> AddClue(const QString& answer, int type = ClueAndAnswer::Normal) {
    auto entry = std::make_shared<ClueAndAnswer>(this);
    entry->clue = "clue " + answer;
    entry->answer = answer;
    entry->mClueType = type;
    entry->SyncAnswerPrepared4Grid();
    state->mMasterClues.push_back(entry);
    return entry;
  }
  // The answer order becomes the list order, and the engine takes the document's settings.
  void Synchronize() {
    order->resize(state->mMasterClues.size());
    for (size_t i = 0; i < order->size(); ++i) (*order)[i] = static_cast<int32_t>(i);
    engine->SynchronizePuzzleEngine();
  }
  // The answer order of a strategy, as the controller sorts it before a run.
  void SortForRun(int strategy) {
    *order = Globals::SortCluesInIndexArray(state->mMasterClues, strategy, false);
    engine->SynchronizePuzzleEngine();
  }
  // Whether every placed answer's letters and index stand in the cells it records.
  bool PlacementsAgreeWithGrid() const {
    for (size_t i = 0; i < state->mMasterClues.size(); ++i) {
      const ClueAndAnswer& clue = *state->mMasterClues[i];
      if (!clue.Positioned()) continue;
      const xString& letters = clue.mBackwards ? *clue.answerReversed : clue.answerPrepared4Grid;
      if (static_cast<int>(clue.mPositions.size()) != letters.Len()) return false;
      for (int k = 0; k < letters.Len(); ++k) {
        const GridCoord& at = clue.mPositions[k];
        const GridClass* cell = state->mWordGrid.At(at.mX, at.mY);
        if (!cell || cell->c != letters.El(k + 1) || !cell->nums.contains(static_cast<int>(i))) return false;
      }
    }
    return true;
  }
  GridClass& Cell(int x, int y) { return *state->mWordGrid.At(x, y); }
  // The grid's letters row by row, "." for an empty cell.
  QStringList Rows() const { return GridRows(state->mWordGrid); }
  // Everything the engine may change in the cells, for before/after comparisons.
  QStringList CellDump() const {
    QStringList dump;
    for (int x = 0; x <= state->mWordGrid.MaxX(); ++x)
      for (int y = 0; y <= state->mWordGrid.MaxY(); ++y) {
        const GridClass* cell = state->mWordGrid.At(x, y);
        QStringList nums;
        for (int n : cell->nums) nums << QString::number(n);
        dump << QString("%1,%2:%3[%4]c%5d%6").arg(x).arg(y).arg(cell->c, nums.join(' '))
                    .arg(cell->isContingent).arg(cell->dNum);
      }
    return dump;
  }
  // Writes the rows' letters into the grid as letters laid for good by no answer.
  void SetLetters(const QStringList& rows) {
    for (int y = 0; y < rows.size(); ++y)
      for (int x = 0; x < rows[y].size(); ++x)
        Cell(x, y).c = rows[y][x] == QLatin1Char('.') ? QString() : QString(rows[y][x]);
  }

  // --- PuzzleWindow
  PuzzleState* GetPuzzleState() override { return state.get(); }
  ClueEditorPane& EditorPane() override { return *this; }
  QWidget* DialogParent() override { return nullptr; }
  QString ApplyGridWordPrefs(const QString& answer) override {
    const QString grid = QString(answer).remove(QLatin1Char(' '));
    return upperCase ? grid.toUpper() : grid;
  }
  bool IsTextRightToLeft() override { return rightToLeft; }
  void SubmitClueChange(ClueAndAnswer&, int, const QString&, bool) override {}
  void ResizePuzzle(int maxX, int maxY, bool) override {
    state->mWordGrid.Resize(maxX, maxY);
    state->mGridMask->Resize(maxX, maxY);
    FillEmptyCells(state->mWordGrid);
  }
  void RepaintPreview() override { calls << "RepaintPreview"; }
  void UpdatePuzzleInfoWindow() override {}
  void UpdatePuzzleMaskEditor() override {}

  // --- ClueEditorPane
  void ShowClue(ClueAndAnswer&) override {}
  TextObject* ClueEdit(int) override { return nullptr; }
  void UpdateDataViews() override { calls << "UpdateDataViews"; }

  // --- EngineDocumentWindow
  PuzzleWindow& ModelWindow() override { return *this; }
  void SetSuppressDrawing(bool suppress) override { calls << QString("SuppressDrawing %1").arg(suppress); }
  void InitGrid() override {
    ++initGridCount;
    Resize(state->mWordGrid.MaxX() + 1, state->mWordGrid.MaxY() + 1);
    for (const auto& clue : state->mMasterClues) {
      clue->SyncAnswerPrepared4Grid();
      clue->SetPositioned(false, true);
      clue->ClearBonusPositions();
    }
  }
  float GetDensityRatio() override {
    const size_t call = densityCalls++;
    if (onDensity) onDensity();
    if (!scriptedDensities.empty()) return scriptedDensities[std::min(call, scriptedDensities.size() - 1)];
    const int directions = state->mPuzzleType == 0 ? 2 : (state->mPuzzleSettings->mAllowDiagonalPlacement ? 4 : 2);
    return SquaredCountDensity(state->mWordGrid, directions);
  }
  void CenterPuzzleInGrid() override { calls << "CenterPuzzleInGrid"; }
  void ResetClueNumbering() override { ++numberingCount; }
  void PaintPreviewNow() override { calls << "PaintPreviewNow"; }
  LanguageWindow& LanguageSetWindow() override { return *this; }
  int GetLanguage() override { return language; }
  int32_t MaxWSTryCount() override { return maxWSTryCount; }
  void SetLastWSTryCount(int32_t tryNumber) override {
    lastWSTryCount = tryNumber;
    if (onTry) onTry(tryNumber);
  }
  // One generator step per letter, as the window's page renderer takes.
  QString GetRandomLetter() override {
    const double r = Globals::gRandom->NewNumber();
    return fillerAlphabet.mid(qsizetype(r * double(fillerAlphabet.size())), 1);
  }
  void RedrawPreviewPane() override { calls << "RedrawPreviewPane"; }
  bool LogsErrorsWarningsMessages() override { return logging; }
  void LogErrorsWarningsMessages(const QString& text) override { log << text; }
  void QueueMakePuzzle() override { calls << "QueueMakePuzzle"; }

  // --- EngineController
  EngineDocumentWindow& EngineWindow() override { return *this; }
  ClueList& Clues() override { return state->mMasterClues; }
  bool AllowIslandsCW() override { return allowIslands; }
  std::shared_ptr<std::vector<int32_t>> BestFitOrderClueIndices() override { return order; }
  int32_t MaxNumPlacementAlternativesToCompare() override { return maxAlternatives; }
  bool PreferDensityToWordCount() override { return preferDensity; }
  int32_t PuzzleHSize() override { return state->mWordGrid.MaxX(); }
  int32_t PuzzleVSize() override { return state->mWordGrid.MaxY(); }
  bool TextIsRightToLeft() override { return rightToLeft; }
  bool TryToMakeDensePuzzle() override { return dense; }
  bool FrequencyScoreIsWordLength() override { return false; }
  void SetupStatusWindow(int32_t maximum) override { calls << QString("SetupStatusWindow %1").arg(maximum); }
  void UpdateProgressMaximum() override { calls << "UpdateProgressMaximum"; }
  void CloseStatusWindow() override { calls << "CloseStatusWindow"; }
  int32_t UpdateStatusWindowAndContinue(int32_t progress, int32_t positioned, int32_t bestPositioned,
                                        int32_t target, float, float) override {
    progressReports << QString("%1 %2 %3 %4").arg(progress).arg(positioned).arg(bestPositioned).arg(target);
    return cancelAtReport == static_cast<int>(progressReports.size()) ? cancelChoice : 1;
  }
  bool UserCanceledOperation() override {
    if (onLook) onLook();
    if (cancelAfterChecks >= 0 && ++cancelChecks > cancelAfterChecks) canceled = true;
    return canceled;
  }
  int32_t CancelStrategy() override { return cancelChoice; }
  bool BuildPuzzlePreview() override { return buildPreview; }
  int32_t GetTargetAnswerCount(int32_t practicalCount) override {
    const int32_t minimum = state->mPuzzleSettings->mMinAnswerCount;
    if (minimum <= 0 || minimum > practicalCount) return practicalCount;
    return Globals::FindBonusClue(state->mMasterClues) ? practicalCount + 1 : minimum;
  }
  int32_t GetMissingWordsCount() override {
    if (!scriptedMissing.empty()) return scriptedMissing[std::min(missingCalls++, scriptedMissing.size() - 1)];
    int32_t missing = static_cast<int32_t>(
        Globals::GetCluesLeft(state->mMasterClues, state->mPuzzleSettings->mMinAnswerCount, false).size());
    const auto bonus = Globals::FindBonusClue(state->mMasterClues);
    if (bonus && !bonus->BonusPositioned()) ++missing;
    return missing;
  }
  int32_t GetPositionedCount() override {
    int32_t count = 0;
    for (const auto& clue : state->mMasterClues) {
      if (clue->mClueType == ClueAndAnswer::Normal && clue->Positioned()) ++count;
      if (clue->mClueType == ClueAndAnswer::Bonus && clue->BonusPositioned()) ++count;
      if (clue->mClueType == ClueAndAnswer::WordBankDecoy) ++count;
    }
    return count;
  }
  void CleanupPuzzleMaking(Action*) override {
    engine->WordPartEmptyNotFoundList();
    calls << "CleanupPuzzleMaking";
  }

  ScopedLanguageSet languageSet;
  std::unique_ptr<PuzzleState> state;
  std::unique_ptr<PuzzleEngine> engine;
  std::shared_ptr<std::vector<int32_t>> order = std::make_shared<std::vector<int32_t>>();
  bool rightToLeft = false;
  bool upperCase = true;
  QString fillerAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  int language = 0;
  bool allowIslands = false;
  bool dense = true;
  bool preferDensity = false;
  bool canceled = false;
  // When 0 or more: the user stops the run at that many looks at the stop request plus one.
  int cancelAfterChecks = -1;
  int cancelChecks = 0;
  std::function<void()> onLook;  // at every look at the stop request
  std::function<void()> onDensity;  // during every density scan of the grid
  bool buildPreview = false;
  bool logging = false;
  int32_t maxAlternatives = 2001;
  int32_t maxWSTryCount = 50;
  int32_t lastWSTryCount = -1;
  int cancelAtReport = -1;
  int32_t cancelChoice = 0;  // a report's answer at cancelAtReport, and the strategy of a stop
  int initGridCount = 0;
  int numberingCount = 0;
  std::function<void(int32_t)> onTry;  // at the start of each word-search try
  // When set, the figures the run reads after each attempt, one per call (the last repeats).
  std::vector<float> scriptedDensities;
  std::vector<int32_t> scriptedMissing;
  size_t densityCalls = 0;
  size_t missingCalls = 0;
  QStringList calls;
  QStringList progressReports;
  QStringList log;
};
