#pragma once
// The system's print dialog, reached through a seam so that tests answer it without a printer.
#include "framework/Seam.h"

#include <QPageSize>

#include <optional>

class QPrinter;

class PrintDialogService {
 public:
  virtual ~PrintDialogService() = default;
  // Shows the dialog for the printer. True when the user confirms: the printer then holds the
  // chosen queue or file, paper and options.
  virtual bool ShowPrintDialog(QPrinter& printer) = 0;
  // The paper the dialog puts on the printer of its own accord when it prints to a queue: the
  // queue's default paper, whatever paper the printer had. None for a file, which keeps it.
  virtual std::optional<QPageSize> QueuePaper(const QPrinter& printer) = 0;
};

template <>
PrintDialogService& Seam::RealService<PrintDialogService>();
