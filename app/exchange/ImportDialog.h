#pragma once
// The import window: a sheet on a document window that previews, row by row, the clue/answer
// entries a text file or the clipboard's text would make, lets the user say how the text is laid
// out and read (for delimited text also which columns hold the clue and the answer, whether the
// first row is a header and which rows to keep), and on Import appends those entries as one undoable step. The rows come from
// ImportPreviewModel; this window only supplies the choices and shows the rows.
#include "core/TextEncoding.h"
#include "exchange/CSVImporter.h"
#include "exchange/ImportPreviewModel.h"
#include "docwindow/CommandDialogs.h"
#include "shell/UberWindow.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class MainWindow;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace Exchange {

class ImportDialog : public UberWindow, public ::ImportDialog {
  Q_OBJECT

 public:
  // Ties the dialog to the window and fills the delimiter popup; hidden until shown.
  explicit ImportDialog(MainWindow& window);

  // The file's bytes, unread; false, without a message, when there is no file or it cannot be
  // read. A ".csv" file (any letter case) is read as comma-delimited without trimming. Another
  // program's puzzle gives its clues and answers, the text's choices then off; false after
  // telling the user when the puzzle cannot be read.
  bool SetupImport(const QString& filePath) override;
  // The clipboard's text; false after telling the user when the clipboard holds none.
  bool SetupImport() override;
  void ShowModal() override;
  bool Proceed() const override { return mProceed; }
  // Appends an entry for every preview row as the undo step "Import"; nothing when there is no
  // row.
  void HandleImport() override;

  // Rebuilds the preview from the import text and the current choices.
  void PreviewImport();
  // Adds one preview row, trimmed when asked, unless both texts are empty.
  void AddRowToPreviewList(const QString& clue, const QString& answer);
  static int GuessEncodingRow(const QByteArray& text);

  QTreeWidget* ImportPreview() const { return mImportPreview; }
  QComboBox* ImportFormatPopup() const { return mImportFormatPopup; }
  QWidget* DelimiterGroup() const { return mDelimiterGroup; }
  QComboBox* DelimiterPopup() const { return mDelimiterPopup; }
  QLineEdit* OtherDelimiterField() const { return mOtherDelimiterField; }
  QComboBox* EncodingPopup() const { return mEncodingPopup; }
  QCheckBox* TrimWhiteSpaceBox() const { return mTrimWhiteSpaceBox; }
  QPushButton* ImportButton() const { return mImportButton; }
  QPushButton* DontImportButton() const { return mDontImportButton; }
  QToolButton* HelpButton() const { return mHelpButton; }
  QWidget* ColumnsGroup() const { return mColumnsGroup; }
  QCheckBox* HeaderRowBox() const { return mHeaderRowBox; }
  QComboBox* ClueColumnPopup() const { return mClueColumnPopup; }
  QComboBox* AnswerColumnPopup() const { return mAnswerColumnPopup; }
  QComboBox* RowFilterColumnPopup() const { return mRowFilterColumnPopup; }
  QComboBox* RowFilterValuePopup() const { return mRowFilterValuePopup; }

  // The encoding the clipboard's text was taken in.
  TextEncoding mClipboardEncoding = TextEncoding::UTF8;

 protected:
  void Event_Activate() override;

 private:
  void ImportFormatPopup_Change();
  void DelimiterPopup_Change();
  void OtherDelimiterField_TextChange();
  void EncodingPopup_Change();
  void TrimWhiteSpaceBox_Action();
  void ImportButton_Action();
  void DontImportButton_Action();
  void HelpButton_Action();
  void HeaderRowBox_Action();
  void RowFilterColumnPopup_Change();

  // The delimiter in force: the selected row's tag, a tab when there is none.
  QString GetDelimiter() const;
  // The typed other delimiter becomes the "Other" row's tag, unless the field is off or empty.
  void SetOtherDelimiter();
  void SelectEncodingRow(int row);
  bool SetupPuzzleImport(const QString& filePath);
  // The delimited text as the current encoding and delimiter split it.
  CSVTable ImportTable() const;
  // The column popups filled again for the current split, keeping the columns chosen.
  void RefreshColumns();
  // The filter's values filled again for its column, keeping the value chosen.
  void RefreshRowFilterValues(const CSVTable& table);
  // The header box set from the file, unless the user has set it.
  void GuessHeaderRow();

  bool mProceed = false;
  QByteArray mImportString;
  // The texts of the preview's rows that were cut to their limits.
  QStringList mShortened;
  bool mImportingFromFile = false;
  bool mHeaderRowChosen = false;
  // A puzzle's clues and answers, in its order, when the file was another program's puzzle.
  bool mImportingPuzzle = false;
  std::vector<ImportPreviewModel::Row> mPuzzleRows;
  MainWindow& mMainWindow;

  QTreeWidget* mImportPreview;
  QComboBox* mImportFormatPopup;
  QWidget* mDelimiterGroup;
  QLabel* mDelimiterLabel;
  QComboBox* mDelimiterPopup;
  QLineEdit* mOtherDelimiterField;
  QComboBox* mEncodingPopup;
  QCheckBox* mTrimWhiteSpaceBox;
  QPushButton* mImportButton;
  QPushButton* mDontImportButton;
  QToolButton* mHelpButton;
  QWidget* mColumnsGroup;
  QCheckBox* mHeaderRowBox;
  QComboBox* mClueColumnPopup;
  QComboBox* mAnswerColumnPopup;
  QComboBox* mRowFilterColumnPopup;
  QComboBox* mRowFilterValuePopup;
};

}  // namespace Exchange
