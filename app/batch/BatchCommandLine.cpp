/*
 * Turns the program's arguments into a batch run and the run's outcome into an exit status. Parse
 * marks a malformed command by leaving the command file empty, so Run needs a single check to
 * answer with the usage line. Run then reads the file, closes the document windows, picks the mode
 * from the text and reports on standard error. BatchMessageFilter is independent of both and swaps
 * the message handler for as long as it lives.
 */
#include "batch/BatchCommandLine.h"

#include "batch/BatchGrammar.h"
#include "batch/BatchInput.h"
#include "batch/BatchPuzzleLoop.h"
#include "batch/BatchRun.h"
#include "batch/QuorvelBatch.h"
#include "batch/TolvanneBatch.h"

#include <QTextStream>

namespace BatchCommandLine {

namespace {

QtMessageHandler gHandlerBeforeFilter = nullptr;

void KeepErrorsOnly(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtCriticalMsg && type != QtFatalMsg) return;
  if (gHandlerBeforeFilter) gHandlerBeforeFilter(type, context, message);
}

}  // namespace

// The replaced handler is kept in one global, so two filters must not overlap: the second would
// save KeepErrorsOnly itself as the handler to forward to.
BatchMessageFilter::BatchMessageFilter() { gHandlerBeforeFilter = qInstallMessageHandler(KeepErrorsOnly); }

BatchMessageFilter::~BatchMessageFilter() {
  qInstallMessageHandler(gHandlerBeforeFilter);
  gHandlerBeforeFilter = nullptr;
}

std::optional<Request> Parse(const QStringList& arguments) {
  const qsizetype batch = arguments.indexOf(QStringLiteral("--batch"));
  if (batch < 0) return std::nullopt;
  Request request;
  // Past the end of the list value() gives an empty string, so a trailing "--batch" leaves the
  // file empty, just as a following option does.
  const QString file = arguments.value(batch + 1);
  if (!file.startsWith(QLatin1String("--"))) request.commandFile = file;
  const qsizetype output = arguments.indexOf(QStringLiteral("--output"));
  if (output >= 0) {
    const QString folder = arguments.value(output + 1);
    if (folder.isEmpty() || folder.startsWith(QLatin1String("--"))) {
      request.commandFile.clear();
    } else {
      request.outputFolder = folder;
    }
  }
  request.jobs = BatchPuzzleLoop::DefaultJobs();
  const qsizetype jobs = arguments.indexOf(QStringLiteral("--jobs"));
  if (jobs >= 0) {
    bool isNumber = false;
    // Missing or non-numeric text fails the conversion and "--jobs 0" fails the range test; either
    // way the whole command is refused, not run with the default.
    request.jobs = arguments.value(jobs + 1).toInt(&isNumber);
    if (!isNumber || request.jobs < 1) request.commandFile.clear();
  }
  return request;
}

std::optional<Request> Parse(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return Parse(arguments);
}

int Run(const Request& request) {
  QTextStream err(stderr);
  if (request.commandFile.isEmpty()) {
    err << "Usage: wordloom --batch FILE [--output DIR] [--jobs N]" << Qt::endl;
    return NotRun;
  }
  QString whyNot;
  const std::optional<BatchInput> input = BatchInputs::FromFile(request.commandFile, request.outputFolder, &whyNot);
  if (!input) {
    err << "The command file " << request.commandFile << " cannot be read: " << whyNot << "." << Qt::endl;
    return NotRun;
  }
  // Comes after the reading, so a command file that cannot be read leaves the document windows
  // open.
  if (!BatchRun::CloseAllDocumentWindows()) return NotRun;
  const bool second = BatchGrammar::FindQuorvelHeader(BatchGrammar::NormalizeLineEnds(input->commandText), 0).has_value();
  BatchOutcome outcome;
  {
    // The inner block destroys the run before its outcome is reported.
    BatchRun run(BatchInteraction::CommandLine);
    run.SetJobs(request.jobs);
    outcome = second ? QuorvelBatch::Run(run, *input) : TolvanneBatch::Run(run, *input);
  }
  // A worker's puzzles are counted by the run that handed them out.
  if (BatchRun::WorkerPartsFolder()) return AllMade;
  if (!outcome.ran) return NotRun;
  err << (outcome.Succeeded() ? "Success" : "Failure") << ": " << outcome.puzzles
      << (outcome.puzzles == 1 ? " puzzle, " : " puzzles, ") << outcome.failedPuzzles << " failed";
  if (outcome.puzzlesWithWordsLeftOut > 0) err << ", " << outcome.puzzlesWithWordsLeftOut << " with words left out";
  err << "; results in " << outcome.outputFolder << Qt::endl;
  return outcome.Succeeded() ? AllMade : PuzzleFailed;
}

}  // namespace BatchCommandLine
