// The page preview of the largest word search (400 entries on the 1000 x 1000 grid, the document
// answer_bench opens), painted again and again: each paint's time, at the top of the page and
// scrolled down, after a title key and after nothing changed; then the document opened from its
// file and reverted, each step's time.
#include "bench/program/BenchProgram.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/BenchUsage.h"
#include "docfile/DocumentFile.h"
#include "framework/Dialogs.h"
#include "making/PuzzleEngineManager.h"
#include "model/PuzzleState.h"
#include "model/WordGrid.h"
#include "panes/EditorPaneControl.h"
#include "render/PreviewPaneControl.h"
#include "undo/ImportAction.h"
#include "undo/UndoState.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr char kUsage[] =
    "usage: paint_bench [SIDE [PAINTS]]\n"
    "  SIDE    the word search's side (the largest the program accepts unless told)\n"
    "  PAINTS  how many paints each figure is taken over (10 unless told)\n";

void Settle() {
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double Milliseconds(const std::function<void()>& step) {
  QElapsedTimer timer;
  timer.start();
  step();
  return double(timer.nsecsElapsed()) / 1e6;
}

// The time the program's own thread ran: beside busy processes it tells the work a paint does
// where the time on the clock tells how long the machine made it wait too.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The fastest, the middle and the slowest of the paints, each after what comes before it, on
// the clock, and the middle one in the thread's own time.
void Paints(const char* name, MainWindow& window, int paints, const std::function<void()>& before) {
  std::vector<double> times;
  std::vector<double> worked;
  for (int i = 0; i < paints; ++i) {
    before();
    const double start = ThreadMilliseconds();
    times.push_back(Milliseconds([&] { window.RedrawPreviewPane(); }));
    worked.push_back(ThreadMilliseconds() - start);
    Settle();
  }
  std::sort(times.begin(), times.end());
  std::sort(worked.begin(), worked.end());
  std::printf("  %-40s %8.1f %8.1f %8.1f %8.1f ms\n", name, times.front(), times[times.size() / 2], times.back(),
              worked[worked.size() / 2]);
  std::fflush(stdout);
}

void Step(const char* name, const std::function<void()>& step) {
  Settle();
  std::printf("  %-40s %8.1f ms\n", name, Milliseconds(step));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (Bench::AnswersHelp(argc, argv, kUsage)) return 0;
  const QTemporaryDir config;
  Bench::PrepareEnvironment(config);
  App app(argc, argv);
  const int side = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : WordGrid::kMaxSide;
  const int paints = std::max(argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10, 1);
  ScriptedDialogs dialogs;
  Bench::StartWithoutWindows(app);
  QTemporaryDir folder;
  const QString path = folder.path() + QStringLiteral("/grid.wlz");

  std::printf("word search, %d x %d cells, 400 entries\n", side, side);
  std::printf("  %-40s %8s %8s %8s %8s\n", "paint", "fastest", "middle", "slowest", "worked");
  {
    MainWindow& window = *app.NewMainWindow(false, true);
    ClueList entries;
    for (const QString& answer : Bench::DistinctAnswers(Bench::ReadWords(QStringLiteral(WL_BENCH_WORDS)), 400)) {
      auto entry = std::make_shared<ClueAndAnswer>(&window.ActionWindow());
      entry->clue = QStringLiteral("Clue for ") + answer;
      entry->answer = answer;
      entries.push_back(entry);
    }
    window.GetUndoState().DoAction(std::make_shared<ImportAction>(window.ActionWindow(), entries, false));
    window.Act_SetNextPuzzleSize(0, side, true);
    window.Act_SetNextPuzzleSize(1, side, true);
    window.Act_SetPuzzleType(1, true);
    window.MakePuzzle();
    while (window.GetPuzzleEngineManager().PuzzleMakingInProgress()) Settle();
    Settle();
    Paints("nothing changed", window, paints, [] {});
    int key = 0;
    Paints("after a title key", window, paints, [&] {
      window.Act_SetTitle(window.EditorPane().TitleEdit(0), QStringLiteral("Title %1").arg(++key));
    });
    QScrollBar& down = window.PreviewPane().VScroller();
    Paints("scrolled down", window, paints, [&] { down.setValue(down.maximum() / 2); });
    DocumentFile::HandleSave(window, QFileInfo(path), false);
    Bench::Close(window);
  }
  MainWindow& reader = *app.NewMainWindow(false, true);
  Step("open and show", [&] {
    if (!DocumentFile::MainWindowHandleOpen(reader, QFileInfo(path))) std::printf("  (not opened)\n");
    Settle();
  });
  reader.Act_SetTitle(reader.EditorPane().TitleEdit(1), QStringLiteral("Changed before the revert"));
  dialogs.WillPress(QStringLiteral("Revert"));
  Step("revert", [&] {
    DocumentFile::Revert(reader);
    Settle();
  });
  Bench::Close(reader);
  for (const ScriptedDialogs::Question& question : dialogs.Questions())
    std::printf("asked: %s\n", qPrintable(question.Dialog.Message));
  return 0;
}
