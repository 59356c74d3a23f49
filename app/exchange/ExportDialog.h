#pragma once
// The export window of one document, shown as a sheet on it: the pages Image, Text, PDF, Web and
// Puzzle File in a list on the left, the chosen page's options on the right, and Help, Cancel and Export.
// Export hands the visible page's options to that page's exporter. The class is spread over one
// file per page: ExportDialog.cpp (window, page list, dispatch), TextExport.cpp,
// PictureExport.cpp, WebExportPage.cpp and PuzzleFileExport.cpp.
#include "core/TextEncoding.h"
#include "docwindow/CommandDialogs.h"
#include "exchange/ImportExportModule.h"
#include "shell/UberWindow.h"
#include "web/WebExportResult.h"

#include <QFileInfo>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class MainWindow;
struct PictureOptions;
class QComboBox;
class QFrame;
class QGroupBox;
class QImage;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class WLMLiveSettingsPanel;

namespace Globals {
// Whether the platform's picture writer is there (set when the export service starts): picture
// exports then offer every format it writes; without it the grid fallback writes PNG.
extern bool gQuicktimeImageInstalled;
}  // namespace Globals

class ExportDialog : public UberWindow {
  Q_OBJECT

 public:
  enum Page : int32_t { ImagePage = 0, TextPage = 1, PDFPage = 2, WebPage = 3, PuzzleFilePage = 4 };

  // Opens on the page; a page outside 0 to 4 opens the Image page.
  ExportDialog(MainWindow& window, int32_t page);
  ~ExportDialog() override;

  // --- Controls; the arrays ExportScope, PuzzleChoice and AnswerChoice have index 0 on the
  // Image page and 2 on the PDF page, the labels the indices 0, 1, 2, 4, 5, 6 and 7.
  QGroupBox* GroupBox1() const { return mGroupBox1; }
  QStackedWidget* ExportPanel() const { return mExportPanel; }
  QLabel* aLabel(int index) const { return mLabels.at(size_t(index)); }
  QComboBox* FormatPopup() const { return mFormatPopup; }
  QWidget* DelimiterGroup() const { return mDelimiterGroup; }
  QLabel* StaticText1() const { return mStaticText1; }
  QComboBox* DelimiterPopup() const { return mDelimiterPopup; }
  QLineEdit* OtherDelimiterField() const { return mOtherDelimiterField; }
  QComboBox* EncodingPopup() const { return mEncodingPopup; }
  QRadioButton* PuzzleChoice(int index) const { return mPuzzleChoice.at(size_t(index)); }
  QRadioButton* AnswerChoice(int index) const { return mAnswerChoice.at(size_t(index)); }
  QLabel* PDFExplanation() const { return mPDFExplanation; }
  QComboBox* ExportScope(int index) const { return mExportScope.at(size_t(index)); }
  QComboBox* PictureResolution() const { return mPictureResolution; }
  QLineEdit* ExportWebNameField() const { return mExportWebNameField; }
  QComboBox* ParentFolderPop() const { return mParentFolderPop; }
  // The web export's form: 0 a web folder, 1 one HTML file, 2 a SCORM 1.2 package.
  QComboBox* WebFormatPop() const { return mWebFormatPop; }
  QFrame* Separator1() const { return mSeparator1; }
  WLMLiveSettingsPanel* WLMLSettingsPanel() const { return mWLMLSettingsPanel; }
  QPushButton* ExportButton() const { return mExportButton; }
  QPushButton* DontExportButton() const { return mDontExportButton; }
  QListWidget* ExportList() const { return mExportList; }
  QToolButton* HelpButton() const { return mHelpButton; }
  QComboBox* PuzzleFileFormatPopup() const { return mPuzzleFileFormatPopup; }

  // --- Window and page list
  void ExportList_Change();
  void ExportButton_Action();
  void DontExportButton_Action();
  void HelpButton_Action();

  // --- Text page
  void FormatPopup_Change();
  void DelimiterPopup_Change();
  void OtherDelimiterField_TextChange();
  void EncodingPopup_Open();
  // The "Other" row keeps the last delimiter typed while the field was enabled.
  void SetOtherDelimiter();
  // The chosen row's delimiter; a tab when there is none. Never empty.
  QString GetDelimiter() const;
  // The encoding of a row of the encoding menu; UTF-8 when no row is chosen.
  static TextEncoding EncodingOfRow(int row);
  // Asks for a file and writes the puzzle as text in the format and encoding. Characters that
  // the encoding lacks are written as "?", and the user is told how many there were.
  void XPortText(bool answersShown, ImportExportModule::ExportFormat format, TextEncoding encoding);
  // Writes the window's puzzle as that text into the file, whole or not at all. False when it
  // could not be written, which has been reported; characters written as "?" are told of too.
  static bool WriteText(MainWindow& window, const QFileInfo& file, bool answersShown,
                        ImportExportModule::ExportFormat format, TextEncoding encoding, const QString& delimiter);
  // The grid, one line a row: a crossword's open cells as spaces and blocks as "@", a word
  // search's letters with its filler letters.
  QString WordGridAsText();
  static QString WordGridAsText(MainWindow& window);

