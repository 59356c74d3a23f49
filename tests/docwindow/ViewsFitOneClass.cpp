// Every lower library reaches the document window, its editor pane and the styled edit field
// through views of its own. Each class below derives from every view its real counterpart must
// implement, next to the Qt base that counterpart has, and overrides every operation once: when
// two views give one operation different signatures, or a view's name collides with the Qt base,
// this file no longer compiles. Nothing here runs; the operations are declared, never defined.
#include "docfile/DocumentFileWindow.h"
#include "engine/EngineDocumentWindow.h"
#include "making/PuzzleMakingWindow.h"
#include "model/TextObject.h"
#include "render/PreviewDocumentWindow.h"
#include "undo/StyledEditField.h"
#include "undo/StylePaneServices.h"

#include <QMainWindow>
#include <QTextEdit>
#include <QWidget>

#include <type_traits>

namespace {

// Names only DocumentFilePane beside the Qt base, and reaches ClueEditorPane and
// EditorPaneServices through it. It stands before the window class because EditorPane() there
// returns it in place of the view's own type, and such a covariant return needs the complete
// class.
class EveryEditorPaneView : public QWidget, public DocumentFilePane {
 public:
  // ClueEditorPane
  void ShowClue(ClueAndAnswer& clue) override;
  // Gives the field as the spell checker's text, while ClueEditField below gives it as a styled
  // field. Functions that differ only in an unrelated return type cannot stand in one class, so
  // the two need separate names.
  TextObject* ClueEdit(int index) override;
  void UpdateDataViews() override;
  // EditorPaneServices
  int32_t SelectedTab() const override;
  void SelectTab(int32_t tab) override;
  bool BackgroundRadioIsOn(int32_t index) const override;
  int32_t InsertClue(int32_t index, std::shared_ptr<ClueAndAnswer> clue) override;
  void DeleteClue(int32_t index, bool suppress) override;
  StyledEditField& ClueEditField(int32_t index) override;
  // DocumentFilePane
  StyledEditField& TitleEdit(int32_t index) override;
  bool CrosswordOptionsIsOn(int32_t index) const override;
  bool AllowIslandsBoxIsOn() const override;
  bool WordSearchOptionsIsOn(int32_t index) const override;
  int32_t WSCluesWordBankToggleRow() const override;
  bool WordBankScrambleIsOn(int32_t index) const override;
  QString BlockSizeEditText() const override;
  void LoadActiveLanguagePopup() override;
  void SetNextButtonEnabled(bool enabled) override;
  void SetCurrentClue(int32_t index) override;
  void EnableDisableFirstPreviousNextLast() override;
  void PushMakePuzzleButton() override;
};

// Has to be complete before the window class too, whose FontPane() returns it covariantly.
class EveryStylePaneView : public QWidget, public StylePaneServices {
 public:
  // Takes a pointer where most operations here take a reference, so a caller can pass null.
  void UpdateFontPane(StyledEditField* field) override;
};

// The styled edit field is both what the actions, the document file and the page routines use
// and a text the spell checker reads.
class EveryStyledFieldView : public QTextEdit, public StyledEditField, public TextObject {
 public:
  // StyledEditField
  QString GetText(int32_t part) const override;
  int32_t SelStart() const override;
  int32_t SelLength() const override;
  void SetSelStart(int32_t start) override;
  void SetSelLength(int32_t length) override;
  int32_t GetPreviousSelStart() const override;
  int32_t GetPreviousSelLength() const override;
  // QTextEdit has an alignment() of its own; the capital letter keeps the two names apart, as it
  // does for SetFocus and SetText below.
  int32_t Alignment() const override;
  QString StringStorage() const override;
  UberStyleRun GetEditStyle() const override;
  void SetEditStyle(const UberStyleRun& style, bool notify) override;
  void Refresh() override;
  void SetFocus() override;
  // TextObject
  QString GetText(int which) override;
  void SetText(const QString& text, int which, bool warn) override;
  void ShowWordContext(const QString& word, int position, int which) override;
  void SetTextNoTextChange(const QString& text, int which) override;
};

// Stands for the real document window, with all its views as bases at once. PuzzleWindow,
// LanguageWindow and DocumentWindowServices are not in the base list, but come in through the
// views that are. One override here serves every view that declares the same signature.
class EveryDocumentWindowView : public QMainWindow,
                                public DocumentFileWindow,
                                public EngineDocumentWindow,
                                public PuzzleMakingWindow,
                                public PreviewDocumentWindow {
 public:
  using DocumentFileWindow::SetDirtyFlag;

  // Declared by more than one view, with one signature.
  PuzzleState* GetPuzzleState() override;             // PuzzleWindow, LanguageWindow
  int GetLanguage() override;                         // LanguageWindow, DocumentFileWindow
  void SetActiveLanguage(int index) override;         // PreviewDocumentWindow, DocumentFileWindow
  // Constness is part of the signature: if one of the two views made this const, the override
  // would fit only the other, and the class would stay abstract.
  bool IsTextRightToLeft() override;                  // PuzzleWindow, PreviewDocumentWindow
  void RepaintPreview() override;                     // PuzzleWindow, PreviewDocumentWindow
  void InitGrid() override;                           // EngineDocumentWindow, DocumentWindowServices
  void SetSuppressDrawing(bool suppress) override;    // EngineDocumentWindow, DocumentFileWindow
  UndoState& GetUndoState() override;                 // PuzzleMakingWindow, DocumentFileWindow
  void InitGridWithNewSize(int32_t maxX, int32_t maxY, bool blank) override;
  void CalculateActualBlockSize() override;           // PuzzleMakingWindow, DocumentFileWindow
  std::optional<QFileInfo> GetProjectFolder() override;
  void HandleException(std::exception_ptr error) override;
  // The return type has to suit both views, so a change of it in one has to be made in the other
  // as well.
  PageSetup& GetPageSetup() override;                 // PreviewDocumentWindow, DocumentFileWindow
  PrinterSetup& GetPrinterSetup() override;

  // PuzzleWindow
  EveryEditorPaneView& EditorPane() override;
  QWidget* DialogParent() override;
  QString ApplyGridWordPrefs(const QString& answer) override;
  void SubmitClueChange(ClueAndAnswer& clue, int which, const QString& text, bool warn) override;
  void ResizePuzzle(int maxX, int maxY, bool repaint) override;
  void UpdatePuzzleInfoWindow() override;
  void UpdatePuzzleMaskEditor() override;

  // DocumentWindowServices
  EveryStylePaneView& FontPane() override;
  // Inside this class the function's name hides the class of the same name, which is why
  // GetPuzzleEngineManager below writes its return type with a leading "::".
  PuzzleMakingServices& PuzzleEngineManager() override;
  // An overload of SetDirtyFlag(bool) below. The two come from different views and differ in
  // parameters, so each needs its own override.
  void SetDirtyFlag() override;
  void RevealControl(QWidget* control) override;
  void UpdateNow() override;
  bool TrimPuzzle() override;
  bool ShiftPuzzle(int32_t dx, int32_t dy, bool repaint) override;
  void SetGridMask(const GridMask& mask, bool clearPuzzle) override;
  void Act_SetAllPuzzleSettings(const PuzzleSettings& settings, bool force) override;
  void Act_SetPuzzleType(int32_t type, bool force) override;
  void Act_SetBackdropType(int32_t type, bool force) override;
  void Act_SetTitle(StyledEditField& field, const QString& text) override;
  void Act_SetTitleAlignment(StyledEditField& field, int32_t alignment) override;
  // The unique_ptr makes the caller the owner of the copy; Act_SetPageSetup takes it by reference,
  // so the caller still owns it afterwards.
  std::unique_ptr<PageSetupCopy> CopyPageSetup() override;
  void Act_SetPageSetup(const PageSetupCopy& setup) override;
  bool HandlePageSetup() override;
  bool HandlePageMargins() override;

  // DocumentFileWindow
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
  void SetIdealBlockWidth(int32_t width) override;
  void SetIdealBlockHeight(int32_t height) override;
  // Returned by value, so a change to the result reaches the window only when it is handed back
  // through SetWebSettings.
  DocumentWebSettings GetWebSettings() override;
  void SetWebSettings(const DocumentWebSettings& settings) override;
  void ScrollPreviewToOrigin() override;
  void PrepareNextPaint() override;
  void GetBackgroundPicture() override;
  void SetDirtyFlag(bool dirty) override;
  void ClearDirtyFlag() override;
  bool GetDirtyFlag() override;
  void SetPuzzlePageCount(int32_t count) override;
  void ClearSpellingIgnoreList() override;
  // A pointer, so that null can be passed when there is no field.
  void SetCurrentEditField(StyledEditField* field) override;
  void SynchronizePuzzleEngine() override;
  bool ReAddAllWordsToGrid() override;
  void ShowWindow() override;
  // Takes an optional, as GetProjectFolder returns one, so a document without a file can be
  // expressed in both directions.
  void SetProjectFolder(const std::optional<QFileInfo>& file) override;
  bool WarnUserAboutDirtyAnswerPositions(const QString& actionName) override;
  bool IsProjectAlreadyOpen(const QFileInfo& file) override;
  void AddRecentItem(const QFileInfo& file) override;
  bool AskSaveChanges() override;
  void ClosePuzzleMaskEditor() override;
  void EndPuzzleMaking() override;
  void RemoveMainWindow() override;

  // EngineDocumentWindow
  PuzzleWindow& ModelWindow() override;
  // Hands the window out as one of its own bases, which works only while that base is unambiguous;
  // the last assertion in the file checks this.
  LanguageWindow& LanguageSetWindow() override;
  float GetDensityRatio() override;
  void CenterPuzzleInGrid() override;
  void ResetClueNumbering() override;
  void PaintPreviewNow() override;
  // The editor pane class above has an operation of the same name. They belong to separate
  // classes, so neither overrides the other.
  void UpdateDataViews() override;
  int32_t MaxWSTryCount() override;
  void SetLastWSTryCount(int32_t tryNumber) override;
  QString GetRandomLetter() override;
  void RedrawPreviewPane() override;
  bool LogsErrorsWarningsMessages() override;
  void LogErrorsWarningsMessages(const QString& text) override;
  void QueueMakePuzzle() override;

  // PuzzleMakingWindow
  EngineDocumentWindow& EngineWindow() override;
  // The same object again under another view, for callers that know only the services the actions
  // use.
  DocumentWindowServices& ActionWindow() override;
  ::PuzzleEngineManager& GetPuzzleEngineManager() override;
  void UpdateGrid(int32_t clueIndex, int32_t updateType) override;
  int32_t LastWSTryCount() override;
  void WarnUserNoPuzzleData() override;
  QString PuzzleTitle() override;
  void SetPuzzleTitle(const QString& title) override;
  void HandleSaveCore(UberWriteable& stream) override;
  bool HandleOpenCore(UberReadable& stream, const std::optional<QFileInfo>& folder) override;
  PuzzleMakingWindow* NewMainWindow(bool visible) override;

  // PreviewDocumentWindow
  PageRenderer& GetPageRenderer() override;
  void PuzzlePageCountChanged() override;
  GridMask& GetGridMask() override;
  // Const, unlike its neighbours; without the keyword it would be a different function, and
  // override would reject it.
  QString WindowName() const override;
  StyledEditField& TitleEdit(int index) override;
  // Returns a styled field, while ClueEdit in the editor pane class returns a TextObject pointer.
  // This is possible only because two different classes implement them.
  StyledEditField& ClueEdit(int index) override;
  QString GetWordBankAnswer(const ClueAndAnswer& clue) override;
  void SortCluesForGridOld(ClueList& across, ClueList& down, ClueList& wordSearch) override;
  ClueLayoutResults& LayoutResults() override;
  int MaxColumnCount() override;
  bool CenterWSColumns() override;
  void SetGridEmpty(bool empty) override;
  void EnableToolbar() override;
  // Differs from ShiftPuzzle in name as well as in parameters, so the two views cannot be
  // satisfied by one function by mistake.
  void ShiftPuzzleUndoably(int columns, int rows) override;
  bool AreEventsSuppressed(const QObject* control) override;
  void Suppress(const QObject* control) override;
  void Unsuppress(const QObject* control) override;
};

// A class is abstract as long as one pure operation is left without an override. An operation
// added to a view therefore fails here, while one removed or changed fails at its override above.
static_assert(!std::is_abstract_v<EveryEditorPaneView>);
static_assert(!std::is_abstract_v<EveryStylePaneView>);
// The const GetText and the non-const one are two functions to the compiler, one from each view,
// so this class needs both overrides to pass.
static_assert(!std::is_abstract_v<EveryStyledFieldView>);
static_assert(!std::is_abstract_v<EveryDocumentWindowView>);
// Each view is reached as one base, so the window hands itself out as any of them.
static_assert(std::is_convertible_v<EveryDocumentWindowView*, PuzzleWindow*>);
// The conversion fails if the base occurs twice. Views that share LanguageWindow have to inherit
// it virtually; with a copy in each, the pointer would be ambiguous and this would be false.
static_assert(std::is_convertible_v<EveryDocumentWindowView*, LanguageWindow*>);

}  // namespace
