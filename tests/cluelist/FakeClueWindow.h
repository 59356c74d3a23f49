/*
 * Lets clue code run without a real document window: undo, event suppression and puzzle state work
 * as usual, while the remaining services give fixed answers, do nothing, or leave a trace. Code
 * under test calls in through ClueListWindow and reaches the pane, style and puzzle services from
 * there. A test acts on the window or its widgets, then reads the public counters and the log to
 * see what was asked for. Services with empty bodies leave no trace, so a test cannot tell whether
 * they were called.
 */
#pragma once
// A document window for the Clues tab tests: a real widget holding a real CluesTab, a real
// puzzle state, undo state and event suppressor, and an editor pane that forwards the clue
// operations to the tab as the real editor pane does. The other services record their calls.
#include "cluelist/ClueListWindow.h"
#include "cluelist/CluesTab.h"
#include "framework/Dialogs.h"
#include "model/PuzzleState.h"
#include "shell/EventSuppressor.h"
#include "undo/EditorPaneServices.h"
#include "undo/PuzzleMakingServices.h"
#include "undo/StylePaneServices.h"
#include "undo/UndoState.h"

#include <QStringList>
#include <QTabWidget>
#include <QWidget>

#include <memory>

class FakeClueWindow;

class FakeCluePane : public EditorPaneServices {
 public:
  // Only stores the reference. The window passes itself in while it is still being constructed, so
  // nothing of the window may be used here.
  explicit FakeCluePane(FakeClueWindow& window) : mWindow(window) {}

  void ShowClue(ClueAndAnswer& clue) override;
  TextObject* ClueEdit(int index) override;
  void UpdateDataViews() override;
  int32_t SelectedTab() const override;
  void SelectTab(int32_t tab) override;
  bool BackgroundRadioIsOn(int32_t) const override { return false; }
  int32_t InsertClue(int32_t index, std::shared_ptr<ClueAndAnswer> clue) override;
  void DeleteClue(int32_t index, bool suppress) override;
  StyledEditField& ClueEditField(int32_t index) override;

 private:
  // Not owned. The pane is a member of the window it refers to, so the reference stays valid for
  // the pane's whole life.
  FakeClueWindow& mWindow;
};

class FakeStyle : public StylePaneServices {
 public:
  void UpdateFontPane(StyledEditField*) override {}
};

class FakeMaking : public PuzzleMakingServices {
 public:
  bool DoesPuzzleNeedUpdate() override { return false; }
  // Reports that no puzzle was made and neither keeps nor runs the action passed in, so work that
  // depends on a finished puzzle must not be expected in these tests.
  bool MakeOrUpdatePuzzle(int32_t, ActionPtr) override { return false; }
  GridStateSaver PuzzleBeforeRun() const override { return {}; }
  void SynchronizePuzzleEngineManager(int32_t) override {}
  void ReAddAllWordsToGrid() override {}
};

class FakeClueWindow : public QWidget, public ClueListWindow {
 public:
  FakeClueWindow();
  ~FakeClueWindow() override;

  std::shared_ptr<ClueAndAnswer> AddClue(const QString& clueText, const QString& answerText);
  // Lays the answer across from (x, y) and marks the entry placed with the number.
  void Place(ClueAndAnswer& clue, int x, int y, int number);
  // Hands out the state's own list, not a copy, so a change made through it bypasses the undo
  // state.
  ClueList& Clues() { return mState->mMasterClues; }
  QStringList ClueTexts() const;
  QStringList AnswerTexts() const;
  // The clue indices of the cell.
  QList<int> CellNums(int x, int y) const;

  // ClueListWindow
  UndoState& GetUndoState() override { return undoState; }
  // These three calls share one suppressor, so a control suppressed by one part of the code is
  // seen as suppressed by any other part that asks through this window.
  bool AreEventsSuppressed(const QObject* control) override { return suppressor.AreEventsSuppressed(control); }
  void Suppress(const QObject* control) override { suppressor.Suppress(control); }
  void Unsuppress(const QObject* control) override { suppressor.Unsuppress(control); }
  // The field is not owned, and the pointer is null until some code sets one.
  void SetCurrentEditField(StyledEditField* field) override { currentEditField = field; }
  StyledEditField* GetCurrentEditField() override { return currentEditField; }
  void UpdateGrid(int32_t clueIndex, int32_t updateType) override;
  void HandleUpdatePuzzleWithSelected() override { log << "HandleUpdatePuzzleWithSelected"; }
  void SpellingTextChanged() override { ++spellingTextChanges; }
  // The path follows the name after one space, so importing /tmp/a.txt adds the entry "ImportFile
  // /tmp/a.txt".
  void ImportFile(const QString& path) override { log << "ImportFile " + path; }

  // DocumentWindowServices
  PuzzleState* GetPuzzleState() override { return mState.get(); }
  // Narrows the return type, so a test gets the concrete pane without a cast while callers through
  // the interface see the general one.
  FakeCluePane& EditorPane() override { return pane; }
  QWidget* DialogParent() override { return this; }
  // Upper-casing makes the step visible: "cat" comes back as "CAT", so a test can tell an answer
  // that passed through here from a raw one.
  QString ApplyGridWordPrefs(const QString& answer) override { return answer.toUpper(); }
  bool IsTextRightToLeft() override { return false; }
  void SubmitClueChange(ClueAndAnswer& clue, int which, const QString& text, bool warn) override;
  void ResizePuzzle(int, int, bool) override {}
  void RepaintPreview() override { ++repaints; }
  void UpdatePuzzleInfoWindow() override {}
  void UpdatePuzzleMaskEditor() override {}
  StylePaneServices& FontPane() override { return style; }
  PuzzleMakingServices& PuzzleEngineManager() override { return making; }
  void SetDirtyFlag() override { ++dirtyMarks; }
  void RevealControl(QWidget*) override {}
  void UpdateNow() override {}
  void InitGrid() override;
  bool TrimPuzzle() override { return false; }
  bool ShiftPuzzle(int32_t, int32_t, bool) override { return false; }
  void SetGridMask(const GridMask&, bool) override {}
  void Act_SetAllPuzzleSettings(const PuzzleSettings&, bool) override {}
  void Act_SetPuzzleType(int32_t, bool) override {}
  void Act_SetBackdropType(int32_t, bool) override {}
  void Act_SetTitle(StyledEditField&, const QString&) override {}
  void Act_SetTitleAlignment(StyledEditField&, int32_t) override {}
  std::unique_ptr<PageSetupCopy> CopyPageSetup() override { return nullptr; }
  void Act_SetPageSetup(const PageSetupCopy&) override {}
  bool HandlePageSetup() override { return false; }
  bool HandlePageMargins() override { return false; }

  // As the first data member it is ready before the other members are built and goes away after
  // them.
  ScriptedDialogs dialogs;
  UndoState undoState;
  EventSuppressor suppressor;
  // This pointer and the next have no initial value, so the constructor has to set both before
  // anything reads them.
  QTabWidget* tabs;
  CluesTab* cluesTab;
  FakeCluePane pane{*this};
  FakeStyle style;
  FakeMaking making;
  StyledEditField* currentEditField = nullptr;
  QStringList log;
  int dirtyMarks = 0;
  int repaints = 0;
  int spellingTextChanges = 0;
  int beeps = 0;

 private:
  // Owned here. GetPuzzleState and Clues hand out access without ownership, so what they return
  // must not outlive the window.
  std::unique_ptr<PuzzleState> mState;
};
