// Makes crosswords in the program's own document windows, with the engine library and with the
// in-process engine, presses Escape in the status window at several moments of each run, and
// prints, with the machine loaded: the time from that press to the status window's end and to the
// run's end, the longest moment in which the program answered nothing (from the make request to
// the run's end), and the longest gap between two progress reports before the press. Targets: at
// most 500 ms from the press to the status window's end, at most 500 ms without an answer, at
// most 1200 ms between reports; the last line says whether every run met them (the exit status
// is 1 when not). Each run's load is measured while it goes, as the mean number of runnable
// threads besides the program's own (the benchmark's busy processes included); a run on a machine
// busier than asked is named as such, since other work then takes the program's processor time.
#include "bench/program/BenchProgram.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/BenchUsage.h"
#include "framework/CooperativeThread.h"
#include "framework/Dialogs.h"
#include "framework/KeyState.h"
#include "making/PuzzleEngineManager.h"
#include "making/PuzzleMakingStatusWindow.h"
#include "model/PuzzleState.h"
#include "model/WordGrid.h"
#include "prefs/SettingsGlobals.h"
#include "undo/ImportAction.h"
#include "undo/UndoState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr char kUsage[] =
    "usage: cancel_bench [--only TEXT] [--at SECONDS[,SECONDS...]] [--load N]\n"
    "  --only TEXT  runs the configurations whose name holds TEXT (\"Gridwell\", \"in-process\",\n"
    "               \"30 x 30\", \"100000\")\n"
    "  --at         the moments of the Escape press, counted from the make request (1, 3 and 6 s\n"
    "               unless told)\n"
    "  --load N     the load the machine is brought to before each run (12 unless told): the\n"
    "               benchmark starts as many busy processes of its own as the machine's other\n"
    "               runnable processes fall short of it\n";

constexpr double kCancelTargetMs = 500;
constexpr double kNoAnswerTargetMs = 500;
// The library's progress is shown every fifth tick of a 200 ms timer, a second apart by design:
// the target allows that second and one late tick.
constexpr double kReportGapTargetMs = 1200;
// How often the program is asked for an answer: a timer of the event loop, as a key press or a
// repaint would be served.
constexpr int kAnswerProbeMs = 10;
constexpr int kLoadSampleMs = 50;

double Ms(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

// Both engines ask whether Escape is held at every progress report they show, so the times of
// those questions are the times of the reports.
class ReportClock : public KeyboardState {
 public:
  explicit ReportClock(const QElapsedTimer& clock) : mClock(clock) {}
  bool IsKeyDown(Qt::Key key) const override {
    if (key == Qt::Key_Escape) mReports.push_back(Ms(mClock));
    return false;
  }
  Qt::KeyboardModifiers Modifiers() const override { return Qt::NoModifier; }
  std::optional<bool> CapsLockOn() const override { return std::nullopt; }

  void Clear() { mReports.clear(); }
  const std::vector<double>& Reports() const { return mReports; }

 private:
  const QElapsedTimer& mClock;
  mutable std::vector<double> mReports;
};

// The times at which the program's event loop served a timer: a gap between two is a moment in
// which the program answered nothing.
class AnswerProbe {
 public:
  explicit AnswerProbe(const QElapsedTimer& clock) {
    mTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&mTimer, &QTimer::timeout, [this, &clock] { mAnswers.push_back(Ms(clock)); });
    mTimer.start(kAnswerProbeMs);
  }
  void Clear() { mAnswers.clear(); }
  const std::vector<double>& Answers() const { return mAnswers; }

 private:
  QTimer mTimer;
  std::vector<double> mAnswers;
};

// Notes when the status window goes out of sight.
class HideWatch : public QObject {
 public:
  explicit HideWatch(const QElapsedTimer& clock) : mClock(clock) {}
  void Watch(QObject* window) {
    if (window == mWatched) return;
    mWatched = window;
    window->installEventFilter(this);
  }
  double HiddenAt() const { return mHiddenAt; }
  void Clear() {
    mWatched = nullptr;
    mHiddenAt = -1;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == mWatched && event->type() == QEvent::Hide && mHiddenAt < 0) mHiddenAt = Ms(mClock);
    return false;
  }

 private:
  const QElapsedTimer& mClock;
  QObject* mWatched = nullptr;
  double mHiddenAt = -1;
};

