/*
 * Holds the command line's export formats in one table, which Find and Names both read, so a new
 * row is at once accepted and listed. Each row wraps an exporter of a different shape in the same
 * write signature. Only the picture and PDF rows look at the options; the others ignore them. The
 * small builders serve formats that differ just in name, picture format or delimiter.
 */
#include "exchange/CommandLineExports.h"

#include "docwindow/MainWindow.h"
#include "exchange/ExportDialog.h"
#include "exchange/ImportExportModule.h"
#include "interchange/InterchangeFormats.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "web/WebSaveModule.h"

#include <QStringList>

namespace CommandLineExports {

namespace {

constexpr int32_t kWholePuzzle = 0;
constexpr int kPictureDPI = 72;

// The command-line name and the exporter's format are separate because they can differ, as in
// "jpeg" and "jpg". The lambda keeps the bare format pointer, so it must be a string literal or
// live as long as the table.
CommandLineExport Picture(const char* name, const char* format) {
  return {QLatin1String(name), false, true,
          [format](MainWindow& window, const QFileInfo& output, const CommandLineExportOptions& options) {
            // A resolution of 0 or less falls back to the default.
            return ExportDialog::WritePictureFile(window, output, QByteArray(format), kWholePuzzle, options.answerKey,
                                                  options.dpi > 0 ? options.dpi : kPictureDPI);
          }};
}

CommandLineExport Text(const char* name, const char* delimiter) {
  return {QLatin1String(name), false, false,
          [delimiter](MainWindow& window, const QFileInfo& output, const CommandLineExportOptions&) {
            return ExportDialog::WriteText(window, output, true, ImportExportModule::DelimitedClueAnswer,
                                           TextEncoding::UTF8, QLatin1String(delimiter));
          }};
}

CommandLineExport PuzzleFile(const char* name) {
  return {QLatin1String(name), false, false,
          [name](MainWindow& window, const QFileInfo& output, const CommandLineExportOptions&) {
            // The name is also the key of the format lookup, made anew at each write. The result
            // is dereferenced directly, so a name given to PuzzleFile must be one that FindFormat
            // knows.
            return ImportExportModule::XPortPuzzleFile(window, output, *Interchange::FindFormat(QLatin1String(name)));
          }};
}

}  // namespace

const std::vector<CommandLineExport>& Table() {
  // Built once, on the first call, and constant from then on, so the row pointers that Find hands
  // out stay valid until the program ends.
  static const std::vector<CommandLineExport> table = {
      {QStringLiteral("pdf"), false, false,
       [](MainWindow& window, const QFileInfo& output, const CommandLineExportOptions& options) {
         return ImportExportModule::XPortPDF(window, output, kWholePuzzle, options.answerKey);
       }},
      Picture("png", "png"),
      Picture("jpeg", "jpg"),
      Picture("svg", "svg"),
      Text("txt", "\t"),
      Text("csv", ","),
      {QStringLiteral("web"), true, false,
       [](MainWindow& window, const QFileInfo& output, const CommandLineExportOptions&) {
         // The result is owned here and only lent to the check that turns it into success or
         // failure.
         const std::unique_ptr<WebExportResult> result = WebSaveModule::HandleSave(
             window, WLMLiveSettingsOf(*window.GetPuzzleState()), output.absoluteFilePath());
         return WebSaveModule::FlashExportWorked(result.get());
       }},
      // The web puzzle as one self-contained page, and as a SCORM package for learning platforms.
      {QStringLiteral("html"), false, false,
       [](MainWindow& window, const QFileInfo& output, const CommandLineExportOptions&) {
         return WebSaveModule::ExportSelfContainedPage(window, WLMLiveSettingsOf(*window.GetPuzzleState()),
                                                       output.absoluteFilePath());
       }},
      {QStringLiteral("scorm"), false, false,
       [](MainWindow& window, const QFileInfo& output, const CommandLineExportOptions&) {
         return WebSaveModule::ExportScormPackage(window, WLMLiveSettingsOf(*window.GetPuzzleState()),
                                                  output.absoluteFilePath());
       }},
      PuzzleFile("ipuz"),
      PuzzleFile("puz"),
      PuzzleFile("xd"),
      PuzzleFile("jpz"),
  };
  return table;
}

const CommandLineExport* Find(const QString& name) {
  // The comparison is exact, letter case included: "PDF" finds nothing.
  for (const CommandLineExport& row : Table())
    if (row.name == name) return &row;
  return nullptr;
}

QString Names() {
  QStringList names;
  for (const CommandLineExport& row : Table()) names << row.name;
  return names.join(QLatin1Char('|'));
}

}  // namespace CommandLineExports
