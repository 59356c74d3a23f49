/*
 * Lets a test act on a pane's control or expire a timer, then check the model, the undo list, the
 * log and the dirty flag. PaneTestWindow implements the window interfaces itself and returns
 * itself as the clue window, so the panes' calls land in one object with one state. Many services
 * do nothing or give a fixed answer. The setters and the suppression queries share one
 * EventSuppressor, which is how a pane can learn that a change came from the window.
 */
#pragma once
// A document window for the pane tests: a real puzzle state, undo state and event suppressor
// around the real editor and style panes. Its setters change the model and set the pane's
// controls with their events suppressed, as the document window's do, and write what they did
// to a log; services the panes only call (pictures, preferences, making) are logged.
#include "cluelist/ClueListWindow.h"
#include "framework/Dialogs.h"
#include "model/PuzzleState.h"
#include "panes/EditorPaneControl.h"
#include "panes/EditorPaneWindow.h"
#include "panes/FontsPaneControl.h"
#include "render/PageSetup.h"
#include "render/PrinterSetup.h"
#include "shell/EventSuppressor.h"
#include "tests/panes/ManualTimers.h"
#include "tests/undo/RecordingPause.h"
#include "undo/PuzzleMakingServices.h"
#include "undo/StyledEditField.h"
#include "undo/UndoState.h"

#include <QStringList>
#include <QWidget>

#include <exception>
#include <map>
#include <memory>
#include <vector>

// A styled field with its style as plain data.
class TestStyledField : public StyledEditField {
 public:
  // The index is ignored, and StringStorage returns the same string, so the field has a single
  // text.
  QString GetText(int32_t) const override { return text; }
  // The selection stays empty at position 0; the setters below ignore attempts to move it.
  int32_t SelStart() const override { return 0; }
  int32_t SelLength() const override { return 0; }
  void SetSelStart(int32_t) override {}
  void SetSelLength(int32_t) override {}
  int32_t GetPreviousSelStart() const override { return 0; }
  int32_t GetPreviousSelLength() const override { return 0; }
  int32_t Alignment() const override { return 1; }
  QString StringStorage() const override { return text; }
  UberStyleRun GetEditStyle() const override { return style; }
  // The style is replaced whole whatever the second argument says, so a test can read what the
  // pane published from the style member.
  void SetEditStyle(const UberStyleRun& newStyle, bool) override { style = newStyle; }
  void Refresh() override {}
  void SetFocus() override {}

  QString text;
  UberStyleRun style;
};

// A puzzle maker that never has work: no puzzle needs an update and a request to make one reports
// false, so pane tests generate nothing through it.
class PaneTestController : public PuzzleMakingServices {
 public:
  bool DoesPuzzleNeedUpdate() override { return false; }
  bool MakeOrUpdatePuzzle(int32_t, ActionPtr) override { return false; }
  void SynchronizePuzzleEngineManager(int32_t) override {}
  void ReAddAllWordsToGrid() override {}
};

// Owns the model, the suppressor, the timer lists and both panes. The panes receive the window by
// reference when they are built, so they must not outlive it.
class PaneTestWindow : public QWidget, public EditorPaneWindow, public ClueListWindow {
 public:
  // Builds both panes with manual timers and opens them, as the window does once it is built.
  PaneTestWindow();
  // Destroys both panes before the members they were built on.
  ~PaneTestWindow() override;

  EditorPaneControl& Pane() { return *mPane; }
  FontsPaneControl& StylePane() { return *mStylePane; }
  // This is the live model: writing through it changes a setting without touching the controls,
  // the log or the dirty flag.
  PuzzleSettings& Settings() { return *mState.mPuzzleSettings; }
  PuzzleState& State() { return mState; }
  // The editor pane's timers in creation order: minimum, maximum, block size, width, height.
  ManualTimer& EditorTimer(int index) { return *mEditorTimers.made.at(size_t(index)); }
  // The style pane's: size, type-ahead.
  ManualTimer& StyleTimer(int index) { return *mStyleTimers.made.at(size_t(index)); }
  // The description of the undo list's top step, empty without one.
  QString TopStep() const;
  // Log lines that start with the prefix.
  QStringList Calls(const QString& prefix) const;

