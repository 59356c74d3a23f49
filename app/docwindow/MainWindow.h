#pragma once
// The window of one open document and the hub through which every other part of the program
// reaches that document: its puzzle, undo state, event suppressor, page and printer setup,
// puzzle-making controller, panes and file. Each lower library sees the window through a view of
// its own; this one class implements them all. The class is spread over several files, one per
// job: MainWindow.cpp (construction, opening, activation, language, changed flag),
// MainWindowLayout.cpp (panes and dividers), MainWindowServices.cpp (window state and the
// services the libraries call), MainWindowGrid.cpp (cell size, grid transforms, numbering),
// MainWindowSetters.cpp, MainWindowPuzzle.cpp and MainWindowBackdrop.cpp (document setters,
// puzzle commands, backdrop picture), MainWindowMenus.cpp and MainWindowCommands.cpp (menu
// commands, page setup, printing, export, web preview), MainWindowToolbar.cpp (the toolbar).
#include "cluelist/ClueListWindow.h"
#include "core/SuppressedEvents.h"
#include "docfile/DocumentFileWindow.h"
#include "engine/EngineDocumentWindow.h"
#include "making/PuzzleMakingWindow.h"
#include "panes/EditorPaneControl.h"
#include "panes/EditorPaneWindow.h"
#include "panes/FontsPaneControl.h"
#include "panes/PaneTimer.h"
#include "prefs/LangItem.h"
#include "render/PreviewDocumentWindow.h"

#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class EventSuppressor;
class ImportDialog;
class QLineEdit;
class MainWindowToolbar;
class QAction;
class PageRenderer;
class PageSetup;
class PreviewPaneControl;
class QPainter;
class PrinterSetup;
class PuzzleEngineManager;
class PuzzleMaskEditorView;
class PuzzleState;
class SaveChangesMessageDialog;
class UndoState;

