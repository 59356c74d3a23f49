#include "render/PrintDialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

class QtPrintDialog : public PrintDialogService {
 public:
  bool ShowPrintDialog(QPrinter& printer) override {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
  }
  std::optional<QPageSize> QueuePaper(const QPrinter& printer) override {
    if (printer.outputFormat() != QPrinter::NativeFormat) return std::nullopt;
    const QPageSize paper = QPrinterInfo(printer).defaultPageSize();
    if (!paper.isValid()) return std::nullopt;
    return paper;
  }
};

}  // namespace

template <>
PrintDialogService& Seam::RealService<PrintDialogService>() {
  static QtPrintDialog dialog;
  return dialog;
}
