// Page setup, printing, export and web preview.
#include "docwindow/MainWindow.h"

#include "docwindow/CommandDialogs.h"
#include "docwindow/PuzzlePrintService.h"
#include "framework/CooperativeThread.h"
#include "framework/Desktop.h"
#include "framework/Dialogs.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "render/PageRenderer.h"
#include "render/PageSetup.h"
#include "render/PageSetupDialog.h"
#include "render/PrinterSetup.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Every page setup copy the window hands out is one of these, so Act_SetPageSetup may take any
// copy it is given back as one.
struct WindowPageSetupCopy : DocumentWindowServices::PageSetupCopy {
  WindowPageSetupCopy(const PrinterSetup& printerSetup, const PageSetup& pageSetup)
      : mPrinterSetup(printerSetup), mPageSetup(pageSetup) {}
  PrinterSetup mPrinterSetup;
  PageSetup mPageSetup;
};

constexpr int32_t kLastExportPage = 3;

// The web export names its page; a name that reaches outside the preview folder is not opened.
bool IsNameInsideFolder(const QString& name) {
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1String(".."));
}

}  // namespace

void MainWindow::ShowNotAvailableYet(const QString& command) {
  QString name = command;
  name.remove(QLatin1Char('&'));
  name.remove(QLatin1String("..."));
  Dialogs::ShowMessage(QStringLiteral("%1 is not available yet.").arg(name),
                       QStringLiteral("This version of Wordloom does not have this command's "
                                      "window yet; it comes with a later version."),
                       this);
}

std::unique_ptr<DocumentWindowServices::PageSetupCopy> MainWindow::CopyPageSetup() {
  return std::make_unique<WindowPageSetupCopy>(*mPrinterSetup, *mPageSetup);
}

void MainWindow::Act_SetPageSetup(const PageSetupCopy& setup) {
  // The setups are copied into the window's own objects, so the references that the panes and
  // the renderer keep stay good.
  const auto& copy = static_cast<const WindowPageSetupCopy&>(setup);
  *mPrinterSetup = copy.mPrinterSetup;
  *mPageSetup = copy.mPageSetup;
  CalculateActualBlockSize();
  SetDirtyFlag();
}

bool MainWindow::HandlePageSetup() {
  if (!mPrinterSetup) return false;
  // The dialog works on a copy, so a cancelled dialog leaves the window's setup as it was.
  PrinterSetup printerSetup = *mPrinterSetup;
  if (!Seam::Current<PageSetupDialogService>().ShowPageSetupDialog(printerSetup)) return false;
  // Confirmed without a change, the document stays as it was, unmarked.
  if (printerSetup.SetupString() == mPrinterSetup->SetupString()) return false;
  // The margins stay; the printable area follows the new paper.
  PageSetup pageSetup = *mPageSetup;
  pageSetup.PageHeight(printerSetup.PageHeight());
  pageSetup.PageWidth(printerSetup.PageWidth());
  Act_SetPageSetup(WindowPageSetupCopy(printerSetup, pageSetup));
  return true;
}

bool MainWindow::HandlePageMargins() {
  if (!mPrinterSetup) return false;
  MarginsDialogService* margins = Seam::Find<MarginsDialogService>();
  if (!margins) {
    ShowNotAvailableYet(QStringLiteral("Page Margins..."));
    return false;
  }
  const std::optional<MarginsDialogService::Setups> changed = margins->ShowMarginsDialog(*this);
  if (!changed) return false;
  Act_SetPageSetup(WindowPageSetupCopy(changed->mPrinterSetup, changed->mPageSetup));
  return true;
}

void MainWindow::HandlePrint() {
  PuzzlePrintService* printing = Seam::Find<PuzzlePrintService>();
  if (!printing) {
    ShowNotAvailableYet(QStringLiteral("&Print..."));
    return;
  }
  if (!WarnUserAboutDirtyAnswerPositions(QStringLiteral("&Print..."))) return;
  printing->ShowPrintDialog(*this);
}

void MainWindow::HandleExport(int32_t panel) {
  ExportDialogService* exporter = Seam::Find<ExportDialogService>();
  if (!exporter) {
    ShowNotAvailableYet(QStringLiteral("&Export..."));
    return;
  }
  if (!WarnUserAboutDirtyAnswerPositions(QStringLiteral("&Export..."))) return;
  exporter->ShowExportDialog(*this, panel < 0 || panel > kLastExportPage ? 0 : panel);
}

void MainWindow::HandlePreview() {
  WebPreviewService* web = Seam::Find<WebPreviewService>();
  if (!web) {
    ShowNotAvailableYet(QStringLiteral("Web Puzzle Preview..."));
    return;
  }
  if (!WarnUserAboutDirtyAnswerPositions(QStringLiteral("Web Puzzle Preview..."))) return;
  if (!web->ShowPreviewDialog(*this)) return;
  DeletePreviousPreview();
  auto folder =
      std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("Wordloom Preview XXXXXX")));
  if (!folder->isValid()) {
    Dialogs::ShowMessage(QStringLiteral("Couldn't create the scratch folder"), QString(), this);
    return;
  }
  const std::optional<QString> page =
      web->WriteWebExport(*this, WLMLiveSettingsOf(*mPuzzleState), folder->path());
  if (!page) return;  // the export has told the user; its folder goes with it
  mPreviewFolderItem = std::move(folder);
  const QDir previewFolder(mPreviewFolderItem->path());
  const QString pagePath = previewFolder.filePath(*page);
  if (IsNameInsideFolder(*page) && QFileInfo(pagePath).isFile())
    Desktop::OpenFile(pagePath);
  else
    Desktop::OpenFile(previewFolder.path());
}

void MainWindow::DeletePreviousPreview() {
  if (!mPreviewFolderItem) return;
  MessageDialog question;
  question.Message = QStringLiteral(
      "Couldn't delete the preview puzzle.  Try closing the preview in your web browser and then "
      "press the 'Try Again' Button.");
  question.ActionCaption = QStringLiteral("Try Again");
  question.CancelVisible = true;
  question.CancelCaption = QStringLiteral("Cancel");
  question.Explanation = QStringLiteral(
      "Pressing 'Cancel' will leave the puzzle in your Hard Drive's temporary items folder.");
  question.Over = this;
  // The whole folder goes, however deep the export built it; one already gone counts as deleted.
  while (!mPreviewFolderItem->remove()) {
    if (Dialogs::ShowModal(question) != MessageButton::Action) {
      mLeftPreviewFolders.push_back(std::move(mPreviewFolderItem));
      return;
    }
    Threads::Yield();
  }
  mPreviewFolderItem.reset();
}

void MainWindow::SetLastExportPanel(int32_t panel) {
  mLastExportPanel = panel;
}
