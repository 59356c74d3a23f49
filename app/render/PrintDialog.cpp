/*
 * Runs Qt's modal print dialog on the caller's printer and works out which papers that dialog may
 * have set without the user picking them, keeping one dialog service for the whole program.
 */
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
  QList<QPageSize> PapersOfItsOwn(const QPrinter& printer, const QPageSize& offered) override {
    if (printer.outputFormat() != QPrinter::NativeFormat) {
      // For a file the dialog lists every named paper, in the order of their ids.
      if (offered.id() != QPageSize::Custom) return {};
      // A custom size has no entry in that list, so the paper with the lowest id stands in for it.
      return {QPageSize(QPageSize::PageSizeId(0))};
    }
    const QPrinterInfo queue(printer);
    QList<QPageSize> papers;
    if (const QPageSize paper = queue.defaultPageSize(); paper.isValid()) papers.append(paper);
    const QList<QPageSize> listed = queue.supportedPageSizes();
    // An empty list adds nothing, as there is no first paper.
    if (!listed.isEmpty() && !listed.contains(offered)) papers.append(listed.first());
    return papers;
  }
};

}  // namespace

template <>
PrintDialogService& Seam::RealService<PrintDialogService>() {
  static QtPrintDialog dialog;
  return dialog;
}
