#pragma once
// A document for the engine benchmark: the window, language-set window, editor pane and
// puzzle-making controller in one object, with a square grid and answers prepared in upper
// case. It shows nothing and never cancels.
#include <cstdint>
#include <memory>

#include "model/ClueEditorPane.h"
#include "prefs/LanguageWindow.h"
#include "model/PuzzleState.h"
#include "model/PuzzleWindow.h"
#include "engine/EngineController.h"
#include "engine/EngineDocumentWindow.h"
#include "engine/PuzzleEngine.h"

class BenchDocument : public PuzzleWindow,
                      public LanguageWindow,
                      public ClueEditorPane,
                      public EngineDocumentWindow,
                      public EngineController {
 public:
  BenchDocument(int columns, int rows, int puzzleType, const QStringList& answers);

  PuzzleEngine& Engine() { return *mEngine; }
  // Cells where two or more answers cross.
  int Links() const;
  // A checksum of every cell's letter and answer indices and every entry's placement, so two
  // builds can be seen to make exactly the same puzzle.
  uint32_t Fingerprint() const;

  // PuzzleWindow
  PuzzleState* GetPuzzleState() override { return mState.get(); }
  ClueEditorPane& EditorPane() override { return *this; }
  QWidget* DialogParent() override { return nullptr; }
  QString ApplyGridWordPrefs(const QString& answer) override;
  bool IsTextRightToLeft() override { return false; }
  void SubmitClueChange(ClueAndAnswer&, int, const QString&, bool) override {}
  void ResizePuzzle(int maxX, int maxY, bool) override;
  void RepaintPreview() override {}
  void UpdatePuzzleInfoWindow() override {}
  void UpdatePuzzleMaskEditor() override {}
  // LanguageWindow
  int GetLanguage() override { return 0; }
  // ClueEditorPane
  void ShowClue(ClueAndAnswer&) override {}
  TextObject* ClueEdit(int) override { return nullptr; }
  void UpdateDataViews() override {}
  // EngineDocumentWindow
  PuzzleWindow& ModelWindow() override { return *this; }
  LanguageWindow& LanguageSetWindow() override { return *this; }
  void SetSuppressDrawing(bool) override {}
  void InitGrid() override;
  float GetDensityRatio() override;
  void CenterPuzzleInGrid() override {}
  void ResetClueNumbering() override {}
  void PaintPreviewNow() override {}
  int32_t MaxWSTryCount() override { return 50; }
  void SetLastWSTryCount(int32_t) override {}
  QString GetRandomLetter() override { return QStringLiteral("X"); }
  void RedrawPreviewPane() override {}
  bool LogsErrorsWarningsMessages() override { return true; }
  void LogErrorsWarningsMessages(const QString&) override {}
  void QueueMakePuzzle() override {}
  // EngineController
  EngineDocumentWindow& EngineWindow() override { return *this; }
  ClueList& Clues() override { return mState->mMasterClues; }
  bool AllowIslandsCW() override { return false; }
  std::shared_ptr<std::vector<int32_t>> BestFitOrderClueIndices() override { return mOrder; }
  int32_t MaxNumPlacementAlternativesToCompare() override { return 2001; }
  bool PreferDensityToWordCount() override { return false; }
  int32_t PuzzleHSize() override { return mState->mWordGrid.MaxX(); }
  int32_t PuzzleVSize() override { return mState->mWordGrid.MaxY(); }
  bool TextIsRightToLeft() override { return false; }
  bool TryToMakeDensePuzzle() override { return true; }
  bool FrequencyScoreIsWordLength() override { return false; }
  void SetupStatusWindow(int32_t) override {}
  void UpdateProgressMaximum() override {}
  void CloseStatusWindow() override {}
  int32_t UpdateStatusWindowAndContinue(int32_t, int32_t, int32_t, int32_t, float, float) override { return 1; }
  bool UserCanceledOperation() override { return false; }
  int32_t CancelStrategy() override { return 0; }
  bool BuildPuzzlePreview() override { return false; }
  int32_t GetTargetAnswerCount(int32_t practicalCount) override { return practicalCount; }
  int32_t GetMissingWordsCount() override;
  int32_t GetPositionedCount() override;
  void CleanupPuzzleMaking(Action*) override { mEngine->WordPartEmptyNotFoundList(); }

 private:
  // A fresh empty cell in every place, or with keep only where the grid holds none.
  void FillGrid(bool keep);

  std::unique_ptr<PuzzleState> mState;
  std::shared_ptr<std::vector<int32_t>> mOrder = std::make_shared<std::vector<int32_t>>();
  std::unique_ptr<PuzzleEngine> mEngine;
};
