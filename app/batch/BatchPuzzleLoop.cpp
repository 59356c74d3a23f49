#include "batch/BatchPuzzleLoop.h"

#include "framework/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <memory>

#include <sys/prctl.h>
#include <unistd.h>

namespace BatchPuzzleLoop {

namespace {

// "12 of 40 blocks" on one line of the terminal, written over as the run goes on and wiped at
// its end; nothing when standard error is a file or a pipe, whose readers expect the run's one
// line alone.
class TerminalProgress {
 public:
  TerminalProgress(int total, const QString& unit)
      : mShown(isatty(STDERR_FILENO) == 1), mTotal(total), mUnit(unit.toLocal8Bit()) {}
  ~TerminalProgress() {
    if (!mShown) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
  }
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  void Show(int done) const {
    if (!mShown) return;
    std::fprintf(stderr, "\r\033[K%d of %d %s", done, mTotal, mUnit.constData());
    std::fflush(stderr);
  }

 private:
  bool mShown;
  int mTotal;
  QByteArray mUnit;
};

QString PartLog(const QString& partsFolder, int index) {
  return QDir(partsFolder).filePath(QString::number(index) + QStringLiteral(".log"));
}

void RunHere(BatchRun& run, const std::vector<BatchPuzzle>& puzzles, const MakePuzzle& make, BatchOutcome& outcome,
             const TerminalProgress& progress) {
  for (int index = 0; index < int(puzzles.size()); ++index) {
    progress.Show(index);
    if (!run.Step(puzzles[index].stepLabel)) {
      run.Log(puzzles[index].cancelledLine);
      outcome.cancelled = true;
      break;
    }
    if (!make(index)) ++outcome.failedPuzzles;
  }
}

// A worker's side: a line with a puzzle's index in, the puzzle made with its log lines in a file
// of their own, and a line "INDEX MADE WORDS-LEFT-OUT" out. The end of the input ends the loop.
void RunAsWorker(BatchRun& run, const QString& partsFolder, int puzzleCount, const MakePuzzle& make) {
  const QString startLog = run.LogFile();
  QFile input;
  QFile output;
  if (!input.open(stdin, QIODevice::ReadOnly) || !output.open(stdout, QIODevice::WriteOnly)) return;
  while (true) {
    const QByteArray line = input.readLine();
    bool isNumber = false;
    const int index = line.trimmed().toInt(&isNumber);
    if (!isNumber || index < 0 || index >= puzzleCount) return;
    run.SetLogFile(PartLog(partsFolder, index));
    const int leftOutBefore = run.PuzzlesWithWordsLeftOut();
    const bool made = make(index);
    run.SetLogFile(startLog);
    output.write(QByteArray::number(index) + ' ' + (made ? '1' : '0') + ' ' +
                 QByteArray::number(run.PuzzlesWithWordsLeftOut() - leftOutBefore) + '\n');
    output.flush();
  }
}

// The signals that stop a run (the terminal's Ctrl+C, the session's end, kill) reach the
// coordinating loop through a pipe, so that it stops its workers and writes what they finished.
int gStopPipe[2] = {-1, -1};

void WriteStop(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(gStopPipe[1], &byte, 1);
}

class StopSignals {
 public:
  StopSignals() {
    if (pipe(gStopPipe) != 0) return;
    struct sigaction action = {};
    action.sa_handler = WriteStop;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &mBefore[i]);
    mNotifier = std::make_unique<QSocketNotifier>(gStopPipe[0], QSocketNotifier::Read);
  }
  ~StopSignals() {
    if (!mNotifier) return;
    mNotifier.reset();
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &mBefore[i], nullptr);
    close(gStopPipe[0]);
    close(gStopPipe[1]);
    gStopPipe[0] = gStopPipe[1] = -1;
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  QSocketNotifier* Notifier() const { return mNotifier.get(); }

 private:
  static constexpr int kSignals[3] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction mBefore[3] = {};
  std::unique_ptr<QSocketNotifier> mNotifier;
};

// This process's side: hands the puzzles out, lowest index first, to whichever worker is free,
// and puts their logs into the run's log in order as soon as every earlier one is in.
class Coordinator {
 public:
  Coordinator(BatchRun& run, const std::vector<BatchPuzzle>& puzzles, BatchOutcome& outcome,
              const TerminalProgress& progress, QString partsFolder)
      : mRun(run), mPuzzles(puzzles), mOutcome(outcome), mProgress(progress), mPartsFolder(std::move(partsFolder)),
        mRunLog(run.LogFile()), mStates(puzzles.size(), State::Waiting) {}

