/*
 * Holds what one batch run changes in the whole program and puts it back at the end: the default
 * colour space, the log's file and prefix, and the answers to dialogs. The constructor saves the
 * old values, Start redirects the log and the dialogs and shows the progress, and the destructor
 * undoes it. In between, a caller steps, opens a window from a template, waits for the making and
 * closes the run's windows. Failures in opening a window or making a puzzle's folder go to the log
 * and come back as null or none; MakeOutputFolder returns its reason as text instead.
 */
#include "batch/BatchRun.h"

#include "docfile/OpenDialogs.h"
#include "docwindow/DocumentApplication.h"
#include "docwindow/MainWindow.h"
#include "framework/CooperativeThread.h"
#include "making/PuzzleEngineManager.h"
#include "model/InputLimits.h"
#include "pdf/Enums.h"
#include "render/PageSetup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QTextStream>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

// Only visible windows count, so one that is closed but not yet deleted is passed over.
std::vector<MainWindow*> DocumentWindows() {
  std::vector<MainWindow*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<MainWindow*>(widget); window && window->isVisible()) {
      windows.push_back(window);
    }
  }
  return windows;
}

}  // namespace

// While a run goes on no dialog may wait for an answer nobody gives: each is written to the log
// and answered with its default button; a file dialog (a template's missing backdrop picture
// searched for) is answered with no file.
class BatchRun::LoggingDialogs : public DialogService, public OpenDialogService {
 public:
  explicit LoggingDialogs(const BatchRun& run) : mRun(run) {}
  MessageButton ShowModal(const MessageDialog& dialog) override { return Logged(dialog); }
  MessageButton ShowSheet(const MessageDialog& dialog, QWidget*) override { return Logged(dialog); }
  std::optional<QString> AskWhichFileToOpen(const OpenDialogRequest& request) override {
    QString text = request.Title;
    if (!request.Prompt.isEmpty()) text += QLatin1Char(' ') + request.Prompt;
    mRun.Log(text + QStringLiteral(" No file was chosen."));
    return std::nullopt;
  }

 private:
  MessageButton Logged(const MessageDialog& dialog) {
    QString text = dialog.Message;
    if (!dialog.Explanation.isEmpty()) text += QLatin1Char(' ') + dialog.Explanation;
    mRun.Log(text);
    return MessageButton::Action;
  }

  const BatchRun& mRun;
  // As members these are installed together with this object and end with it, which is why
  // resetting mDialogs is enough to stop answering dialogs.
  Seam::StandIn<DialogService> mInstalled{*this};
  Seam::StandIn<OpenDialogService> mFileDialogInstalled{*this};
};

BatchRun::BatchRun(BatchInteraction interaction)
    : mInteraction(interaction), mSavedColorSpace(Enums::GetDefaultColorSpace()) {
  // Every PDF of a run is written in CMYK.
  Enums::SetDefaultColorSpace(QStringLiteral("CMYK"));
  // A log that is already installed is borrowed, and only without one does the run install its
  // own. Either way mLog is set from here on, so the other methods use it without a test.
  mLog = Seam::Find<AppLog>();
  if (!mLog) {
    mOwnLogInstalled = std::make_unique<Seam::StandIn<AppLog>>(mOwnLog);
    mLog = &mOwnLog;
  }
  mSavedLogFile = mLog->mLogFile;
  mSavedPrefix = mLog->mPuzzleIDForLog;
}

// The order matters: the windows close while dialogs are still answered by the log, so a question
// raised by closing cannot wait for a user. The log's file and prefix go back before the run's own
// log, if there is one, is uninstalled.
BatchRun::~BatchRun() {
  CloseRunWindows();
  mProgress.reset();
  mDialogs.reset();
  mLog->mLogFile = mSavedLogFile;
  mLog->mPuzzleIDForLog = mSavedPrefix;
  mOwnLogInstalled.reset();
  Enums::SetDefaultColorSpace(mSavedColorSpace);
}

bool BatchRun::CloseAllDocumentWindows() {
  std::vector<MainWindow*> windows = DocumentWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    (*it)->close();
    Threads::Yield();
  }
  // A window may refuse to close, so the answer comes from a second look. Unlike CloseRunWindows,
  // this leaves the dirty flags alone, as these windows may hold the user's work.
  return DocumentWindows().empty();
}

