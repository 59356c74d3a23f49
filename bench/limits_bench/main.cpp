// Opens, makes, draws, exports as PDF, prints (to a file) and saves the largest grid the program
// accepts, and opens a document with the longest title, clue and answer it accepts, in the
// program's own document windows; prints each step's time and the process's peak memory during
// the step.
// The peak is the resident set's high-water mark (VmHWM, which getrusage's ru_maxrss also reads),
// reset before each step, so it counts everything the process holds then: the program's start-up
// and what earlier steps left (a made puzzle's undo step keeps two compact copies of its grid).
#include "bench/program/BenchProgram.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/BenchUsage.h"
#include "cluelist/CluesTab.h"
#include "cluelist/ListRecordViewButtonClass.h"
#include "docfile/DocumentFile.h"
#include "docwindow/MainWindow.h"
#include "exchange/ImportExportModule.h"
#include "framework/CooperativeThread.h"
#include "framework/Dialogs.h"
#include "making/PuzzleEngineManager.h"
#include "model/GridMask.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "model/WordGrid.h"
#include "panes/EditorPaneControl.h"
#include "prefs/SettingsGlobals.h"
#include "render/PageRenderer.h"
#include "render/PrintDialog.h"
#include "undo/ImportAction.h"
#include "undo/UndoState.h"
#include "web/WebSaveModule.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr char kUsage[] =
    "usage: limits_bench [SIDE [PART]]\n"
    "       limits_bench SIDE documents FOLDER\n"
    "  SIDE    the grid's side (the largest the program accepts unless told)\n"
    "  PART    crossword, wordsearch or texts: that part alone, as a memory profiler wants\n"
    "  FOLDER  documents from tools/make-large-documents.py: each opened, drawn, exported as\n"
    "          PDF and as a web folder, and reverted\n";

void ResetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

long PeakKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return -1;
}

void Settle() {
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    Threads::Yield();
  }
}

// Runs the step, with the events it leaves behind, and prints its time and peak.
void Step(const char* name, const std::function<void()>& step) {
  Settle();
  ResetPeak();
  QElapsedTimer timer;
  timer.start();
  step();
  Settle();
  const double ms = double(timer.nsecsElapsed()) / 1e6;
  std::printf("  %-44s %9.0f ms %8.1f MB\n", name, ms, PeakKilobytes() / 1024.0);
  std::fflush(stdout);
}

QStringList Words() { return Bench::ReadWords(QStringLiteral(WL_BENCH_WORDS)); }

void AddEntries(MainWindow& window, const QList<std::pair<QString, QString>>& pairs) {
  ClueList entries;
  for (const auto& [clue, answer] : pairs) {
    auto entry = std::make_shared<ClueAndAnswer>(&window.ActionWindow());
    entry->clue = clue;
    entry->answer = answer;
    entries.push_back(entry);
  }
  window.GetUndoState().DoAction(std::make_shared<ImportAction>(window.ActionWindow(), entries, false));
}

MainWindow& NewWindow(App& app) { return *app.NewMainWindow(false, true); }

using Bench::Close;

// Every cell fixed: its letter, or blocked where it has none; the largest mask a document holds.
void FillMask(MainWindow& window) {
  PuzzleState& state = *window.GetPuzzleState();
  for (int y = 0; y <= state.mWordGrid.MaxY(); ++y) {
    for (int x = 0; x <= state.mWordGrid.MaxX(); ++x) {
      const GridClass* cell = state.mWordGrid.At(x, y);
      state.mGridMask->SetCoordValue(GridCoord(x, y), cell && !cell->c.isEmpty()
                                                          ? GridMask::PrepareStringForMask(cell->c)
                                                          : QStringLiteral("1"));
    }
  }
}

