// Whether the program answers while a user works: the program's own windows on an X display of
// the benchmark's own (Xvfb under openbox), asked every 5 ms for the window manager's ping
// (_NET_WM_PING, which the program answers from its event loop, to the root window) while
// documents of 40, 200, 1,000 and 100,000 entries and a word search on the 1000 x 1000 grid are
// opened, typed in (real key presses through the X server), undone and redone, made (a make that
// runs past 3 s is stopped with Escape), exported as PNG, PDF and web puzzle, printed to a file,
// saved and reverted, and a crossword of 200 entries on the 1000 x 1000 grid is opened, made,
// exported as PDF, printed to a file, resized and reverted.
// Each action runs as its menu item or the dialog's button runs it: the program's questions are
// shown and answered on the screen, the file dialogs are answered at once.
// Prints per action the longest time without an answer, the time to the finished result and the
// load average, and whether the action met its target: an answer within 0.1 s up to 1,000
// entries, within 0.5 s at the limits. Then the start-up: the program started with a document of
// 200 entries, the time to its first window and its resident memory, against a build the user
// names (--compare-with); and the memory a closed window or a make, undone and redone, leaves.
// The last line says whether every line met its target (the exit status is 1 when not). Busy
// processes beside it bring the machine to a load; the benchmark starts none itself.
#include "PingListener.h"
#include "StartUp.h"

#include "bench/program/BenchProgram.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/BenchUsage.h"
#include "bench/support/VirtualDesktop.h"
#include "cluelist/LineBasedEditField.h"
#include "core/SaveDialogs.h"
#include "docfile/DocumentFile.h"
#include "exchange/ExportDialog.h"
#include "exchange/ImportExportModule.h"
#include "exchange/PrintDialog.h"
#include "framework/MenuItemNames.h"
#include "framework/Menus.h"
#include "making/PuzzleEngineManager.h"
#include "making/PuzzleMakingStatusWindow.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "model/WordGrid.h"
#include "panes/EditorPaneControl.h"
#include "prefs/SettingsGlobals.h"
#include "undo/ImportAction.h"
#include "undo/UndoState.h"
#include "web/WebSaveModule.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <malloc.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

extern char** environ;

namespace {

constexpr char kUsage[] =
    "usage: answer_bench [--only TEXT] [--skip TEXT[,TEXT...]] [--compare-with PROGRAM]\n"
    "  --only TEXT  the documents whose name holds TEXT (\"40 entries\", \"100000\", \"1000 x 1000\",\n"
    "               \"start-up\", \"memory\")\n"
    "  --skip       leaves out the actions whose name holds one of the texts (\"web\", \"PDF\" ...)\n"
    "  --compare-with PROGRAM  the wordloom of another build, started in turn with this one's\n"
    "               for the start-up line (e.g. an older build's build/app/wordloom)\n"
    "Run beside busy processes for a load, e.g. for i in $(seq 12); do (while :; do :; done) & done\n";

constexpr double kTargetMs = 100;          // documents of up to 1,000 entries
constexpr double kLimitsTargetMs = 500;    // at the limits the program accepts
constexpr double kSettleMs = 300;          // what the program does after an action counts too
constexpr double kGiveUpMs = 600 * 1000;
constexpr double kEscapeAfterMs = 3000;
constexpr int kStartUps = 6;                // each program's starts, in turn with the other's
constexpr double kStartUpTimeRatio = 1.25;  // start-up against the build compared with
constexpr double kStartUpMemoryRatio = 1.10;
constexpr int kMemoryWarmUps = 10;          // cycles before the first reading
constexpr int kMemoryCycles = 300;
constexpr double kMemoryTargetKB = 5;       // heap that a cycle may leave behind
// A document window reads the spelling dictionary ahead three seconds after it was activated:
// the make cycles' window has done so before the first reading.
constexpr double kSpellingReadAheadMs = 4000;

// The program's event loop, run for a while as it runs between the user's actions.
void RunEventsFor(double ms) {
  QEventLoop loop;
  QTimer::singleShot(int(ms), &loop, &QEventLoop::quit);
  loop.exec();
}

double LoadAverage() {
  QFile file(QStringLiteral("/proc/loadavg"));
  return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : -1;
}

// Types the text into the focused control through the X server, as keys the user presses.
pid_t TypeKeys(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const char* arguments[] = {"xdotool", "type", "--delay", "30", utf8.constData(), nullptr};
  pid_t pid = -1;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) return -1;
  return pid;
}

