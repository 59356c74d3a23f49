/*
 * Test doubles for the interfaces that reading and writing a document file talk to.
 * FakeDocumentWindow owns a real puzzle state and undo state and hands out its fake pane, style
 * pane and controller through the overridden getters. Simple setters store their value in a public
 * field, while calls with no state to keep add a line to the shared log or do nothing. A test sets
 * the public fields or the model, runs the code, then looks at the fields and at the log lines.
 * The pane, its fields and the controller hold references to the window's log, so they cannot be
 * used once the window is gone.
 */
#pragma once
// A document window for the document-file tests: a real puzzle state and undo state behind
// recording stand-ins for the window, its editor pane and its fields. The setters keep the
// pane's controls and the model equal, as the real window's do, so what the reader applies the
// writer writes back; every call is written to one log.
#include "docfile/DocumentFileWindow.h"
#include "framework/Dialogs.h"
#include "render/PageSetup.h"
#include "render/PrinterSetup.h"
#include "model/PuzzleState.h"
#include "undo/PuzzleMakingServices.h"
#include "undo/StyledEditField.h"
#include "undo/StylePaneServices.h"
#include "undo/UndoState.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

using CallLog = QStringList;

// A page setup's margins in points.
struct PageMargins {
  int Top = 18;
  int Left = 18;
  int Right = 18;
  int Bottom = 18;
  friend bool operator==(const PageMargins&, const PageMargins&) = default;
};

// An edit field without a widget: one text, one selection, one alignment and one style. The log is
// held by reference, so it must outlive the field, and the reference member also means that a
// field cannot be assigned to.
class FakeField : public StyledEditField {
 public:
  FakeField(CallLog& log, QString name) : mLog(log), mName(std::move(name)) {}

  // The argument is ignored, and StringStorage gives the same string, so a test changes both by
  // assigning text.
  QString GetText(int32_t) const override { return text; }
  int32_t SelStart() const override { return selStart; }
  int32_t SelLength() const override { return selLength; }
  void SetSelStart(int32_t start) override { selStart = start; }
  void SetSelLength(int32_t length) override { selLength = length; }
  // The previous selection reads as empty at 0 even after SetSelStart or SetSelLength; no history
  // is kept.
  int32_t GetPreviousSelStart() const override { return 0; }
  int32_t GetPreviousSelLength() const override { return 0; }
  int32_t Alignment() const override { return alignment; }
  QString StringStorage() const override { return text; }
  // One style stands for the whole text, so the selection has no influence on what is returned.
  UberStyleRun GetEditStyle() const override { return style; }
  void SetEditStyle(const UberStyleRun& newStyle, bool notify) override;
  void Refresh() override {}
  void SetFocus() override { mLog << "SetFocus " + mName; }

  QString text;
  int32_t selStart = 0;
  int32_t selLength = 0;
  int32_t alignment = 0;
  UberStyleRun style;

 private:
  CallLog& mLog;
  QString mName;
};

class FakePane : public DocumentFilePane {
 public:
  // FakeField has no default constructor, so the constructor has to give both titles, the clue
  // field and the answer field their log and name.
  explicit FakePane(CallLog& log);

  // ClueEditorPane
  void ShowClue(ClueAndAnswer&) override {}
  // Gives no text object; the clue and answer fields are reached through ClueEditField instead.
  TextObject* ClueEdit(int) override { return nullptr; }
  void UpdateDataViews() override { mLog << "UpdateDataViews"; }
  // EditorPaneServices
  int32_t SelectedTab() const override { return 0; }
  void SelectTab(int32_t) override {}
  // One stored index models the radio group, so two buttons can't be on together: with 0 stored,
  // index 0 reads as on and index 1 as off.
  bool BackgroundRadioIsOn(int32_t index) const override { return backgroundRadio == index; }
  int32_t InsertClue(int32_t, std::shared_ptr<ClueAndAnswer>) override { return 0; }
  void DeleteClue(int32_t, bool) override {}
  // Index 0 is the clue; every other value gives the answer field, with no range check.
  StyledEditField& ClueEditField(int32_t index) override { return index == 0 ? clueField : answerField; }
  // DocumentFilePane
  StyledEditField& TitleEdit(int32_t index) override { return titles[size_t(index)]; }
  bool CrosswordOptionsIsOn(int32_t index) const override { return crosswordOptions[size_t(index)]; }
  bool AllowIslandsBoxIsOn() const override { return allowIslands; }
  bool WordSearchOptionsIsOn(int32_t index) const override { return wordSearchOptions[size_t(index)]; }
  int32_t WSCluesWordBankToggleRow() const override { return toggleRow; }
  // Three boxes here, so the index runs from 0 to 2, unlike the two-element option arrays above.
  bool WordBankScrambleIsOn(int32_t index) const override { return scramble[size_t(index)]; }
  QString BlockSizeEditText() const override { return blockSizeText; }
  void LoadActiveLanguagePopup() override { mLog << "LoadActiveLanguagePopup"; }
  // Kept as state and not logged, so a test sees the last value set but not how often it was set.
  void SetNextButtonEnabled(bool enabled) override { nextEnabled = enabled; }
  void SetCurrentClue(int32_t index) override { currentClue = index; }
  void EnableDisableFirstPreviousNextLast() override { mLog << "EnableDisableFirstPreviousNextLast"; }
  // Leaves a log line and makes nothing; a test checks that the button was pushed, not what a run
  // would produce.
  void PushMakePuzzleButton() override { mLog << "PushMakePuzzleButton"; }