// Busy processes of the benchmark's own, stopped until the load asks for them.
class Load {
 public:
  Load(int target, int most) : mTarget(target) {
    for (int i = 0; i < most; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        raise(SIGSTOP);
        for (;;) asm volatile("");
      }
      if (pid > 0) mBusy.push_back(pid);
    }
  }
  ~Load() {
    for (const pid_t pid : mBusy) kill(pid, SIGKILL);
  }
  // Runs as many busy processes as the machine's other runnable ones fall short of the target.
  void Apply() {
    for (const pid_t pid : mBusy) kill(pid, SIGSTOP);
    usleep(100 * 1000);
    const int others = OthersRunnableNow();
    const int wanted = std::clamp(mTarget - others, 0, static_cast<int>(mBusy.size()));
    for (int i = 0; i < wanted; ++i) kill(mBusy[static_cast<size_t>(i)], SIGCONT);
  }
  int Target() const { return mTarget; }

  // The load besides the program: the runnable scheduling entities of every other process, the
  // busy ones included. The fourth field of /proc/loadavg counts them all, this process's
  // threads too, which /proc/self/task tells apart.
  static int OthersRunnableNow() {
    std::ifstream loadavg("/proc/loadavg");
    std::string field;
    for (int i = 0; i < 4 && loadavg >> field; ++i) {
    }
    int own = 0;
    std::error_code failed;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", failed)) {
      std::ifstream stat(task.path() / "stat");
      std::string line;
      std::getline(stat, line);
      // The state follows the command's closing parenthesis.
      const size_t close = line.rfind(')');
      if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'R') ++own;
    }
    return std::max(0, std::atoi(field.c_str()) - own);
  }

 private:
  int mTarget;
  std::vector<pid_t> mBusy;
};

// The load besides the program while a run goes, sampled on a thread of its own, so that a main
// thread that answers nothing misses no sample.
class LoadWatch {
 public:
  void Start() {
    mSamples.clear();
    mStop = false;
    mSampler = std::thread([this] {
      while (!mStop) {
        const int load = Load::OthersRunnableNow();
        {
          const std::lock_guard<std::mutex> lock(mMutex);
          mSamples.push_back(load);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kLoadSampleMs));
      }
    });
  }
  // The mean of the samples since Start.
  double Stop() {
    mStop = true;
    mSampler.join();
    const std::lock_guard<std::mutex> lock(mMutex);
    if (mSamples.empty()) return 0;
    return std::accumulate(mSamples.begin(), mSamples.end(), 0.0) / static_cast<double>(mSamples.size());
  }

 private:
  std::thread mSampler;
  std::atomic<bool> mStop{false};
  std::mutex mMutex;
  std::vector<int> mSamples;
};

// A run's mean load counts as busier than asked beyond a tenth of the target, and at least one.
bool BusierThanAsked(double measured, int target) { return measured > target + std::max(1.0, target * 0.1); }

struct Configuration {
  const char* engine;
  bool library;
  int words;
  int side;
};

struct Outcome {
  bool endedBefore = false;  // the run ended by itself before the press
  double cancelToHiddenMs = 0;
  double cancelToEndMs = 0;
  double longestNoAnswerMs = 0;
  double noAnswerFromMs = 0;  // where it began, from the request
  double longestGapMs = 0;
  double firstReportMs = 0;
  size_t reports = 0;
  int placed = 0;
};

// The answers of a run: every one different, and each fits a 30 x 30 grid.
QStringList Answers(int count) {
  return Bench::DistinctAnswers(Bench::ReadWords(QStringLiteral(WL_BENCH_WORDS)), count);
}

struct Probes {
  QElapsedTimer& clock;
  ReportClock& reports;
  AnswerProbe& answers;
  HideWatch& hidden;
};

