// The export dialog's Text page: its controls, the delimiter they give, and the text export.
#include "exchange/ExportDialog.h"

#include "core/FileHelpers.h"
#include "core/FolderItemExtensions.h"
#include "core/LineEnd.h"
#include "framework/AccessibleControls.h"
#include "framework/AtomicFile.h"
#include "framework/Text.h"
#include "render/PageRenderer.h"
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
#include <QStringEncoder>

#include <iterator>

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

bool HoldsRightToLeftLetters(const QString& text) {
  for (const QChar c : text) {
    const QChar::Direction direction = c.direction();
    if (direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirAN) return true;
  }
  return false;
}

// A bidi-aware viewer lays a run of right-to-left letters out from the right, so the words of a
// Hebrew row would read backwards and its first cell stand at the right. Such a row begins with
// a left-to-right mark, which makes the line left to right, and holds its letters in a
// left-to-right override, which keeps them in the grid's order: the mark alone would leave the
// run reversed, the override alone a line that starts at the right.
QString InGridOrder(const QString& grid) {
  QStringList rows = grid.split(kLineEnd);
  for (QString& row : rows)
    if (HoldsRightToLeftLetters(row)) row = QStringLiteral("\u200E\u202D") + row + QChar(0x202C);
  return rows.join(kLineEnd);
}

// The encodings of the menu, by row.
struct OfferedEncoding {
  TextEncoding encoding;
  const char* name;
};
constexpr OfferedEncoding kOfferedEncodings[] = {
    {TextEncoding::MacRoman, "Mac Standard (Mac OS Roman)"},
    {TextEncoding::Windows1252, "Windows Standard (Windows Latin 1)"},
    {TextEncoding::UTF16, "Unicode (UTF-16)"},
    {TextEncoding::UTF8, "Unicode (UTF-8)"}};

// The text in the encoding; unwritten counts the characters it lacks, each written as "?".
QByteArray Encode(const QString& text, TextEncoding encoding, qsizetype& unwritten) {
  unwritten = 0;
  switch (encoding) {
    case TextEncoding::MacRoman: return Encodings::ToMacRoman(text, &unwritten);
    case TextEncoding::Windows1252: return Encodings::ToWindows1252(text, &unwritten);
    case TextEncoding::UTF16: {
      // Little-endian, with the mark written in the same order.
      QStringEncoder encoder(QStringConverter::Utf16LE);
      return encoder.encode(text);
    }
    default: return text.toUtf8();
  }
}

QString NameOf(TextEncoding encoding) {
  for (const OfferedEncoding& offered : kOfferedEncodings) {
    if (offered.encoding == encoding) return QString::fromLatin1(offered.name);
  }
  return {};
}

// "a", "a and b", "a, b and c".
QString InWords(const QStringList& names) {
  if (names.size() < 2) return names.join(QString());
  return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
         names.constLast();
}

// Tells the user that the export lacks characters, and which of the offered encodings would
// have kept every one.
void ReportUnwrittenCharacters(MainWindow& window, const QString& text, TextEncoding encoding,
                               qsizetype unwritten) {
  QStringList keeping;
  for (const OfferedEncoding& offered : kOfferedEncodings) {
    qsizetype lost = 0;
    Encode(text, offered.encoding, lost);
    if (lost == 0) keeping.append(QString::fromLatin1(offered.name));
  }
  const QString message =
      unwritten == 1
          ? QStringLiteral("The text was exported, but 1 character could not be written in %1: "
                           "it was written as \"?\".")
                .arg(NameOf(encoding))
          : QStringLiteral("The text was exported, but %1 characters could not be written in %2: "
                           "each was written as \"?\".")
                .arg(unwritten)
                .arg(NameOf(encoding));
  ImportExportModule::ReportExportNotice(
      window, message, QStringLiteral("%1 would keep every character of this text.").arg(InWords(keeping)));
}

}  // namespace

TextEncoding ExportDialog::EncodingOfRow(int row) {
  return row >= 0 && row < int(std::size(kOfferedEncodings)) ? kOfferedEncodings[row].encoding
                                                             : TextEncoding::UTF8;
}

