/*
 * Turns the argument list into one Invocation that says what the program is to do, and prints the
 * replies that need no window. Parse walks the words from left to right, and whichever of the
 * help, version and export options it meets first settles the result. A batch option is only noted
 * while the walk goes on, so an unknown option after it still makes the line wrong. ParseExport
 * takes over after the export option and checks its words down to the format itself. Answer prints
 * the text for an outcome that ends the program there and gives its exit status.
 */
#include "application/CommandLine.h"

#include "docfile/Version.h"
#include "exchange/CommandLineExports.h"

#include <QTextStream>

namespace CommandLine {

namespace {

// Both bounds are accepted themselves: 36 and 2400 pass, 35 and 2401 are refused.
constexpr int kLowestDPI = 36;
constexpr int kHighestDPI = 2400;

// The options of the batch modes: their arguments are read by the batch's own parser.
const QStringList kBatchOptionsWithValue = {QStringLiteral("--batch"), QStringLiteral("--output"),
                                            QStringLiteral("--jobs")};

// Qt's own options, which it also takes with two dashes: those that take a value, and the others.
const QStringList kToolkitOptionsWithValue = {
    QStringLiteral("--platform"), QStringLiteral("--platformpluginpath"), QStringLiteral("--platformtheme"),
    QStringLiteral("--plugin"), QStringLiteral("--qwindowgeometry"), QStringLiteral("--qwindowicon"),
    QStringLiteral("--qwindowtitle"), QStringLiteral("--style"), QStringLiteral("--stylesheet"),
    QStringLiteral("--session"), QStringLiteral("--display"), QStringLiteral("--geometry"),
    QStringLiteral("--name"), QStringLiteral("--title")};
const QStringList kToolkitOptions = {QStringLiteral("--reverse"), QStringLiteral("--widgetcount"),
                                     QStringLiteral("--nograb"), QStringLiteral("--dograb"), QStringLiteral("--sync")};

Invocation Wrong(const QString& error) {
  Invocation invocation;
  invocation.action = Invocation::Wrong;
  invocation.error = error;
  return invocation;
}

// The export's own arguments, from the one after "--export" on.
Invocation ParseExport(const QStringList& arguments, qsizetype first) {
  Invocation invocation;
  invocation.action = Invocation::Export;
  // A reference into the result, so what is filled in here leaves with the invocation. The error
  // returns drop it and hand back a new one that holds only the message.
  ExportRequest& request = invocation.exportRequest;
  QStringList operands;
  for (qsizetype i = first; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--key")) {
      request.answerKey = true;
    } else if (argument == QLatin1String("--dpi")) {
      // With --dpi as the last word, value() gives an empty string and toInt clears this flag, so
      // a missing number ends in the same error as a malformed one.
      bool number = false;
      const int dpi = arguments.value(i + 1).toInt(&number);
      if (!number || dpi < kLowestDPI || dpi > kHighestDPI)
        return Wrong(QStringLiteral("--dpi takes a whole number from %1 to %2.").arg(kLowestDPI).arg(kHighestDPI));
      request.dpi = dpi;
      // Steps over the number so that it is not taken for an operand: in "--export PNG a.wlz a.png
      // --dpi 300" three operands remain and 300 goes to the request.
      ++i;
    } else if (argument.startsWith(QLatin1String("--"))) {
      return Wrong(QStringLiteral("Unknown option %1.").arg(argument));
    } else {
      // Operands may stand before, between or after the options; only their own order counts. A
      // word with a single dash is an operand here too.
      operands << argument;
    }
  }
  if (operands.size() != 3)
    return Wrong(QStringLiteral("--export takes a format, a document and the file to write."));
  // Lowered before the lookup, so PNG and png ask for the same format; the error for an unknown
  // one quotes the word as it was typed.
  request.format = operands[0].toLower();
  request.input = operands[1];
  request.output = operands[2];
  const CommandLineExport* format = CommandLineExports::Find(request.format);
  if (!format) return Wrong(QStringLiteral("Unknown export format %1.").arg(operands[0]));
  // Tests whether a number was given at all, not its value, so a format without a resolution is
  // refused only when --dpi was used.
  if (request.dpi && !format->takesDpi)
    return Wrong(QStringLiteral("--dpi applies to pictures (png, jpeg), not to %1.").arg(request.format));
  return invocation;
}

}  // namespace

Invocation Parse(const QStringList& arguments) {
  bool batch = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // This test must come before the next ones: "--" starts with two dashes itself and would end
    // as an unknown option.
    if (argument == QLatin1String("--")) break;  // documents only from here on
    if (!argument.startsWith(QLatin1String("--"))) continue;
    if (argument == QLatin1String("--help")) return {Invocation::Help, {}, {}};
    if (argument == QLatin1String("--version")) return {Invocation::Version, {}, {}};
    if (argument == QLatin1String("--export")) return ParseExport(arguments, i + 1);
    if (kBatchOptionsWithValue.contains(argument) || kToolkitOptionsWithValue.contains(argument)) {
      batch = batch || argument == QLatin1String("--batch");
      // The value is skipped unread, so it may look like an option: "--title --help" starts the
      // program and prints no help. If the value is missing, the index passes the end and the loop
      // stops.
      ++i;
      continue;
    }
    if (kToolkitOptions.contains(argument)) continue;
    return Wrong(QStringLiteral("Unknown option %1.").arg(argument));
  }
  return {batch ? Invocation::Batch : Invocation::Start, {}, {}};
}

// Needs no application object, so it can run before one is made. Each argument is decoded from the
// system's local encoding.
Invocation Parse(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return Parse(arguments);
}

QString Usage() {
  return QStringLiteral(
             "Usage: wordloom [FILE.wlz ...]\n"
             "       wordloom --batch FILE [--output DIR] [--jobs N]\n"
             "       wordloom --export FORMAT INPUT OUTPUT [--key] [--dpi N]\n"
             "       wordloom --help\n"
             "       wordloom --version\n"
             "\n"
             "  FILE.wlz ...    open the documents in windows\n"
             "  --batch FILE    make the puzzles of a command file, with no window; --output DIR\n"
             "                  puts the results in DIR, --jobs N makes N puzzles at once\n"
             "  --export        write one export of the document INPUT to OUTPUT, with no window;\n"
             "                  FORMAT is %1 (web writes a folder);\n"
             "                  --key writes the answer key, --dpi N a picture of N pixels an inch\n"
             "  --help          print this text\n"
             "  --version       print the program's name and version\n"
             "\n"
             "Exit status: 0 written, 1 could not be written, 2 a wrong command line.\n")
      .arg(CommandLineExports::Names());
}

QString VersionText() { return QStringLiteral("Wordloom %1\n").arg(Version::GetVersionString()); }

// Meant for Help, Version and Wrong only: any other action would fall to the default branch and be
// reported as a wrong command line with an empty error.
int Answer(const Invocation& invocation) {
  switch (invocation.action) {
    case Invocation::Help:
      QTextStream(stdout) << Usage();
      return 0;
    case Invocation::Version:
      QTextStream(stdout) << VersionText();
      return 0;
    default:
      QTextStream(stderr) << "wordloom: " << invocation.error << "\n" << Usage();
      return kWrongCommandLine;
  }
}

}  // namespace CommandLine
