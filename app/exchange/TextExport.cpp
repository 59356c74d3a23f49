// The export dialog's Text page: its controls, the delimiter they give, and the text export.
#include "exchange/ExportDialog.h"

#include "core/FileHelpers.h"
#include "core/FolderItemExtensions.h"
#include "core/LineEnd.h"
#include "core/MyRandom.h"
#include "docwindow/MainWindow.h"
#include "exchange/CSVImporter.h"
#include "framework/CooperativeThread.h"
#include "framework/Encodings.h"
#include "model/PuzzleState.h"
#include "shell/FileTypes.h"
#include "web/WebSaveModule.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QStringEncoder>

namespace {

constexpr int kPopupWidth = 300;
constexpr int kOtherDelimiterFieldWidth = 80;
constexpr int kOtherDelimiterGap = 12;

const QString kLineEnd = QString::fromLatin1(Globals::kPlatformLineEnd);

// Every line end (CR LF, CR or LF) as the platform's.
QString WithPlatformLineEnds(QString text) {
  text.replace(QStringLiteral("\r\n"), kLineEnd);
  text.replace(QLatin1Char('\r'), kLineEnd);
  return text;
}

// A field of a delimited line. Its line ends become the platform's first, so that the quoting
// sees a carriage return as the line end it will be once the text is written.
QString DelimitedField(const QString& field, const QString& delimiter) {
  return CSVImporter::EncodeCSV(WithPlatformLineEnds(field), delimiter);
}

QByteArray Encode(const QString& text, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::MacRoman: return Encodings::ToMacRoman(text);
    case TextEncoding::Windows1252: return Encodings::ToWindows1252(text);
    case TextEncoding::UTF16: {
      // Little-endian, with the mark written in the same order.
      QStringEncoder encoder(QStringConverter::Utf16LE);
      return encoder.encode(text);
    }
    default: return text.toUtf8();
  }
}

}  // namespace

