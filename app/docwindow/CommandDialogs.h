#pragma once
// The dialogs that the window's import, export, page margins and web preview commands open.
// They belong to the export and web libraries, which sit above the window: each installs its
// service with Seam::StandIn, and tests install theirs. While a service is not installed, its
// command tells the user that it is not available yet.
#include "framework/Seam.h"
#include "render/PageSetup.h"
#include "render/PrinterSetup.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class MainWindow;
class WLMLiveSettings;

// One import window of one document window, made before it is shown.
class ImportDialog {
 public:
  virtual ~ImportDialog() = default;
  // Takes the file's text into the import preview; false when it cannot be read as text.
  virtual bool SetupImport(const QString& filePath) = 0;
  // Takes the clipboard's text; false, after telling the user, when the clipboard holds none.
  virtual bool SetupImport() = 0;
  // Shows the window modally over the document window and returns when it has closed.
  virtual void ShowModal() = 0;
  // Whether it was closed with its Import button.
  virtual bool Proceed() const = 0;
  // Turns the previewed rows into clues and submits the undoable import.
  virtual void HandleImport() = 0;
};

class ImportDialogService {
 public:
  virtual ~ImportDialogService() = default;
  virtual std::unique_ptr<ImportDialog> CreateImportDialog(MainWindow& window) = 0;
};

class ExportDialogService {
 public:
  virtual ~ExportDialogService() = default;
  // Shows the export dialog modally over the window, opening on the page (0 Image, 1 Text,
  // 2 PDF, 3 Web); when it closes it gives its page to MainWindow::SetLastExportPanel.
  virtual void ShowExportDialog(MainWindow& window, int32_t page) = 0;
};

class MarginsDialogService {
 public:
  struct Setups {
    PrinterSetup mPrinterSetup;
    PageSetup mPageSetup;
  };

  virtual ~MarginsDialogService() = default;
  // Shows the page margins dialog modally over the window, working on copies of the window's
  // printer setup and page setup; the two with the user's changes, or none when cancelled.
  virtual std::optional<Setups> ShowMarginsDialog(MainWindow& window) = 0;
};

class WebPreviewService {
 public:
  virtual ~WebPreviewService() = default;
  // Shows the web settings dialog "Preview" modally over the window; true when the user chose
  // to preview.
  virtual bool ShowPreviewDialog(MainWindow& window) = 0;
  // Writes the whole web export of the window's puzzle with the settings into the folder, which
  // exists and is empty. The page file's name inside the folder (empty when the export names
  // none), or none when the export failed and has told the user.
  virtual std::optional<QString> WriteWebExport(MainWindow& window, WLMLiveSettings& settings,
                                                const QString& folder) = 0;
};