  std::array<FakeField, 2> titles;
  FakeField clueField;
  FakeField answerField;
  int32_t backgroundRadio = 0;
  // The two start values differ, so a mix-up of the indexes gives a different reading.
  std::array<bool, 2> crosswordOptions{false, true};
  bool allowIslands = false;
  std::array<bool, 2> wordSearchOptions{true, false};
  int32_t toggleRow = 1;
  std::array<bool, 3> scramble{false, false, false};
  // Held as text, as an edit field would hold it; turning it into a number is left to the caller.
  QString blockSizeText = QStringLiteral("22");
  bool nextEnabled = true;
  // Stays -1 until SetCurrentClue is called, which tells "never set" apart from the first clue at
  // 0.
  int32_t currentClue = -1;

 private:
  CallLog& mLog;
};

class FakeStylePane : public StylePaneServices {
 public:
  void UpdateFontPane(StyledEditField*) override {}
};

// Reports that nothing needs an update and that nothing was made, so no puzzle run starts from
// here. The one call that leaves a trace is SynchronizePuzzleEngineManager.
class FakeController : public PuzzleMakingServices {
 public:
  explicit FakeController(CallLog& log) : mLog(log) {}
  bool DoesPuzzleNeedUpdate() override { return false; }
  bool MakeOrUpdatePuzzle(int32_t, ActionPtr) override { return false; }
  GridStateSaver PuzzleBeforeRun() const override { return {}; }
  // The mode becomes part of the line, so a call with 1 is found as
  // "SynchronizePuzzleEngineManager 1" and a wrong mode shows in the log.
  void SynchronizePuzzleEngineManager(int32_t mode) override {
    mLog << QString("SynchronizePuzzleEngineManager %1").arg(mode);
  }
  void ReAddAllWordsToGrid() override {}

 private:
  CallLog& mLog;
};

class FakeDocumentWindow : public DocumentFileWindow {
 public:
  FakeDocumentWindow();

  PuzzleState& State() { return mState; }
  // Follows the state's pointer at each call. Fetch it again after something may have replaced the
  // settings object, since a kept reference would still name the old one.
  PuzzleSettings& Settings() { return *mState.mPuzzleSettings; }
  // Log lines that start with the prefix.
  QStringList Calls(const QString& prefix) const;

