#pragma once
// The system's print dialog, reached through a seam so that tests answer it without a printer.
#include "framework/Seam.h"

#include <QList>
#include <QPageSize>

class QPrinter;

class PrintDialogService {
 public:
  virtual ~PrintDialogService() = default;
  // Shows the dialog for the printer. True when the user confirms: the printer then holds the
  // chosen queue or file, paper and options.
  virtual bool ShowPrintDialog(QPrinter& printer) = 0;
  // The papers the dialog may have put on the printer of its own accord, for a printer that was
  // offered to it with the given paper: a queue's default paper, whatever paper the printer had,
  // and, when the dialog cannot list the offered paper (a size of the document's own), the first
  // paper it lists, which it shows in its place. A file keeps a paper the dialog lists.
  virtual QList<QPageSize> PapersOfItsOwn(const QPrinter& printer, const QPageSize& offered) = 0;
};

template <>
PrintDialogService& Seam::RealService<PrintDialogService>();
