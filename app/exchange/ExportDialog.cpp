/*
 * Builds the export window, opens it on the asked page and hands that page's options to an
 * exporter. The constructor creates the controls first, then fills the delimiter choices, and last
 * reads the document window's web settings and puzzle into the Web page. A row of the list and the
 * stacked page it shows share one number, and the number of the page on view picks the exporter.
 * After an export the web panel's settings are stored and the window closes, also when the
 * exporter threw; a web export that did not work leaves it open instead.
 */
#include "exchange/ExportDialog.h"

#include "docwindow/MainWindow.h"
#include "exchange/DelimiterRows.h"
#include "exchange/PuzzlePictures.h"
#include "framework/AccessibleControls.h"
#include "framework/ControlFit.h"
#include "framework/Desktop.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "prefs/SettingsGlobals.h"
#include "shell/SupportSettings.h"
#include "web/WLMLiveHelp.h"
#include "web/WLMLiveSettingsPanel.h"
#include "web/WebSaveModule.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Globals {
// False until an ExportDialogs object is constructed, which sets it once from Qt's list of
// writable picture formats.
bool gQuicktimeImageInstalled = false;
}  // namespace Globals

namespace {

// Pixels added to the PDF note's size hint. A word-wrapped label works out its hint for a width of
// its own, so in a narrower page the text can need more lines than the hint allows for.
constexpr int kPDFExplanationExtraHeight = 30;

// This system's print dialog writes a PDF file through its printer "Print to File (PDF)".
const QString kPDFRecommendation =
    QStringLiteral("choose \"Print to File (PDF)\" as the printer in the Print Dialog");

}  // namespace

QLabel* ExportDialog::RightAlignedLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// Everything up to DelimiterPopup_Change runs while mMainWindow is still null, so nothing called
// there may use it.
ExportDialog::ExportDialog(MainWindow& window, int32_t page)
    : UberWindow(&window, Qt::Sheet) {
  CreateControls();
  Exchange::AddDelimiterRows(*mDelimiterPopup);
  SetOtherDelimiter();
  DelimiterPopup_Change();
  // The window's opening reads the document window, so it comes after the window is known.
  mMainWindow = &window;
  Event_Open();
  // Selecting the row fires itemSelectionChanged, so ExportList_Change brings up the page and
  // notes the row. With five rows, page 3 opens Web, while -1 and 5 both fall back to row 0.
  mExportList->setCurrentRow(page >= 0 && page < mExportList->count() ? page : 0);
}

ExportDialog::~ExportDialog() = default;

