// Wordloom's entry point: the application object, a hand-over to the program already running
// for this user, the start-up routine and the documents named on the command line. With
// "--batch FILE [--output DIR]" it runs the command file without a user instead, on the
// offscreen platform, and its exit status tells whether every puzzle was made.
#include "application/App.h"
#include "application/InstanceServer.h"
#include "batch/BatchCommandLine.h"
#include "framework/SystemLog.h"

int main(int argc, char** argv) {
  const std::optional<BatchCommandLine::Request> batch = BatchCommandLine::Parse(argc, argv);
  std::optional<BatchCommandLine::OffscreenMessageFilter> batchMessages;
  if (batch) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    batchMessages.emplace();
  }
  App app(argc, argv);
  if (batch) {
    app.Event_Open();
    return BatchCommandLine::Run(*batch);
  }
  const QStringList files = App::CommandLineFiles(QCoreApplication::arguments());
  const QString serverName = InstanceServer::DefaultName();
  // A later start only hands its documents over: one program per user keeps the window list,
  // the recent documents and the preferences in one place.
  if (serverName.isEmpty()) {
    SystemLog::Write(SystemLogLevel::Warning,
                     QStringLiteral("No private folder for the single-instance socket: this Wordloom runs alone, "
                                    "and later starts open their own windows."));
  } else if (InstanceServer::Forward(serverName, files)) {
    return 0;
  } else if (!app.ListenForLaterStarts(serverName)) {
    SystemLog::Write(SystemLogLevel::Warning,
                     QStringLiteral("Cannot listen on %1: this Wordloom runs alone.").arg(serverName));
  }
  app.Event_Open();
  for (const QString& file : files) app.Event_OpenDocument(QFileInfo(file));
  return app.exec();
}
