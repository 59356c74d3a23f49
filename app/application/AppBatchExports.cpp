#include "application/AppBatchExports.h"

#include "exchange/ImportExportModule.h"

bool AppBatchExports::XPortPDF(MainWindow& window, const QString& path, int exportLayout,
                               bool answersShown, QString& error) {
  if (ImportExportModule::XPortPDF(window, QFileInfo(path), exportLayout, answersShown)) return true;
  // The export has written its reason into the window's log already.
  error = QStringLiteral("the PDF export failed");
  return false;
}