  // PuzzleWindow
  PuzzleState* GetPuzzleState() override { return &mState; }
  QWidget* DialogParent() override { return &widget; }
  // Upper-casing is the one preference applied: "cat" becomes "CAT", and spaces or punctuation
  // stay as they are.
  QString ApplyGridWordPrefs(const QString& answer) override { return answer.toUpper(); }
  bool IsTextRightToLeft() override { return false; }
  void SubmitClueChange(ClueAndAnswer&, int, const QString&, bool) override {}
  void ResizePuzzle(int maxX, int maxY, bool repaint) override;
  void RepaintPreview() override { log << "RepaintPreview"; }
  void PrepareNextPaint() override { log << "PrepareNextPaint"; }
  void UpdatePuzzleInfoWindow() override { log << "UpdatePuzzleInfoWindow"; }
  void UpdatePuzzleMaskEditor() override {}
  // DocumentWindowServices
  FakePane& EditorPane() override { return pane; }
  FakeStylePane& FontPane() override { return mStylePane; }
  FakeController& PuzzleEngineManager() override { return mController; }
  // Both SetDirtyFlag overloads, ClearDirtyFlag and GetDirtyFlag work on the same bool. None of
  // them logs, so a test sees the final state and not the calls that led to it.
  void SetDirtyFlag() override { dirty = true; }
  void RevealControl(QWidget*) override {}
  void UpdateNow() override {}
  void InitGrid() override { log << "InitGrid"; }
  bool TrimPuzzle() override { return false; }
  bool ShiftPuzzle(int32_t, int32_t, bool) override { return false; }
  void SetGridMask(const GridMask&, bool) override {}
  void Act_SetAllPuzzleSettings(const PuzzleSettings&, bool) override {}
  void Act_SetPuzzleType(int32_t type, bool force) override;
  void Act_SetBackdropType(int32_t type, bool force) override;
  void Act_SetTitle(StyledEditField& field, const QString& text) override;
  void Act_SetTitleAlignment(StyledEditField& field, int32_t alignment) override;
  // There is no copy to give: the result is null, and Act_SetPageSetup ignores what it is handed.
  std::unique_ptr<PageSetupCopy> CopyPageSetup() override { return nullptr; }
  void Act_SetPageSetup(const PageSetupCopy&) override {}
  bool HandlePageSetup() override { return false; }
  bool HandlePageMargins() override { return false; }
  // DocumentFileWindow
  int32_t GetLanguage() override;
  void SetActiveLanguage(int32_t index) override;
  void Act_SetAnswersVisible(bool visible, bool force) override;
  void Act_SetImagePlacement(int32_t placement, bool force) override;
  void Act_SetBackdropColor(const QColor& colour, bool force) override;
  void Act_SetWSPlacementOptions(int32_t index, bool allow, bool force) override;
  void Act_SetAllowIslandsCW(bool allow, bool force) override;
  void Act_SetShowWordLengths(bool show, bool force) override;
  void Act_SetShowOptions(int32_t index, bool show, bool force) override;
  void Act_ToggleCluesAndWordBank(int32_t index, bool force) override;
  void Act_SetWordBankScramble(int32_t index, bool scramble, bool force) override;
  void Act_SetMinMaxAnswerCount(int32_t minimum, int32_t maximum, bool force) override;
  void Act_SetDesiredBlockSize(int32_t size, bool force) override;
  void SetIdealBlockWidth(int32_t width) override { idealBlockWidth = width; }
  void SetIdealBlockHeight(int32_t height) override { idealBlockHeight = height; }
  DocumentWebSettings GetWebSettings() override { return web; }
  void SetWebSettings(const DocumentWebSettings& settings) override { web = settings; }
  PageSetup& GetPageSetup() override { return pageSetup; }
  PrinterSetup& GetPrinterSetup() override { return printerSetup; }
  PageMargins Margins() const;
  void SetMargins(const PageMargins& margins);
  void ScrollPreviewToOrigin() override { log << "ScrollPreviewToOrigin"; }
  void GetBackgroundPicture() override { log << "GetBackgroundPicture"; }
  void SetDirtyFlag(bool newDirty) override { dirty = newDirty; }
  void ClearDirtyFlag() override { dirty = false; }
  bool GetDirtyFlag() override { return dirty; }
  UndoState& GetUndoState() override { return undoState; }
  void SetSuppressDrawing(bool suppress) override;
  void SetPuzzlePageCount(int32_t count) override { pageCount = count; }
  void ClearSpellingIgnoreList() override { log << "ClearSpellingIgnoreList"; }
  // Stores the pointer without owning it; it is valid only as long as the field it names.
  void SetCurrentEditField(StyledEditField* field) override { currentEditField = field; }
  void InitGridWithNewSize(int32_t maxX, int32_t maxY, bool blank) override;
  void CalculateActualBlockSize() override { log << "CalculateActualBlockSize"; }
  void SynchronizePuzzleEngine() override { log << "SynchronizePuzzleEngine"; }
  bool ReAddAllWordsToGrid() override;
  void ShowWindow() override { log << "ShowWindow"; }
  std::optional<QFileInfo> GetProjectFolder() override { return projectFolder; }
  void SetProjectFolder(const std::optional<QFileInfo>& file) override;
  bool WarnUserAboutDirtyAnswerPositions(const QString& actionName) override;
  bool IsProjectAlreadyOpen(const QFileInfo& file) override;
  // Logs the file name without its folder, so the line is the same wherever a temporary folder
  // lies: Puzzle.wlz gives "AddRecentItem Puzzle.wlz".
  void AddRecentItem(const QFileInfo& file) override { log << "AddRecentItem " + file.fileName(); }
  bool AskSaveChanges() override;
  void ClosePuzzleMaskEditor() override { log << "ClosePuzzleMaskEditor"; }
  void EndPuzzleMaking() override { log << "EndPuzzleMaking"; }
  void RemoveMainWindow() override { log << "RemoveMainWindow"; }
  void HandleException(std::exception_ptr error) override;

  // Declared ahead of pane and mController, which are built with a reference to it. Members are
  // constructed in this order and destroyed in reverse, so the log is there for as long as they
  // are.
  CallLog log;
  FakePane pane{log};
  UndoState undoState;
  // A real widget, so a QApplication must exist before a FakeDocumentWindow is constructed.
  QWidget widget;
  bool dirty = false;
  bool suppressDrawing = false;
  int32_t idealBlockWidth = 0;
  int32_t idealBlockHeight = 0;
  int32_t pageCount = 0;
  StyledEditField* currentEditField = nullptr;
  DocumentWebSettings web;
  PageSetup pageSetup;
  PrinterSetup printerSetup;
  std::optional<QFileInfo> projectFolder;
  QStringList reportedErrors;
  // Answers the dirty-answers question; true goes on.
  bool answersDirtyGoOn = true;
  // Files open in other windows.
  QStringList openElsewhere;
  // What the grid rebuild after an open reports: true when some answer no longer fitted.
  bool someAnswersDropped = false;
  // Thrown by SetActiveLanguage when set, as an error in the middle of a read.
  std::function<void()> onSetActiveLanguage;

 private:
  PuzzleState mState;
  FakeStylePane mStylePane;
  FakeController mController{log};
};
