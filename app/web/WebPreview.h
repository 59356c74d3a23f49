#pragma once
// The document window's web puzzle preview: the settings dialog, then the web export into the
// window's scratch folder. The application installs one.
#include "docwindow/CommandDialogs.h"

class WebPreview : public WebPreviewService {
 public:
  bool ShowPreviewDialog(MainWindow& window) override;
  std::optional<QString> WriteWebExport(MainWindow& window, WLMLiveSettings& settings,
                                        const QString& folder) override;
};
