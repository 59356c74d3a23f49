#include "web/WebPreview.h"

#include "web/WLMLInteractivePreviewDialog.h"
#include "web/WebSaveModule.h"

bool WebPreview::ShowPreviewDialog(MainWindow& window) {
  return WLMLInteractivePreviewDialog::ShowModal(window);
}

std::optional<QString> WebPreview::WriteWebExport(MainWindow& window, WLMLiveSettings& settings,
                                                  const QString& folder) {
  const std::unique_ptr<WebExportResult> results = WebSaveModule::HandleSave(window, settings, folder);
  if (!WebSaveModule::FlashExportWorked(results.get())) return std::nullopt;
  return results->value(QStringLiteral("htmlFileName")).toString();
}
