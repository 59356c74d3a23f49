#pragma once
// For the benchmarks that drive the program's own windows: the program started as the user starts
// it, with preferences of its own, on an offscreen display unless one is named.
#include "application/App.h"
#include "docwindow/MainWindow.h"
#include "render/PrintDialog.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QTemporaryDir>

namespace Bench {

// Before the App is made: a display, and a configuration folder that lives as long as config,
// so that no preferences of the machine's user change a figure.
inline void PrepareEnvironment(const QTemporaryDir& config) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
}

// Closes the window without asking about its changes, and lets it go at once.
inline void Close(MainWindow& window) {
  window.ClearDirtyFlag();
  window.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's own start-up, preferences and engines, without its first window.
inline void StartWithoutWindows(App& app) {
  app.InitWordloom();
  while (!app.MainWindows().empty()) Close(*app.MainWindows().back());
}

// The system's print dialog confirmed at once with Print to File (PDF), into the file last named.
class PrintToFile : public PrintDialogService {
 public:
  explicit PrintToFile(QString path = {}) : mPath(std::move(path)) {}
  void WillChoose(const QString& path) { mPath = path; }
  bool ShowPrintDialog(QPrinter& printer) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(mPath);
    return true;
  }
  QList<QPageSize> PapersOfItsOwn(const QPrinter&, const QPageSize&) override { return {}; }

 private:
  QString mPath;
};

}  // namespace Bench