// The heap the program holds, in kilobytes: what a cycle leaves behind shows here to the byte,
// where the resident memory moves by whole pages and with the allocator's caches.
double HeapInUseKB() { return double(mallinfo2().uordblks) / 1024; }

double ResidentKB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble();
  return -1;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Answers the program's questions as the user does, once each is on the screen: with the button
// of the caption asked for, or else the default button, telling what was asked.
class QuestionAnswerer {
 public:
  QuestionAnswerer() {
    QObject::connect(&mTimer, &QTimer::timeout, [this] { Answer(); });
    mTimer.start(10);
  }
  void WillPress(const QString& caption) { mCaption = caption; }

 private:
  void Answer() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(window);
      if (!box || !box->isVisible()) continue;
      QAbstractButton* chosen = box->defaultButton();
      for (QAbstractButton* button : box->buttons())
        if (button->text() == mCaption) chosen = button;
      if (mCaption.isEmpty() || !chosen || chosen->text() != mCaption)
        std::printf("  (asked \"%s\", answered with its default button)\n", qPrintable(box->text().left(80)));
      mCaption.clear();
      if (chosen) chosen->click();
      return;
    }
  }

  QTimer mTimer;
  QString mCaption;
};

struct Document {
  QString name;
  int count = 0;     // entries
  int side = 0;      // the grid's side; the new document's own when 0
  bool atLimits = false;
  bool made = false;  // already holds its puzzle, too large to make again here
  int type = 0;       // crossword 0, word search 1
  QString path;      // where it was saved
};

// A window holding the document's entries, grid size and type; its puzzle made when it is one
// made already. The largest grid is a word search: a crossword on it takes Gridwell many
// minutes, and a word search fills every cell, the most the drawing has to do.
MainWindow& Fill(App& app, const Document& document, bool visible) {
  const QStringList words = Bench::ReadWords(QStringLiteral(WL_BENCH_WORDS));
  MainWindow& window = *app.NewMainWindow(false, visible);
  ClueList entries;
  for (const QString& answer : Bench::DistinctAnswers(words, document.count)) {
    auto entry = std::make_shared<ClueAndAnswer>(&window.ActionWindow());
    entry->clue = QStringLiteral("Clue for ") + answer;
    entry->answer = answer;
    entries.push_back(entry);
  }
  window.GetUndoState().DoAction(std::make_shared<ImportAction>(window.ActionWindow(), entries, false));
  if (document.side > 0) {
    window.Act_SetNextPuzzleSize(0, document.side, true);
    window.Act_SetNextPuzzleSize(1, document.side, true);
  }
  window.Act_SetPuzzleType(document.type, true);
  if (document.made) {
    window.MakePuzzle();
    while (window.GetPuzzleEngineManager().PuzzleMakingInProgress()) RunEventsFor(5);
  }
  return window;
}

// The document saved into the folder, in a window that is gone again.
void Write(App& app, const QString& folder, Document& document) {
  MainWindow& window = Fill(app, document, false);
  document.path = folder + QStringLiteral("/%1.wlz").arg(QString(document.name).replace(u' ', u'-'));
  DocumentFile::HandleSave(window, QFileInfo(document.path), false);
  Bench::Close(window);
}

class Session {
 public:
  Session(App& app, PingListener& pings, const QString& folder, const QStringList& skip)
      : mApp(app), mPings(pings), mFolder(folder), mSkip(skip) {
    mHome.setAttribute(Qt::WA_NativeWindow);
    mPings.Ping(mHome.winId());
  }

  // The whole series of actions on the document, in a window of its own.
  void Run(const Document& document);
  // The program started with the document, in turn with the build compared with (none when
  // empty), and the medians of both.
  void StartUp(const QString& program, const QString& comparedWith, const Document& document);
  // The heap that windows opened on the document and closed leave, and that makes undone and
  // redone leave.
  void Memory(const Document& document);
  bool AllMet() const { return mAllMet; }

