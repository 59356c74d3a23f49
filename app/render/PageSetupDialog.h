#pragma once
// The page setup dialog (paper size and orientation), shown for a document's printer setup and
// reached through a seam so that tests answer it without a window.
#include "framework/Seam.h"

class PrinterSetup;

class PageSetupDialogService {
 public:
  virtual ~PageSetupDialogService() = default;
  // Shows the dialog for the setup. True when the user confirms: the setup then holds the chosen
  // printer, paper and orientation, or is left as it was when the user changed neither paper
  // nor orientation. False when cancelled: the setup is left as it was.
  virtual bool ShowPageSetupDialog(PrinterSetup& setup) = 0;
};

template <>
PageSetupDialogService& Seam::RealService<PageSetupDialogService>();
