#pragma once
// What both batch modes do around their puzzles: they take the open documents out of the way
// first, write the run's log, open and close only the document windows of their own, wait
// until a window has finished making its puzzle, block other input with a progress dialog that
// can cancel the run, keep the PDF colour space in CMYK, and count the puzzles that failed.
// Everything the run changes of the program (log file and prefix, colour space, the dialogs)
// is put back when the run object goes.
#include "framework/Dialogs.h"
#include "shell/AppLog.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MainWindow;
class QProgressDialog;

// Set in the environment of a worker process of a run spread over several: the folder where it
// leaves its share of the log, one file a puzzle.
inline constexpr char kBatchWorkerVariable[] = "WORDLOOM_BATCH_WORKER";

// The outcome of one run.
struct BatchOutcome {
  bool ran = false;        // the command text was read
  bool cancelled = false;  // the user stopped it, or it stopped at a folder it could not make
  int puzzles = 0;         // puzzles (first mode) or blocks (second mode) found
  int failedPuzzles = 0;   // of those, the ones with a failed export or no window
  int puzzlesWithWordsLeftOut = 0;  // puzzles made without some words of their list
  QString outputFolder;
  // "Success" only when something was made and nothing failed.
  bool Succeeded() const { return ran && !cancelled && puzzles > 0 && failedPuzzles == 0; }
  // The run stopped at a folder it could not make: every puzzle of it failed.
  void NothingWritten() {
    cancelled = true;
    failedPuzzles = puzzles;
  }
};

// How a run meets its user: with windows and dialogs, or on the command line, where messages
// that would stop the run go to the standard error stream instead.
enum class BatchInteraction { Windows, CommandLine };

class BatchRun {
 public:
  explicit BatchRun(BatchInteraction interaction);
  ~BatchRun();
  BatchRun(const BatchRun&) = delete;
  BatchRun& operator=(const BatchRun&) = delete;

  BatchInteraction Interaction() const { return mInteraction; }

  // How many processes make the run's puzzles (the command line's "--jobs"); with 1 they are
  // made in this process.
  void SetJobs(int jobs) { mJobs = std::max(jobs, 1); }
  int Jobs() const { return mJobs; }
  // The folder where this process, a worker of a run spread over several, leaves its share of
  // the log; none when it is no worker.
  static std::optional<QString> WorkerPartsFolder();

  // Closes every document window as its close box does, each asking its save question; false
  // when one stayed open because its user cancelled, and then the run must not start.
  static bool CloseAllDocumentWindows();
  // A message before the log exists: a message box with windows, a line on standard error on
  // the command line.
  void ShowMessage(const QString& message) const;

  // From here on the log lines go to that file, dialogs are logged instead of shown, and the
  // progress dialog with the count of steps blocks the other windows.
  void Start(const QString& logFile, int steps);
  // The file the log lines go to from here on, and where they went until now.
  void SetLogFile(const QString& logFile) const;
  QString LogFile() const;
  void Log(const QString& text) const;
  // Logs the texts of the command file that were cut to their limits; nothing when none were.
  void LogShortened(const QStringList& notes) const;
  void SetPrefix(const QString& prefix) const;
  QString Prefix() const;
  // Moves the progress bar one step on; false when the user has pressed Cancel.
  bool Step(const QString& label);
  bool IsCancelled() const;

  // A document window of the run, from the template file or (none) a new untitled document;
  // null, after logging why, when there is none.
  MainWindow* OpenWindow(const std::optional<QString>& templateFile);
  // Closes the run's own windows without their save question; the user's are never touched.
  void CloseRunWindows();
  // Returns once the window's making has ended, letting events run meanwhile.
  static void WaitForMaking(MainWindow& window);
  // Counts the window's puzzle, just made, when it left words of its list out.
  void CountWordsLeftOut(MainWindow& window);
  int PuzzlesWithWordsLeftOut() const { return mPuzzlesWithWordsLeftOut; }

  // Runs the export with the window's page margins at 0 and puts its page setup back after, so
  // that a key's page changes nothing of the puzzles exported after it.
  static bool WithoutMargins(MainWindow& window, const std::function<bool()>& exportPage);

  // Makes the output folder and the folders on its way; the system's reason when it cannot be
  // made, else empty.
  static QString MakeOutputFolder(const QString& path);
  // Gives a folder inside the parent: an existing real folder (no link) or a new one that stays
  // inside the parent. None, after logging why, otherwise.
  std::optional<QString> MakeFolder(const QString& parent, const QString& name) const;

 private:
  class LoggingDialogs;

  BatchInteraction mInteraction;
  int mJobs = 1;
  int mPuzzlesWithWordsLeftOut = 0;
  QString mSavedColorSpace;
  AppLog mOwnLog;  // the log when the application installs none (tests of parts of a run)
  std::unique_ptr<Seam::StandIn<AppLog>> mOwnLogInstalled;
  AppLog* mLog = nullptr;
  QString mSavedLogFile;
  QString mSavedPrefix;
  std::unique_ptr<LoggingDialogs> mDialogs;
  std::unique_ptr<QProgressDialog> mProgress;
  std::vector<QPointer<MainWindow>> mRunWindows;
};