 private:
  // Runs the action, waits for its result and for what the program does after it, and prints
  // the figures. The time to the result is counted to the moment done() first holds.
  void Measure(const Document& document, const QString& action, const std::function<void()>& act,
               const std::function<bool()>& done = [] { return true; });
  void Print(const Document& document, const QString& action, double noAnswerMs, double doneMs, const QString& note);
  bool Skipped(const QString& action) const;
  void Type(const Document& document, MainWindow& window);
  void UndoRedo(const Document& document, MainWindow& window);
  void Make(const Document& document, MainWindow& window);
  void PrintToFileAction(const Document& document, MainWindow& window);
  void Resize(const Document& document, MainWindow& window);
  // Runs the cycle a few times, then as many times again as the memory line counts, and prints
  // what the counted cycles left.
  void MemoryCycles(const QString& action, const std::function<void()>& cycle);
  void PrintMemory(const QString& action, double heapBefore, double heapAfter, double residentBefore,
                   double residentAfter);
  QString Out(const Document& document, const QString& ending) const {
    return mFolder + u'/' + QString(document.name).replace(u' ', u'-').replace(u',', u'_') + ending;
  }

  App& mApp;
  PingListener& mPings;
  QString mFolder;
  QStringList mSkip;
  QWidget mHome;  // a window of the program that is always there, for the ping between documents
  QuestionAnswerer mQuestions;
  ScriptedSaveDialogs mSaves{QString()};
  Bench::PrintToFile mPrinter;
  Seam::StandIn<PrintDialogService> mInstalledPrinter{mPrinter};
  bool mAllMet = true;
};

bool Session::Skipped(const QString& action) const {
  for (const QString& text : mSkip)
    if (!text.isEmpty() && action.contains(text, Qt::CaseInsensitive)) return true;
  return false;
}

void Session::Print(const Document& document, const QString& action, double noAnswerMs, double doneMs,
                  const QString& note) {
  const double target = document.atLimits ? kLimitsTargetMs : kTargetMs;
  const bool met = noAnswerMs <= target;
  mAllMet = mAllMet && met;
  std::printf("%-38s %-26s %9.0f ms %11.0f ms %5.1f %6.0f ms  %-6s %s\n", qPrintable(document.name),
              qPrintable(action), noAnswerMs, doneMs, LoadAverage(), target, met ? "met" : "missed",
              qPrintable(note));
  std::fflush(stdout);
}

void Session::Measure(const Document& document, const QString& action, const std::function<void()>& act,
                    const std::function<bool()>& done) {
  if (Skipped(action)) return;
  RunEventsFor(kSettleMs);
  const double start = PingListener::Now();
  act();
  QString note;
  while (!done()) {
    if (PingListener::Now() - start > kGiveUpMs) {
      note = QStringLiteral("(no result: given up)");
      break;
    }
    RunEventsFor(2);
  }
  const double finished = PingListener::Now();
  RunEventsFor(kSettleMs);
  const double noAnswer = Bench::LongestGap(mPings.Answers(), start, PingListener::Now()).first;
  Print(document, action, noAnswer, finished - start, note);
}

void Session::Type(const Document& document, MainWindow& window) {
  const QString typed = QStringLiteral(" typed by the user");
  LineBasedEditField& field = window.EditorPane().TitleEdit(0);
  window.EditorPane().SelectTab(EditorPaneControl::kTitlesTab);
  window.activateWindow();
  field.setFocus();
  for (int i = 0; i < 300 && QApplication::focusWidget() != &field; ++i) RunEventsFor(10);
  if (QApplication::focusWidget() != &field) {
    Print(document, QStringLiteral("type"), 0, 0, QStringLiteral("(the title field got no focus)"));
    return;
  }
  field.moveCursor(QTextCursor::End);
  const QString expected = field.toPlainText() + typed;
  pid_t typist = -1;
  Measure(
      document, QStringLiteral("type (18 keys)"), [&] { typist = TypeKeys(typed); },
      [&] { return typist < 0 || field.toPlainText() == expected; });
  if (typist > 0) waitpid(typist, nullptr, 0);
}

// Ten keys typed into the focused title, each a step of its own, undone one by one and redone,
// as fast as the program takes the presses.
void Session::UndoRedo(const Document& document, MainWindow& window) {
  auto* field = qobject_cast<LineBasedEditField*>(QApplication::focusWidget());
  if (!field) {
    Print(document, QStringLiteral("undo 10, redo 10"), 0, 0, QStringLiteral("(no title field in focus)"));
    return;
  }
  for (int i = 0; i < 10; ++i) {
    const QString before = field->toPlainText();
    const pid_t typist = TypeKeys(QStringLiteral("x"));
    for (int wait = 0; wait < 500 && field->toPlainText() == before; ++wait) RunEventsFor(10);
    if (typist > 0) waitpid(typist, nullptr, 0);
    window.GetUndoState().LastActionNoMoreCombines();
  }
  Measure(document, QStringLiteral("undo 10, redo 10"), [&] {
    for (const QLatin1String item : {MenuItemNames::kEditUndo, MenuItemNames::kEditRedo}) {
      for (int i = 0; i < 10; ++i) {
        Menus::Dispatch(Menus::Item(&window, item));
        RunEventsFor(1);
      }
    }
  });
}

