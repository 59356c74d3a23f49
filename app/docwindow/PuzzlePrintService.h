#pragma once
// The window that asks whether to print the puzzle or its answer key and then prints it. It
// belongs to the export library, which sits above the window and installs it with
// Seam::StandIn; while it is not installed, the print command says it is not available yet.
#include "framework/Seam.h"

class MainWindow;

class PuzzlePrintService {
 public:
  virtual ~PuzzlePrintService() = default;
  // Shows the print window as a sheet on the document window and returns at once; printing
  // starts from the window's buttons.
  virtual void ShowPrintDialog(MainWindow& window) = 0;
};