// One run: made in a new window, Escape pressed in its status window `at` seconds after the
// request.
Outcome Run(App& app, ScriptedDialogs& dialogs, Probes& probes, const Configuration& c, double at) {
  MainWindow& window = *app.NewMainWindow(false, true);
  ClueList entries;
  for (const QString& word : Answers(c.words)) {
    auto entry = std::make_shared<ClueAndAnswer>(&window.ActionWindow());
    entry->clue = QStringLiteral("Clue for ") + word;
    entry->answer = word;
    entries.push_back(entry);
  }
  window.GetUndoState().DoAction(std::make_shared<ImportAction>(window.ActionWindow(), entries, false));
  window.Act_SetNextPuzzleSize(0, c.side, true);
  window.Act_SetNextPuzzleSize(1, c.side, true);
  window.Act_SetPuzzleType(0, true);
  Globals::gUseNextGenPuzzleEngine = c.library;
  PuzzleEngineManager& manager = window.GetPuzzleEngineManager();
  // The missing-word choices after the run: no second run.
  if (dialogs.PendingAnswers() == 0) dialogs.WillPress(QStringLiteral("&Do Nothing"));
  QCoreApplication::processEvents();

  probes.reports.Clear();
  probes.answers.Clear();
  probes.hidden.Clear();
  const double start = Ms(probes.clock);
  window.MakePuzzle();
  Outcome outcome;
  double pressed = -1;
  while (manager.PuzzleMakingInProgress()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double now = Ms(probes.clock);
    // Escape goes to the status window, so it can be pressed once that window is there; the time
    // still counts from the moment asked for, not from the moment the program let the press
    // through: a busy main thread delays the press, and the user waits that long too.
    PuzzleMakingStatusWindow* status = manager.StatusWindow();
    if (status) probes.hidden.Watch(status);
    if (pressed < 0 && now - start >= at * 1000 && status) {
      pressed = start + at * 1000;
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(status, &escape);
    }
  }
  const double end = Ms(probes.clock);
  outcome.endedBefore = pressed < 0;
  outcome.cancelToEndMs = pressed < 0 ? 0 : end - pressed;
  const double hiddenAt = probes.hidden.HiddenAt() < 0 ? end : probes.hidden.HiddenAt();
  outcome.cancelToHiddenMs = pressed < 0 ? 0 : hiddenAt - pressed;
  const auto [noAnswer, noAnswerFrom] = Bench::LongestGap(probes.answers.Answers(), start, end);
  outcome.longestNoAnswerMs = noAnswer;
  outcome.noAnswerFromMs = noAnswerFrom - start;
  const double until = pressed < 0 ? end : pressed;
  const std::vector<double>& reports = probes.reports.Reports();
  outcome.longestGapMs = 0;
  for (size_t i = 1; i < reports.size() && reports[i] <= until; ++i)
    outcome.longestGapMs = std::max(outcome.longestGapMs, reports[i] - reports[i - 1]);
  outcome.firstReportMs = reports.empty() ? -1 : reports.front() - start;
  outcome.reports = static_cast<size_t>(std::count_if(reports.begin(), reports.end(), [until](double t) { return t <= until; }));
  for (const auto& clue : window.GetPuzzleState()->mMasterClues) outcome.placed += clue->Positioned() ? 1 : 0;
  Bench::Close(window);
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  if (Bench::AnswersHelp(argc, argv, kUsage)) return 0;
  // Before anything else, so that the busy processes copy nothing of the program.
  int target = 12;
  for (int i = 1; i + 1 < argc; ++i)
    if (QByteArray(argv[i]) == "--load") target = QByteArray(argv[i + 1]).toInt();
  Load load(target, std::max(target, 0));

  const QTemporaryDir config;
  Bench::PrepareEnvironment(config);
  App app(argc, argv);
  QStringList args = app.arguments();
  Bench::TakeOption(args, QStringLiteral("--load"), QString());
  const QString only = Bench::TakeOption(args, QStringLiteral("--only"), QString());
  std::vector<double> moments;
  for (const QString& moment : Bench::TakeOption(args, QStringLiteral("--at"), QStringLiteral("1,3,6")).split(u','))
    moments.push_back(moment.toDouble());

  ScriptedDialogs dialogs;
  Bench::StartWithoutWindows(app);
  // Start-up chose the library when it found it.
  const bool haveLibrary = Globals::gUseNextGenPuzzleEngine;
  if (!haveLibrary) std::printf("Gridwell not found: its runs are left out\n");
  Globals::gShowPuzzleStatusWindow = true;
  Globals::gThreaded = true;
  Globals::gIsPuzzleEngineFullSpeedOn = true;
  QElapsedTimer clock;
  clock.start();
  ReportClock reports(clock);
  const Seam::StandIn<KeyboardState> standIn(reports);
  AnswerProbe answers(clock);
  HideWatch hidden(clock);
  Probes probes{clock, reports, answers, hidden};

  const Configuration configurations[] = {
      {"Gridwell", true, 300, 30},          {"Gridwell", true, 400, 40},
      {"Gridwell", true, 400, WordGrid::kMaxSide}, {"Gridwell", true, 100000, 30},
      {"in-process", false, 300, 30},       {"in-process", false, 400, 40},
      {"in-process", false, 400, WordGrid::kMaxSide}, {"in-process", false, 100000, 30},
  };
  std::printf("%-10s %-11s %6s %9s %4s %14s %13s %13s %10s %13s %13s %8s %6s\n", "engine", "grid", "words",
              "Escape at", "load", "press to hide", "press to end", "no answer", "from", "report gap", "first report",
              "reports", "placed");
  double worstCancel = 0;
  double worstNoAnswer = 0;
  double worstGap = 0;
  LoadWatch watch;
  double leastLoad = -1;
  double mostLoad = 0;
  int runs = 0;
  int busierRuns = 0;
  for (const Configuration& c : configurations) {
    const QString name = QStringLiteral("%1 %2 x %2 %3").arg(QLatin1String(c.engine)).arg(c.side).arg(c.words);
    if (!name.contains(only) || (c.library && !haveLibrary)) continue;
    for (const double at : moments) {
      load.Apply();
      watch.Start();
      const Outcome o = Run(app, dialogs, probes, c, at);
      const double measured = watch.Stop();
      leastLoad = leastLoad < 0 ? measured : std::min(leastLoad, measured);
      mostLoad = std::max(mostLoad, measured);
      ++runs;
      if (BusierThanAsked(measured, load.Target())) ++busierRuns;
      const QString grid = QStringLiteral("%1 x %1").arg(c.side);
      const QString hide = o.endedBefore ? QStringLiteral("ended before") : QStringLiteral("%1 ms").arg(o.cancelToHiddenMs, 0, 'f', 0);
      const QString end = o.endedBefore ? QStringLiteral("ended before") : QStringLiteral("%1 ms").arg(o.cancelToEndMs, 0, 'f', 0);
      std::printf("%-10s %-11s %6d %7.1f s %4.1f %14s %13s %10.0f ms %7.0f ms %10.0f ms %10.0f ms %8zu %6d\n",
                  c.engine, qPrintable(grid), c.words, at, measured, qPrintable(hide), qPrintable(end),
                  o.longestNoAnswerMs, o.noAnswerFromMs, o.longestGapMs, o.firstReportMs, o.reports, o.placed);
      std::fflush(stdout);
      worstCancel = std::max(worstCancel, o.cancelToHiddenMs);
      worstNoAnswer = std::max(worstNoAnswer, o.longestNoAnswerMs);
      worstGap = std::max(worstGap, o.longestGapMs);
    }
  }
  const bool met = worstCancel <= kCancelTargetMs && worstNoAnswer <= kNoAnswerTargetMs && worstGap <= kReportGapTargetMs;
  std::printf("worst: %.0f ms from Escape to the status window's end (target %.0f), %.0f ms without an answer (target "
              "%.0f), %.0f ms between reports (target %.0f); load %d asked, %.1f to %.1f measured: %s\n",
              worstCancel, kCancelTargetMs, worstNoAnswer, kNoAnswerTargetMs, worstGap, kReportGapTargetMs,
              load.Target(), std::max(leastLoad, 0.0), mostLoad, met ? "targets met" : "TARGET MISSED");
  if (busierRuns > 0)
    std::printf("The machine was busier than asked in %d of %d runs (up to %.1f against %d): other work on it slowed "
                "the program, and those figures say more about the machine than about the program.\n",
                busierRuns, runs, mostLoad, load.Target());
  return met ? 0 : 1;
}
