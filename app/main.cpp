// Wordloom's entry point: the application object, a hand-over to the program already running
// for this user, the start-up routine and the documents named on the command line. With
// "--batch FILE [--output DIR]" it runs the command file without a user instead, and with
// "--export FORMAT INPUT OUTPUT" it writes one export of a document; both on the offscreen
// platform, their exit status telling whether everything was written. "--help", "--version" and
// a wrong command line are answered before anything else starts. Where an X display is at hand
// the program runs on it, unless the user named a platform.
#include "application/App.h"
#include "application/CommandLine.h"
#include "application/CommandLineExport.h"
#include "application/InstanceServer.h"
#include "batch/BatchCommandLine.h"
#include "framework/WindowingPlatform.h"

int main(int argc, char** argv) {
  const CommandLine::Invocation invocation = CommandLine::Parse(argc, argv);
  using Action = CommandLine::Invocation::Action;
  if (invocation.action == Action::Help || invocation.action == Action::Version || invocation.action == Action::Wrong)
    return CommandLine::Answer(invocation);
  const bool exporting = invocation.action == Action::Export;
  const std::optional<BatchCommandLine::Request> batch =
      invocation.action == Action::Batch ? BatchCommandLine::Parse(argc, argv) : std::nullopt;
  std::optional<BatchCommandLine::BatchMessageFilter> batchMessages;
  if (batch || exporting) {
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
  if (exporting) {
    app.Event_Open();
    return CommandLine::RunExport(app, invocation.exportRequest);
  }
  const QStringList files = App::CommandLineFiles(QCoreApplication::arguments());
  if (app.HandOverOrStart(InstanceServer::DefaultName(), files)) return 0;
  app.QuitWhenTheSessionEnds();
  return app.exec();
}