// Widgets are created first and signals connected last, so that no handler can run while a control
// it uses is still missing. Their parents own the widgets, so none is deleted by hand.
void ExportDialog::CreateControls() {
  setWindowTitle(QStringLiteral("Export"));
  setWindowModality(Qt::WindowModal);
  resize(ControlFit::Scaled(QSize(799, 380)));
  setMinimumSize(64, 64);
  setSizeGripEnabled(true);

  mExportList = new QListWidget(this);
  mExportList->setObjectName(QStringLiteral("ExportList"));
  // ExportList_Change uses the row number as the page number, so these rows must keep the order of
  // the Page enum. A new row needs its page added at the same position below.
  mExportList->addItems({QStringLiteral("Image"), QStringLiteral("Text"), QStringLiteral("PDF"),
                         QStringLiteral("Web"), QStringLiteral("Puzzle File")});
  mExportList->setSelectionMode(QAbstractItemView::SingleSelection);
  mExportList->setFixedWidth(120);
  // The list has no label: it chooses what the export makes.
  mExportList->setAccessibleName(QStringLiteral("Export As"));

  mGroupBox1 = new QGroupBox(this);
  mExportPanel = new QStackedWidget(mGroupBox1);
  auto* frame = new QVBoxLayout(mGroupBox1);
  frame->addWidget(mExportPanel);
  // The stack numbers its pages from 0 in the order they are added, so the five addWidget calls
  // must stay in this order: Image 0, Text 1, PDF 2, Web 3, Puzzle File 4.
  mExportPanel->addWidget(CreateImageOrPDFPage(
      ImagePage, QStringLiteral("NOTE: Image exports are at 72dpi unless another resolution is chosen.  "
                                "72dpi suits screen viewing and the web, 300dpi print.  For desktop "
                                "publishing PDF export is recommended.")));
  mExportPanel->addWidget(CreateTextPage());
  mExportPanel->addWidget(CreateImageOrPDFPage(
      PDFPage, QStringLiteral("NOTE: This PDF Export is not an exact replica of the puzzle, but "
                              "rather a close approximation.  For a better PDF export you should "
                              "<pdfRecommendation>.")));
  mExportPanel->addWidget(CreateWebPage());
  mExportPanel->addWidget(CreatePuzzleFilePage());

  mHelpButton = new QToolButton(this);
  mHelpButton->setText(QStringLiteral("?"));
  mHelpButton->setFixedSize(22, 22);
  mHelpButton->setAccessibleName(QStringLiteral("Help"));
  QFont bold = mHelpButton->font();
  bold.setBold(true);
  mHelpButton->setFont(bold);
  mDontExportButton = new QPushButton(QStringLiteral("Cancel"), this);
  mExportButton = new QPushButton(QStringLiteral("Export"), this);
  mExportButton->setDefault(true);

  auto* pages = new QHBoxLayout;
  pages->addWidget(mExportList);
  pages->addWidget(mGroupBox1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(mHelpButton);
  buttons->addStretch(1);
  buttons->addWidget(mDontExportButton);
  buttons->addWidget(mExportButton);
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(pages, 1);
  whole->addLayout(buttons);

  connect(mExportList, &QListWidget::itemSelectionChanged, this, [this] { ExportList_Change(); });
  connect(mExportButton, &QPushButton::clicked, this, [this] { ExportButton_Action(); });
  connect(mDontExportButton, &QPushButton::clicked, this, [this] { DontExportButton_Action(); });
  connect(mHelpButton, &QToolButton::clicked, this, [this] { HelpButton_Action(); });
}

// Builds the layout that the Image and PDF pages share and files its controls under the page's own
// index, 0 or 2; slot 1 of the arrays is not touched here. An index other than ImagePage is
// treated as the PDF page. The page has no parent until the stack in CreateControls takes it over.
QWidget* ExportDialog::CreateImageOrPDFPage(int index, const QString& note) {
  auto* page = new QWidget;
  mLabels[size_t(index == ImagePage ? 2 : 5)] = RightAlignedLabel(QStringLiteral("Export:"), page);
  auto* scope = new QComboBox(page);
  // The row number goes to the exporter as the layout, 0 for the whole puzzle and 1 for the grid
  // alone, so the order of these two matters.
  scope->addItems({QStringLiteral("Whole Puzzle"), QStringLiteral("Puzzle Grid")});
  scope->setCurrentIndex(0);
  mExportScope[size_t(index)] = scope;
  AccessibleControls::NameByLabel(*mLabels[size_t(index == ImagePage ? 2 : 5)], *scope);
  // Each page's two choices are exclusive within the page: their parent groups them.
  auto* puzzle = new QRadioButton(QStringLiteral("Puzzle"), page);
  puzzle->setChecked(true);
  auto* answers = new QRadioButton(QStringLiteral("Answer Key"), page);
  mPuzzleChoice[size_t(index)] = puzzle;
  mAnswerChoice[size_t(index)] = answers;
  auto* noteLabel = new QLabel(note, page);
  // Plain text keeps the PDF note's placeholder, which stands in angle brackets, from being read
  // as a markup tag.
  noteLabel->setTextFormat(Qt::PlainText);
  noteLabel->setWordWrap(true);
  if (index == ImagePage) mLabels[4] = noteLabel;
  else mPDFExplanation = noteLabel;

  auto* grid = new QGridLayout(page);
  grid->addWidget(mLabels[size_t(index == ImagePage ? 2 : 5)], 0, 0);
  grid->addWidget(scope, 0, 1);
  grid->addWidget(puzzle, 1, 1);
  grid->addWidget(answers, 2, 1);
  grid->addWidget(noteLabel, 3, 0, 1, 3);
  if (index == ImagePage) {
    // The screen's resolution by default; print wants more dots.
    QLabel* label = RightAlignedLabel(QStringLiteral("Resolution:"), page);
    mPictureResolution = new QComboBox(page);
    for (const int dotsPerInch : kPictureResolutions) {
      // The number travels as the row's data, so ExportButton_Action reads it without parsing the
      // caption: a value of 300 shows as "300 dpi" and comes back as 300.
      mPictureResolution->addItem(QStringLiteral("%1 dpi").arg(dotsPerInch), dotsPerInch);
    }
    AccessibleControls::NameByLabel(*label, *mPictureResolution);
    grid->addWidget(label, 4, 0);
    grid->addWidget(mPictureResolution, 4, 1);
  }
  // Column 2, which has no control of its own, and the empty row 5 take up the spare room, so the
  // controls stay together at the top left.
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(5, 1);
  return page;
}

// Fills in what depends on the document. It dereferences mMainWindow untested, so the constructor
// must have set it.
void ExportDialog::Event_Open() {
  QString note = mPDFExplanation->text();
  note.replace(QStringLiteral("<pdfRecommendation>"), kPDFRecommendation);
  mPDFExplanation->setText(note);
  // Measured after the placeholder is replaced, because the hint depends on the final text.
  mPDFExplanation->setMinimumHeight(mPDFExplanation->sizeHint().height() +
                                    kPDFExplanationExtraHeight);

  QString name = mMainWindow->GetWebSettings().mName;
  // A web name stored with the document wins; a suggested one is used just when there is none.
  if (name.isEmpty()) name = ImportExportModule::SuggestXPortFileName(*mMainWindow, false);
  {
    // The panel hears of the name once, also when the field already held it.
    const QSignalBlocker quiet(mExportWebNameField);
    mExportWebNameField->setText(name);
  }
  // Called by hand because the signal is blocked above, and because a line edit stays silent when
  // the text it is given is the one it already has.
  ExportWebNameField_TextChange();
  PuzzleState& state = *mMainWindow->GetPuzzleState();
  mWLMLSettingsPanel->LoadSettingsPanel(WLMLiveSettingsOf(state), state.mPuzzleType);
  SetupSaveLocationPopup(true);
}

// Shows the page of the selected row and remembers the row in mOldIndex, so that a cleared
// selection can be put back.
void ExportDialog::ExportList_Change() {
  const QList<QListWidgetItem*> selected = mExportList->selectedItems();
  if (selected.isEmpty()) {
    // A click below the rows clears the selection: the page shown stays chosen.
    mExportList->setCurrentRow(mOldIndex);
    if (!mExportList->selectedItems().isEmpty()) return;  // the re-selection has shown the page
  } else {
    mExportPanel->setCurrentIndex(mExportList->row(selected.constFirst()));
  }
  mOldIndex = mExportList->currentRow();
}

void ExportDialog::ExportButton_Action() {
  const TextEncoding encoding = EncodingOfRow(mEncodingPopup->currentIndex());
  const int formatRow = mFormatPopup->currentIndex();
  // The row number is cast straight to the format, so the popup's rows must follow the order of
  // ExportFormat. No chosen row (-1) counts as format 0.
  const auto format = ImportExportModule::ExportFormat(formatRow < 0 ? 0 : formatRow);

  // An exception from an exporter is handed to the document window, and then the code after the
  // catch still stores the settings and closes the dialog.
  try {
    switch (mExportPanel->currentIndex()) {
      case ImagePage:
        XPortBitmap(mExportScope[ImagePage]->currentIndex(), mAnswerChoice[ImagePage]->isChecked(),
                    mPictureResolution->currentData().toInt());
        break;
      case TextPage:
        XPortText(true, format, encoding);
        break;
      case PDFPage:
        ImportExportModule::XPortPDF(*mMainWindow, std::nullopt, mExportScope[PDFPage]->currentIndex(),
                                     mAnswerChoice[PDFPage]->isChecked());
        break;
      case PuzzleFilePage:
        XPortPuzzleFile();
        break;
      case WebPage: {
        // A web export that did not happen keeps the dialog open with everything as it was, and
        // stores nothing.
        const std::unique_ptr<WebExportResult> results = XPortFlash();
        // XPortFlash gives none when the user chose no folder, and the lines below dereference
        // results, so they depend on this return.
        if (!WebSaveModule::FlashExportWorked(results.get())) return;
        // The help tells the files of a web folder apart; a single file needs none.
        if (!Globals::gHideWebExportHelpDialog && !results->contains(QStringLiteral("file"))) {
          WLMLiveHelp help(*results, this);
          help.exec();
        }
        Desktop::RevealInFileManager(results->value(QStringLiteral("folder")).toString());
        break;
      }
      default:
        break;
    }
  } catch (...) {
    mMainWindow->HandleException(std::current_exception());
  }
  // Whatever page was exported, and also when the exporter's file dialog was cancelled.
  mWLMLSettingsPanel->StorePanelSettings(*mMainWindow);
  accept();
}

void ExportDialog::DontExportButton_Action() { reject(); }

void ExportDialog::HelpButton_Action() {
  Desktop::OpenUrl(QUrl(QStringLiteral("https://") + Globals::gHelpWebHost +
                        QStringLiteral("/wordloom/help/topics/exporting.html")));
}

// Tells the document window which row was current at closing. The test is there because
// mMainWindow is null during the first part of the constructor.
void ExportDialog::Event_Close() {
  if (mMainWindow) mMainWindow->SetLastExportPanel(mExportList->currentRow());
}

ExportDialogs::ExportDialogs() {
  // One format decides the flag: if Qt can write "bmp", the platform's picture writer counts as
  // present.
  Globals::gQuicktimeImageInstalled = QImageWriter::supportedImageFormats().contains("bmp");
}

// exec() returns when the sheet is closed. The dialog lives on the stack, so it and its controls
// are gone when this method returns.
void ExportDialogs::ShowExportDialog(MainWindow& window, int32_t page) {
  ExportDialog dialog(window, page);
  dialog.exec();
}
