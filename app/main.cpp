// Wordloom's entry point: the application object, a hand-over to the program already running
// for this user, the start-up routine and the documents named on the command line. With
// "--batch FILE [--output DIR]" it runs the command file without a user instead, on the
// offscreen platform, and its exit status tells whether every puzzle was made.
#include "application/App.h"
#include "application/InstanceServer.h"
#include "batch/BatchCommandLine.h"

int main(int argc, char** argv) {
  const std::optional<BatchCommandLine::Request> batch = BatchCommandLine::Parse(argc, argv);
  std::optional<BatchCommandLine::BatchMessageFilter> batchMessages;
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
  if (app.HandOverOrStart(InstanceServer::DefaultName(), files)) return 0;
  return app.exec();
}
