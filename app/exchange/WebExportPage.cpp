// The export dialog's Web page: the project name, the folder that receives the web folder, and
// the web export.
#include "exchange/ExportDialog.h"

#include "core/FileHelpers.h"
#include "core/SaveDialogs.h"
#include "docwindow/MainWindow.h"
#include "exchange/FolderChooser.h"
#include "framework/AccessibleControls.h"
#include "model/WLMLiveSettings.h"
#include "prefs/PrefsApplication.h"
#include "web/WLMLiveSettingsPanel.h"
#include "web/WebSaveModule.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The remembered other folder lives with the application, which keeps it in the preferences.
std::optional<QFileInfo> OtherSaveLocation() {
  // No application object, no stored value and an empty path all count as no remembered folder,
  // and the popup then offers the Desktop in its place.
  PrefsApplication* app = Seam::Find<PrefsApplication>();
  if (!app) return std::nullopt;
  const std::optional<QString> folder = app->WebExportOtherSaveLocation();
  if (!folder || folder->isEmpty()) return std::nullopt;
  return QFileInfo(*folder);
}

// Without an application object the choice is dropped, and the next rebuild of the popup does not
// show it.
void SetOtherSaveLocation(const QFileInfo& folder) {
  if (PrefsApplication* app = Seam::Find<PrefsApplication>())
    app->SetWebExportOtherSaveLocation(folder.absoluteFilePath());
}

}  // namespace

// Builds the controls and leaves the folder popup empty: SetupSaveLocationPopup must run before
// its rows can be used.
QWidget* ExportDialog::CreateWebPage() {
  auto* page = new QWidget;
  mLabels[6] = RightAlignedLabel(QStringLiteral("Puzzle Name:"), page);
  mExportWebNameField = new QLineEdit(QStringLiteral("untitled"), page);
  mLabels[7] = RightAlignedLabel(QStringLiteral("Save Puzzle to:"), page);
  mParentFolderPop = new QComboBox(page);
  auto* formatLabel = RightAlignedLabel(QStringLiteral("Export As:"), page);
  mWebFormatPop = new QComboBox(page);
  // XPortFlash goes by the index of these rows (1 the single page, 2 the package), so a change of
  // order here needs the same change there.
  mWebFormatPop->addItems({QStringLiteral("Web Folder"), QStringLiteral("Single HTML File"),
                           QStringLiteral("SCORM 1.2 Package")});
  AccessibleControls::NameByLabel(*mLabels[6], *mExportWebNameField);
  AccessibleControls::NameByLabel(*mLabels[7], *mParentFolderPop);
  AccessibleControls::NameByLabel(*formatLabel, *mWebFormatPop);
  mSeparator1 = new QFrame(page);
  mSeparator1->setFrameShape(QFrame::HLine);
  mSeparator1->setFrameShadow(QFrame::Sunken);
  mWLMLSettingsPanel = new WLMLiveSettingsPanel(page);
  mWLMLSettingsPanel->setObjectName(QStringLiteral("WLMLSettingsPanel"));

  auto* grid = new QGridLayout;
  grid->addWidget(mLabels[6], 0, 0);
  grid->addWidget(mExportWebNameField, 0, 1);
  grid->addWidget(mLabels[7], 1, 0);
  grid->addWidget(mParentFolderPop, 1, 1);
  // Beside the name, so that the settings panel keeps its room below.
  grid->addWidget(formatLabel, 0, 2);
  grid->addWidget(mWebFormatPop, 0, 3);
  grid->setColumnStretch(1, 1);
  auto* column = new QVBoxLayout(page);
  column->addLayout(grid);
  column->addWidget(mSeparator1);
  column->addWidget(mWLMLSettingsPanel);
  column->addStretch(1);

  // Connected after the field has its first text, so "untitled" is not reported to the settings
  // panel from here.
  connect(mExportWebNameField, &QLineEdit::textChanged, this,
          [this] { ExportWebNameField_TextChange(); });
  // Activated, not changed: rebuilding the rows must not ask for a folder.
  connect(mParentFolderPop, &QComboBox::activated, this, [this] { ParentFolderPop_Change(); });
  return page;
}

// The panel is given the name as prepared for the file system, the one the export will use, and
// not the text as typed.
void ExportDialog::ExportWebNameField_TextChange() {
  mWLMLSettingsPanel->SettingsChanged(GetExportProjectName());
}

QString ExportDialog::GetExportProjectName() const {
  return ImportExportModule::PrepareNameForFileSystem(mExportWebNameField->text(), false);
}

