/*
 * Runs one export from start to finish and returns the exit status. RunExport checks the paths
 * before it makes a window, then opens the document, has the puzzle made if no answer is placed
 * yet, and calls the format's writer. An ErrorStreamDialogs object stands in for the message and
 * file dialogs from before the window is made until the function returns, so opening, making,
 * writing and closing all happen under it.
 */
#include "application/CommandLineExport.h"

#include "application/App.h"
#include "batch/BatchRun.h"
#include "docfile/OpenDialogs.h"
#include "docwindow/MainWindow.h"
#include "exchange/CommandLineExports.h"
#include "framework/Dialogs.h"
#include "framework/Seam.h"
#include "model/PuzzleState.h"

#include <QDir>
#include <QTextStream>

#include <algorithm>

namespace CommandLine {

namespace {

constexpr int kCouldNotWrite = 1;

// Every message the program would show goes to standard error, and every question takes its
// first answer: the command line goes on as a user pressing the default button would.
class ErrorStreamDialogs : public DialogService, public OpenDialogService {
 public:
  MessageButton ShowModal(const MessageDialog& dialog) override { return Told(dialog); }
  MessageButton ShowSheet(const MessageDialog& dialog, QWidget*) override { return Told(dialog); }
  // No file can be chosen here, so the caller gets the same empty result as from a cancelled
  // dialog.
  std::optional<QString> AskWhichFileToOpen(const OpenDialogRequest& request) override {
    Tell(request.Title + QStringLiteral(": no file was chosen."));
    return std::nullopt;
  }
  static void Tell(const QString& line) { QTextStream(stderr) << "wordloom: " << line << "\n"; }

 private:
  MessageButton Told(const MessageDialog& dialog) {
    Tell(dialog.Explanation.isEmpty() ? dialog.Message : dialog.Message + QLatin1Char(' ') + dialog.Explanation);
    return MessageButton::Action;
  }

  Seam::StandIn<DialogService> mMessages{*this};
  Seam::StandIn<OpenDialogService> mFiles{*this};
};

bool HasAnswers(const PuzzleState& state) { return !state.mMasterClues.empty(); }

// One placed answer is enough: a puzzle laid out only in part counts as made and is exported as it
// stands.
bool HasPlacedAnswers(const PuzzleState& state) {
  return std::any_of(state.mMasterClues.begin(), state.mMasterClues.end(),
                     [](const auto& entry) { return entry->Positioned(); });
}

}  // namespace

int RunExport(App& app, const ExportRequest& request) {
  const CommandLineExport* format = CommandLineExports::Find(request.format);
  // A relative path is taken from the current folder and an absolute one stays as it is. The
  // messages below quote the path as the user gave it.
  const QFileInfo input(QDir::current().absoluteFilePath(request.input));
  const QFileInfo output(QDir::current().absoluteFilePath(request.output));
  // Parse has already refused unknown formats; this covers a request built in another way, before
  // the pointer is used below.
  if (!format) return kWrongCommandLine;
  if (!input.isFile()) {
    ErrorStreamDialogs::Tell(QStringLiteral("The document \"%1\" cannot be read: there is no such file.").arg(request.input));
    return kCouldNotWrite;
  }
  if (!output.absoluteDir().exists()) {
    ErrorStreamDialogs::Tell(QStringLiteral("\"%1\" cannot be written: its folder does not exist.").arg(request.output));
    return kCouldNotWrite;
  }

  // Must exist before the window does, so that nothing said while the document is opened waits for
  // a user.
  ErrorStreamDialogs dialogs;
  MainWindow* window = app.NewMainWindow(false, false);
  if (!window) {
    ErrorStreamDialogs::Tell(QStringLiteral("No document window could be made."));
    return kCouldNotWrite;
  }
  bool written = false;
  if (!window->HandleOpen(input)) {
    ErrorStreamDialogs::Tell(QStringLiteral("The document \"%1\" could not be opened.").arg(request.input));
  } else {
    PuzzleState& state = *window->GetPuzzleState();
    // A document without any answers skips the making and goes straight to the writer.
    if (HasAnswers(state) && !HasPlacedAnswers(state)) {
      window->EditorPane().PushMakePuzzleButton();
      BatchRun::WaitForMaking(*window);
    }
    // Zero tells the writer that no resolution was given; it cannot be mistaken for a request, as
    // Parse accepts nothing below 36.
    written = format->write(*window, output, {request.answerKey, request.dpi.value_or(0)});
  }
  // Making the puzzle can change the document, so the flag is cleared before the close. The window
  // deletes itself on closing, as NewMainWindow set it up, and must not be used afterwards. A
  // failed opening comes through here too.
  window->ClearDirtyFlag();
  window->close();
  return written ? 0 : kCouldNotWrite;
}

}  // namespace CommandLine
