// wordloom-thumbnailer: the desktop's thumbnail service runs it for every saved Wordloom
// document it shows. It draws without a display.
#include "framework/DocumentFonts.h"
#include "preview/Thumbnailer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <optional>

#include <unistd.h>

namespace {

// Qt looks into the session's runtime folder as it starts, and makes a folder of its own in the
// temporary folder, left behind for good, where the session has none it may use: as under the
// desktop's sandboxed thumbnail service. A private folder of the run's own stands in then, gone
// when the run ends.
bool SessionHasRuntimeFolder() {
  const QFileInfo session(QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")));
  return !session.filePath().isEmpty() && session.isDir() && session.ownerId() == getuid();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::optional<QTemporaryDir> runtime;
  if (!SessionHasRuntimeFolder()) {
    runtime.emplace(QDir::temp().filePath(QStringLiteral("wordloom-thumbnailer-XXXXXX")));
    if (runtime->isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
  }
  QGuiApplication application(argc, argv);
  DocumentFonts::UseMetricTwins();
  QStringList arguments = application.arguments();
  arguments.removeFirst();
  QTextStream errors(stderr);
  return Thumbnailer::Run(arguments, errors);
}
