#pragma once
// The exports of the batch runs as the program makes them: a puzzle's PDF through the export
// library's PDF export, a puzzle's web folder through the web library's folder export.
#include "batch/BatchExports.h"

class AppBatchExports : public RenderBatchExports {
 public:
  bool XPortPDF(MainWindow& window, const QString& path, int exportLayout, bool answersShown,
                QString& error) override;
  BatchWebResult HandleSave(MainWindow& window, const BatchWebSettings& settings,
                            const QString& folder) override;
};
