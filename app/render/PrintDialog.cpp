#include "render/PrintDialog.h"

#include "render/PrinterSetup.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace {

class QtPrintDialog : public PrintDialogService {
 public:
  std::unique_ptr<QPrinter> ShowPrintDialog(PrinterSetup& setup) override {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    setup.ConfigurePrinter(*printer);
    QPrintDialog dialog(printer.get(), QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    setup.TakeFromPrinter(*printer);
    return printer;
  }
};

}  // namespace

template <>
PrintDialogService& Seam::RealService<PrintDialogService>() {
  static QtPrintDialog dialog;
  return dialog;
}
