#pragma once
// The preferences window: one application-modal dialog without a close box, with the tab pages
// General (starting-point document, word-search answer key style, branding), Languages (the
// language sets and the language of new puzzles) and Advanced (the crossword engine's strategy
// and the web-export option), and the buttons "Load Defaults", "Cancel" and "OK". At most one
// exists: OK closes and releases it, Cancel only hides it.
#include "prefswindow/OpenDocuments.h"
#include "prefswindow/LanguageSetEditor.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;
class LanguageNameDelegate;

namespace Globals {

// The tab page showing when the window was last closed with OK: 0 General, 1 Languages,
// 2 Advanced. Not stored, so every run starts on the General tab.
extern int32_t gLastPrefsTab;

}  // namespace Globals

class PrefsWindow : public QDialog, private LanguageSetView {
  Q_OBJECT

 public:
  ~PrefsWindow() override;

  // The one window: the existing one, also when hidden, or a new one, loaded and shown.
  static PrefsWindow& Get();
  // The existing window, or null.
  static PrefsWindow* Current();

  // Shows the window on the tab page (0 General, 1 Languages, 2 Advanced) and brings it to the
  // front; a window hidden by Cancel is first loaded afresh from the settings.
  void Show(int tab);

  // --- Controls
  QTabWidget& Tabs() { return *mTabs; }
  QPushButton& LoadDefaultsButton() { return *mLoadDefaultsButton; }
  QPushButton& CancelButton() { return *mCancelButton; }
  QPushButton& OkButton() { return *mOkButton; }
  QLabel& aLabel(int index) { return *mLabels.at(size_t(index)); }
  QFrame& Separators(int index) { return *mSeparators.at(size_t(index - 1)); }
  QRadioButton& WordCountDensityRadio(int index) { return *mWordCountDensityRadio.at(size_t(index)); }
  QRadioButton& LetterFrequencyScoreRadio(int index) { return *mLetterFrequencyScoreRadio.at(size_t(index)); }
  // General tab
  QComboBox& WSAnswerStylePop() { return *mWSAnswerStylePop; }
  QLineEdit& StartingPointFileEdit() { return *mStartingPointFileEdit; }
  QLabel& NewPuzzleStartingPointInstructionsText() { return *mInstructionsText; }
  QComboBox& HypeLevelPop() { return *mHypeLevelPop; }
  // Advanced tab
  QComboBox& PrimaryPlacementPop() { return *mPrimaryPlacementPop; }
  QComboBox& SecondaryPlacementPop() { return *mSecondaryPlacementPop; }
  QCheckBox& RandomizePuzzleMakingBox() { return *mRandomizePuzzleMakingBox; }
  QCheckBox& AllowDenseWordClustersBox() { return *mAllowDenseWordClustersBox; }
  QCheckBox& ThwartBrowserCachingBox() { return *mThwartBrowserCachingBox; }
  // Languages tab
  QListWidget& LanguageList() { return *mLanguageList; }
  QToolButton& NewButton() { return *mNewButton; }
  QToolButton& DeleteButton() { return *mDeleteButton; }
  QLabel& ActiveLangLabel() { return *mActiveLangLabel; }
  QLineEdit& AcrossEdit() { return *mAcrossEdit; }
  QLineEdit& DownEdit() { return *mDownEdit; }
  QLineEdit& WordSearchLabelEdit() { return *mWordSearchLabelEdit; }
  QCheckBox& ExtractSpacesXBox() { return *mExtractSpacesXBox; }
  QCheckBox& ExtractSymbolsXBox() { return *mExtractSymbolsXBox; }
  QLineEdit& ExtractSymbolSetEdit() { return *mExtractSymbolSetEdit; }
  QComboBox& CapitalizationPop() { return *mCapitalizationPop; }
  QComboBox& TextDirectionPop() { return *mTextDirectionPop; }
  QLineEdit& LetterSetEdit() { return *mLetterSetEdit; }
  QLineEdit& RestrictedWordsEdit() { return *mRestrictedWordsEdit; }
  // Which set the Languages tab shows and stores.
  LanguageSetEditor& Languages() { return mLanguages; }

