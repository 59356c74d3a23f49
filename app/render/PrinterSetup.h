#pragma once
// The printer setup kept with a document: paper, orientation, the printer's printable area and
// the printer's name, with a settings string that a document stores and reads back.
#include <QPageLayout>
#include <QString>

class QPrinter;

class PrinterSetup {
 public:
  // The system's paper (SystemPaper), portrait, the usual 18-point hardware margins, no printer
  // named.
  PrinterSetup();

  // The paper's corner relative to the printable area's corner, in points: zero or negative.
  int PageLeft() const;
  int PageTop() const;
  // The printable area, in points.
  int Width() const;
  int Height() const;
  // The paper, in points.
  int PageWidth() const;
  int PageHeight() const;

  // Every setting in one line of text, for storing with a document.
  QString SetupString() const;
  // Takes the settings of such a line. A text that is not one leaves the setup unchanged and
  // answers false.
  bool SetupString(const QString& settings);

  QPageLayout Layout() const { return mLayout; }
  void SetLayout(const QPageLayout& layout) { mLayout = layout; }
  QString PrinterName() const { return mPrinterName; }
  void SetPrinterName(const QString& name) { mPrinterName = name; }

  // Gives the printer this setup's printer (when it names one that exists is up to the printer)
  // and page layout.
  void ConfigurePrinter(QPrinter& printer) const;
  // Takes the printer's name and page layout.
  void TakeFromPrinter(const QPrinter& printer);

 private:
  QPageLayout mLayout;
  QString mPrinterName;
};