  // --- Image page
  // Draws the whole puzzle (layout 0) or the grid alone (1) at the resolution and saves it.
  void XPortBitmap(int32_t layout, bool answersShown, int dotsPerInch = 72);
  // The save without the platform's picture writer: a PNG of the name the grid export suggests.
  void XPortGridNoQuicktime(const QImage& picture, bool answersShown);
  // Draws the whole puzzle (layout 0) or the grid alone (1) with dpi pixels an inch and writes it
  // into the file in the format ("png", "jpg"), whole or not at all. False when it could not be
  // written, which has been reported.
  static bool WritePictureFile(MainWindow& window, const QFileInfo& file, const QByteArray& format,
                               int32_t layout, bool answersShown, int dpi);

  // --- Puzzle File page
  // Asks for a file and writes the puzzle in the outside format chosen in the format menu.
  void XPortPuzzleFile();

  // --- Web page
  // The settings panel always holds the prepared project name, which names the export.
  void ExportWebNameField_TextChange();
  void ParentFolderPop_Change();
  // The name field as a file-system name without dots; "untitled" when nothing is left of it.
  QString GetExportProjectName() const;
  // Rebuilds the parent folder rows; selects the first row, or else the "Desktop" row.
  void SetupSaveLocationPopup(bool selectFirst);
  void AddParentFolderPopLocation(const QString& caption, const std::optional<QFileInfo>& folder);
  std::optional<QFileInfo> ChooseExportParentFolder();
  std::optional<QFileInfo> GetExportParentFolder();
  // Asks for the parent folder and about an existing web folder (or file) of the name, then writes
  // the web folder, the single page or the SCORM package with the panel's settings; a single
  // file's result names it as "file". None when the user gave no folder or kept the existing one.
  std::unique_ptr<WebExportResult> XPortFlash();

 protected:
  void Event_Close() override;

 private:
  static QLabel* RightAlignedLabel(const QString& text, QWidget* parent);
  void CreateControls();
  QWidget* CreateImageOrPDFPage(int index, const QString& note);
  QWidget* CreateTextPage();
  QWidget* CreateWebPage();
  QWidget* CreatePuzzleFilePage();
  void Event_Open();
  // Writes the picture atomically in the format; a failure is reported.
  bool WritePicture(const QImage& picture, const QFileInfo& file, const QByteArray& format);

  MainWindow* mMainWindow = nullptr;
  int32_t mOldIndex = 0;

  QGroupBox* mGroupBox1 = nullptr;
  QStackedWidget* mExportPanel = nullptr;
  std::array<QLabel*, 8> mLabels{};
  QComboBox* mFormatPopup = nullptr;
  QWidget* mDelimiterGroup = nullptr;
  QLabel* mStaticText1 = nullptr;
  QComboBox* mDelimiterPopup = nullptr;
  QLineEdit* mOtherDelimiterField = nullptr;
  QComboBox* mEncodingPopup = nullptr;
  std::array<QRadioButton*, 3> mPuzzleChoice{};
  std::array<QRadioButton*, 3> mAnswerChoice{};
  QLabel* mPDFExplanation = nullptr;
  std::array<QComboBox*, 3> mExportScope{};
  // The Image page's resolution, in dots per inch.
  QComboBox* mPictureResolution = nullptr;
  QLineEdit* mExportWebNameField = nullptr;
  QComboBox* mParentFolderPop = nullptr;
  QComboBox* mWebFormatPop = nullptr;
  QFrame* mSeparator1 = nullptr;
  WLMLiveSettingsPanel* mWLMLSettingsPanel = nullptr;
  QPushButton* mExportButton = nullptr;
  QPushButton* mDontExportButton = nullptr;
  QListWidget* mExportList = nullptr;
  QToolButton* mHelpButton = nullptr;
  QComboBox* mPuzzleFileFormatPopup = nullptr;
};

// The export service the application installs: the dialog, modally on the document window.
class ExportDialogs : public ExportDialogService {
 public:
  // Learns at start-up whether the platform's picture writer is there.
  ExportDialogs();
  void ShowExportDialog(MainWindow& window, int32_t page) override;
};