  // --- Events
  void Event_Open();
  void Event_Close();
  // Sets every control of the three tabs from the settings and the language sets.
  void ReloadWindow();
  void WSAnswerStylePop_Open();
  void ThwartBrowserCachingBox_Action();
  void LoadDefaultsButton_Action();
  void CancelButton_Action();
  void OkButton_Action();
  void LanguageList_CellClick(int row);
  void NewButton_Action();
  void DeleteButton_Action();

  // --- Pop-up rows
  void LoadPrimaryPlacementPop();
  void LoadSecondaryPlacementPop();
  void SetPrimaryPlacementPop(const QString& code);
  void SetSecondaryPlacementPop(int32_t count);
  void SetWSAnswerStylePopup(int32_t code);
  int32_t GetWSAnswerStyleFromPopup();

  // Return presses OK, Escape presses Cancel; the window has no other way out.
  void accept() override;
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  PrefsWindow();

  void CreateGeneralTab(QWidget& page);
  void CreateLanguagesTab(QWidget& page);
  void CreateAdvancedTab(QWidget& page);
  // Writes the controls of the General and Advanced tabs into the settings.
  void StoreSettings();
  // Every open document follows the confirmed settings.
  void ApplyToDocuments();

  // LanguageSetView
  int RowCount() override;
  QString CellText(int row) override;
  void AddRow(const QString& text) override;
  void RemoveRow(int row) override;
  void RemoveAllRows() override;
  int SelectedRow() override;
  void SelectRow(int row) override;
  void EditCell(int row) override;
  void CommitCellEdit() override;
  void FocusAcrossEdit() override;
  LangSetFields Fields() override;
  void ShowFields(const LangSetFields& fields) override;
  void SetRestrictedWordsText(const QString& text) override;
  void SetDeleteEnabled(bool enabled) override;
  void SetActiveLangLabel(const QString& text) override;
  bool ConfirmDelete(int row) override;
  void HandleException(std::exception_ptr error) override;

  LanguageSetEditor mLanguages{*this};
  DocumentCaseSnapshot mDocumentCases;
  // Set by Cancel: the next Show loads the controls afresh.
  bool mNeedsReload = false;
  // Set while OK closes the window, so that closing is not taken for a cancel.
  bool mClosing = false;
  // Set while the list's selection is changed from code, which the list must not report.
  bool mSelectingFromCode = false;

  QTabWidget* mTabs = nullptr;
  QPushButton* mLoadDefaultsButton = nullptr;
  QPushButton* mCancelButton = nullptr;
  QPushButton* mOkButton = nullptr;
  std::array<QLabel*, 14> mLabels{};
  std::array<QFrame*, 2> mSeparators{};
  std::array<QRadioButton*, 2> mWordCountDensityRadio{};
  std::array<QRadioButton*, 2> mLetterFrequencyScoreRadio{};
  QComboBox* mWSAnswerStylePop = nullptr;
  QLineEdit* mStartingPointFileEdit = nullptr;
  QLabel* mInstructionsText = nullptr;
  QComboBox* mHypeLevelPop = nullptr;
  QComboBox* mPrimaryPlacementPop = nullptr;
  QComboBox* mSecondaryPlacementPop = nullptr;
  QCheckBox* mRandomizePuzzleMakingBox = nullptr;
  QCheckBox* mAllowDenseWordClustersBox = nullptr;
  QCheckBox* mThwartBrowserCachingBox = nullptr;
  QListWidget* mLanguageList = nullptr;
  LanguageNameDelegate* mNameDelegate = nullptr;
  QToolButton* mNewButton = nullptr;
  QToolButton* mDeleteButton = nullptr;
  QLabel* mActiveLangLabel = nullptr;
  QLineEdit* mAcrossEdit = nullptr;
  QLineEdit* mDownEdit = nullptr;
  QLineEdit* mWordSearchLabelEdit = nullptr;
  QCheckBox* mExtractSpacesXBox = nullptr;
  QCheckBox* mExtractSymbolsXBox = nullptr;
  QLineEdit* mExtractSymbolSetEdit = nullptr;
  QComboBox* mCapitalizationPop = nullptr;
  QComboBox* mTextDirectionPop = nullptr;
  QLineEdit* mLetterSetEdit = nullptr;
  QLineEdit* mRestrictedWordsEdit = nullptr;
};