void GridBench(App& app, int side, int type, const QString& folder) {
  const char* kinds[] = {"crossword", "word search"};
  std::printf("%s, %d x %d cells, %d answers\n", kinds[type], side, side, int(Words().size()));
  MainWindow& window = NewWindow(app);
  QList<std::pair<QString, QString>> pairs;
  for (const QString& word : Words()) pairs.append({QStringLiteral("Clue for ") + word, word});
  AddEntries(window, pairs);
  Step("make (size, type, run)", [&] {
    window.Act_SetNextPuzzleSize(0, side, true);
    window.Act_SetNextPuzzleSize(1, side, true);
    window.Act_SetPuzzleType(type, true);
    window.MakePuzzle();
    while (window.GetPuzzleEngineManager().PuzzleMakingInProgress()) Settle();
  });
  Step("draw (the preview, the whole page)", [&] { window.RedrawPreviewPane(); });
  // The exports draw the grid afresh on a PDF surface: the whole page, and the grid alone on a
  // page of its own size, where every cell lies on the page.
  Step("export PDF (the whole page)", [&] {
    ImportExportModule::XPortPDF(window, QFileInfo(folder + QStringLiteral("/page%1.pdf").arg(type)), 0, false);
  });
  Step("export PDF (the grid alone)", [&] {
    ImportExportModule::XPortPDF(window, QFileInfo(folder + QStringLiteral("/grid%1.pdf").arg(type)), 1, false);
  });
  Step("print (to a PDF file)", [&] {
    Bench::PrintToFile printer(folder + QStringLiteral("/printed%1.pdf").arg(type));
    Seam::StandIn<PrintDialogService> standIn(printer);
    // What the print dialog does once confirmed: the page drawn with a copy of the settings.
    PuzzleState& state = *window.GetPuzzleState();
    const std::unique_ptr<PuzzleSettings> settings = state.mPuzzleSettings->Clone();
    if (window.GetPageRenderer().HandlePrint(state.mMasterClues, *settings)) std::printf("  the print failed\n");
  });
  const QString plain = folder + QStringLiteral("/grid%1.wlz").arg(type);
  Step("save", [&] { DocumentFile::HandleSave(window, QFileInfo(plain), false); });
  FillMask(window);
  const QString masked = folder + QStringLiteral("/masked%1.wlz").arg(type);
  Step("save, every cell blocked or fixed", [&] { DocumentFile::HandleSave(window, QFileInfo(masked), false); });
  Close(window);
  for (const QString& path : {plain, masked}) {
    MainWindow& reader = NewWindow(app);
    const QByteArray name = path == plain ? "open and show" : "open and show, every cell blocked or fixed";
    std::printf("  (%s: %lld KB)\n", qPrintable(QFileInfo(path).fileName()), QFileInfo(path).size() / 1024);
    Step(name.constData(), [&] {
      if (!DocumentFile::MainWindowHandleOpen(reader, QFileInfo(path))) std::printf("  (not opened)\n");
    });
    Close(reader);
  }
}

// One long unbroken word: the hardest text to lay out, broken across lines at every character.
QString Unbroken(int length, QChar letter) { return QString(length, letter); }

