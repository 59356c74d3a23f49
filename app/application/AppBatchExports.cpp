#include "application/AppBatchExports.h"

#include "exchange/ImportExportModule.h"
#include "model/WLMLiveSettings.h"
#include "web/WebSaveModule.h"

bool AppBatchExports::XPortPDF(MainWindow& window, const QString& path, int exportLayout,
                               bool answersShown, QString& error) {
  if (ImportExportModule::XPortPDF(window, QFileInfo(path), exportLayout, answersShown)) return true;
  // The export has written its reason into the window's log already.
  error = QStringLiteral("the PDF export failed");
  return false;
}

BatchWebResult AppBatchExports::HandleSave(MainWindow& window, const BatchWebSettings& settings,
                                           const QString& folder) {
  // A fresh set of player settings: the batch chooses the names and the completion call, the
  // rest stays at the web export's defaults rather than the template document's own.
  WLMLiveSettings live;
  live.mName = settings.mName;
  live.mXMLFileNameSuffix = settings.mXMLFileNameSuffix;
  live.mHTMLFileNameSuffix = settings.mHTMLFileNameSuffix;
  live.mPuzzleCompletionURL = settings.mPuzzleCompletionURL;
  live.mPuzzleCompletionGETorPOST = settings.mPuzzleCompletionGETorPOST;
  live.mPuzzleCompletionVars = settings.mPuzzleCompletionVars;

  BatchWebResult result;
  result.folder = folder;
  const std::unique_ptr<WebExportResult> written = WebSaveModule::HandleSave(window, live, folder);
  if (!WebSaveModule::FlashExportWorked(written.get())) {
    // The export has told the user what went wrong and taken its files away again.
    result.error = QStringLiteral("the web export failed");
    return result;
  }
  result.success = true;
  result.folder = written->value(QStringLiteral("folder")).toString();
  result.swfFileName = written->value(QStringLiteral("swfFileName")).toString();
  result.htmlFileName = written->value(QStringLiteral("htmlFileName")).toString();
  result.puzzleContentHTML = WebSaveModule::GetPuzzleContentAsHTML();
  return result;
}