QWidget* ExportDialog::CreateTextPage() {
  auto* page = new QWidget;
  mLabels[0] = RightAlignedLabel(QStringLiteral("Format:"), page);
  mFormatPopup = new QComboBox(page);
  mFormatPopup->addItems({QStringLiteral("Preview"), QStringLiteral("Delimited (Clue, Answer)"),
                          QStringLiteral("Delimited (Answer, Clue)"),
                          QStringLiteral("Answers Only (one per line)"),
                          QStringLiteral("Clues Only (one per line)"), QStringLiteral("Grid")});
  mFormatPopup->setFixedWidth(kPopupWidth);
  AccessibleControls::NameByLabel(*mLabels[0], *mFormatPopup);

  // The label stands in the labels' column, so the menu lines up with the menus above and below.
  mDelimiterGroup = new QWidget(page);
  mStaticText1 = RightAlignedLabel(QStringLiteral("Delimiter:"), page);
  mDelimiterPopup = new QComboBox(mDelimiterGroup);
  mDelimiterPopup->setFixedWidth(kPopupWidth);
  AccessibleControls::NameByLabel(*mStaticText1, *mDelimiterPopup);
  mOtherDelimiterField = new QLineEdit(mDelimiterGroup);
  mOtherDelimiterField->setFixedWidth(kOtherDelimiterFieldWidth);
  mOtherDelimiterField->setAccessibleName(QStringLiteral("Other Delimiter"));
  mOtherDelimiterField->setEnabled(false);
  mOtherDelimiterField->hide();
  auto* delimiterRow = new QHBoxLayout(mDelimiterGroup);
  delimiterRow->setContentsMargins(0, 0, 0, 0);
  delimiterRow->addWidget(mDelimiterPopup);
  delimiterRow->addWidget(mOtherDelimiterField);
  delimiterRow->addStretch(1);

  mLabels[1] = RightAlignedLabel(QStringLiteral("Text Encoding:"), page);
  mEncodingPopup = new QComboBox(page);
  for (const OfferedEncoding& offered : kOfferedEncodings) {
    mEncodingPopup->addItem(QString::fromLatin1(offered.name));
  }
  mEncodingPopup->setFixedWidth(kPopupWidth);
  AccessibleControls::NameByLabel(*mLabels[1], *mEncodingPopup);

  auto* grid = new QGridLayout(page);
  grid->addWidget(mLabels[0], 0, 0);
  grid->addWidget(mFormatPopup, 0, 1);
  grid->addWidget(mStaticText1, 1, 0);
  grid->addWidget(mDelimiterGroup, 1, 1, 1, 2);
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
  const bool delimited = row == ImportExportModule::DelimitedClueAnswer ||
                         row == ImportExportModule::DelimitedAnswerClue;
  mDelimiterGroup->setEnabled(delimited);
  mStaticText1->setEnabled(delimited);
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
    WriteText(window, *file, answersShown, format, encoding, delimiter);
  } catch (...) {
    window.HandleException(std::current_exception());
  }
}

bool ExportDialog::WriteText(MainWindow& window, const QFileInfo& file, bool answersShown,
                             ImportExportModule::ExportFormat format, TextEncoding encoding,
                             const QString& delimiter) {
  using namespace ImportExportModule;
  const bool unicode = encoding == TextEncoding::UTF8 || encoding == TextEncoding::UTF16;
  QString body;
  const PuzzleState& state = *window.GetPuzzleState();
  switch (format) {
    case Preview:
      body = WebSaveModule::GetWYSIWYGExportText(window, answersShown);
      break;
    case Grid:
      // The 8-bit encodings hold neither right-to-left letters nor the override.
      body = unicode ? InGridOrder(WordGridAsText(window)) : WordGridAsText(window);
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
  if (unicode) body.prepend(QChar(0xFEFF));
  body = WithPlatformLineEnds(body);
  qsizetype unwritten = 0;
  const QByteArray bytes = Encode(body, encoding, unwritten);

  // The file is replaced only once the whole text is written.
  if (const QString reason = AtomicFile::Replace(file.absoluteFilePath(), WriteTarget::UsersFile, bytes);
      !reason.isEmpty()) {
    ReportExportFailure(window, file,
                        QStringLiteral("The text file \"%1\" could not be written.").arg(Text::Isolated(file.fileName())),
                        reason);
    return false;
  }
  if (unwritten > 0) ReportUnwrittenCharacters(window, body, encoding, unwritten);
  return true;
}

QString ExportDialog::WordGridAsText() { return WordGridAsText(*mMainWindow); }

QString ExportDialog::WordGridAsText(MainWindow& window) {
  const PuzzleState& state = *window.GetPuzzleState();
  PageRenderer& renderer = window.GetPageRenderer();
  renderer.StartFillerLetters(state.mPuzzleSettings->mWordSearchRandomSeed);
  QString text;
  for (int y = 0; y <= state.mWordGrid.MaxY(); ++y) {
    // The letters the grid drawing takes, for every cell, used or not.
    const QStringList fillers = renderer.NextRowOfFillerLetters(state.mWordGrid.MaxX() + 1);
    for (int x = 0; x <= state.mWordGrid.MaxX(); ++x) {
      const GridClass* cell = state.mWordGrid.At(x, y);
      const QString letter = cell ? cell->c : QString();
      if (state.mPuzzleType == PuzzleState::Crossword) {
        text += letter.isEmpty() ? QStringLiteral("@") : QStringLiteral(" ");
      } else {
        text += letter.isEmpty() ? fillers[x] : letter;
      }
      Threads::Yield();
    }
    text += kLineEnd;
  }
  return text;
}
