#pragma once
// The exports of the batch runs as the program makes them: a puzzle's PDF through the export
// library's PDF export; the web folder stays the batch library's own answer until the web
// folder writer is there.
#include "batch/BatchExports.h"

class AppBatchExports : public RenderBatchExports {
 public:
  bool XPortPDF(MainWindow& window, const QString& path, int exportLayout, bool answersShown,
                QString& error) override;
};
