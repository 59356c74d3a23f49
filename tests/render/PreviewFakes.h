#pragma once
// A document window for tests of the page routines: a puzzle state, page and printer setup,
// title and style fields, one language set, the layout results, a page renderer and, once a test
// asks for it, a preview pane. What the routines ask of the window is recorded.
#include "render/PageRenderer.h"
#include "render/PageSetup.h"
#include "render/PreviewDocumentWindow.h"
#include "render/PreviewPaneControl.h"
#include "render/PrinterSetup.h"
#include "render/RenderApplication.h"
#include "model/PuzzleState.h"
#include "prefs/Prefs.h"
#include "core/xString.h"
#include "tests/support/StyledFieldStandIn.h"

#include <QHash>
#include <QScrollBar>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>

// A title or style field in the page routines' default style.
class FakeTextField : public StyledFieldStandIn {
 public:
  FakeTextField() {
    style.Font = QStringLiteral("Times");
    style.setTextSize(12);
  }
};

// Fires only when the test says so.
class FakeRedrawTimer : public PreviewRedrawTimer {
 public:
  int starts = 0;
  void StartSingleShot() override { ++starts; }
  void SetAction(std::function<void()> action) override { mAction = std::move(action); }
  void Fire() { if (mAction) mAction(); }

 private:
  std::function<void()> mAction;
};

// Puts one language set in place of the program's list for the life of a test.
class ScopedLanguageSet {
 public:
  ScopedLanguageSet() : mSaved(Prefs::gLangSet) {
    xString::InitCombiningMarks("769\r776\r", false);
    set = std::make_shared<LangItem>();
    set->langName = set->xmlLangName = QStringLiteral("English");
    set->acrossLabel = QStringLiteral("Across");
    set->downLabel = QStringLiteral("Down");
    set->wordSearchLabel = QStringLiteral("Find the words");
    Prefs::gLangSet = {set};
  }
  ~ScopedLanguageSet() { Prefs::gLangSet = mSaved; }
  std::shared_ptr<LangItem> set;

 private:
  LangItemList mSaved;
};

// Records the failures the page routines report, for the life of a test.
class RecordedFailures : public RenderApplication {
 public:
  void HandleException(const std::exception& error) override { failures << QString::fromUtf8(error.what()); }
  QStringList failures;

 private:
  Seam::StandIn<RenderApplication> mInstalled{*this};
};

class FakePreviewDocument : public PreviewDocumentWindow {
 public:
  FakePreviewDocument(int columns, int rows, int blockSize = 20)
      : state(std::make_unique<PuzzleState>(nullptr)) {
    Resize(columns, rows);
    PuzzleSettings& s = *state->mPuzzleSettings;
    s.mBlockWidth = s.mBlockHeight = blockSize;
    s.mBackdropHasSolidColorFill = false;
    s.mBackdropColor = QColor(0, 0, 0);
    s.mCWShowClues = true;
    s.mWordSearchRandomSeed = 12345;
  }

  // The window's preview pane, made on first use, with a redraw timer that fires when told to.
  PreviewPaneControl& Pane() {
    if (!pane) {
      auto timer = std::make_unique<FakeRedrawTimer>();
      redrawTimer = timer.get();
      pane = std::make_unique<PreviewPaneControl>(*this, nullptr, std::move(timer));
    }
    return *pane;
  }

  // --- set-up helpers
  void Resize(int columns, int rows) {
    state->mWordGrid.Resize(columns - 1, rows - 1);
    state->mGridMask->Resize(columns - 1, rows - 1);
    for (int x = 0; x < columns; ++x)
      for (int y = 0; y < rows; ++y) state->mWordGrid.Set(x, y, std::make_unique<GridClass>());
  }
  PuzzleSettings& Settings() { return *state->mPuzzleSettings; }
  GridClass& Cell(int x, int y) { return *state->mWordGrid.At(x, y); }
  // A clue laid into the grid from (x, y) in the direction, its index in every cell it covers.
  std::shared_ptr<ClueAndAnswer> Place(const QString& answer, int x, int y, int direction,
                                       const QString& clueText = {}) {
    auto clue = AddClue(answer, clueText);
    clue->SetPosition(x, y, direction, false, false);
    int dx = 0, dy = 0;
    GridClass::GetXYInc(direction, dx, dy);
    const int index = int(state->mMasterClues.size()) - 1;
    for (int i = 0; i < clue->answerLength; ++i) {
      GridClass& cell = Cell(x + i * dx, y + i * dy);
      cell.c = clue->answerPrepared4Grid.El(i + 1);
      cell.nums << index;
    }
    return clue;
  }
  // An unplaced clue whose grid answer is the answer as given.
  std::shared_ptr<ClueAndAnswer> AddClue(const QString& answer, const QString& clueText = {}) {
    auto clue = std::make_shared<ClueAndAnswer>(nullptr);
    clue->answer = answer;
    clue->clue = clueText.isEmpty() ? "clue " + answer : clueText;
    clue->answerPrepared4Grid = xString(answer);
    clue->answerLength = clue->answerPrepared4Grid.Len();
    state->mMasterClues.push_back(clue);
    return clue;
  }

