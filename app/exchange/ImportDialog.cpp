/*
 * Shows the clues and answers found in a file or on the clipboard as a preview list, and turns
 * that list into entries of the document. One of the SetupImport methods has to succeed first: it
 * keeps the raw bytes in mImportString, or a puzzle file's finished rows in mPuzzleRows. A changed
 * choice refreshes what depends on it and ends in PreviewImport, which builds the list anew from
 * that stored data. HandleImport reads its entries back from the list, so what the user sees is
 * what is imported.
 */
#include "exchange/ImportDialog.h"

#include "core/Assertions.h"
#include "core/FolderItemExtensions.h"
#include "docwindow/MainWindow.h"
#include "exchange/DelimiterRows.h"
#include "exchange/ImportPreviewModel.h"
#include "exchange/SpreadsheetColumns.h"
#include "interchange/PuzzleReaders.h"
#include "framework/AccessibleControls.h"
#include "framework/ControlFit.h"
#include "framework/CooperativeThread.h"
#include "framework/Desktop.h"
#include "framework/Dialogs.h"
#include "model/ClueAndAnswer.h"
#include "model/InputLimits.h"
#include "shell/SupportSettings.h"
#include "undo/ImportAction.h"
#include "undo/UndoState.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace Exchange {

namespace {

// The number of encoding rows the constructor makes. A fifth row, "Clipboard Encoding", is there
// for clipboard text, and the two SetupImport methods compare with this count to remove or add it.
constexpr int kFileEncodingRowCount = 4;
constexpr int kOtherDelimiterWidth = 80;

// The clipboard may have no data object at all, so the pointer is tested as well. An empty result
// can mean no text or an empty text; ClipboardHasText tells the two apart.
QString ClipboardText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return QString();
  return data->text();
}

bool ClipboardHasText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText();
}