class MainWindow : public QMainWindow,
                   public EditorPaneWindow,
                   public ClueListWindow,
                   public EngineDocumentWindow,
                   public PuzzleMakingWindow,
                   public PreviewDocumentWindow {
  Q_OBJECT

 public:
  // ===================== core: MainWindow.cpp, MainWindowLayout.cpp, MainWindowServices.cpp
  // Builds the members in their order and the controls; the window is hidden until its creator
  // shows it, and opens (Event_Open) before its document is filled.
  // The panes' delay timers come from the factory (tests pass manual ones).
  explicit MainWindow(PaneTimerFactory timers = RealPaneTimers());
  ~MainWindow() override;

  // --- Controls
  PreviewPaneControl& PreviewPane();
  EditorPaneControl& EditorPane() override;
  FontsPaneControl& FontPane() override;
  MainWindowToolbar& TheMainWindowToolbar();
  QWidget& VPaneDivider();
  QWidget& HPaneDivider();

  // --- Dividers: x and y relative to the strip's top-left corner
  // The boundary between editor and style pane follows the mouse; the editor pane keeps at
  // least 345 points, the style pane 160 when the window has room for both.
  void VPaneDivider_MouseDrag(int x, int y);
  // The boundary between preview pane and the right-hand column follows the mouse; the column
  // keeps its right edge and at least 335 points.
  void HPaneDivider_MouseDrag(int x, int y);

  // --- Opening, activation, language
  void Event_Open();
  // Sizes and moves the window as a new window goes on the screen of the document in front
  // (WindowPlacement), with that frame around it and after the window whose frame is given, if any.
  void PlaceOnScreen(const QMargins& frame, const std::optional<QRect>& previousFrame);
  // Keeps the window's least size, with its bars and the largest frame a window manager gives,
  // inside the smallest screen the program is made for, 1024 by 768: the pane area scrolls for
  // the rest of its own least size.
  void KeepLeastSizeInsideTheSmallestScreen();
  void Event_Activate();
  void Event_Deactivate();
  // The document's language set; an invalid index falls back to "English".
  void SetActiveLanguage(int32_t language) override;
  int32_t GetLanguage() override;

  // --- Changed flag
  void SetDirtyFlag() override;
  void SetDirtyFlag(bool dirty) override;
  void ClearDirtyFlag() override;
  bool GetDirtyFlag() override;
  // Applies every number typed into the panes and still waiting for its delay, so that closing,
  // saving, printing or exporting loses none of them.
  void FirePendingTimers();

  // --- New, open, save, close (the document file's commands on this window)
  // A new untitled document; the window is made visible unless show is false (a window the
  // application shows once it has placed it, or keeps hidden for a document to be read into).
  void HandleNew(bool useStartingPoint, bool show = true);
  bool HandleOpen(const std::optional<QFileInfo>& file);
  bool _FileSave_Action();
  bool _FileSaveAs_Action();
  bool _FileRevert_Action();
  bool _FileClose_Action();

  // --- Window state and services
  void SetWindowName(const QString& name);
  QString WindowName() const override { return mCoreWindowName; }
  bool IsGridEmpty() const { return mGridEmpty; }
  void SetGridEmpty(bool empty) override;
  StyledEditField* GetCurrentEditField() override;
  void SetCurrentEditField(StyledEditField* field) override;
  // Binds and shows the document's mask editor, making it first when there is none.
  void ShowPuzzleMaskEditor();
  // The open mask editor, or none.
  PuzzleMaskEditorView* PuzzleMaskEditor() const { return mPuzzleMaskEditor; }
  // The editor has closed: the next "Edit Puzzle Mask..." makes a new one.
  void ForgetPuzzleMaskEditor() { mPuzzleMaskEditor = nullptr; }
  bool IsLoggingErrorsWarningsMessages() const { return mLogErrorsWarningsMessages; }
  void SetLogErrorsWarningsMessages(bool log) { mLogErrorsWarningsMessages = log; }
  void SetMaxWSTryCount(int32_t count) { mMaxWSTryCount = count; }
  void SetMaxColumnCount(int32_t count) { mMaxColumnCount = count; }
  void SetCenterWSColumns(bool centre) { mCenterWSColumns = centre; }
  int32_t IdealBlockWidth() const { return mIdealBlockWidth; }
  int32_t IdealBlockHeight() const { return mIdealBlockHeight; }

  // PuzzleWindow
  PuzzleState* GetPuzzleState() override;
  QWidget* DialogParent() override;
  QString ApplyGridWordPrefs(const QString& answer) override;
  bool IsTextRightToLeft() override;
  void SubmitClueChange(ClueAndAnswer& clue, int which, const QString& text, bool warn) override;
  void RepaintPreview() override;
  void PrepareNextPaint() override;
  void UpdatePuzzleMaskEditor() override;
  // DocumentWindowServices
  PuzzleMakingServices& PuzzleEngineManager() override;
  void UpdateNow() override;
  // DocumentFileWindow
  void SetIdealBlockWidth(int32_t width) override;
  void SetIdealBlockHeight(int32_t height) override;
  DocumentWebSettings GetWebSettings() override;
  void SetWebSettings(const DocumentWebSettings& settings) override;
  PageSetup& GetPageSetup() override;
  PrinterSetup& GetPrinterSetup() override;
  void ScrollPreviewToOrigin() override;
  UndoState& GetUndoState() override;
  void SetSuppressDrawing(bool suppress) override;
  void SetPuzzlePageCount(int32_t count) override;
  void ClearSpellingIgnoreList() override;
  void SynchronizePuzzleEngine() override;
  void ShowWindow() override;
  std::optional<QFileInfo> GetProjectFolder() override;
  void SetProjectFolder(const std::optional<QFileInfo>& file) override;
  bool IsProjectAlreadyOpen(const QFileInfo& file) override;
  void AddRecentItem(const QFileInfo& file) override;
  bool AskSaveChanges() override;
  void ClosePuzzleMaskEditor() override;
  void EndPuzzleMaking() override;
  void RemoveMainWindow() override;
  void HandleException(std::exception_ptr error) override;
  // EngineDocumentWindow
  PuzzleWindow& ModelWindow() override;
  LanguageWindow& LanguageSetWindow() override;
  void PaintPreviewNow() override;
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
  DocumentWindowServices& ActionWindow() override;
  ::PuzzleEngineManager& GetPuzzleEngineManager() override;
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
  StyledEditField& TitleEdit(int index) override;
  StyledEditField& ClueEdit(int index) override;
  void SortCluesForGridOld(ClueList& across, ClueList& down, ClueList& wordSearch) override;
  ClueLayoutResults& LayoutResults() override;
  int MaxColumnCount() override;
  bool CenterWSColumns() override;
  bool AreEventsSuppressed(const QObject* control) override;
  void Suppress(const QObject* control) override;
  void Unsuppress(const QObject* control) override;
  // EditorPaneWindow
  ClueListWindow& ClueWindow() override;
  void SaveCurrentLanguageName() override;
  QString SavedLanguageName() override;
  // The language sets were read again or edited in the preferences: the popup is refilled and
  // the document finds its set again by the name it remembered. A document whose set is still
  // the one it last took is left as it is (its index follows the set, nothing is marked); any
  // other takes its set afresh, as a change of language.
  void LanguageSetsReloaded();
  void ShowLanguagePreferences() override;
  void LoadSpecialChars(bool force) override;
  // ClueListWindow
  void SpellingTextChanged() override;

  // ===================== grid: MainWindowGrid.cpp
  // What happened to a clue, so that the clue indices stored in the cells follow the clue list.
  enum GridUpdateType : int32_t {
    LeaveAndRenumber = 0,  // the clue leaves the grid and the numbers are given anew
    Leave = 1,             // the clue leaves the grid, the numbers stay
    Deleted = 2,           // the clue at the index was deleted from the list
    Inserted = 3           // a clue was inserted into the list at the index
  };
  // The block size from the desired size, the next puzzle size and the room below the title.
  void CalculateActualBlockSize() override;
  // The whole empty rows and columns on each side of the grid's content; every count is the
  // grid's full extent when no cell is filled.
  void GetPuzzlePadding(int32_t& top, int32_t& left, int32_t& bottom, int32_t& right, bool includeMask);
  void InitGrid() override;
  void InitGridWithNewSize(int32_t maxX, int32_t maxY, bool blank) override;
  bool TrimPuzzle() override;
  bool ShiftPuzzle(int32_t dx, int32_t dy, bool repaint) override;
  void CenterPuzzleInGrid() override;
  void ResizePuzzle(int maxX, int maxY, bool repaint) override;
  void ResetClueNumbering() override;
  void UpdateGrid(int32_t clueIndex, int32_t updateType) override;
  float GetDensityRatio() override;
  int32_t GetMaxDirectionCount();
  bool ReAddAllWordsToGrid() override;
  QString GetWordBankAnswer(const ClueAndAnswer& clue) override;
  void ShiftPuzzleUndoably(int columns, int rows) override;

  // ===================== setters: MainWindowSetters.cpp, MainWindowPuzzle.cpp,
  // MainWindowBackdrop.cpp
  void RevealControl(QWidget* control) override;
  void Act_SetAllPuzzleSettings(const PuzzleSettings& settings, bool force) override;
  void Act_SetPuzzleType(int32_t type, bool force) override;
  void Act_SetBackdropType(int32_t type, bool force) override;
  void Act_SetTitle(StyledEditField& field, const QString& text) override;
  void Act_SetTitleAlignment(StyledEditField& field, int32_t alignment) override;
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
  void Act_SetActiveLanguage(int32_t index, bool force) override;
  void Act_SetNextPuzzleSize(int32_t index, int32_t value, bool force);
  void Act_SetBackdropImage(const PuzzleSettings& settings, bool force);
  // The already-set test of the setters of paired options: first for index 0, second for
  // index 1, false for any other index.
  static bool Act_TwoIndexAlreadySetTest(int32_t index, bool first, bool second);
  // Puzzle commands
  void MakePuzzle() override;
  void UpdatePuzzle();
  void HandleUpdatePuzzleWithSelected() override;
  bool WarnUserAboutDirtyAnswerPositions(const QString& actionName) override;
  GridMask& GetGridMask() override;
  void SetGridMask(const GridMask& mask, bool clearPuzzle) override;
  // Backdrop picture
  void GetBackgroundPicture() override;
  void SetFolderItemToBackdropPicture(const QString& filePath) override;

  // ===================== menus: MainWindowMenus.cpp, MainWindowCommands.cpp
  // Binds the window's menu handlers and its menu-enabling step by item name.
  void AddMenuHandlers();
  // The window's step of every menu update: pending typed numbers apply first, then the items
  // that follow the document are enabled and captioned.
  void Event_EnableMenuItems();
  void PreviewPane_EnableMenuItems();
  // Import from a file (true) or from the clipboard (false) through the import dialog.
  void Import(bool fromFile);
  void ImportFile(const QString& path) override;
  // Shows the import dialog set up, and imports what the user confirms.
  void RunImport(ImportDialog& dialog);
  // The text or CSV file to import from; none when the user cancels.
  std::optional<QString> GetImportFile();
  std::unique_ptr<PageSetupCopy> CopyPageSetup() override;
  void Act_SetPageSetup(const PageSetupCopy& setup) override;
  bool HandlePageSetup() override;
  bool HandlePageMargins() override;
  // After the changed-answers question, the print dialog and the printout.
  void HandlePrint();
  // After the changed-answers question, the export dialog on that page: 0 Image, 1 Text, 2 PDF,
  // 3 Web; any other number opens page 0.
  void HandleExport(int32_t panel);
  // After the changed-answers question and the web settings dialog, writes the web puzzle into
  // a new temporary folder of this window and opens its page in the browser.
  void HandlePreview();
  void SetLastExportPanel(int32_t panel);
  // "Check Spelling...": a spelling pass over the document's texts (the built-in checker while
  // Shift is held).
  bool _EditCheckSpelling_Action();
  int32_t LastExportPanel() const { return mLastExportPanel; }

  // ===================== toolbar: MainWindowToolbar.cpp, PuzzleInfoWindow.cpp
  // The toolbar has opened: the buttons that have a picture of their own get their final icons.
  void TheMainWindowToolbar_Open();
  // A toolbar item was clicked: the command of the item that is this one (the same object) runs;
  // separators and the flexible space do nothing.
  void TheMainWindowToolbar_Action(MainWindowToolbar& toolbar, QAction* item);
  // The shift and trim buttons follow the grid-empty flag; they change only when they must.
  void EnableToolbar() override;
  // Shows this document's facts in the Puzzle Info window, when that window is open.
  void UpdatePuzzleInfoWindow() override;

  // ===================== app (the application object's own additions)

 protected:
  // ===================== core
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // ===================== core
  // The model side of a language change: no control is set, nothing marked, nothing drawn.
  void SetLanguage(int32_t language);
  // The panes, the dividers and the toolbar, with their events bound.
  void CreateControls(const PaneTimerFactory& timers);
  // The content area changed size: each control follows the edges it is locked to.
  void PaneArea_Resized(const QSize& size);
  // Puts the controls where mPaneGeometry says; a width or height below 0 shows as 0.
  void ApplyPaneGeometry();
  // The separator lines along the pane boundaries, on the content area's background.
  void Event_Paint(QPainter& g, int width);

  // Where the controls of the content area are, in its coordinates, and the content size they
  // were placed for. Kept apart from the widgets so that a control squeezed below nothing
  // grows back to its place.
  struct PaneGeometry {
    QRect preview, editor, font, vDivider, hDivider;
    // The column's width as the user last dragged it, which it grows back to when a narrow
    // window, which took some of it, is widened again.
    int columnWidth = 0;
  };
  PaneGeometry mPaneGeometry;
  QSize mPaneAreaSize;

  // Fields in their order of construction: the puzzle first, the controller last, since the
  // controller takes the puzzle it finds when it is made.
  std::unique_ptr<PuzzleState> mPuzzleState;
  std::unique_ptr<UndoState> mUndoState;
  std::unique_ptr<EventSuppressor> mEventSuppressor;
  std::unique_ptr<PrinterSetup> mPrinterSetup;
  std::unique_ptr<PageSetup> mPageSetup;
  std::unique_ptr<PageRenderer> mPageRenderer;
  std::unique_ptr<SaveChangesMessageDialog> mSaveChangesDialog;
  ClueLayoutResults mLayoutResults;
  bool mDirtyFlag = false;
  bool mDirtyMarkHeld = false;  // while a document is read in: the title keeps its mark
  std::optional<QFileInfo> mProjectFolder;
  int32_t mIdealBlockHeight = 20;
  int32_t mIdealBlockWidth = 20;
  bool mGridEmpty = false;
  QString mCoreWindowName;
  bool mSuppressDrawing = false;
  StyledEditField* mCurrentEditField = nullptr;
  QString mSavedLanguageName;
  // The language set as the document last took it, to tell a reload that changed nothing.
  std::optional<LangItem> mAppliedLangSet;
  bool mLogErrorsWarningsMessages = false;
  int32_t mMaxWSTryCount = 50;
  int32_t mMaxColumnCount = -1;
  bool mCenterWSColumns = true;
  int32_t mLastWSTryCount = 0;
  PreviewPaneControl* mPreviewPane = nullptr;
  EditorPaneControl* mEditorPane = nullptr;
  FontsPaneControl* mFontPane = nullptr;
  QWidget* mVPaneDivider = nullptr;
  QWidget* mHPaneDivider = nullptr;
  MainWindowToolbar* mToolbar = nullptr;
  std::unique_ptr<::PuzzleEngineManager> mPuzzleEngineManager;
  // A child window of this one, so it never outlives it.
  PuzzleMaskEditorView* mPuzzleMaskEditor = nullptr;

  // ===================== grid
  // Adjusts one cell's clue indices in place; true when the change counts for renumbering.
  static bool UpdateClueIndexInCNumsArray(QList<int>& nums, int32_t clueIndex, int32_t updateType);
  // Clears every clue and cell number and repaints, so the next drawing numbers afresh.
  void RecomputeDirectionNumbers();

  // ===================== setters
  // Runs the change with the control's events suppressed, so that its handler makes no action.
  template <class Change>
  void WithSuppressed(const QObject* control, Change change) {
    SuppressedEvents suppressed(*this, control);
    change();
  }
  // A size field shows the size in decimal, or nothing for 0; a field that already reads so is
  // left alone and keeps its caret.
  void SetSizeFieldText(QLineEdit* field, int32_t size);
  // The index of the title field (0 or 1); -1 for another field.
  int32_t TitleIndex(const StyledEditField& field);

  // ===================== menus
  // Tells the user that a command whose dialog this build does not have yet cannot run.
  void ShowNotAvailableYet(const QString& command);
  // Deletes the folder of the last preview, asking whether to try again while it cannot be
  // deleted; a folder the user leaves is tried once more when the window goes.
  void DeletePreviousPreview();

  int32_t mLastExportPanel = 0;
  // The folder of the window's last web preview, removed when the window goes; none before the
  // first preview.
  std::unique_ptr<QTemporaryDir> mPreviewFolderItem;
  std::vector<std::unique_ptr<QTemporaryDir>> mLeftPreviewFolders;

  // ===================== toolbar
  // One more word-ideas window, through the application's Word Ideas command.
  void ShowNewWordIdeasWindow();
};