QWidget* ExportDialog::CreateTextPage() {
  auto* page = new QWidget;
  mLabels[0] = RightAlignedLabel(QStringLiteral("Format:"), page);
  mFormatPopup = new QComboBox(page);
  mFormatPopup->addItems({QStringLiteral("Preview"), QStringLiteral("Delimited (Clue, Answer)"),
                          QStringLiteral("Delimited (Answer, Clue)"),
                          QStringLiteral("Answers Only (one per line)"),
                          QStringLiteral("Clues Only (one per line)"), QStringLiteral("Grid")});
  mFormatPopup->setFixedWidth(kPopupWidth);

  mDelimiterGroup = new QWidget(page);
  mStaticText1 = RightAlignedLabel(QStringLiteral("Delimiter:"), mDelimiterGroup);
  mDelimiterPopup = new QComboBox(mDelimiterGroup);
  mDelimiterPopup->setFixedWidth(kPopupWidth);
  mOtherDelimiterField = new QLineEdit(mDelimiterGroup);
  mOtherDelimiterField->setFixedWidth(kOtherDelimiterFieldWidth);
  mOtherDelimiterField->setEnabled(false);
  mOtherDelimiterField->hide();
  auto* delimiterRow = new QHBoxLayout(mDelimiterGroup);
  delimiterRow->setContentsMargins(0, 0, 0, 0);
  delimiterRow->addWidget(mStaticText1);
  delimiterRow->addWidget(mDelimiterPopup);
  delimiterRow->addWidget(mOtherDelimiterField);
  delimiterRow->addStretch(1);

  mLabels[1] = RightAlignedLabel(QStringLiteral("Text Encoding:"), page);
  mEncodingPopup = new QComboBox(page);
  mEncodingPopup->addItems({QStringLiteral("Mac Standard (Mac OS Roman)"),
                            QStringLiteral("Windows Standard (Windows Latin 1)"),
                            QStringLiteral("Unicode (UTF-16)"), QStringLiteral("Unicode (UTF-8)")});
  mEncodingPopup->setFixedWidth(kPopupWidth);

  auto* grid = new QGridLayout(page);
  grid->addWidget(mLabels[0], 0, 0);
  grid->addWidget(mFormatPopup, 0, 1);
  grid->addWidget(mDelimiterGroup, 1, 0, 1, 2);
  grid->addWidget(mLabels[1], 2, 0);
  grid->addWidget(mEncodingPopup, 2, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(3, 1);

  connect(mFormatPopup, &QComboBox::currentIndexChanged, this, [this] { FormatPopup_Change(); });
  connect(mDelimiterPopup, &QComboBox::currentIndexChanged, this, [this] { DelimiterPopup_Change(); });
  connect(mOtherDelimiterField, &QLineEdit::textChanged, this,
          [this] { OtherDelimiterField_TextChange(); });
  mFormatPopup->setCurrentIndex(ImportExportModule::DelimitedClueAnswer);
  EncodingPopup_Open();
  return page;
}

void ExportDialog::FormatPopup_Change() {
  const int row = mFormatPopup->currentIndex();
  mDelimiterGroup->setEnabled(row == ImportExportModule::DelimitedClueAnswer ||
                              row == ImportExportModule::DelimitedAnswerClue);
}

void ExportDialog::DelimiterPopup_Change() {
  const int row = mDelimiterPopup->currentIndex();
  if (row < 0) return;  // the rows are being built
  if (row == mDelimiterPopup->count() - 1) {
    mOtherDelimiterField->setEnabled(true);
    mOtherDelimiterField->show();
    mOtherDelimiterField->setText(mDelimiterPopup->itemData(row).toString());
    mOtherDelimiterField->selectAll();
    mOtherDelimiterField->setFocus();
    mDelimiterPopup->setFixedWidth(mEncodingPopup->width() - mOtherDelimiterField->width() -
                                   kOtherDelimiterGap);
  } else {
    mOtherDelimiterField->setEnabled(false);
    mOtherDelimiterField->hide();
    mOtherDelimiterField->setText(QString());
    mDelimiterPopup->setFixedWidth(mEncodingPopup->width());
    mDelimiterPopup->update();
  }
}

void ExportDialog::OtherDelimiterField_TextChange() { SetOtherDelimiter(); }

void ExportDialog::EncodingPopup_Open() { mEncodingPopup->setCurrentIndex(3); }

void ExportDialog::SetOtherDelimiter() {
  const QString text = mOtherDelimiterField->text();
  if (text.isEmpty() || !mOtherDelimiterField->isEnabled()) return;
  mDelimiterPopup->setItemData(mDelimiterPopup->count() - 1, text);
}

QString ExportDialog::GetDelimiter() const {
  const int row = mDelimiterPopup->currentIndex();
  const QString delimiter = row < 0 ? QString() : mDelimiterPopup->itemData(row).toString();
  return delimiter.isEmpty() ? QStringLiteral("\t") : delimiter;
}

void ExportDialog::XPortText(bool answersShown, ImportExportModule::ExportFormat format,
                             TextEncoding encoding) {
  using namespace ImportExportModule;
  MainWindow& window = *mMainWindow;
  try {
    const QString delimiter = GetDelimiter();
    const bool delimited = format == DelimitedClueAnswer || format == DelimitedAnswerClue;
    const bool commaSeparated = delimiter == QStringLiteral(",") && delimited;
    const QString extension = commaSeparated ? QStringLiteral(".csv") : QStringLiteral(".txt");
    const QString name = SuggestXPortFileName(window, false) + QStringLiteral(" Export") + extension;
    // The dialog shows the files of the format being written.
    const FileType& type = commaSeparated ? FileTypes::CommaSeparatedValue() : FileTypes::Text();
    std::optional<QFileInfo> file = Globals::GetSaveAsFolderItem(
        nullptr, FileTypes::DialogFilter(type.Name), name, std::nullopt,
        QStringLiteral("Export Puzzle Text"), QStringLiteral("Export"), QStringLiteral("Cancel"));
    if (!file) return;
    file = FolderItemExtensions::GetFolderItemWithExtension(file, extension);
    if (!file) return;

    QString body;
    const PuzzleState& state = *window.GetPuzzleState();
    switch (format) {
      case Preview:
        body = WebSaveModule::GetWYSIWYGExportText(window, answersShown);
        break;
      case Grid:
        body = WordGridAsText();
        break;
      default:
        for (const auto& entry : state.mMasterClues) {
          switch (format) {
            case DelimitedClueAnswer:
              body += DelimitedField(entry->clue, delimiter) + delimiter +
                      DelimitedField(entry->answer, delimiter);
              break;
            case DelimitedAnswerClue:
              body += DelimitedField(entry->answer, delimiter) + delimiter +
                      DelimitedField(entry->clue, delimiter);
              break;
            case AnswersOnly:
              body += entry->answer;
              break;
            default:
              body += entry->clue;
              break;
          }
          body += kLineEnd;
          Threads::Yield();
        }
        break;
    }
    if (encoding == TextEncoding::UTF8 || encoding == TextEncoding::UTF16)
      body.prepend(QChar(0xFEFF));
    const QByteArray bytes = Encode(WithPlatformLineEnds(body), encoding);

    // The file is replaced only once the whole text is written.
    QSaveFile out(file->absoluteFilePath());
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
      ReportExportFailure(window, *file,
                          QStringLiteral("The text file \"%1\" could not be written.").arg(file->fileName()),
                          out.errorString());
    }
  } catch (...) {
    window.HandleException(std::current_exception());
  }
}

QString ExportDialog::WordGridAsText() {
  MainWindow& window = *mMainWindow;
  const PuzzleState& state = *window.GetPuzzleState();
  Globals::SeedFillerLetters(state.mPuzzleSettings->mWordSearchRandomSeed);
  QString text;
  for (int y = 0; y <= state.mWordGrid.MaxY(); ++y) {
    for (int x = 0; x <= state.mWordGrid.MaxX(); ++x) {
      const GridClass* cell = state.mWordGrid.At(x, y);
      const QString letter = cell ? cell->c : QString();
      if (state.mPuzzleType == PuzzleState::Crossword) {
        text += letter.isEmpty() ? QStringLiteral("@") : QStringLiteral(" ");
      } else {
        // One filler letter for every cell, used or not, so the letters follow the grid's own.
        const QString filler = window.GetRandomLetter();
        text += letter.isEmpty() ? filler : letter;
      }
      Threads::Yield();
    }
    text += kLineEnd;
  }
  return text;
}
