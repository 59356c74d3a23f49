// wordloom-thumbnailer: the desktop's thumbnail service runs it for every saved Wordloom
// document it shows. It draws without a display.
#include "framework/DocumentFonts.h"
#include "preview/Thumbnailer.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  DocumentFonts::UseMetricTwins();
  QStringList arguments = application.arguments();
  arguments.removeFirst();
  QTextStream errors(stderr);
  return Thumbnailer::Run(arguments, errors);
}