// A make as the user starts it; one that runs past kEscapeAfterMs is stopped with Escape in its
// status window, the press's answer being the status window's end. The longer of the press's
// answer and the longest time without a ping's answer counts.
void Session::Make(const Document& document, MainWindow& window) {
  const QString action = QStringLiteral("make");
  if (Skipped(action)) return;
  PuzzleEngineManager& manager = window.GetPuzzleEngineManager();
  mQuestions.WillPress(QStringLiteral("&Do Nothing"));
  RunEventsFor(kSettleMs);
  const double start = PingListener::Now();
  Menus::Dispatch(Menus::Item(&window, MenuItemNames::kEditMakePuzzle));
  double pressed = -1;
  double hidden = -1;
  while (manager.PuzzleMakingInProgress()) {
    RunEventsFor(2);
    PuzzleMakingStatusWindow* status = manager.StatusWindow();
    if (pressed < 0 && status && PingListener::Now() - start >= kEscapeAfterMs) {
      // The time counts from the moment asked for: a busy program delays the press, and the
      // user waits that long too.
      pressed = start + kEscapeAfterMs;
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(status, &escape);
    }
    if (pressed >= 0 && hidden < 0 && (!status || !status->isVisible())) hidden = PingListener::Now();
  }
  const double end = PingListener::Now();
  RunEventsFor(kSettleMs);
  const double noAnswer = Bench::LongestGap(mPings.Answers(), start, PingListener::Now()).first;
  if (pressed < 0) {
    Print(document, action, noAnswer, end - start, QString());
    return;
  }
  if (hidden < 0) hidden = end;
  Print(document, action, std::max(hidden - pressed, noAnswer), end - start,
        QStringLiteral("(Escape at %1 s: the status window gone %2 ms after)")
            .arg(kEscapeAfterMs / 1000)
            .arg(hidden - pressed, 0, 'f', 0));
}

// Print to File as the user prints: the program's print window from the menu, its Print button,
// the file chosen in the system's dialog. The result: the print window gone.
void Session::PrintToFileAction(const Document& document, MainWindow& window) {
  QPointer<Exchange::PrintDialog> dialog;
  Measure(
      document, QStringLiteral("Print to File"),
      [&] {
        mPrinter.WillChoose(Out(document, QStringLiteral("-printed.pdf")));
        Menus::Dispatch(Menus::Item(&window, MenuItemNames::kFilePrint));
        dialog = window.findChild<Exchange::PrintDialog*>();
        if (dialog) dialog->PrintButton()->click();
      },
      [&] { return !dialog || !dialog->isVisible(); });
  if (Skipped(QStringLiteral("Print to File"))) return;
  const QFileInfo printed(Out(document, QStringLiteral("-printed.pdf")));
  if (!printed.exists()) std::printf("  (Print to File wrote no file)\n");
}

// The window made larger and smaller again in steps, as a user drags its corner.
void Session::Resize(const Document& document, MainWindow& window) {
  const QSize size = window.size();
  Measure(document, QStringLiteral("window resize (8 steps)"), [&] {
    for (int step = 1; step <= 8; ++step) {
      const int by = 40 * (step <= 4 ? step : 8 - step);
      window.resize(size.width() + by, size.height() + by / 2);
      RunEventsFor(40);
    }
  });
}

