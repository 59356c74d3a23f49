#include "exchange/ImportPrintServices.h"

#include "exchange/ImportDialog.h"
#include "exchange/MarginsDialog.h"
#include "exchange/PrintDialog.h"

std::unique_ptr<ImportDialog> ImportPrintServices::CreateImportDialog(MainWindow& window) {
  return std::make_unique<Exchange::ImportDialog>(window);
}

std::optional<MarginsDialogService::Setups> ImportPrintServices::ShowMarginsDialog(MainWindow& window) {
  Exchange::MarginsDialog dialog(window);
  // Escape and the close box cancel as the Cancel button does.
  if (dialog.exec() != QDialog::Accepted || dialog.UserCanceled()) return std::nullopt;
  return Setups{dialog.GetNewPrinterSetup(), dialog.GetNewPageSetup()};
}

void ImportPrintServices::ShowPrintDialog(MainWindow& window) {
  // The window closes and deletes itself; the document window owns it until then.
  auto* dialog = new Exchange::PrintDialog(window);
  dialog->open();
}
