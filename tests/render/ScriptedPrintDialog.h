#pragma once
// The system print dialog answered by the test. Confirmed, it does to the printer what the real
// dialog does: in place of a paper of the document's own size, which it cannot list, it puts the
// first paper it lists (Letter); on a print queue it puts the queue's default paper on it whatever
// paper it had (A4 unless the test says otherwise; none for Print to File); then the paper the
// user picks, if any, and colour or grey. The queue writes its jobs to a PDF file, as the cups-pdf queue does, so that a test reads
// what was printed.
#include "render/PrintDialog.h"

#include <QPageLayout>
#include <QPrinter>

#include <optional>

class ScriptedPrintDialog : public PrintDialogService {
 public:
  explicit ScriptedPrintDialog(QString output = {}) : file(std::move(output)) {}

  bool ShowPrintDialog(QPrinter& printer) override {
    ++shown;
    offered = printer.pageLayout();
    jobName = printer.docName();
    if (cancel) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    if (printer.pageLayout().pageSize().id() == QPageSize::Custom) printer.setPageSize(kFirstListed);
    if (queuePaper) printer.setPageSize(*queuePaper);
    if (usersPaper) printer.setPageSize(*usersPaper);
    printer.setColorMode(grayscale ? QPrinter::GrayScale : QPrinter::Color);
    return true;
  }
  QList<QPageSize> PapersOfItsOwn(const QPrinter&, const QPageSize& offered) override {
    QList<QPageSize> papers;
    if (queuePaper) papers.append(*queuePaper);
    if (offered.id() == QPageSize::Custom) papers.append(kFirstListed);
    return papers;
  }

  QString file;
  bool cancel = false;
  std::optional<QPageSize> queuePaper = QPageSize(QPageSize::A4);
  std::optional<QPageSize> usersPaper;
  bool grayscale = false;
  // What the dialog was shown with, the last time.
  int shown = 0;
  QPageLayout offered;
  QString jobName;

 private:
  inline static const QPageSize kFirstListed{QPageSize::Letter};
  Seam::StandIn<PrintDialogService> mInstalled{*this};
};