// Rebuilds the rows from the document's place and the remembered folder. A saved document gives
// four: its folder, the other folder, the separator and "Other..."; without one the first is
// missing and the rest move up. The separator counts as a row, which matters to code that goes by
// index.
void ExportDialog::SetupSaveLocationPopup(bool selectFirst) {
  std::optional<QFileInfo> documentFolder;
  if (const std::optional<QFileInfo> file = mMainWindow->GetProjectFolder())
    documentFolder = QFileInfo(file->absolutePath());
  mParentFolderPop->clear();
  if (documentFolder)
    AddParentFolderPopLocation(QStringLiteral("Same folder as .wlz file"), documentFolder);
  // The row stands for the remembered folder when there is one, and then says so.
  if (const std::optional<QFileInfo> other = OtherSaveLocation())
    AddParentFolderPopLocation(other->fileName().isEmpty() ? other->absoluteFilePath()
                                                           : other->fileName(),
                               other);
  else
    AddParentFolderPopLocation(QStringLiteral("Desktop"),
                               QFileInfo(Seam::Current<SaveDialogService>().DesktopFolder()));
  mParentFolderPop->insertSeparator(mParentFolderPop->count());
  AddParentFolderPopLocation(QStringLiteral("Other..."), std::nullopt);
  // Without selectFirst, row 1 is the remembered folder or the Desktop, but only when the
  // document's row stands above it. Without that row the same folder is at 0, and 1 would be the
  // separator.
  mParentFolderPop->setCurrentIndex(selectFirst || !documentFolder ? 0 : 1);
}

void ExportDialog::AddParentFolderPopLocation(const QString& caption,
                                              const std::optional<QFileInfo>& folder) {
  mParentFolderPop->addItem(caption);
  // A row added without a folder carries no data, and GetExportParentFolder takes that as the sign
  // to ask.
  if (folder)
    mParentFolderPop->setItemData(mParentFolderPop->count() - 1, folder->absoluteFilePath());
}

// Acts on the last row alone, "Other...". The rows are rebuilt even when the chooser is cancelled,
// since that moves the selection off "Other..." and back to a row that stands for a folder.
void ExportDialog::ParentFolderPop_Change() {
  if (mParentFolderPop->currentIndex() != mParentFolderPop->count() - 1) return;
  if (const std::optional<QFileInfo> folder = ChooseExportParentFolder())
    SetOtherSaveLocation(*folder);
  SetupSaveLocationPopup(false);
}

std::optional<QFileInfo> ExportDialog::ChooseExportParentFolder() {
  QString prompt =
      QStringLiteral("Wordloom will create a new folder \"%\".  Where do you want to put it?");
  // Replaced by hand and not with arg, as the prompt holds a bare "%". The inserted name is not
  // searched again, so a "%" in it does no harm.
  prompt.replace(QLatin1Char('%'), GetExportProjectName());
  const std::optional<QString> folder = Seam::Current<FolderChooserService>().ChooseFolder(
      this, QStringLiteral("Choose Parent Folder"), prompt);
  if (!folder) return std::nullopt;
  return QFileInfo(*folder);
}

// A folder chosen from here serves this one export: unlike ParentFolderPop_Change, this does not
// remember it. Null means the chooser was cancelled.
std::optional<QFileInfo> ExportDialog::GetExportParentFolder() {
  const QString folder = mParentFolderPop->currentData().toString();
  if (folder.isEmpty()) return ChooseExportParentFolder();
  return QFileInfo(folder);
}

// Asks for all it needs before it writes: the parent folder first, then leave to replace what
// already has the name. Giving up either one returns null. A single file that could not be written
// still returns a result, with "success" false, so callers must tell the two apart.
std::unique_ptr<WebExportResult> ExportDialog::XPortFlash() {
  const std::optional<QFileInfo> parent = GetExportParentFolder();
  if (!parent) return nullptr;
  WLMLiveSettings settings;
  mWLMLSettingsPanel->SetWLMLiveSettings(settings);
  // Any index other than 1 or 2, even the -1 of an empty popup, falls through to the web folder.
  const int format = mWebFormatPop->currentIndex();
  if (format == 1 || format == 2) {
    // One file beside the others, named for the project: the page, or the package.
    const QString name = GetExportProjectName() + (format == 1 ? QStringLiteral(".html") : QStringLiteral(".zip"));
    const QFileInfo file(QDir(parent->absoluteFilePath()).filePath(name));
    if (file.exists() && !Globals::WantToReplaceFolderItem(file, this)) return nullptr;
    const bool written = format == 1 ? WebSaveModule::ExportSelfContainedPage(*mMainWindow, settings, file.absoluteFilePath())
                                     : WebSaveModule::ExportScormPackage(*mMainWindow, settings, file.absoluteFilePath());
    auto results = std::make_unique<WebExportResult>();
    results->insert(QStringLiteral("folder"), parent->absoluteFilePath());
    results->insert(QStringLiteral("file"), file.absoluteFilePath());
    results->insert(QStringLiteral("success"), written);
    return results;
  }
  // The project name is here the folder's own name: "Birds" gives a folder "Birds" in the parent,
  // where the single page would be "Birds.html".
  const QFileInfo folder(QDir(parent->absoluteFilePath()).filePath(GetExportProjectName()));
  if (folder.exists() && !Globals::WantToReplaceFolderItem(folder, this)) return nullptr;
  return WebSaveModule::HandleSave(*mMainWindow, settings, folder.absoluteFilePath());
}
