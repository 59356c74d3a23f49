#pragma once
// The editor pane of a document window: the tabs "Titles", "Clues", "Backdrop", "Puzzle" and
// "Advanced", below them "Show Answers In Preview" and "Make Puzzle", and the five delay timers
// that carry typed numbers to the document. Every user change becomes one undoable action; the
// window's setters set the controls with their events suppressed, so loading, undo and redo make
// no further actions. Controls are reached through getters of their names.
#include "cluelist/LineBasedEditField.h"
#include "docfile/DocumentFileWindow.h"
#include "model/PuzzleSettings.h"
#include "panes/PaneLayout.h"
#include "panes/PaneTimer.h"
#include "undo/SettingsActions.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class BackdropPreview;
class CluesTab;
class ClickLabel;
class ColorCanvas;
class EditorPaneWindow;
class GuardedPopup;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class UberEditField;

class EditorPaneControl : public QWidget, public DocumentFilePane {
  Q_OBJECT

 public:
  // The tabs of Tabs, by their index.
  static constexpr int32_t kTitlesTab = 0, kCluesTab = 1, kBackdropTab = 2, kPuzzleTab = 3, kAdvancedTab = 4;
  static constexpr int kDelayMilliseconds = 5000;

  // Builds every control with its design values and only then connects its events, so that
  // building raises no handler. The timers come from the factory (tests pass manual ones).
  explicit EditorPaneControl(EditorPaneWindow& window, QWidget* parent = nullptr,
                             PaneTimerFactory timers = RealPaneTimers());
  ~EditorPaneControl() override;

  // The pane's and its controls' Open events, once the window has built the pane: the Clues tab
  // comes forward, the backdrop preview takes dropped image files, the language popup shows the
  // document's language, the document takes the word-search placement boxes and the options
  // show the crossword page.
  void Open();

  // --- Getters
  QTabWidget* Tabs() const { return mTabs; }
  // The page of a tab, for the controls another part puts there.
  QWidget* TabPage(int32_t tab) const;
  // Labels 0, 1, 5 and 9 are on the Titles tab, 2, 3, 4, 6, 7, 8, 12 and 13 on the Advanced tab;
  // 10 and 11 belong to the Clues tab's own controls (null here).
  QLabel* aLabel(int32_t index) const;
  QComboBox* AlignPop(int32_t index) const { return mAlignPop.at(size_t(index)); }
  // 0 the puzzle title, 1 the secondary title: the document's titles with their styles.
  LineBasedEditField& TitleEdit(int32_t index) override { return *mTitleEdit.at(size_t(index)); }
  // The Clues tab's content: the clue list and record views with their controls.
  CluesTab& Clues() const { return *mCluesTab; }
  QRadioButton* BackgroundRadio(int32_t index) const { return mBackgroundRadio.at(size_t(index)); }
  BackdropPreview* ImagePreview() const { return mImagePreview; }
  QPushButton* GetBackPictButton() const { return mGetBackPictButton; }
  QComboBox* ImagePlacementPop() const { return mImagePlacementPop; }
  QFrame* Separator4() const { return mSeparator4; }
  ColorCanvas* BackdropColorCanvas() const { return mBackdropColorCanvas; }
  ClickLabel* ColorLabel() const { return mColorLabel; }
  QRadioButton* PuzzleTypeRadio(int32_t index) const { return mPuzzleTypeRadio.at(size_t(index)); }
  QGroupBox* GroupBox1() const { return mGroupBox1; }
  QStackedWidget* PuzzleOptionsPanel() const { return mPuzzleOptionsPanel; }
  QCheckBox* CrosswordOptions(int32_t index) const { return mCrosswordOptions.at(size_t(index)); }
  QCheckBox* WordBankScramble(int32_t index) const { return mWordBankScramble.at(size_t(index)); }
  QCheckBox* AllowIslandsBox() const { return mAllowIslandsBox; }
  QCheckBox* WordLengthsBox() const { return mWordLengthsBox; }
  QLabel* StaticText1() const { return mStaticText1; }
  QComboBox* WSCluesWordBankToggle() const { return mWSCluesWordBankToggle; }
  QCheckBox* WordSearchOptions(int32_t index) const { return mWordSearchOptions.at(size_t(index)); }
  QRadioButton* AnswerCountNoLimitRadio() const { return mAnswerCountNoLimitRadio; }
  QRadioButton* AnswerCountLimitRadio() const { return mAnswerCountLimitRadio; }
  UberEditField* MinAnswerCountEdit() const { return mMinAnswerCountEdit; }
  UberEditField* MaxAnswerCountEdit() const { return mMaxAnswerCountEdit; }
  QLabel* AnswersInPuzzleText() const { return mAnswersInPuzzleText; }
  QFrame* Separator3() const { return mSeparator3; }
  UberEditField* PuzzleSizeEdit(int32_t index) const { return mPuzzleSizeEdit.at(size_t(index)); }
  UberEditField* BlockSizeEdit() const { return mBlockSizeEdit; }
  QLabel* ActualAndMaxBlockSizeText() const { return mActualAndMaxBlockSizeText; }
  QFrame* Separator1() const { return mSeparator1; }
  GuardedPopup* ActiveLangPop() const { return mActiveLangPop; }
  QCheckBox* ShowAnswerCheckBox() const { return mShowAnswerCheckBox; }
  QPushButton* MakePuzzleButton() const { return mMakePuzzleButton; }
  PaneTimer& MinFitBroadcastTimer() const { return *mMinFitBroadcastTimer; }
  PaneTimer& MaxFitBroadcastTimer() const { return *mMaxFitBroadcastTimer; }
  PaneTimer& BlockSizeBroadcastTimer() const { return *mBlockSizeBroadcastTimer; }
  PaneTimer& PuzzleSizeBroadcastTimer(int32_t index) const { return *mPuzzleSizeBroadcastTimer.at(size_t(index)); }

