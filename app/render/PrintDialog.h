#pragma once
// The print dialog, shown with a document's printer setup, reached through a seam so that tests
// answer it without a printer.
#include "framework/Seam.h"

#include <memory>

class PrinterSetup;
class QPrinter;

class PrintDialogService {
 public:
  virtual ~PrintDialogService() = default;
  // Shows the dialog for the setup; the printer ready for the first page when the user
  // confirms (the setup then takes the chosen printer and paper), none when cancelled.
  virtual std::unique_ptr<QPrinter> ShowPrintDialog(PrinterSetup& setup) = 0;
};

template <>
PrintDialogService& Seam::RealService<PrintDialogService>();
