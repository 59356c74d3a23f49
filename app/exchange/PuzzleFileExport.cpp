// The export dialog's Puzzle File page: the outside puzzle formats solvers' programs read, and
// the export of one of them.
#include "exchange/ExportDialog.h"

#include "core/FileHelpers.h"
#include "core/FolderItemExtensions.h"
#include "docwindow/MainWindow.h"
#include "framework/AccessibleControls.h"
#include "framework/AtomicFile.h"
#include "framework/Text.h"
#include "interchange/DocumentConversion.h"
#include "interchange/InterchangeFormats.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace ImportExportModule {

// A given file is used as it stands, with no question and no change of extension; without one the
// user is asked. False stands for a cancelled choice as well as for a refusal or a failed write,
// and only the last two are reported here.
bool XPortPuzzleFile(MainWindow& window, std::optional<QFileInfo> file, const InterchangeFormat& format) {
  if (!file) {
    const QString name = SuggestXPortFileName(window, false) + format.extension;
    file = Globals::GetSaveAsFolderItem(
        nullptr, QStringLiteral("%1 (*%2)").arg(format.fileTypeName, format.extension), name, std::nullopt,
        QStringLiteral("Export Puzzle File"), QStringLiteral("Export"), QStringLiteral("Cancel"));
    if (!file) return false;
    // The user may type a name without the extension, so the format's own is applied to the chosen
    // file.
    file = FolderItemExtensions::GetFolderItemWithExtension(file, format.extension);
    if (!file) return false;
  }
  // The whole content is made in memory before the disk is touched, so a format that refuses the
  // puzzle leaves an existing file of that name as it was.
  const InterchangeFile written = format.write(Interchange::PuzzleFromDocument(window));
  if (!written.refusal.isEmpty()) {
    ReportExportNotice(window,
                       QStringLiteral("The puzzle file \"%1\" was not written.").arg(Text::Isolated(file->fileName())),
                       written.refusal);
    return false;
  }
  // Replace returns the reason for a failure, and an empty text means that the file was written.
  if (const QString reason = AtomicFile::Replace(file->absoluteFilePath(), WriteTarget::UsersFile, written.bytes); !reason.isEmpty()) {
    ReportExportFailure(window, *file,
                        QStringLiteral("The puzzle file \"%1\" could not be written.").arg(Text::Isolated(file->fileName())),
                        reason);
    return false;
  }
  return true;
}

}  // namespace ImportExportModule

QWidget* ExportDialog::CreatePuzzleFilePage() {
  auto* page = new QWidget;
  auto* label = RightAlignedLabel(QStringLiteral("Format:"), page);
  mPuzzleFileFormatPopup = new QComboBox(page);
  // Rows are added in the order of Formats(), and XPortPuzzleFile uses the row number as an index
  // into that list, so the popup must not be sorted or given extra rows.
  for (const InterchangeFormat& format : Interchange::Formats()) mPuzzleFileFormatPopup->addItem(format.menuName);
  mPuzzleFileFormatPopup->setCurrentIndex(0);
  AccessibleControls::NameByLabel(*label, *mPuzzleFileFormatPopup);
  auto* note = new QLabel(QStringLiteral("NOTE: Puzzle files hold the grid, the clues and the answers for "
                                         "the solvers' programs that read these formats."),
                          page);
  note->setTextFormat(Qt::PlainText);
  note->setWordWrap(true);

  auto* grid = new QGridLayout(page);
  grid->addWidget(label, 0, 0);
  grid->addWidget(mPuzzleFileFormatPopup, 0, 1);
  grid->addWidget(note, 1, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(2, 1);
  return page;
}

void ExportDialog::XPortPuzzleFile() {
  const int row = mPuzzleFileFormatPopup->currentIndex();
  const std::vector<InterchangeFormat>& formats = Interchange::Formats();
  // The row is -1 when nothing is selected, which must not reach the index below.
  if (row < 0 || row >= int(formats.size())) return;
  try {
    // The module name is required, as this method hides the function of the same name. Passing no
    // file makes that function ask for one.
    ImportExportModule::XPortPuzzleFile(*mMainWindow, std::nullopt, formats[size_t(row)]);
  } catch (...) {
    mMainWindow->HandleException(std::current_exception());
  }
}
