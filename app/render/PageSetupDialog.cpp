#include "render/PageSetupDialog.h"

#include "render/PrinterSetup.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrinter>

namespace {

class QtPageSetupDialog : public PageSetupDialogService {
 public:
  bool ShowPageSetupDialog(PrinterSetup& setup) override {
    QPrinter printer(QPrinter::HighResolution);
    setup.ConfigurePrinter(printer);
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return false;
    setup.TakeFromPrinter(printer);
    return true;
  }
};

}  // namespace

template <>
PageSetupDialogService& Seam::RealService<PageSetupDialogService>() {
  static QtPageSetupDialog dialog;
  return dialog;
}
