#pragma once
// The exports the command line writes, one row a format: its name on the command line, whether
// it writes a folder, and the exporter of the Export window it runs, with the file given and no
// question asked.
#include <QFileInfo>
#include <QString>

#include <functional>
#include <vector>

class MainWindow;

struct CommandLineExportOptions {
  bool answerKey = false;  // the answer key, where the format has one
  int dpi = 0;             // pixels an inch of a picture; 0 for the format's own
};

struct CommandLineExport {
  QString name;               // "pdf"
  bool writesFolder = false;  // OUTPUT names the folder the export makes
  bool takesDpi = false;
  // Writes the window's puzzle to output; false when it could not, its reasons reported through
  // the window's notices.
  std::function<bool(MainWindow& window, const QFileInfo& output, const CommandLineExportOptions& options)> write;
};

namespace CommandLineExports {

// Every format, in the order the usage lists them.
const std::vector<CommandLineExport>& Table();
// The row of that name; none for another name.
const CommandLineExport* Find(const QString& name);
// The names, "pdf|png|...", for the usage.
QString Names();

}  // namespace CommandLineExports