void Session::Run(const Document& document) {
  MainWindow* opened = nullptr;
  const QString open = QStringLiteral("open");
  Measure(document, open, [&] { opened = mApp.HandleOpen(QFileInfo(document.path)); });
  // A window that took no document has closed again.
  const auto& windows = mApp.MainWindows();
  if (Skipped(open)) {
    opened = &Fill(mApp, document, true);
  } else if (std::find(windows.begin(), windows.end(), opened) == windows.end()) {
    // A document larger than the program reads: the rest goes on in a window that holds it.
    std::printf("  (not opened: the rest in a new window holding the same entries)\n");
    mAllMet = false;
    opened = &Fill(mApp, document, true);
  }
  MainWindow& window = *opened;
  mPings.Ping(window.winId());
  Type(document, window);
  UndoRedo(document, window);
  if (!document.made) Make(document, window);
  Measure(document, QStringLiteral("PNG export (whole page)"), [&] {
    ExportDialog dialog(window, ExportDialog::ImagePage);
    mSaves.WillChoose(Out(document, QStringLiteral(".png")));
    dialog.XPortBitmap(0, false);
  });
  Measure(document, QStringLiteral("PDF export (whole page)"), [&] {
    ImportExportModule::XPortPDF(window, QFileInfo(Out(document, QStringLiteral(".pdf"))), 0, false);
  });
  PrintToFileAction(document, window);
  if (document.type == 0 && document.atLimits && document.side > 0) Resize(document, window);
  Measure(document, QStringLiteral("web export"), [&] {
    WebSaveModule::HandleSave(window, WLMLiveSettings(), Out(document, QStringLiteral("-web")));
  });
  Measure(document, QStringLiteral("save"), [&] {
    DocumentFile::HandleSave(window, QFileInfo(Out(document, QStringLiteral(".wlz"))), false);
  });
  window.Act_SetTitle(window.EditorPane().TitleEdit(1), QStringLiteral("Changed before the revert"));
  Measure(document, QStringLiteral("revert"), [&] {
    mQuestions.WillPress(QStringLiteral("Revert"));
    DocumentFile::Revert(window);
  });
  mPings.Ping(mHome.winId());
  Bench::Close(window);
}

void Session::StartUp(const QString& program, const QString& comparedWith, const Document& document) {
  std::vector<double> times[2];
  std::vector<double> memory[2];
  const QString programs[2] = {program, comparedWith};
  for (int round = 0; round < kStartUps; ++round) {
    for (int which = 0; which < 2; ++which) {
      if (programs[which].isEmpty()) continue;
      const std::optional<StartUpFigures> figures = MeasureStartUp(programs[which], document.path);
      if (!figures) {
        std::printf("  (%s showed no window)\n", qPrintable(programs[which]));
        mAllMet = false;
        return;
      }
      times[which].push_back(figures->toWindowMs);
      memory[which].push_back(figures->residentMB);
    }
  }
  const double time = Median(times[0]);
  const double resident = Median(memory[0]);
  if (comparedWith.isEmpty()) {
    std::printf("%-38s %-26s %9.0f ms %8.1f MB %5.1f %9s  %-6s (no build to compare with: --compare-with)\n",
                qPrintable(document.name), "start-up to the first window", time, resident, LoadAverage(), "-", "-");
    return;
  }
  const double theirTime = Median(times[1]);
  const double theirResident = Median(memory[1]);
  const bool met = time <= theirTime * kStartUpTimeRatio && resident <= theirResident * kStartUpMemoryRatio;
  mAllMet = mAllMet && met;
  std::printf("%-38s %-26s %9.0f ms %8.1f MB %5.1f %9s  %-6s the build compared with: %.0f ms, %.1f MB "
              "(medians of %d, in turn; targets %.2fx the time, %.2fx the memory)\n",
              qPrintable(document.name), "start-up to the first window", time, resident, LoadAverage(), "-",
              met ? "met" : "missed", theirTime, theirResident, kStartUps, kStartUpTimeRatio, kStartUpMemoryRatio);
  std::fflush(stdout);
}

void Session::PrintMemory(const QString& action, double heapBefore, double heapAfter, double residentBefore,
                          double residentAfter) {
  const double perCycle = (heapAfter - heapBefore) / kMemoryCycles;
  const bool met = perCycle <= kMemoryTargetKB;
  mAllMet = mAllMet && met;
  std::printf("%-38s %-26s %6.1f KB/cycle %7.1f MB %5.1f %6.0f KB  %-6s heap %.1f -> %.1f MB, resident %.1f -> %.1f MB\n",
              "memory", qPrintable(action), perCycle, residentAfter / 1024, LoadAverage(), kMemoryTargetKB,
              met ? "met" : "missed", heapBefore / 1024, heapAfter / 1024, residentBefore / 1024, residentAfter / 1024);
  std::fflush(stdout);
}

void Session::MemoryCycles(const QString& action, const std::function<void()>& cycle) {
  if (Skipped(action)) return;
  double heap = 0;
  double resident = 0;
  for (int n = 0; n < kMemoryWarmUps + kMemoryCycles; ++n) {
    if (n == kMemoryWarmUps) {
      RunEventsFor(kSettleMs);
      heap = HeapInUseKB();
      resident = ResidentKB();
    }
    cycle();
    RunEventsFor(5);
  }
  RunEventsFor(kSettleMs);
  PrintMemory(action, heap, HeapInUseKB(), resident, ResidentKB());
}