QLabel* RightAlignedLabel(const QString& caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

// Sets the starting values before connecting the signals, then fills the delimiter rows and runs
// the change handlers by hand. No data is loaded yet, so a SetupImport call must follow before
// there is something to import.
ImportDialog::ImportDialog(MainWindow& window)
    : UberWindow(&window, Qt::Sheet), mMainWindow(window) {
  setWindowTitle(QStringLiteral("Import"));
  setWindowModality(Qt::WindowModal);
  setMinimumSize(64, 64);
  // The design's size at the font's scale: the captions' column and the popups beside it grow with
  // the font.
  const QSize designSize = ControlFit::Scaled(QSize(529, 356));
  resize(designSize);

  mImportPreview = new QTreeWidget(this);
  mImportPreview->setObjectName(QStringLiteral("ImportPreview"));
  // It has the keyboard when the window opens: a screen reader names it first.
  mImportPreview->setAccessibleName(QStringLiteral("Import Preview"));
  mImportPreview->setColumnCount(2);
  mImportPreview->setRootIsDecorated(false);
  mImportPreview->setSelectionMode(QAbstractItemView::SingleSelection);
  // HandleImport takes the entries from these items, so they are not open to editing by hand.
  mImportPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  mImportPreview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mImportPreview->header()->setSectionResizeMode(QHeaderView::Interactive);
  mImportPreview->header()->setStretchLastSection(true);
  // Seven tenths of the design's width go to the clues, 370 of 529 at a scale of 1; the stretched
  // last section gives the answers the rest.
  mImportPreview->setColumnWidth(0, designSize.width() * 7 / 10);

  mImportFormatPopup = new QComboBox(this);
  mImportFormatPopup->setObjectName(QStringLiteral("ImportFormatPopup"));
  // The handlers compare the row number with ImportPreviewModel's format constants, so the order
  // of the rows is part of the code's meaning and not just of its looks.
  mImportFormatPopup->addItems({QStringLiteral("Delimited (Clue, Answer)"),
                                QStringLiteral("Delimited (Answer, Clue)"),
                                QStringLiteral("Answers Only (one per line)"),
                                QStringLiteral("Clues Only (one per line)"),
                                QStringLiteral("Each Line Fills Both Clue & Answer Fields")});

  mDelimiterGroup = new QWidget(this);
  mDelimiterGroup->setObjectName(QStringLiteral("DelimiterGroup"));
  mDelimiterPopup = new QComboBox(mDelimiterGroup);
  mDelimiterPopup->setObjectName(QStringLiteral("DelimiterPopup"));
  mOtherDelimiterField = new QLineEdit(mDelimiterGroup);
  mOtherDelimiterField->setObjectName(QStringLiteral("OtherDelimiterField"));
  mOtherDelimiterField->setFixedWidth(kOtherDelimiterWidth);
  auto* delimiterRow = new QHBoxLayout(mDelimiterGroup);
  delimiterRow->setContentsMargins(0, 0, 0, 0);
  delimiterRow->setSpacing(12);
  delimiterRow->addWidget(mDelimiterPopup, 1);
  delimiterRow->addWidget(mOtherDelimiterField);

  mEncodingPopup = new QComboBox(this);
  mEncodingPopup->setObjectName(QStringLiteral("EncodingPopup"));
  // The row number is what EncodingOfRow gets, so these rows must stay in the order of
  // ImportPreviewModel's row constants.
  mEncodingPopup->addItems({QStringLiteral("Mac Standard (Mac OS Roman)"),
                            QStringLiteral("Windows Standard (Windows Latin 1)"),
                            QStringLiteral("Unicode (UTF-16)"), QStringLiteral("Unicode (UTF-8)")});

  mTrimWhiteSpaceBox = new QCheckBox(QStringLiteral("Trim Leading and Trailing White Space"), this);
  mTrimWhiteSpaceBox->setObjectName(QStringLiteral("TrimWhiteSpaceBox"));
  mTrimWhiteSpaceBox->setChecked(true);

  mImportButton = new QPushButton(QStringLiteral("Import"), this);
  mImportButton->setObjectName(QStringLiteral("ImportButton"));
  mImportButton->setDefault(true);
  mDontImportButton = new QPushButton(QStringLiteral("Cancel"), this);
  mDontImportButton->setObjectName(QStringLiteral("DontImportButton"));
  mHelpButton = new QToolButton(this);
  mHelpButton->setObjectName(QStringLiteral("HelpButton"));
  mHelpButton->setText(QStringLiteral("?"));
  QFont bold = mHelpButton->font();
  bold.setBold(true);
  mHelpButton->setFont(bold);

  // The columns of delimited text, a group enabled with the delimiter.
  mColumnsGroup = new QWidget(this);
  mColumnsGroup->setObjectName(QStringLiteral("ColumnsGroup"));
  mHeaderRowBox = new QCheckBox(QStringLiteral("First Row Is a Header"), mColumnsGroup);
  mHeaderRowBox->setObjectName(QStringLiteral("HeaderRowBox"));
  mClueColumnPopup = new QComboBox(mColumnsGroup);
  mClueColumnPopup->setObjectName(QStringLiteral("ClueColumnPopup"));
  mAnswerColumnPopup = new QComboBox(mColumnsGroup);
  mAnswerColumnPopup->setObjectName(QStringLiteral("AnswerColumnPopup"));
  // The first popup picks the column to filter by and the second the value wanted in it. The first
  // one starts with "All Rows", so its row numbers are one higher than the column numbers.
  mRowFilterColumnPopup = new QComboBox(mColumnsGroup);
  mRowFilterColumnPopup->setObjectName(QStringLiteral("RowFilterColumnPopup"));
  mRowFilterValuePopup = new QComboBox(mColumnsGroup);
  mRowFilterValuePopup->setObjectName(QStringLiteral("RowFilterValuePopup"));
  auto* columns = new QFormLayout(mColumnsGroup);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setLabelAlignment(Qt::AlignRight);
  columns->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  auto* columnRow = new QHBoxLayout;
  auto* clueLabel = RightAlignedLabel(QStringLiteral("Clue:"), mColumnsGroup);
  AccessibleControls::NameByLabel(*clueLabel, *mClueColumnPopup);
  auto* answerLabel = RightAlignedLabel(QStringLiteral("Answer:"), mColumnsGroup);
  AccessibleControls::NameByLabel(*answerLabel, *mAnswerColumnPopup);
  columnRow->addWidget(clueLabel);
  columnRow->addWidget(mClueColumnPopup, 1);
  columnRow->addWidget(answerLabel);
  columnRow->addWidget(mAnswerColumnPopup, 1);
  auto* filterRow = new QHBoxLayout;
  auto* isLabel = RightAlignedLabel(QStringLiteral("is"), mColumnsGroup);
  isLabel->setBuddy(mRowFilterValuePopup);
  filterRow->addWidget(mRowFilterColumnPopup, 1);
  filterRow->addWidget(isLabel);
  filterRow->addWidget(mRowFilterValuePopup, 1);
  columns->addRow(QString(), mHeaderRowBox);
  auto* columnsLabel = RightAlignedLabel(QStringLiteral("Columns:"), mColumnsGroup);
  columnsLabel->setBuddy(mClueColumnPopup);
  columns->addRow(columnsLabel, columnRow);
  auto* filterLabel = RightAlignedLabel(QStringLiteral("Import Rows Where:"), mColumnsGroup);
  AccessibleControls::NameByLabel(*filterLabel, *mRowFilterColumnPopup);
  columns->addRow(filterLabel, filterRow);

  // The delimiter's label lines up with the other labels but belongs to the delimiter group.
  mDelimiterLabel = RightAlignedLabel(QStringLiteral("Delimiter:"), this);
  AccessibleControls::NameByLabel(*mDelimiterLabel, *mDelimiterPopup);
  // The field beside the delimiter popup holds the delimiter its "Other" row stands for.
  mOtherDelimiterField->setAccessibleName(QStringLiteral("Other Delimiter"));
  auto* formatLabel = RightAlignedLabel(QStringLiteral("How is this data formatted?"), this);
  AccessibleControls::NameByLabel(*formatLabel, *mImportFormatPopup);
  auto* encodingLabel = RightAlignedLabel(QStringLiteral("Text Encoding:"), this);
  AccessibleControls::NameByLabel(*encodingLabel, *mEncodingPopup);
  auto* choices = new QFormLayout;
  choices->setLabelAlignment(Qt::AlignRight);
  choices->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  choices->addRow(formatLabel, mImportFormatPopup);
  choices->addRow(mDelimiterLabel, mDelimiterGroup);
  choices->addRow(encodingLabel, mEncodingPopup);
  choices->addRow(QString(), mTrimWhiteSpaceBox);
  choices->addRow(mColumnsGroup);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(mHelpButton);
  buttons->addStretch(1);
  buttons->addWidget(mDontImportButton);
  buttons->addWidget(mImportButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(mImportPreview, 1);
  layout->addLayout(choices);
  layout->addLayout(buttons);
  // Each call links one pair, so the calls together form the chain from top to bottom. Without
  // them the order of creation would count, and the buttons, made before the column controls,
  // would come too early.
  setTabOrder(mImportPreview, mImportFormatPopup);
  setTabOrder(mImportFormatPopup, mDelimiterPopup);
  setTabOrder(mDelimiterPopup, mOtherDelimiterField);
  setTabOrder(mOtherDelimiterField, mEncodingPopup);
  setTabOrder(mEncodingPopup, mTrimWhiteSpaceBox);
  setTabOrder(mTrimWhiteSpaceBox, mHeaderRowBox);
  setTabOrder(mHeaderRowBox, mClueColumnPopup);
  setTabOrder(mClueColumnPopup, mAnswerColumnPopup);
  setTabOrder(mAnswerColumnPopup, mRowFilterColumnPopup);
  setTabOrder(mRowFilterColumnPopup, mRowFilterValuePopup);
  setTabOrder(mRowFilterValuePopup, mImportButton);
  setTabOrder(mImportButton, mDontImportButton);
  setTabOrder(mDontImportButton, mHelpButton);

  // The window's opening: headings, then the first encoding row.
  mImportPreview->setHeaderLabels({QStringLiteral("Clue"), QStringLiteral("Answer")});
  // Set before the signals are connected, so it builds no preview. SetupImport replaces it with
  // the row that suits the data.
  mEncodingPopup->setCurrentIndex(ImportPreviewModel::MacRomanRow);

  connect(mImportFormatPopup, &QComboBox::currentIndexChanged, this,
          [this] { ImportFormatPopup_Change(); });
  connect(mDelimiterPopup, &QComboBox::currentIndexChanged, this, [this] { DelimiterPopup_Change(); });
  connect(mOtherDelimiterField, &QLineEdit::textChanged, this,
          [this] { OtherDelimiterField_TextChange(); });
  connect(mEncodingPopup, &QComboBox::currentIndexChanged, this, [this] { EncodingPopup_Change(); });
  connect(mTrimWhiteSpaceBox, &QCheckBox::toggled, this, [this] { TrimWhiteSpaceBox_Action(); });
  connect(mImportButton, &QPushButton::clicked, this, [this] { ImportButton_Action(); });
  connect(mDontImportButton, &QPushButton::clicked, this, [this] { DontImportButton_Action(); });
  connect(mHelpButton, &QToolButton::clicked, this, [this] { HelpButton_Action(); });
  connect(mHeaderRowBox, &QCheckBox::toggled, this, [this] { HeaderRowBox_Action(); });
  // Another clue or answer column changes neither the captions nor the filter's values, so the two
  // popups go straight to the preview. The filter's column goes through a handler that renews its
  // values first.
  connect(mClueColumnPopup, &QComboBox::currentIndexChanged, this, [this] { PreviewImport(); });
  connect(mAnswerColumnPopup, &QComboBox::currentIndexChanged, this, [this] { PreviewImport(); });
  connect(mRowFilterColumnPopup, &QComboBox::currentIndexChanged, this,
          [this] { RowFilterColumnPopup_Change(); });
  connect(mRowFilterValuePopup, &QComboBox::currentIndexChanged, this, [this] { PreviewImport(); });

  // The handlers take the last row for "Other", which holds once the popup has its full set of
  // rows, so they are run after this call.
  Exchange::AddDelimiterRows(*mDelimiterPopup);
  SetOtherDelimiter();
  // This must come before ImportFormatPopup_Change: its RefreshColumns gives the column popups
  // their rows, with both at row 0, and the format then sets its own pair of columns.
  DelimiterPopup_Change();
  ImportFormatPopup_Change();
}

// Takes a puzzle file's entries as finished rows, without decoding or splitting text. A file that
// can't be read is reported with the reader's own error and gives false, with the dialog's state
// unchanged.
bool ImportDialog::SetupPuzzleImport(const QString& filePath) {
  const Interchange::ReadPuzzleResult read = Interchange::ReadPuzzleFile(filePath);
  if (!read.puzzle) {
    MessageDialog dialog;
    dialog.Message = QStringLiteral("Wordloom can't import the clues of this puzzle.");
    dialog.Explanation = read.error;
    dialog.Icon = MessageIcon::Stop;
    Dialogs::ShowModal(dialog);
    return false;
  }
  mPuzzleRows.clear();
  // Kept apart from the preview because PreviewImport clears the list and fills it from here
  // again.
  for (const InterchangeEntry& entry : read.puzzle->entries) mPuzzleRows.push_back({entry.clue, entry.answer});
  // The puzzle says where its clues and answers are: none of the text's choices apply.
  mImportString = QByteArray("puzzle");
  // This keeps Event_Activate from replacing the puzzle with the clipboard's text.
  mImportingFromFile = true;
  mImportingPuzzle = true;
  for (QWidget* choice : std::initializer_list<QWidget*>{mImportFormatPopup, mDelimiterGroup, mDelimiterLabel,
                                                         mEncodingPopup, mTrimWhiteSpaceBox, mColumnsGroup})
    choice->setEnabled(false);
  PreviewImport();
  return true;
}

// Loads a file, either through the puzzle reader or as text whose encoding is guessed. An empty
// path, a path that is no file and a text file that can't be opened give false before anything in
// the dialog has changed.
bool ImportDialog::SetupImport(const QString& filePath) {
  if (filePath.isEmpty()) return false;
  if (Interchange::IsPuzzleFile(filePath)) return SetupPuzzleImport(filePath);
  QFile file(filePath);
  if (!QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly)) return false;
  mImportString = file.readAll();
  mImportingFromFile = true;
  // An earlier clipboard import may have left its own encoding row, which has no meaning for a
  // file.
  while (mEncodingPopup->count() > kFileEncodingRowCount)
    mEncodingPopup->removeItem(mEncodingPopup->count() - 1);
  // The encoding has to be settled first, because the header guess and the columns below parse the
  // bytes with the row selected here.
  SelectEncodingRow(GuessEncodingRow(mImportString));
  // A .csv file, in whatever letter case, starts with delimiter row 1 and keeps its white space.
  // The loop takes rows off the end until AnswersOnly is gone too, which leaves the two delimited
  // formats to choose from.
  if (FolderItemExtensions::GetExtension(QFileInfo(filePath)).compare(QLatin1String(".csv"), Qt::CaseInsensitive) == 0) {
    mDelimiterPopup->setCurrentIndex(1);
    mTrimWhiteSpaceBox->setChecked(false);
    while (mImportFormatPopup->count() > ImportPreviewModel::AnswersOnly)
      mImportFormatPopup->removeItem(mImportFormatPopup->count() - 1);
  }
  // The guess comes before RefreshColumns, because the column captions depend on whether the first
  // row is a header.
  GuessHeaderRow();
  RefreshColumns();
  // Selecting a row that was already selected rebuilds the preview too.
  PreviewImport();
  return true;
}

// Loads the clipboard's text. When there is none, it tells the user and returns false, and what
// was loaded before stays.
bool ImportDialog::SetupImport() {
  if (!ClipboardHasText()) {
    Globals::msgBoxHack(QStringLiteral("Wordloom can't import.  There is no text on the clipboard."), &mMainWindow);
    return false;
  }
  // The clipboard gives Unicode text; it is kept as UTF-8 bytes, the encoding of its own row.
  mImportString = ClipboardText().toUtf8();
  mImportingFromFile = false;
  mClipboardEncoding = TextEncoding::UTF8;
  // Event_Activate can call this again for a changed clipboard, and the row must not be added
  // twice.
  if (mEncodingPopup->count() <= kFileEncodingRowCount)
    mEncodingPopup->addItem(QStringLiteral("Clipboard Encoding"));
  SelectEncodingRow(ImportPreviewModel::ClipboardRow);
  GuessHeaderRow();
  RefreshColumns();
  PreviewImport();
  return true;
}

// The result of exec() is not used: the Import and Cancel handlers leave the user's answer in
// mProceed.
void ImportDialog::ShowModal() {
  exec();
}

// Picks up text that was copied while the dialog was open: when the window becomes active again
// and the text differs, it is loaded anew. A clipboard that has lost its text is passed over, so
// the earlier text stays and no message appears.
void ImportDialog::Event_Activate() {
  if (mImportingFromFile || !ClipboardHasText()) return;
  // Letter case counts: a text whose case alone changed is another text to import.
  if (ClipboardText().toUtf8() != mImportString) SetupImport();
}

int ImportDialog::GuessEncodingRow(const QByteArray& text) {
  return ImportPreviewModel::GuessEncodingRow(text);
}

// Builds the list from the stored data and the present choices and not from the rows already
// shown, so repeated calls pile up no duplicates. mShortened is emptied with it, because
// AddRowToPreviewList notes its cuts there again.
void ImportDialog::PreviewImport() {
  mImportPreview->clear();
  mShortened.clear();
  if (mImportingPuzzle) {
    for (const ImportPreviewModel::Row& row : mPuzzleRows) AddRowToPreviewList(row.clue, row.answer);
    return;
  }
  ImportPreviewModel::Choices choices;
  choices.encoding = ImportPreviewModel::EncodingOfRow(mEncodingPopup->currentIndex(), mClipboardEncoding);
  // A popup with nothing chosen reports -1, which becomes format 0 here.
  choices.format = std::max(0, mImportFormatPopup->currentIndex());
  choices.delimiter = GetDelimiter();
  // Without a chosen row the column keeps the value that Choices starts with.
  if (mClueColumnPopup->currentIndex() >= 0) choices.clueColumn = mClueColumnPopup->currentIndex();
  if (mAnswerColumnPopup->currentIndex() >= 0) choices.answerColumn = mAnswerColumnPopup->currentIndex();
  choices.rows.headerRow = mHeaderRowBox->isChecked();
  // The filter's first row keeps every row.
  choices.rows.column = mRowFilterColumnPopup->currentIndex() - 1;
  choices.rows.value = mRowFilterValuePopup->currentText();
  // Trimming happens as each row is added.
  choices.trim = false;
  for (const ImportPreviewModel::Row& row : ImportPreviewModel::BuildRows(mImportString, choices))
    AddRowToPreviewList(row.clue, row.answer);
}

// Text rows and puzzle rows both pass through here, so the trim box and the length limits work on
// both. When MakeRow gives no row, nothing is added.
void ImportDialog::AddRowToPreviewList(const QString& clue, const QString& answer) {
  const std::optional<ImportPreviewModel::Row> row =
      ImportPreviewModel::MakeRow(clue, answer, mTrimWhiteSpaceBox->isChecked());
  if (!row) return;
  // Cut before it is shown: the preview and the clue list would lay a text of any length out.
  ClueAndAnswer entry(nullptr);
  entry.clue = row->clue;
  entry.answer = row->answer;
  // The name counts the rows already shown: with two in the list the next is "entry 3". Rows
  // skipped above are not counted.
  InputLimits::LimitEntry(entry, QStringLiteral("entry %1").arg(mImportPreview->topLevelItemCount() + 1), mShortened);
  // The list becomes the item's parent and owns it, so clear() deletes it.
  new QTreeWidgetItem(mImportPreview, {entry.clue, entry.answer});
}

// Turns the preview's rows into entries and adds them as a single action, so the import is one
// step to undo. It does not look at mProceed, so the caller must know that the user agreed.
void ImportDialog::HandleImport() {
  if (mImportString.isEmpty()) return;
  ClueList clues;
  for (int i = 0; i < mImportPreview->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = mImportPreview->topLevelItem(i);
    auto entry = std::make_shared<ClueAndAnswer>(&mMainWindow.ActionWindow());
    entry->clue = item->text(0);
    entry->answer = item->text(1);
    clues.push_back(std::move(entry));
    // Gives other cooperative threads a turn during a long list. The entries are still in a local
    // list at this point, so the document is not half changed meanwhile.
    Threads::Yield();
  }
  // An import that makes no entry changes nothing, so it leaves no step to undo.
  if (clues.empty()) return;
  mMainWindow.GetUndoState().DoAction(
      std::make_shared<ImportAction>(mMainWindow.ActionWindow(), std::move(clues), false));
  // The texts were cut while the preview was built; the user is told of it here, once the entries
  // are in the document.
  InputLimits::ShowShortened(mShortened, QStringLiteral("the imported text"), mMainWindow.DialogParent());
}

void ImportDialog::ImportFormatPopup_Change() {
  // The choices are disabled for a puzzle, and going on would enable the delimiter and column
  // groups again for a delimited format.
  if (mImportingPuzzle) return;
  const int format = mImportFormatPopup->currentIndex();
  const bool delimited = format == ImportPreviewModel::DelimitedClueAnswer ||
                         format == ImportPreviewModel::DelimitedAnswerClue;
  mDelimiterGroup->setEnabled(delimited);
  mDelimiterLabel->setEnabled(delimited);
  mColumnsGroup->setEnabled(delimited);
  if (delimited) {
    // Each delimited format starts from its own order of the columns.
    const auto [clueColumn, answerColumn] = ImportPreviewModel::FormatColumns(format);
    // Quiet, because each of the two changes would otherwise build the preview once more before
    // the call at the end does it.
    const QSignalBlocker quietClue(mClueColumnPopup);
    const QSignalBlocker quietAnswer(mAnswerColumnPopup);
    // The popup may have fewer rows than the format asks for. With two rows the highest choice is
    // 1; with none the result is -1, which means nothing chosen.
    mClueColumnPopup->setCurrentIndex(std::min(clueColumn, mClueColumnPopup->count() - 1));
    mAnswerColumnPopup->setCurrentIndex(std::min(answerColumn, mAnswerColumnPopup->count() - 1));
  }
  PreviewImport();
}

// The last row is "Other", and the delimiter typed for it is kept as that row's item data. Leaving
// the row hides and empties the field but not the item data, so the delimiter is back when the row
// is chosen again.
void ImportDialog::DelimiterPopup_Change() {
  const int last = mDelimiterPopup->count() - 1;
  if (mDelimiterPopup->currentIndex() == last) {
    mOtherDelimiterField->setEnabled(true);
    mOtherDelimiterField->setVisible(true);
    {
      // Showing the stored tag is no typing: it must not become the tag again.
      const QSignalBlocker quiet(mOtherDelimiterField);
      mOtherDelimiterField->setText(mDelimiterPopup->itemData(last).toString());
    }
    mOtherDelimiterField->selectAll();
    mOtherDelimiterField->setFocus();
  } else {
    mOtherDelimiterField->setEnabled(false);
    mOtherDelimiterField->setVisible(false);
    // Quiet, since clearing the field would run OtherDelimiterField_TextChange and refresh
    // everything twice.
    const QSignalBlocker quiet(mOtherDelimiterField);
    mOtherDelimiterField->clear();
  }
  // Another delimiter splits the text into other columns, so the guess, the captions and the
  // filter's values are worked out again before the preview uses them.
  GuessHeaderRow();
  RefreshColumns();
  PreviewImport();
}

void ImportDialog::OtherDelimiterField_TextChange() {
  // This has to come first, because GetDelimiter reads the row's item data and not the field. When
  // the field is emptied, the last delimiter stays in force: after ";" is deleted, the text is
  // still split at ";".
  SetOtherDelimiter();
  GuessHeaderRow();
  RefreshColumns();
  PreviewImport();
}

// The stored bytes stay the same and are just decoded differently, which can change the header
// guess, the captions and the filter's values.
void ImportDialog::EncodingPopup_Change() {
  GuessHeaderRow();
  RefreshColumns();
  PreviewImport();
}

void ImportDialog::HeaderRowBox_Action() {
  // From here on GuessHeaderRow leaves the box alone, so a later change of delimiter or encoding
  // does not overrule the user.
  mHeaderRowChosen = true;
  // The captions name the columns by the header, and the header is no value to keep rows by.
  RefreshColumns();
  PreviewImport();
}

void ImportDialog::RowFilterColumnPopup_Change() {
  // The clue and answer columns do not depend on the filter, so its value list alone is renewed.
  RefreshRowFilterValues(ImportTable());
  PreviewImport();
}

void ImportDialog::TrimWhiteSpaceBox_Action() {
  PreviewImport();
}

// Notes the answer and closes the dialog; the entries are made in HandleImport.
void ImportDialog::ImportButton_Action() {
  mProceed = true;
  accept();
}

void ImportDialog::DontImportButton_Action() {
  mProceed = false;
  reject();
}

void ImportDialog::HelpButton_Action() {
  Desktop::OpenUrl(QUrl(QStringLiteral("https://") + Globals::gHelpWebHost +
                        QStringLiteral("/wordloom/help/topics/importing.html")));
}

// The delimiter is the chosen row's item data. Without a chosen row, or with an empty tag, it is a
// tab, so the result is never empty.
QString ImportDialog::GetDelimiter() const {
  const int row = mDelimiterPopup->currentIndex();
  const QString tag = row < 0 ? QString() : mDelimiterPopup->itemData(row).toString();
  return tag.isEmpty() ? QStringLiteral("\t") : tag;
}

// Stores the typed text with the "Other" row. A disabled field means that another row is chosen,
// and an empty text is no delimiter, so in both cases the earlier one is kept.
void ImportDialog::SetOtherDelimiter() {
  if (!mOtherDelimiterField->isEnabled() || mOtherDelimiterField->text().isEmpty()) return;
  mDelimiterPopup->setItemData(mDelimiterPopup->count() - 1, mOtherDelimiterField->text());
}

// Parses the whole text again at every call, with the encoding and delimiter chosen at that
// moment. RefreshColumns hands its table on to RefreshRowFilterValues and so saves one parse.
CSVTable ImportDialog::ImportTable() const {
  return ImportPreviewModel::ParseTable(
      mImportString,
      ImportPreviewModel::EncodingOfRow(mEncodingPopup->currentIndex(), mClipboardEncoding),
      GetDelimiter());
}

// Fills the three column popups again after a change in how the text is split or captioned. The
// signals are blocked, so the caller has to rebuild the preview afterwards.
void ImportDialog::RefreshColumns() {
  const CSVTable table = ImportTable();
  const bool header = mHeaderRowBox->isChecked();
  // Two columns at least, so that each delimited format's own columns can be chosen.
  const int count = std::max(2, SpreadsheetColumns::ColumnCount(table));
  auto fill = [&](QComboBox* popup, bool withAllRows) {
    const QSignalBlocker quiet(popup);
    // Read before clear(), which would reset it to -1.
    const int chosen = popup->currentIndex();
    popup->clear();
    if (withAllRows) popup->addItem(QStringLiteral("All Rows"));
    for (int column = 0; column < count; ++column)
      popup->addItem(SpreadsheetColumns::ColumnCaption(table, column, header));
    // A choice is kept by its position and not by its caption. If row 4 was chosen and three rows
    // are left, it becomes row 2; with nothing chosen it becomes row 0.
    popup->setCurrentIndex(std::clamp(chosen, 0, popup->count() - 1));
  };
  fill(mClueColumnPopup, false);
  fill(mAnswerColumnPopup, false);
  fill(mRowFilterColumnPopup, true);
  // Comes last, because it reads the filter's column, which has just been set.
  RefreshRowFilterValues(table);
}

// Offers the values of the filter's column, or an empty, disabled popup while "All Rows" is
// chosen. The chosen value is looked up again by its text, since its position may have changed.
void ImportDialog::RefreshRowFilterValues(const CSVTable& table) {
  const QSignalBlocker quiet(mRowFilterValuePopup);
  const QString chosen = mRowFilterValuePopup->currentText();
  mRowFilterValuePopup->clear();
  const int column = mRowFilterColumnPopup->currentIndex() - 1;
  mRowFilterValuePopup->setEnabled(column >= 0);
  if (column < 0) return;
  mRowFilterValuePopup->addItems(SpreadsheetColumns::ColumnValues(table, column, mHeaderRowBox->isChecked()));
  // findText gives -1 for a value that is no longer there, and the first value is then chosen.
  mRowFilterValuePopup->setCurrentIndex(std::max(0, mRowFilterValuePopup->findText(chosen)));
}

// Ticks the header box as the text suggests, as long as the user has not clicked it.
void ImportDialog::GuessHeaderRow() {
  if (mHeaderRowChosen) return;
  // Without this the guess would run HeaderRowBox_Action, which would take it for the user's own
  // choice and end further guessing.
  const QSignalBlocker quiet(mHeaderRowBox);
  mHeaderRowBox->setChecked(SpreadsheetColumns::GuessHeaderRow(ImportTable()));
}

// Selects without running EncodingPopup_Change. Both callers refresh the header guess, the columns
// and the preview themselves, also when the row was selected already and no signal would come.
void ImportDialog::SelectEncodingRow(int row) {
  const QSignalBlocker quiet(mEncodingPopup);
  mEncodingPopup->setCurrentIndex(row);
}

}  // namespace Exchange