  // --- What the window, the actions and the document file ask of the pane
  void ShowClue(ClueAndAnswer& clue) override;
  TextObject* ClueEdit(int index) override;
  void UpdateDataViews() override;
  int32_t InsertClue(int32_t index, std::shared_ptr<ClueAndAnswer> clue) override;
  void DeleteClue(int32_t index, bool suppress) override;
  StyledEditField& ClueEditField(int32_t index) override;
  void SetNextButtonEnabled(bool enabled) override;
  void SetCurrentClue(int32_t index) override;
  void EnableDisableFirstPreviousNextLast() override;
  int32_t SelectedTab() const override;
  void SelectTab(int32_t tab) override;
  // The tab whose page holds the control, directly or inside a page panel; -1 for a control
  // on no tab (the pane-wide ones) or none.
  int32_t TabHolding(const QWidget* control) const;
  bool BackgroundRadioIsOn(int32_t index) const override;
  bool CrosswordOptionsIsOn(int32_t index) const override;
  bool AllowIslandsBoxIsOn() const override;
  bool WordSearchOptionsIsOn(int32_t index) const override;
  int32_t WSCluesWordBankToggleRow() const override;
  bool WordBankScrambleIsOn(int32_t index) const override;
  QString BlockSizeEditText() const override;
  void PushMakePuzzleButton() override;

  // The document's settings with every field the pane shows taken from its controls, typed
  // numbers whose timers are still pending included. Changes nothing.
  std::unique_ptr<PuzzleSettings> GetPuzzleSettingsFromControlState() const;
  // Applies the type outside the undo state (the document reader uses it).
  void SetPuzzleType(int32_t type);
  // Refills the language popup with the visible language sets and "Customize...", then makes
  // the window's remembered language the document's again.
  void LoadActiveLanguagePopup() override;
  // The refill alone: no row is selected and the document is not touched.
  void FillActiveLanguagePopup();
  // The dialog shown when a puzzle is asked for without answers.
  void WarnUserNoPuzzleData();

  // Each runs its pending timers at once (an idle timer is left alone): the answer counts
  // (minimum, then maximum), the puzzle size (width, then height), the block size.
  void FireMinMaxTimer();
  void FirePuzzleSizeTimer();
  void FireBlockSizeTimer();
  // All five, so that no typed number is lost when the window closes, saves, exports, prints
  // or goes to the back.
  void FirePendingTimers();

  // --- The pane's own events, raised by the window
  // The list/record switch follows the window's activation.
  void Event_Activate();
  // Also applies pending typed numbers: the user may not come back to this window.
  void Event_Deactivate();
  // Enables the Edit menu's Make Puzzle item exactly when the Make Puzzle button is enabled.
  void Event_EnableMenuItems();
  // Fonts of the tabs follow the pane's width (small below 380, 10 points below 360); long
  // captions of the Advanced tab are shortened to fit.
  void Event_Resized();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateTitlesTab();
  void CreateCluesTab();
  void CreateBackdropTab();
  void CreatePuzzleTab();
  void CreateAdvancedTab();
  void CreatePaneWideControls();
  void CreateTimers(const PaneTimerFactory& timers);
  std::array<QPushButton*, 4> NavigationButtons() const;
  void LayOutNavigationButtons();
  void ConnectEvents();

  // The settings road: unless the control is suppressed, snapshot the controls and submit the
  // snapshot as one settings change with the description and repaint flag.
  // The delay timers skip the suppression test: only an unsuppressed edit arms them.
  void SubmitSettingsChange(QWidget* control, const PuzzleSettingsChange& change, bool checkSuppressed = true);
  bool IsSuppressed(const QObject* control) const;
  // Sets the field's text with the field suppressed.
  void SetTextSuppressed(UberEditField* field, const QString& text);

