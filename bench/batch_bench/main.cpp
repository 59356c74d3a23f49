// Runs both batch modes of the program, as a publisher does from the command line, over command
// files it writes itself, once with one worker and once with one a processor (or --jobs N), and
// prints for each the time, the speed-up and how many cores the run kept busy (the processor
// time of the program and its workers over the time the run took).
#include "bench/support/BenchSupport.h"
#include "bench/support/BenchUsage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#include <sys/resource.h>

namespace {

// Builds command text in memory, saves it to a temporary folder and times the real program as a
// child process on it. Each count passes through the measure lambda in main, which calls RunBatch
// twice on the same command file, first with one worker and then with the chosen number. Processor
// time comes from the system's running total for finished children, so RunBatch reads it before
// the start and again after the wait. A failed run does not stop the rest, but it makes the exit
// status 1.
const char kUsage[] =
    "Usage: batch_bench [--puzzles 50,200,500] [--blocks 10,24,100] [--jobs N]\n"
    "Runs the first batch mode over command files of that many word searches and the second over\n"
    "that many blocks, each with one worker and with N (by default one a processor), and prints the\n"
    "time, the speed-up and the cores kept busy.\n";

// The first mode: word searches of 24 words on 12 by 12 grids.
QByteArray FirstModeFile(const QStringList& words, int puzzles) {
  QByteArray text;
  for (int puzzle = 1; puzzle <= puzzles; ++puzzle) {
    text += "Series " + QByteArray::number(puzzle) + " 24 12 12\n\n";
    // Steps through the list by 7 from a start that moves with the puzzle: puzzle 1 takes indices
    // 1, 8, 15 and so on to 162, wrapping at the end of the list. The list must not be empty, as
    // its size is the divisor.
    for (int word = 0; word < 24; ++word) text += words[(puzzle + word * 7) % words.size()].toUtf8() + '\n';
  }
  return text;
}

// The second mode: blocks of twelve entries on 12 by 12 grids.
QByteArray SecondModeFile(const QStringList& words, int blocks) {
  QByteArray text;
  for (int block = 1; block <= blocks; ++block) {
    text += "Q-" + QByteArray::number(block) + "\nTopic " + QByteArray::number(block) + " [6 - 12] (12 x 12)\n\n";
    for (int entry = 0; entry < 12; ++entry) {
      // The same scheme with a step of 5: block 1 takes indices 1, 6, 11 and so on to 56.
      const QByteArray word = words[(block + entry * 5) % words.size()].toUtf8();
      text += word + "\tclue for " + word.toLower() + '\n';
    }
  }
  return text;
}

// User plus system time of children that have ended and been waited for. A child still running
// adds nothing, so a difference between two calls means something only once the child has been
// reaped.
double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Timing {
  double seconds = 0;
  double busyCores = 0;
  bool succeeded = false;
};

Timing RunBatch(const QString& commandFile, const QString& output, int jobs) {
  // Both runs of a pair share this folder, so the earlier run's results are cleared first, before
  // the clock starts and outside the measured time.
  QDir(output).removeRecursively();
  const double cpuBefore = ChildrenCpuSeconds();
  QElapsedTimer clock;
  clock.start();
  QProcess program;
  // The child's standard output passes straight through, while its standard error is held back and
  // printed only if the run fails.
  program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
  program.start(WORDLOOM_PROGRAM, {"--batch", commandFile, "--output", output, "--jobs", QString::number(jobs)});
  // With -1 there is no time limit; the default wait would give up after 30 seconds, and large
  // counts may need longer.
  program.waitForFinished(-1);
  Timing timing;
  timing.seconds = double(clock.nsecsElapsed()) / 1e9;
  // For example, 12 s of processor time in a run of 4 s gives 3.0 busy cores.
  timing.busyCores = (ChildrenCpuSeconds() - cpuBefore) / timing.seconds;
  timing.succeeded = program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
  if (!timing.succeeded) std::fprintf(stderr, "%s", program.readAllStandardError().constData());
  return timing;
}

QList<int> Counts(const QString& list) {
  QList<int> counts;
  // Empty parts are dropped, so "10,,24" gives 10 and 24.
  for (const QString& count : list.split(',', Qt::SkipEmptyParts)) counts << count.toInt();
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  if (Bench::AnswersHelp(argc, argv, kUsage)) return 0;
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments();
  const QList<int> puzzleCounts = Counts(Bench::TakeOption(args, "--puzzles", "50,200,500"));
  const QList<int> blockCounts = Counts(Bench::TakeOption(args, "--blocks", "10,24,100"));
  const int jobs = Bench::TakeOption(args, "--jobs", QString::number(QThread::idealThreadCount())).toInt();
  const QStringList words = Bench::ReadWords(WL_BENCH_WORDS);

  // The folder and all that is written into it are deleted when main returns.
  QTemporaryDir folder;
  QDir(folder.path()).mkdir("Templates");
  // One template file serves under all four names.
  for (const char* name : {"12x12Template.wlz", "15x15Template.wlz", "PuzzleTemplate_Offline.wlz",
                           "PuzzleTemplate_Online.wlz"}) {
    QFile::copy(WL_BENCH_TEMPLATE, QDir(folder.path()).filePath(QStringLiteral("Templates/") + name));
  }
  std::printf("batch_bench: %d processors, %d workers\n", QThread::idealThreadCount(), jobs);
  std::printf("%-13s %6s %12s %12s %9s %12s\n", "mode", "count", "1 worker s", "N workers s", "speed-up",
              "busy cores");
  bool allMade = true;
  const auto measure = [&](const char* mode, int count, const QByteArray& text) {
    const QString file = QDir(folder.path()).filePath(QStringLiteral("%1-%2.txt").arg(mode).arg(count));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(text);
    // Closing writes out the buffered text, which must be on disk before the child opens the file.
    out.close();
    const QString output = QDir(folder.path()).filePath("out");
    const Timing one = RunBatch(file, output, 1);
    const Timing many = RunBatch(file, output, jobs);
    allMade = allMade && one.succeeded && many.succeeded;
    std::printf("%-13s %6d %12.1f %12.1f %8.1fx %5.1f / %4.1f\n", mode, count, one.seconds, many.seconds,
                one.seconds / many.seconds, one.busyCores, many.busyCores);
    // Without the flush, rows sent to a pipe or file would wait in the buffer instead of appearing
    // as each pair of runs ends.
    std::fflush(stdout);
  };
  for (const int count : puzzleCounts) measure("first mode", count, FirstModeFile(words, count));
  for (const int count : blockCounts) measure("second mode", count, SecondModeFile(words, count));
  return allMade ? 0 : 1;
}
