// Makes crosswords in the program's own document windows, with the engine library and with the
// in-process engine, presses Escape in the status window at several moments of each run, and
// prints the time from that press to the run's end and the longest gap between two progress
// reports before it. Targets: at most 500 ms from the press to the end, at most 1000 ms between
// reports; the last line says whether every run met them (the exit status is 1 when not).
// Usage: cancel_bench [--only TEXT] [--at SECONDS[,SECONDS...]]; --only runs the configurations
// whose name holds TEXT ("Gridwell", "in-process", "30 x 30"), --at sets the moments, counted
// from the make request (1, 3 and 6 s unless told).
#include "bench/program/BenchProgram.h"
#include "bench/support/BenchSupport.h"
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

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kCancelTargetMs = 500;
constexpr double kReportGapTargetMs = 1000;

// Both engines ask whether Escape is held at every progress report they show, so the times of
// those questions are the times of the reports.
class ReportClock : public KeyboardState {
 public:
  ReportClock() { mClock.start(); }
  bool IsKeyDown(Qt::Key key) const override {
    if (key == Qt::Key_Escape) mReports.push_back(Ms());
    return false;
  }
  Qt::KeyboardModifiers Modifiers() const override { return Qt::NoModifier; }
  std::optional<bool> CapsLockOn() const override { return std::nullopt; }

  double Ms() const { return static_cast<double>(mClock.nsecsElapsed()) / 1e6; }
  void Clear() { mReports.clear(); }
  // The longest time between two reports up to `until`.
  double LongestGap(double until) const {
    double longest = 0;
    for (size_t i = 1; i < mReports.size() && mReports[i] <= until; ++i)
      longest = std::max(longest, mReports[i] - mReports[i - 1]);
    return longest;
  }
  size_t Count(double until) const {
    return static_cast<size_t>(std::count_if(mReports.begin(), mReports.end(), [until](double t) { return t <= until; }));
  }
  double First() const { return mReports.empty() ? -1 : mReports.front(); }

 private:
  QElapsedTimer mClock;
  mutable std::vector<double> mReports;
};

struct Configuration {
  const char* engine;
  bool library;
  int words;
  int side;
};

struct Outcome {
  bool endedBefore = false;  // the run ended by itself before the press
  double cancelToEndMs = 0;
  double longestGapMs = 0;
  double firstReportMs = 0;
  size_t reports = 0;
  int placed = 0;
};

// One run: made in a new window, Escape pressed in its status window `at` seconds after the
// request.
Outcome Run(App& app, ScriptedDialogs& dialogs, ReportClock& reports, const Configuration& c, double at) {
  MainWindow& window = *app.NewMainWindow(false, true);
  ClueList entries;
  for (const QString& word : Bench::ReadWords(QStringLiteral(WL_BENCH_WORDS), c.words)) {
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

  reports.Clear();
  const double start = reports.Ms();
  window.MakePuzzle();
  Outcome outcome;
  double pressed = -1;
  while (manager.PuzzleMakingInProgress()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double now = reports.Ms();
    // Escape goes to the status window, so it can be pressed once that window is there; the time
    // still counts from the moment asked for, not from the moment the program let the press
    // through: a busy main thread delays the press, and the user waits that long too.
    PuzzleMakingStatusWindow* status = manager.StatusWindow();
    if (pressed < 0 && now - start >= at * 1000 && status) {
      pressed = start + at * 1000;
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(status, &escape);
    }
  }
  const double end = reports.Ms();
  outcome.endedBefore = pressed < 0;
  outcome.cancelToEndMs = pressed < 0 ? 0 : end - pressed;
  const double until = pressed < 0 ? end : pressed;
  outcome.longestGapMs = reports.LongestGap(until);
  outcome.firstReportMs = reports.First() < 0 ? -1 : reports.First() - start;
  outcome.reports = reports.Count(until);
  for (const auto& clue : window.GetPuzzleState()->mMasterClues) outcome.placed += clue->Positioned() ? 1 : 0;
  Bench::Close(window);
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  const QTemporaryDir config;
  Bench::PrepareEnvironment(config);
  App app(argc, argv);
  QStringList args = app.arguments();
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
  ReportClock reports;
  const Seam::StandIn<KeyboardState> standIn(reports);

  const Configuration configurations[] = {
      {"Gridwell", true, 300, 30},    {"Gridwell", true, 400, 40},    {"Gridwell", true, 400, WordGrid::kMaxSide},
      {"in-process", false, 300, 30}, {"in-process", false, 400, 40}, {"in-process", false, 400, WordGrid::kMaxSide},
  };
  std::printf("%-10s %-11s %5s %9s %14s %16s %13s %8s %6s\n", "engine", "grid", "words", "Escape at", "press to end",
              "longest gap", "first report", "reports", "placed");
  double worstCancel = 0;
  double worstGap = 0;
  for (const Configuration& c : configurations) {
    const QString name = QStringLiteral("%1 %2 x %2").arg(QLatin1String(c.engine)).arg(c.side);
    if (!name.contains(only) || (c.library && !haveLibrary)) continue;
    for (const double at : moments) {
      const Outcome o = Run(app, dialogs, reports, c, at);
      const QString grid = QStringLiteral("%1 x %1").arg(c.side);
      if (o.endedBefore) {
        std::printf("%-10s %-11s %5d %7.1f s %14s %13.0f ms %10.0f ms %8zu %6d\n", c.engine, qPrintable(grid), c.words, at,
                    "ended before", o.longestGapMs, o.firstReportMs, o.reports, o.placed);
      } else {
        std::printf("%-10s %-11s %5d %7.1f s %11.0f ms %13.0f ms %10.0f ms %8zu %6d\n", c.engine, qPrintable(grid), c.words,
                    at, o.cancelToEndMs, o.longestGapMs, o.firstReportMs, o.reports, o.placed);
      }
      std::fflush(stdout);
      worstCancel = std::max(worstCancel, o.cancelToEndMs);
      worstGap = std::max(worstGap, o.longestGapMs);
    }
  }
  const bool met = worstCancel <= kCancelTargetMs && worstGap <= kReportGapTargetMs;
  std::printf("worst: %.0f ms from Escape to the run's end (target %.0f), %.0f ms between reports (target %.0f): %s\n",
              worstCancel, kCancelTargetMs, worstGap, kReportGapTargetMs, met ? "targets met" : "TARGET MISSED");
  return met ? 0 : 1;
}