  // The setters the pane's settings reach; each also writes one line to the log.
  void Act_SetNextPuzzleSize(int32_t index, int32_t value, bool force);
  // Takes the whole settings because the image and its path are copied together.
  void Act_SetBackdropImage(const PuzzleSettings& settings, bool force);

  // PuzzleWindow
  PuzzleState* GetPuzzleState() override { return &mState; }
  QWidget* DialogParent() override { return this; }
  // Only changes the case, so "cat" becomes "CAT"; no stored preference is consulted.
  QString ApplyGridWordPrefs(const QString& answer) override { return answer.toUpper(); }
  bool IsTextRightToLeft() override { return false; }
  void SubmitClueChange(ClueAndAnswer&, int, const QString&, bool) override {}
  void ResizePuzzle(int, int, bool) override {}
  // Logged instead of painted, so a test can count the requests with Calls("RepaintPreview").
  void RepaintPreview() override { log << "RepaintPreview"; }
  void UpdatePuzzleInfoWindow() override {}
  void UpdatePuzzleMaskEditor() override {}
  // DocumentWindowServices
  EditorPaneControl& EditorPane() override { return *mPane; }
  FontsPaneControl& FontPane() override { return *mStylePane; }
  PaneTestController& PuzzleEngineManager() override { return mController; }
  void SetDirtyFlag() override { dirty = true; }
  void RevealControl(QWidget* control) override;
  void UpdateNow() override {}
  void InitGrid() override { log << "InitGrid"; }
  bool TrimPuzzle() override { return false; }
  bool ShiftPuzzle(int32_t, int32_t, bool) override { return false; }
  void SetGridMask(const GridMask&, bool) override {}
  void Act_SetAllPuzzleSettings(const PuzzleSettings& settings, bool force) override;
  void Act_SetPuzzleType(int32_t type, bool force) override;
  void Act_SetBackdropType(int32_t type, bool force) override;
  void Act_SetTitle(StyledEditField& field, const QString& text) override;
  void Act_SetTitleAlignment(StyledEditField& field, int32_t alignment) override;
  // There is no page setup to copy here: the result is null, and the matching setter does nothing.
  std::unique_ptr<PageSetupCopy> CopyPageSetup() override { return nullptr; }
  void Act_SetPageSetup(const PageSetupCopy&) override {}
  bool HandlePageSetup() override { return false; }
  bool HandlePageMargins() override { return false; }
  // DocumentFileWindow
  int32_t GetLanguage() override { return mState.mPuzzleSettings->mActiveLang; }
  // Writes the model only. The validity check, the popup, the log line and the dirty flag belong
  // to Act_SetActiveLanguage.
  void SetActiveLanguage(int32_t index) override { mState.mPuzzleSettings->mActiveLang = index; }
  void Act_SetAnswersVisible(bool visible, bool force) override;
  void Act_SetImagePlacement(int32_t placement, bool force) override;
  void Act_SetBackdropColor(const QColor& colour, bool force) override;
  void Act_SetWSPlacementOptions(int32_t index, bool allow, bool force) override;
  void Act_SetAllowIslandsCW(bool allow, bool force) override;
  void Act_SetShowOptions(int32_t index, bool show, bool force) override;
  void Act_ToggleCluesAndWordBank(int32_t index, bool force) override;
  void Act_SetWordBankScramble(int32_t index, bool scramble, bool force) override;
  void Act_SetMinMaxAnswerCount(int32_t minimum, int32_t maximum, bool force) override;
  void Act_SetDesiredBlockSize(int32_t size, bool force) override;
  void SetIdealBlockWidth(int32_t) override {}
  void SetIdealBlockHeight(int32_t) override {}
  // Builds default settings on each call; what SetWebSettings receives is not kept.
  DocumentWebSettings GetWebSettings() override { return {}; }
  void SetWebSettings(const DocumentWebSettings&) override {}
  PageSetup& GetPageSetup() override { return mPageSetup; }
  PrinterSetup& GetPrinterSetup() override { return mPrinterSetup; }
  void ScrollPreviewToOrigin() override {}
  void GetBackgroundPicture() override { log << "GetBackgroundPicture"; }
  // Can set or clear the flag, where the overload without an argument only raises it.
  void SetDirtyFlag(bool newDirty) override { dirty = newDirty; }
  void ClearDirtyFlag() override { dirty = false; }
  bool GetDirtyFlag() override { return dirty; }
  UndoState& GetUndoState() override { return undoState; }
  void SetSuppressDrawing(bool) override {}
  void SetPuzzlePageCount(int32_t) override {}
  void ClearSpellingIgnoreList() override {}
  void SetCurrentEditField(StyledEditField* field) override;
  void InitGridWithNewSize(int32_t, int32_t, bool) override {}
  void CalculateActualBlockSize() override { log << "CalculateActualBlockSize"; }
  void SynchronizePuzzleEngine() override {}
  bool ReAddAllWordsToGrid() override { return false; }
  void ShowWindow() override {}
  std::optional<QFileInfo> GetProjectFolder() override { return std::nullopt; }
  void SetProjectFolder(const std::optional<QFileInfo>&) override {}
  // Answers true without opening a dialog, as AskSaveChanges does.
  bool WarnUserAboutDirtyAnswerPositions(const QString&) override { return true; }
  bool IsProjectAlreadyOpen(const QFileInfo&) override { return false; }
  void AddRecentItem(const QFileInfo&) override {}
  bool AskSaveChanges() override { return true; }
  void ClosePuzzleMaskEditor() override {}
  void RemoveMainWindow() override {}
  // The exception is dropped, neither rethrown nor logged.
  void HandleException(std::exception_ptr) override {}
  // EditorPaneWindow
  ClueListWindow& ClueWindow() override { return *this; }
  // ClueListWindow
  void UpdateGrid(int32_t, int32_t) override {}
  void HandleUpdatePuzzleWithSelected() override {}
  void SpellingTextChanged() override {}
  // These three share one suppressor with the window's own setters, so a pane that asks about a
  // control during a setter sees that setter's suppression. A Suppress call has to be paired with
  // an Unsuppress for the same control.
  bool AreEventsSuppressed(const QObject* control) override { return mSuppressor.AreEventsSuppressed(control); }
  void Suppress(const QObject* control) override { mSuppressor.Suppress(control); }
  void Unsuppress(const QObject* control) override { mSuppressor.Unsuppress(control); }
  StyledEditField* GetCurrentEditField() override { return currentEditField; }
  void MakePuzzle() override { log << "MakePuzzle"; }
  void Act_SetActiveLanguage(int32_t index, bool force) override;
  // Records the request but leaves savedLanguageName alone; a test sets that member to choose what
  // SavedLanguageName returns.
  void SaveCurrentLanguageName() override { log << "SaveCurrentLanguageName"; }
  QString SavedLanguageName() override { return savedLanguageName; }
  void ShowLanguagePreferences() override { log << "ShowLanguagePreferences"; }
  void SetFolderItemToBackdropPicture(const QString& filePath) override;
  void LoadSpecialChars(bool force) override { log << QString("LoadSpecialChars %1").arg(force); }