void TextBench(App& app, const QString& folder) {
  using namespace DocumentFile;
  std::printf("longest texts: titles %d, clue %d, answer %d characters, each one unbroken word\n",
              kMaxTitleLength, kMaxClueLength, kMaxAnswerLength);
  const QString path = folder + QStringLiteral("/texts.wlz");
  {
    MainWindow& writer = NewWindow(app);
    EditorPaneControl& pane = writer.EditorPane();
    writer.Act_SetTitle(pane.TitleEdit(0), Unbroken(kMaxTitleLength, u'T'));
    writer.Act_SetTitle(pane.TitleEdit(1), Unbroken(kMaxTitleLength, u'S'));
    AddEntries(writer, {{Unbroken(kMaxClueLength, u'C'), Unbroken(kMaxAnswerLength, u'A')},
                        {Unbroken(kMaxClueLength, u'D'), Unbroken(kMaxAnswerLength, u'B')}});
    DocumentFile::HandleSave(writer, QFileInfo(path), false);
    Close(writer);
  }
  std::printf("  (%s: %lld KB)\n", qPrintable(QFileInfo(path).fileName()), QFileInfo(path).size() / 1024);
  // A mebibyte-long answer, clue and titles: read shortened to the limits.
  const QString hostile = folder + QStringLiteral("/hostile.wlz");
  QFile text(hostile);
  text.open(QIODevice::WriteOnly);
  const QByteArray mebibyte(1024 * 1024, 'M');
  text.write("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<PuzzleTitle>" + mebibyte +
             "</PuzzleTitle>\n<SecondaryTitle>" + mebibyte + "</SecondaryTitle>\n<ClueAnswerPair>\n<Clue>" +
             mebibyte + "</Clue>\n<Answer>" + mebibyte + "</Answer>\n</ClueAnswerPair>\n");
  text.close();
  // Opened into a window showing the titles (a new window's tab) and into one showing the clue
  // and answer fields of the record view, where the texts are laid out at the fields' width.
  for (const bool recordView : {false, true}) {
    for (const QString& file : {path, hostile}) {
      MainWindow& reader = NewWindow(app);
      if (recordView) {
        reader.EditorPane().SelectTab(EditorPaneControl::kCluesTab);
        reader.EditorPane().Clues().ListRecordViewButton()->SelectRightSegment();
      }
      const QByteArray name = QByteArray("open and show, ") + (file == path ? "longest texts" : "1 MiB texts") +
                              (recordView ? ", record view" : ", titles tab");
      Step(name.constData(), [&] {
        if (!DocumentFile::MainWindowHandleOpen(reader, QFileInfo(file))) std::printf("  (not opened)\n");
      });
      Close(reader);
    }
  }
}

// Each document of the folder opened, drawn, exported and reverted, as the user would.
void DocumentsBench(App& app, const QString& documents, const QString& folder) {
  for (const QString& name : {QStringLiteral("entries.wlz"), QStringLiteral("grid.wlz")}) {
    const QFileInfo file(QDir(documents).filePath(name));
    std::printf("%s (%lld KB)\n", qPrintable(name), file.size() / 1024);
    MainWindow& window = NewWindow(app);
    Step("open and show", [&] {
      if (!DocumentFile::MainWindowHandleOpen(window, file)) std::printf("  (not opened)\n");
    });
    Step("draw (the preview, the whole page)", [&] { window.RedrawPreviewPane(); });
    Step("export PDF (the whole page)", [&] {
      ImportExportModule::XPortPDF(window, QFileInfo(folder + QStringLiteral("/") + name + QStringLiteral(".pdf")), 0,
                                   false);
    });
    Step("export web folder", [&] {
      WLMLiveSettings settings;
      settings.mName = name;
      if (!WebSaveModule::FlashExportWorked(
              WebSaveModule::HandleSave(window, settings, folder + QStringLiteral("/web-") + name).get()))
        std::printf("  (not exported)\n");
    });
    Step("revert", [&] {
      if (DocumentFile::Revert(window) != DocumentFile::RevertResult::Reverted) std::printf("  (not reverted)\n");
    });
    Close(window);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (Bench::AnswersHelp(argc, argv, kUsage)) return 0;
  const QTemporaryDir config;
  Bench::PrepareEnvironment(config);
  App app(argc, argv);
  const int side = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : WordGrid::kMaxSide;
  ScriptedDialogs dialogs;
  Bench::StartWithoutWindows(app);
  std::printf("engines: crosswords by %s\n", Globals::gUseNextGenPuzzleEngine ? "Gridwell" : "the built-in engine");
  QTemporaryDir folder;

  std::printf("step                                               time     peak\n");
  const QString part = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  if (part.isEmpty() || part == QLatin1String("crossword")) GridBench(app, side, 0, folder.path());
  if (part.isEmpty() || part == QLatin1String("wordsearch")) GridBench(app, side, 1, folder.path());
  if (part.isEmpty() || part == QLatin1String("texts")) TextBench(app, folder.path());
  if (part == QLatin1String("documents") && argc > 3) DocumentsBench(app, QString::fromLocal8Bit(argv[3]), folder.path());
  for (const ScriptedDialogs::Question& question : dialogs.Questions())
    std::printf("asked: %s\n", qPrintable(question.Dialog.Message));
  return 0;
}