  // Handlers, named after their controls and events.
  void Tabs_Open();
  void Tabs_Change();
  void AlignPop_Change(int32_t index);
  bool TitleEdit_CustomMouseDown(LineBasedEditField& field);
  void TitleEdit_StyleChanged();
  void TitleEdit_GotFocus(LineBasedEditField* field);
  void TitleEdit_CustomOpen(LineBasedEditField* field);
  void TitleEdit_TextChange(LineBasedEditField* field);
  void BackgroundRadio_Action(int32_t index);
  void GetBackPictButton_Action();
  void ImagePlacementPop_Change();
  void BackdropColorCanvas_ColorChanged();
  void ColorLabel_MouseUp();
  void ImagePreview_MouseUp();
  void ImagePreview_DropObject(const QString& filePath);
  void ImagePreview_ConstructContextualMenu(const QPoint& position);
 public:
  // The file the preview's contextual menu offers to show in the file manager: the document's
  // backdrop picture file when it exists; none otherwise.
  std::optional<QString> ContextualMenuFile() const;
  // Shows the file selected in the file manager.
  void ImagePreview_ContextualMenuAction(const QString& filePath);

 private:
  void PuzzleTypeRadio_Action(int32_t index);
  void CrosswordOptions_Action(int32_t index);
  void WordBankScramble_Action(int32_t index);
  void AllowIslandsBox_Action();
  void WordLengthsBox_Action();
  void WSCluesWordBankToggle_Change();
  void WordSearchOptions_Action(int32_t index);
  void AnswerCountNoLimitRadio_Action();
  void AnswerCountLimitRadio_Action();
  void MinAnswerCountEdit_TextChange();
  void MaxAnswerCountEdit_TextChange();
  void PuzzleSizeEdit_TextChange(int32_t index);
  void BlockSizeEdit_TextChange();
  void ActiveLangPop_Open();
  void ActiveLangPop_Change();
  void ShowAnswerCheckBox_Action();
  void MakePuzzleButton_Action();
  void MinFitBroadcastTimer_Action();
  void MaxFitBroadcastTimer_Action();
  void PuzzleSizeBroadcastTimer_Action(int32_t index);
  // Tells the user that the fields ask for a grid past the largest one; the field shows the
  // document's size again.
  void RefusePuzzleSize(UberEditField* field);
  void BlockSizeBroadcastTimer_Action();
  void Event_Open();

  EditorPaneWindow& mWindow;
  // The window once the pane has opened; handlers that run before do nothing.
  EditorPaneWindow* mMainWindow = nullptr;
  PaneLayout mLayout;

  QTabWidget* mTabs = nullptr;
  std::array<QWidget*, 5> mPages{};
  std::array<QLabel*, 14> mLabels{};
  std::array<QComboBox*, 2> mAlignPop{};
  std::array<LineBasedEditField*, 2> mTitleEdit{};
  CluesTab* mCluesTab = nullptr;
  // Watched for its resize; only compared, never used, so that it may already be gone.
  const QObject* mCluesPanel = nullptr;
  std::array<QRadioButton*, 3> mBackgroundRadio{};
  QButtonGroup* mBackgroundGroup = nullptr;
  BackdropPreview* mImagePreview = nullptr;
  QPushButton* mGetBackPictButton = nullptr;
  QComboBox* mImagePlacementPop = nullptr;
  QFrame* mSeparator4 = nullptr;
  ColorCanvas* mBackdropColorCanvas = nullptr;
  ClickLabel* mColorLabel = nullptr;
  std::array<QRadioButton*, 3> mPuzzleTypeRadio{};
  QButtonGroup* mPuzzleTypeGroup = nullptr;
  QGroupBox* mGroupBox1 = nullptr;
  QStackedWidget* mPuzzleOptionsPanel = nullptr;
  std::array<QCheckBox*, 2> mCrosswordOptions{};
  std::array<QCheckBox*, 3> mWordBankScramble{};
  QCheckBox* mAllowIslandsBox = nullptr;
  QCheckBox* mWordLengthsBox = nullptr;
  QLabel* mStaticText1 = nullptr;
  QComboBox* mWSCluesWordBankToggle = nullptr;
  std::array<QCheckBox*, 2> mWordSearchOptions{};
  QRadioButton* mAnswerCountNoLimitRadio = nullptr;
  QRadioButton* mAnswerCountLimitRadio = nullptr;
  QButtonGroup* mAnswerCountGroup = nullptr;
  UberEditField* mMinAnswerCountEdit = nullptr;
  UberEditField* mMaxAnswerCountEdit = nullptr;
  QLabel* mAnswersInPuzzleText = nullptr;
  QFrame* mSeparator3 = nullptr;
  std::array<UberEditField*, 2> mPuzzleSizeEdit{};
  UberEditField* mBlockSizeEdit = nullptr;
  QLabel* mActualAndMaxBlockSizeText = nullptr;
  QFrame* mSeparator1 = nullptr;
  GuardedPopup* mActiveLangPop = nullptr;
  QCheckBox* mShowAnswerCheckBox = nullptr;
  QPushButton* mMakePuzzleButton = nullptr;
  std::unique_ptr<PaneTimer> mMinFitBroadcastTimer;
  std::unique_ptr<PaneTimer> mMaxFitBroadcastTimer;
  std::unique_ptr<PaneTimer> mBlockSizeBroadcastTimer;
  std::array<std::unique_ptr<PaneTimer>, 2> mPuzzleSizeBroadcastTimer;
};