void Session::Memory(const Document& document) {
  // The listener's answers are kept on the heap: the memory lines ask none.
  mPings.Ping(0);
  MemoryCycles(QStringLiteral("%1 opens and closes").arg(kMemoryCycles), [&] {
    if (MainWindow* window = mApp.HandleOpen(QFileInfo(document.path))) {
      RunEventsFor(20);
      Bench::Close(*window);
    }
  });
  MainWindow* window = mApp.HandleOpen(QFileInfo(document.path));
  if (!window) return;
  RunEventsFor(kSpellingReadAheadMs);
  MemoryCycles(QStringLiteral("%1 makes, undone, redone").arg(kMemoryCycles), [&] {
    mQuestions.WillPress(QStringLiteral("&Do Nothing"));
    window->MakePuzzle();
    while (window->GetPuzzleEngineManager().PuzzleMakingInProgress()) RunEventsFor(2);
    Menus::Dispatch(Menus::Item(window, MenuItemNames::kEditUndo));
    Menus::Dispatch(Menus::Item(window, MenuItemNames::kEditRedo));
    // The undo history keeps one step of each make, and may: the steps are let go here, so
    // that what stays is what nothing holds.
    window->GetUndoState().ClearAll();
  });
  Bench::Close(*window);
}

}  // namespace

int main(int argc, char** argv) {
  if (Bench::AnswersHelp(argc, argv, kUsage)) return 0;
  VirtualDesktop desktop("openbox");
  const std::string problem = desktop.Start();
  if (!problem.empty()) {
    std::fprintf(stderr, "answer_bench: %s\n", problem.c_str());
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  const QTemporaryDir config;
  Bench::PrepareEnvironment(config);
  App app(argc, argv);
  QStringList args = app.arguments();
  const QString only = Bench::TakeOption(args, QStringLiteral("--only"), QString());
  const QStringList skip = Bench::TakeOption(args, QStringLiteral("--skip"), QString()).split(u',');
  const QString comparedWith = Bench::TakeOption(args, QStringLiteral("--compare-with"), QString());
  Bench::StartWithoutWindows(app);
  Globals::gShowPuzzleStatusWindow = true;
  Globals::gThreaded = true;
  PingListener pings;
  if (!pings.Connected()) {
    std::fprintf(stderr, "answer_bench: no second connection to the X server\n");
    return 2;
  }
  std::printf("crosswords made by %s; the ping every %d ms; load: the 1-minute load average\n",
              Globals::gUseNextGenPuzzleEngine ? "Gridwell" : "the in-process engine", PingListener::kPingMs);
  QTemporaryDir folder;
  Document documents[] = {
      {QStringLiteral("40 entries"), 40, 0, false, false, 0, {}},
      {QStringLiteral("200 entries"), 200, 0, false, false, 0, {}},
      {QStringLiteral("1000 entries"), 1000, 0, false, false, 0, {}},
      {QStringLiteral("100000 entries, 30 x 30"), 100000, 30, true, false, 0, {}},
      {QStringLiteral("1000 x 1000 word search, 400 entries"), 400, WordGrid::kMaxSide, true, true, 1, {}},
      {QStringLiteral("1000 x 1000 crossword, 200 entries"), 200, WordGrid::kMaxSide, true, false, 0, {}},
  };
  Session session(app, pings, folder.path(), skip);
  std::printf("%-38s %-26s %12s %14s %5s %9s\n", "document", "action", "no answer", "result", "load", "target");
  for (Document& document : documents) {
    if (!document.name.contains(only)) continue;
    Write(app, folder.path(), document);
    session.Run(document);
  }
  Document& started = documents[1];
  if (QStringLiteral("start-up").contains(only)) {
    if (started.path.isEmpty()) Write(app, folder.path(), started);
    session.StartUp(QStringLiteral(WL_BENCH_PROGRAM), comparedWith, started);
  }
  Document& cycled = documents[0];
  if (QStringLiteral("memory").contains(only)) {
    if (cycled.path.isEmpty()) Write(app, folder.path(), cycled);
    session.Memory(cycled);
  }
  std::printf("%s\n", session.AllMet() ? "every line met its target" : "SOME LINE MISSED ITS TARGET");
  return session.AllMet() ? 0 : 1;
}
