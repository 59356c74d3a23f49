#pragma once
// The import, print and page margins windows as the document window reaches them: the
// application keeps one of these, which installs all three services while it exists.
#include "docwindow/CommandDialogs.h"
#include "docwindow/PuzzlePrintService.h"
#include "framework/Seam.h"

class ImportPrintServices : public ImportDialogService,
                            public MarginsDialogService,
                            public PuzzlePrintService {
 public:
  std::unique_ptr<ImportDialog> CreateImportDialog(MainWindow& window) override;
  std::optional<Setups> ShowMarginsDialog(MainWindow& window) override;
  void ShowPrintDialog(MainWindow& window) override;

 private:
  Seam::StandIn<ImportDialogService> mInstalledImport{*this};
  Seam::StandIn<MarginsDialogService> mInstalledMargins{*this};
  Seam::StandIn<PuzzlePrintService> mInstalledPrint{*this};
};