  // Lines are appended as the calls happen and nothing in this class clears them, so a test
  // interested in one step empties the log first or compares counts.
  QStringList log;
  RecordingPause pause;
  ScriptedDialogs dialogs;
  UndoState undoState;
  bool dirty = false;
  // Not owned: the field must stay alive until another field or null is set.
  StyledEditField* currentEditField = nullptr;
  QString savedLanguageName;

 private:
  // Runs the change with the control's events suppressed.
  template <class Change>
  void WithSuppressed(const QObject* control, Change change) {
    // The change runs between the two calls so that signals it emits directly reach the pane while
    // the control is still marked. Work that arrives later through the event loop is not covered.
    // The change has to return normally, because the control is released only afterwards.
    Suppress(control);
    change();
    Unsuppress(control);
  }

  // Members are built in this order and destroyed in reverse, so the model, the suppressor and the
  // timer lists exist before the panes and outlast them.
  PuzzleState mState;
  EventSuppressor mSuppressor;
  PageSetup mPageSetup;
  PrinterSetup mPrinterSetup;
  PaneTestController mController;
  // A factory captures the address of its list and adds a pointer for every timer it makes, so the
  // list must stay in place while its pane can create timers. Separate lists let EditorTimer and
  // StyleTimer both count from 0. The pointers do not own the timers and are usable only while the
  // timers live.
  ManualTimers mEditorTimers;
  ManualTimers mStyleTimers;
  std::unique_ptr<FontsPaneControl> mStylePane;
  std::unique_ptr<EditorPaneControl> mPane;
};