  void Run(int workerCount) {
    StopSignals stops;
    if (QSocketNotifier* notifier = stops.Notifier()) {
      QObject::connect(notifier, &QSocketNotifier::activated, [this] { Stop(); });
    }
    for (int i = 0; i < workerCount; ++i) StartWorker();
    HandOut();
    if (!Finished() && !mStopped) mLoop.exec();
    for (Worker& worker : mWorkers) {
      if (worker.ended) continue;
      worker.process->disconnect();
      worker.process->closeWriteChannel();
      if (!worker.process->waitForFinished(5000)) worker.process->kill();
    }
    // What a stop left unmade ends the log: the finished puzzles in order, then where it stopped.
    AppendFinishedLogs(true);
  }

 private:
  enum class State { Waiting, Making, Done };
  struct Worker {
    std::unique_ptr<QProcess> process;
    int puzzle = -1;
    QByteArray received;
    bool ended = false;
  };

  void StartWorker() {
    Worker& worker = mWorkers.emplace_back();
    worker.process = std::make_unique<QProcess>();
    QProcess& process = *worker.process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kBatchWorkerVariable), mPartsFolder);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A worker never outlives the run that started it, however that run ends.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    const int slot = int(mWorkers.size()) - 1;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [this, slot] { Receive(slot); });
    QObject::connect(&process, &QProcess::finished, [this, slot] { WorkerEnded(slot); });
    QObject::connect(&process, &QProcess::errorOccurred, [this, slot](QProcess::ProcessError error) {
      if (error == QProcess::FailedToStart) WorkerEnded(slot);
    });
    process.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
  }

  bool Finished() const {
    for (State state : mStates) {
      if (state != State::Done) return false;
    }
    return true;
  }

  // The first waiting puzzle no earlier puzzle of its folder is still ahead of; -1 for none.
  int NextPuzzle() const {
    for (int index = 0; index < int(mPuzzles.size()); ++index) {
      if (mStates[index] != State::Waiting) continue;
      if (!mPuzzles[index].ownFolder.isEmpty() && FolderBusyBefore(index)) continue;
      return index;
    }
    return -1;
  }

  bool FolderBusyBefore(int index) const {
    for (int earlier = 0; earlier < index; ++earlier) {
      if (mStates[earlier] != State::Done && mPuzzles[earlier].ownFolder == mPuzzles[index].ownFolder) return true;
    }
    return false;
  }

  void HandOut() {
    if (mStopped) return;
    for (Worker& worker : mWorkers) {
      if (worker.puzzle >= 0 || worker.ended) continue;
      const int index = NextPuzzle();
      if (index < 0) return;
      worker.puzzle = index;
      mStates[index] = State::Making;
      worker.process->write(QByteArray::number(index) + '\n');
    }
  }

  void Receive(int slot) {
    Worker& worker = mWorkers[slot];
    worker.received += worker.process->readAllStandardOutput();
    qsizetype end = 0;
    while ((end = worker.received.indexOf('\n')) >= 0) {
      const QList<QByteArray> fields = worker.received.left(end).trimmed().split(' ');
      worker.received.remove(0, end + 1);
      if (fields.size() != 3 || fields[0].toInt() != worker.puzzle) continue;
      PuzzleEnded(worker, fields[1] == "1", fields[2].toInt());
    }
    AfterChange();
  }

  void WorkerEnded(int slot) {
    Worker& worker = mWorkers[slot];
    if (worker.ended) return;
    if (worker.puzzle >= 0 && !mStopped) {
      // Its puzzle fails, and says so where its log lines stand.
      mRun.SetLogFile(PartLog(mPartsFolder, worker.puzzle));
      mRun.Log(QStringLiteral("The process making this stopped before it ended (%1).").arg(worker.process->errorString()));
      mRun.SetLogFile(mRunLog);
      PuzzleEnded(worker, false, 0);
    }
    worker.puzzle = -1;
    worker.ended = true;
    // With no worker left, what nobody can make any more fails.
    bool anyLeft = false;
    for (const Worker& other : mWorkers) anyLeft = anyLeft || !other.ended;
    if (!anyLeft) {
      for (int index = 0; index < int(mPuzzles.size()); ++index) {
        if (mStates[index] != State::Waiting) continue;
        mStates[index] = State::Done;
        ++mOutcome.failedPuzzles;
        mRun.SetLogFile(PartLog(mPartsFolder, index));
        mRun.Log(QStringLiteral("No process was left to make this."));
        mRun.SetLogFile(mRunLog);
      }
    }
    AfterChange();
  }

  void PuzzleEnded(Worker& worker, bool made, int withWordsLeftOut) {
    mStates[worker.puzzle] = State::Done;
    if (!made) ++mOutcome.failedPuzzles;
    mOutcome.puzzlesWithWordsLeftOut += withWordsLeftOut;
    worker.puzzle = -1;
    ++mDone;
  }

  void AfterChange() {
    AppendFinishedLogs(false);
    mProgress.Show(mDone);
    HandOut();
    if (Finished()) mLoop.quit();
  }

  // The logs of the puzzles finished, in order, up to the first that is not; at a stop, every
  // finished one, the line of where the run stopped before the first unfinished.
  void AppendFinishedLogs(bool atEnd) {
    for (; mNextLog < int(mPuzzles.size()); ++mNextLog) {
      if (mStates[mNextLog] != State::Done) {
        if (!atEnd) return;
        if (!mCancelLogged) mRun.Log(mPuzzles[mNextLog].cancelledLine);
        mCancelLogged = true;
        continue;
      }
      QFile part(PartLog(mPartsFolder, mNextLog));
      if (!part.open(QIODevice::ReadOnly)) continue;
      const QByteArray lines = part.readAll();
      part.close();
      part.remove();
      if (lines.isEmpty()) continue;
      const QString problem = AtomicFile::Append(mRunLog, lines);
      if (!problem.isEmpty()) {
        std::fprintf(stderr, "Couldn't append to the log file %s: %s\n", qPrintable(mRunLog), qPrintable(problem));
      }
    }
  }

  void Stop() {
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(gStopPipe[0], &byte, 1);
    if (mStopped) return;
    mStopped = true;
    mOutcome.cancelled = true;
    for (Worker& worker : mWorkers) {
      if (!worker.ended) worker.process->terminate();
    }
    mLoop.quit();
  }

  BatchRun& mRun;
  const std::vector<BatchPuzzle>& mPuzzles;
  BatchOutcome& mOutcome;
  const TerminalProgress& mProgress;
  QString mPartsFolder;
  QString mRunLog;
  std::vector<State> mStates;
  std::vector<Worker> mWorkers;
  QEventLoop mLoop;
  int mNextLog = 0;
  int mDone = 0;
  bool mStopped = false;
  bool mCancelLogged = false;
};

}  // namespace

int WorkerCount(int jobs, int puzzles) { return std::max(0, std::min(jobs, puzzles)); }

int DefaultJobs() { return std::max(1, QThread::idealThreadCount()); }

void Run(BatchRun& run, const std::vector<BatchPuzzle>& puzzles, const QString& unit, const MakePuzzle& make,
         BatchOutcome& outcome) {
  if (const std::optional<QString> parts = BatchRun::WorkerPartsFolder()) {
    RunAsWorker(run, *parts, int(puzzles.size()), make);
    return;
  }
  const TerminalProgress progress(int(puzzles.size()), unit);
  const int workers =
      run.Interaction() == BatchInteraction::CommandLine ? WorkerCount(run.Jobs(), int(puzzles.size())) : 1;
  QTemporaryDir parts;
  if (workers <= 1 || !parts.isValid()) {
    const int leftOutBefore = run.PuzzlesWithWordsLeftOut();
    RunHere(run, puzzles, make, outcome, progress);
    outcome.puzzlesWithWordsLeftOut += run.PuzzlesWithWordsLeftOut() - leftOutBefore;
    return;
  }
  Coordinator(run, puzzles, outcome, progress, parts.path()).Run(workers);
}

}  // namespace BatchPuzzleLoop