void BatchRun::ShowMessage(const QString& message) const {
  if (mInteraction == BatchInteraction::Windows) {
    Dialogs::ShowMessage(message);
  } else {
    QTextStream(stderr) << message << Qt::endl;
  }
}

std::optional<QString> BatchRun::WorkerPartsFolder() {
  const QString folder = qEnvironmentVariable(kBatchWorkerVariable);
  // A variable that is set but empty counts as not set, and the process is then no worker.
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

void BatchRun::Start(const QString& logFile, int steps) {
  // A worker's lines before its first puzzle are the coordinating process's to write.
  const std::optional<QString> parts = WorkerPartsFolder();
  mLog->mLogFile = parts ? QDir(*parts).filePath(QStringLiteral("start.log")) : logFile;
  mLog->mPuzzleIDForLog.clear();
  mDialogs = std::make_unique<LoggingDialogs>(*this);
  // Qt shows a range of 0 to 0 as a busy bar without progress, so a run of no steps still gets a
  // maximum of 1.
  mProgress = std::make_unique<QProgressDialog>(QStringLiteral("Running the batch…"),
                                                QStringLiteral("Cancel"), 0, std::max(steps, 1));
  mProgress->setWindowTitle(QStringLiteral("Batch"));
  // The steps name the command file's titles, shown as written, never read as markup.
  auto* label = new QLabel(mProgress->labelText());
  label->setTextFormat(Qt::PlainText);
  // The dialog takes ownership of the label.
  mProgress->setLabel(label);
  mProgress->setWindowModality(Qt::ApplicationModal);
  mProgress->setMinimumDuration(0);
  // Step moves the bar before the work it names, so the maximum is reached while the last step is
  // still going on; closing or resetting by itself then would take the dialog away too early.
  mProgress->setAutoClose(false);
  mProgress->setAutoReset(false);
  mProgress->setValue(0);
  mProgress->show();
}

void BatchRun::SetLogFile(const QString& logFile) const { mLog->mLogFile = logFile; }

QString BatchRun::LogFile() const { return mLog->mLogFile; }

void BatchRun::Log(const QString& text) const { mLog->LogErrorsWarningsMessages(text); }

void BatchRun::LogShortened(const QStringList& notes) const {
  if (notes.isEmpty()) return;
  Log(QStringLiteral(" Some texts are longer than Wordloom takes; they were shortened.  ") + InputLimits::Summary(notes));
}

void BatchRun::SetPrefix(const QString& prefix) const { mLog->mPuzzleIDForLog = prefix; }

QString BatchRun::Prefix() const { return mLog->mPuzzleIDForLog; }

// Before Start there is no dialog and nothing to cancel, so the answer is true. The bar stops at
// its maximum: with 3 steps announced, a fourth call changes the label and leaves the value at 3.
// The events are processed before the question so that a waiting click on Cancel counts at once.
bool BatchRun::Step(const QString& label) {
  if (!mProgress) return true;
  mProgress->setLabelText(label);
  mProgress->setValue(std::min(mProgress->value() + 1, mProgress->maximum()));
  QCoreApplication::processEvents();
  return !mProgress->wasCanceled();
}

bool BatchRun::IsCancelled() const { return mProgress && mProgress->wasCanceled(); }

MainWindow* BatchRun::OpenWindow(const std::optional<QString>& templateFile) {
  // Checked before a window is made, so a missing template leaves none behind.
  if (templateFile && !QFileInfo(*templateFile).isFile()) {
    Log(QStringLiteral("The template \"%1\" does not exist.").arg(*templateFile));
    return nullptr;
  }
  MainWindow* window = nullptr;
  if (DocumentApplication* app = Seam::Find<DocumentApplication>()) {
    window = app->NewMainWindow(!templateFile, true);
  } else {
    window = new MainWindow();
    // The window deletes itself once closed; nothing here may delete it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->HandleNew(!templateFile);
    window->show();
  }
  if (!window) {
    Log(QStringLiteral("No document window could be made."));
    return nullptr;
  }
  // Noted before the template is opened, so that CloseRunWindows finds this window if the opening
  // fails. That call closes every window the run still has open, not just this one, so pointers
  // from earlier calls are then no longer usable.
  mRunWindows.emplace_back(window);
  if (templateFile && !window->HandleOpen(QFileInfo(*templateFile))) {
    Log(QStringLiteral("The template \"%1\" could not be opened.").arg(*templateFile));
    CloseRunWindows();
    return nullptr;
  }
  return window;
}

void BatchRun::CloseRunWindows() {
  for (auto it = mRunWindows.rbegin(); it != mRunWindows.rend(); ++it) {
    // An entry is null when its window has already gone. Clearing the dirty flag first keeps the
    // close from asking whether to save a puzzle the run made.
    if (MainWindow* window = *it) {
      window->ClearDirtyFlag();
      window->close();
      Threads::Yield();
    }
  }
  mRunWindows.clear();
}

// A click on Cancel is received in this loop but does not end the wait; the next Step or
// IsCancelled reports it.
void BatchRun::WaitForMaking(MainWindow& window) {
  // Sleeps until something happens: the making goes on in timers, the engine's threads and the
  // cooperative threads, each of which posts what it does, and a loop that only looked would
  // take the processor from the engine.
  while (window.GetPuzzleEngineManager().PuzzleMakingInProgress()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    Threads::Yield();
  }
}

// Counts puzzles, not words: five words left out add one, just as a single word does. Call it once
// for each puzzle, after its making; a worker reports the difference in this count before and
// after a puzzle.
void BatchRun::CountWordsLeftOut(MainWindow& window) {
  if (window.GetPuzzleEngineManager().GetMissingWordsCount() > 0) ++mPuzzlesWithWordsLeftOut;
}

// Makes each missing folder from the root down: for /work/run/out it tries /work, /work/run and
// /work/run/out. The empty text means the folder stands, otherwise the system's reason is
// returned.
QString BatchRun::MakeOutputFolder(const QString& path) {
  const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
  QString made;
  for (const QString& part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    made += QLatin1Char('/') + part;
    // A folder on the way that is there already is passed by; what is not one says so below.
    if (::mkdir(QFile::encodeName(made).constData(), 0777) != 0 && errno != EEXIST)
      return QString::fromLocal8Bit(std::strerror(errno));
  }
  // mkdir reports EEXIST for a plain file as well, so only this look tells whether the last part
  // is a folder. stat follows links, so a link to a folder is accepted here, unlike in MakeFolder.
  struct stat status {};
  if (::stat(QFile::encodeName(absolute).constData(), &status) != 0) return QString::fromLocal8Bit(std::strerror(errno));
  if (!S_ISDIR(status.st_mode)) return QString::fromLocal8Bit(std::strerror(ENOTDIR));
  return QString();
}

std::optional<QString> BatchRun::MakeFolder(const QString& parent, const QString& name) const {
  const QDir parentDir(parent);
  const QString path = parentDir.filePath(name);
  const QFileInfo entry(path);
  // The link test comes first because exists() follows a link and is false for a broken one. A
  // link is refused even when it leads to a folder.
  if (entry.isSymLink() || (entry.exists() && !entry.isDir())) {
    Log(QStringLiteral("Couldn't create batch folder: %1 is a file or a link.").arg(name));
    return std::nullopt;
  }
  if (!entry.exists() && !parentDir.mkdir(name)) {
    Log(QStringLiteral("Couldn't create batch folder: %1").arg(name));
    return std::nullopt;
  }
  // The folder must be a real child of the parent, whatever the name held.
  const QString canonicalParent = QFileInfo(parent).canonicalFilePath();
  // Both sides are canonical, so a parent reached through a link still compares equal. With parent
  // /work/out and the name "..", the path resolves to /work, whose own parent is not /work/out,
  // and none is returned.
  const QString canonical = QFileInfo(path).canonicalFilePath();
  if (canonical.isEmpty() || QFileInfo(canonical).absolutePath() != canonicalParent) {
    Log(QStringLiteral("Couldn't create batch folder: %1 is not inside %2.").arg(name, parent));
    return std::nullopt;
  }
  return canonical;
}

bool BatchRun::WithoutMargins(MainWindow& window, const std::function<bool()>& exportPage) {
  PageSetup& page = window.GetPageSetup();
  // A full copy, put back whether or not the export succeeded, so the window keeps its margins for
  // the next export. The zeros go into the window's own page setup, so the export must run between
  // the two steps.
  const std::shared_ptr<PageSetup> kept = page.Clone();
  page.LeftMargin(0);
  page.TopMargin(0);
  page.RightMargin(0);
  page.BottomMargin(0);
  const bool written = exportPage();
  page.Copy(*kept);
  return written;
}
