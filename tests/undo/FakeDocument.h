#pragma once
// A document for action tests: a real puzzle state behind recording stand-ins for the document
// window, its panes, its edit fields and its puzzle-making controller. Every call an action
// makes is written to one log, so tests can check what happened and in which order.
#include "RecordingPause.h"
#include "framework/Dialogs.h"
#include "model/ClueAndAnswer.h"
#include "model/PuzzleState.h"
#include "undo/DocumentWindowServices.h"
#include "undo/PuzzleMakingServices.h"
#include "undo/StyledEditField.h"
#include "undo/StylePaneServices.h"
#include "undo/UndoState.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class FakeDocumentWindow;

using CallLog = QStringList;

class FakeEditField : public StyledEditField {
 public:
  FakeEditField(CallLog& log, QString name) : mLog(log), mName(std::move(name)) {}

  // What the field holds after the user typed: the new text with the caret after the typing.
  void Type(const QString& newText, int32_t caret);

  QString GetText(int32_t) const override { return text; }
  int32_t SelStart() const override { return selStart; }
  int32_t SelLength() const override { return selLength; }
  void SetSelStart(int32_t start) override { selStart = start; }
  void SetSelLength(int32_t length) override { selLength = length; }
  int32_t GetPreviousSelStart() const override { return previousSelStart; }
  int32_t GetPreviousSelLength() const override { return previousSelLength; }
  int32_t Alignment() const override { return alignment; }
  QString StringStorage() const override { return storage; }
  UberStyleRun GetEditStyle() const override { return style; }
  void SetEditStyle(const UberStyleRun& newStyle, bool notify) override;
  void Refresh() override { mLog << "Refresh " + mName; }
  void SetFocus() override { mLog << "SetFocus " + mName; }

  QString text;
  int32_t selStart = 0;
  int32_t selLength = 0;
  int32_t previousSelStart = 0;
  int32_t previousSelLength = 0;
  int32_t alignment = 1;
  QString storage;
  UberStyleRun style;

 private:
  CallLog& mLog;
  QString mName;
};

class FakeEditorPane : public EditorPaneServices {
 public:
  FakeEditorPane(FakeDocumentWindow& window, CallLog& log);

  void ShowClue(ClueAndAnswer& clue) override;
  TextObject* ClueEdit(int) override { return nullptr; }
  void UpdateDataViews() override { mLog << "UpdateDataViews"; }
  int32_t SelectedTab() const override { return tab; }
  void SelectTab(int32_t newTab) override;
  bool BackgroundRadioIsOn(int32_t index) const override { return backdropRadio == index; }
  int32_t InsertClue(int32_t index, std::shared_ptr<ClueAndAnswer> clue) override;
  void DeleteClue(int32_t index, bool suppress) override;
  StyledEditField& ClueEditField(int32_t index) override { return index == 0 ? clueField : answerField; }

  int32_t tab = 0;
  int32_t backdropRadio = 0;
  FakeEditField clueField;
  FakeEditField answerField;

 private:
  FakeDocumentWindow& mWindow;
  CallLog& mLog;
};

class FakeStylePane : public StylePaneServices {
 public:
  explicit FakeStylePane(CallLog& log) : mLog(log) {}
  void UpdateFontPane(StyledEditField* field) override;
  UberStyleRun shown;

 private:
  CallLog& mLog;
};

class FakeController : public PuzzleMakingServices {
 public:
  FakeController(FakeDocumentWindow& window, CallLog& log) : mWindow(window), mLog(log) {}

  bool DoesPuzzleNeedUpdate() override;
  // Stores the puzzle before its run, as the controller does.
  bool MakeOrUpdatePuzzle(int32_t mode, ActionPtr action) override;
  GridStateSaver PuzzleBeforeRun() const override { return mBefore; }
  void SynchronizePuzzleEngineManager(int32_t mode) override { mLog << QString("SynchronizePuzzleEngineManager %1").arg(mode); }
  void ReAddAllWordsToGrid() override { mLog << "ReAddAllWordsToGrid"; }

