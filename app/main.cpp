// Wordloom's entry point: the application object, a hand-over to the program already running
// for this user, the start-up routine and the documents named on the command line. With
// "--batch FILE [--output DIR]" it runs the command file without a user instead, on the
// offscreen platform, and its exit status tells whether every puzzle was made. Where an X display
// is at hand the program runs on it, unless the user named a platform.
#include "application/App.h"
#include "application/InstanceServer.h"
#include "batch/BatchCommandLine.h"
#include "framework/WindowingPlatform.h"

int main(int argc, char** argv) {
  const std::optional<BatchCommandLine::Request> batch = BatchCommandLine::Parse(argc, argv);
  std::optional<BatchCommandLine::BatchMessageFilter> batchMessages;
  if (batch) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    batchMessages.emplace();
  }
  const std::optional<QByteArray> platform = WindowingPlatform::Chosen(QProcessEnvironment::systemEnvironment());
  if (platform) qputenv("QT_QPA_PLATFORM", *platform);
  App app(argc, argv);
  // Qt has read it: the programs the user opens from here (a browser, the file manager) choose
  // their own.
  if (platform) qunsetenv("QT_QPA_PLATFORM");
  if (batch) {
    app.Event_Open();
    return BatchCommandLine::Run(*batch);
  }
  const QStringList files = App::CommandLineFiles(QCoreApplication::arguments());
  if (app.HandOverOrStart(InstanceServer::DefaultName(), files)) return 0;
  app.QuitWhenTheSessionEnds();
  return app.exec();
}
