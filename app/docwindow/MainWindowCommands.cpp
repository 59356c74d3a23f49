// Page setup, printing, export and web preview.
#include "docwindow/MainWindow.h"

std::unique_ptr<DocumentWindowServices::PageSetupCopy> MainWindow::CopyPageSetup() {
  // placeholder: menus
  return nullptr;
}

void MainWindow::Act_SetPageSetup(const PageSetupCopy& /*setup*/) {
  // placeholder: menus
}

bool MainWindow::HandlePageSetup() {
  // placeholder: menus
  return false;
}

bool MainWindow::HandlePageMargins() {
  // placeholder: menus
  return false;
}

void MainWindow::HandlePrint() {
  // placeholder: menus
}

void MainWindow::HandleExport(int32_t /*panel*/) {
  // placeholder: menus
}

void MainWindow::HandlePreview() {
  // placeholder: menus
}

void MainWindow::SetLastExportPanel(int32_t panel) {
  mLastExportPanel = panel;
}