  // Refuses the next runs, as when the making thread is busy or the user cancelled.
  bool refuse = false;
  // Makes runs end later: the test completes them through the undo state.
  bool finishLater = false;
  int runs = 0;
  ActionPtr waiting;

 private:
  FakeDocumentWindow& mWindow;
  CallLog& mLog;
  GridStateSaver mBefore;
};

// The page geometry of the fake window: a printer setup the dialog edits in place and a page setup.
struct FakePageGeometry {
  int paperWidth = 612;
  int leftMargin = 36;
  bool operator==(const FakePageGeometry&) const = default;
};

class FakeDocumentWindow : public DocumentWindowServices {
 public:
  FakeDocumentWindow();
  ~FakeDocumentWindow() override;

  // Puzzle building for tests.
  std::shared_ptr<ClueAndAnswer> AddClue(const QString& clueText, const QString& answerText);
  // Lays the answer across from (x, y) into the grid and marks the entry placed and numbered.
  void Place(ClueAndAnswer& clue, int x, int y, int number);
  // A compact picture of the grid: rows of letters, '.' for an empty cell.
  QString GridPicture() const;
  PuzzleState& State() { return *mState; }
  const PuzzleState& GetPuzzleStateConst() const { return *mState; }

  PuzzleState* GetPuzzleState() override { return mState.get(); }
  FakeEditorPane& EditorPane() override { return mPane; }
  QWidget* DialogParent() override { return &widget; }
  QString ApplyGridWordPrefs(const QString& answer) override;
  bool IsTextRightToLeft() override { return false; }
  void SubmitClueChange(ClueAndAnswer& clue, int which, const QString& text, bool warn) override;
  void ResizePuzzle(int maxX, int maxY, bool repaint) override;
  void RepaintPreview() override { log << "RepaintPreview"; }
  void UpdatePuzzleInfoWindow() override { log << "UpdatePuzzleInfoWindow"; }
  void UpdatePuzzleMaskEditor() override { log << "UpdatePuzzleMaskEditor"; }

  FakeStylePane& FontPane() override { return mStylePane; }
  FakeController& PuzzleEngineManager() override { return mController; }
  void SetDirtyFlag() override;
  void RevealControl(QWidget* control) override;
  void UpdateNow() override { log << "UpdateNow"; }
  void InitGrid() override;
  bool TrimPuzzle() override;
  bool ShiftPuzzle(int32_t dx, int32_t dy, bool repaint) override;
  void SetGridMask(const GridMask& mask, bool clearPuzzle) override;
  void Act_SetAllPuzzleSettings(const PuzzleSettings& settings, bool force) override;
  void Act_SetPuzzleType(int32_t type, bool force) override;
  void Act_SetBackdropType(int32_t type, bool force) override;
  void Act_SetTitle(StyledEditField& field, const QString& text) override;
  void Act_SetTitleAlignment(StyledEditField& field, int32_t alignment) override;
  std::unique_ptr<PageSetupCopy> CopyPageSetup() override;
  void Act_SetPageSetup(const PageSetupCopy& setup) override;
  bool HandlePageSetup() override;
  bool HandlePageMargins() override;

  CallLog log;
  RecordingPause pause;
  ScriptedDialogs dialogs;
  UndoState undoState;
  QWidget widget;
  bool dirty = false;
  FakePageGeometry page;
  // What the page dialogs do when the user confirms; without it they are cancelled.
  std::function<void(FakePageGeometry&)> pageDialogEdit;
  // What a make or update run lays into the grid.
  std::function<void(FakeDocumentWindow&)> makeRun;

 private:
  bool mMarks;
  std::unique_ptr<PuzzleState> mState;
  FakeEditorPane mPane;
  FakeStylePane mStylePane;
  FakeController mController;
};
