// Wordloom's entry point: the application object, a hand-over to the program already running
// for this user, the start-up routine and the documents named on the command line.
#include "application/App.h"
#include "application/InstanceServer.h"

int main(int argc, char** argv) {
  App app(argc, argv);
  const QStringList files = App::CommandLineFiles(QCoreApplication::arguments());
  const QString serverName = InstanceServer::DefaultName();
  // A later start only hands its documents over: one program per user keeps the window list,
  // the recent documents and the preferences in one place.
  if (InstanceServer::Forward(serverName, files)) return 0;
  app.ListenForLaterStarts(serverName);
  app.Event_Open();
  for (const QString& file : files) app.Event_OpenDocument(QFileInfo(file));
  return app.exec();
}