  // --- LanguageWindow
  int GetLanguage() override { return language; }
  PuzzleState* GetPuzzleState() override { return state.get(); }

  // --- PreviewDocumentWindow
  PageRenderer& GetPageRenderer() override { return renderer; }
  PageSetup& GetPageSetup() override { return pageSetup; }
  PrinterSetup& GetPrinterSetup() override { return printerSetup; }
  QString WindowName() const override { return windowName; }
  GridMask& GetGridMask() override { return *state->mGridMask; }
  StyledEditField& TitleEdit(int index) override { return titles[index]; }
  StyledEditField& ClueEdit(int index) override { return styles[index]; }
  void SetActiveLanguage(int index) override { calls << QStringLiteral("SetActiveLanguage %1").arg(index); }
  bool IsTextRightToLeft() override { return rightToLeft; }
  QString GetWordBankAnswer(const ClueAndAnswer& clue) override {
    return scrambleWordBank ? "~" + clue.answer : clue.answer;
  }
  // The controller's rule for the clue columns.
  void SortCluesForGridOld(ClueList& across, ClueList& down, ClueList& wordSearch) override {
    across.clear();
    down.clear();
    wordSearch.clear();
    bool anyPositioned = false;
    for (const auto& clue : state->mMasterClues) {
      anyPositioned = anyPositioned || clue->Positioned();
      if (state->mPuzzleType == PuzzleState::Crossword && clue->Positioned()) {
        if (clue->mDirection == 0) across.push_back(clue);
        if (clue->mDirection == 1) down.push_back(clue);
      } else if (state->mPuzzleType == PuzzleState::WordSearch && clue->InWordBank()) {
        wordSearch.push_back(clue);
      }
    }
    if (!anyPositioned) {
      across.push_back(std::make_shared<ClueAndAnswer>(nullptr));
      down.push_back(std::make_shared<ClueAndAnswer>(nullptr));
    }
    auto byNumber = [](const auto& a, const auto& b) { return a->number < b->number; };
    std::stable_sort(across.begin(), across.end(), byNumber);
    std::stable_sort(down.begin(), down.end(), byNumber);
  }
  ClueLayoutResults& LayoutResults() override { return results; }
  void PuzzlePageCountChanged() override {
    ++pageCountChanges;
    if (pane) pane->SetScrollBars();
  }
  int MaxColumnCount() override { return maxColumnCount; }
  bool CenterWSColumns() override { return centerWSColumns; }
  void SetGridEmpty(bool empty) override { gridEmpty = empty; }
  void RepaintPreview() override { ++repaints; }
  void EnableToolbar() override { calls << "EnableToolbar"; }
  void ShiftPuzzleUndoably(int columns, int rows) override {
    calls << QStringLiteral("Shift %1 %2").arg(columns).arg(rows);
  }
  bool AreEventsSuppressed(const QObject* control) override { return suppressed.value(control) > 0; }
  void Suppress(const QObject* control) override { ++suppressed[control]; }
  void Unsuppress(const QObject* control) override { --suppressed[control]; }

  std::unique_ptr<PuzzleState> state;
  PageSetup pageSetup;
  PrinterSetup printerSetup;
  QString windowName = QStringLiteral("Untitled");
  FakeTextField titles[2];
  FakeTextField styles[2];
  ClueLayoutResults results;
  int language = 0;
  bool rightToLeft = false;
  bool scrambleWordBank = false;
  int maxColumnCount = -1;
  bool centerWSColumns = true;
  bool gridEmpty = false;
  int repaints = 0;
  int pageCountChanges = 0;
  QHash<const QObject*, int> suppressed;
  QStringList calls;
  PageRenderer renderer{*this};
  FakeRedrawTimer* redrawTimer = nullptr;
  std::unique_ptr<PreviewPaneControl> pane;
};
