// Makes crosswords and word searches from a word list with the in-process engine and prints
// what it made (with a checksum of the grid and placements) and how long it took.
// The large lists, from the Gridwell bench's 400 dictionary words, e.g.
//     engine_bench --against EARLIER --runs 3 --only "crossword, CENTER" --repeat 1 --count 200 DICTIONARY
//     engine_bench --against EARLIER --runs 3 --only "crossword, CENTER" --repeat 1 --count 300 DICTIONARY 30 30
// and the slowest word search, 40 answers in all eight directions, is the default list's
// "word search, diagonal and backward".
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchDocument.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/BenchUsage.h"
#include "prefs/LangItem.h"
#include "core/MyRandom.h"
#include "prefs/Prefs.h"
#include "framework/Resources.h"
#include "prefs/SettingsGlobals.h"
#include "engine/RandomSource.h"
#include "core/xString.h"

namespace {

constexpr char kUsage[] =
    "usage: engine_bench [--against EARLIER_ENGINE_BENCH [--runs N]] [--count K] [--only TEXT] [--repeat R]\n"
    "                    [WORDS.txt [COLUMNS [ROWS [SEED]]]]\n"
    "  WORDS.txt    one answer per line (the bench's own list unless told); a 15 x 15 grid and seed\n"
    "               12345 unless told\n"
    "  --count K    takes only the first K answers\n"
    "  --only TEXT  runs only the configurations whose name holds TEXT\n"
    "  --repeat R   makes each puzzle R times instead of the configuration's own count\n"
    "  --against    this build and an earlier build of the benchmark run in turns, N times each (5\n"
    "               unless told), with the same other arguments; each configuration's median\n"
    "               times, their ratio and whether the checksums agree are printed\n";

// The benchmark's fixed shuffle: a small linear congruential sequence.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(uint32_t seed) : mState(seed) {}
  int32_t InRange(int32_t low, int32_t high) override {
    if (high <= low) return low;
    mState = mState * 1103515245u + 12345u;
    return low + static_cast<int32_t>((mState >> 8) % (static_cast<uint32_t>(high - low) + 1u));
  }

 private:
  uint32_t mState;
};

void InitCombiningMarks() {
  QFile table(Resources::Path(QStringLiteral("CombiningCodePoints.txt")));
  xString::InitCombiningMarks(table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray(), true);
}

struct Figures {
  int placed = 0;
  int links = 0;
  float density = 0;
  uint32_t fingerprint = 0;
  double msPerRun = 0;
};

// Makes the same puzzle runs times over and reports the last one.
Figures Make(int columns, int rows, int puzzleType, const QStringList& words, bool diagonalAndBackward,
             int runs) {
  BenchDocument doc(columns, rows, puzzleType, words);
  doc.GetPuzzleState()->mPuzzleSettings->mAllowDiagonalPlacement = diagonalAndBackward;
  doc.GetPuzzleState()->mPuzzleSettings->mAllowBackwardPlacement = diagonalAndBackward;
  QElapsedTimer timer;
  timer.start();
  for (int run = 0; run < runs; ++run) doc.Engine().MakeBestPuzzle(nullptr);
  Figures figures;
  figures.msPerRun = static_cast<double>(timer.nsecsElapsed()) / 1e6 / runs;
  figures.placed = doc.GetPositionedCount();
  figures.links = doc.Links();
  figures.density = doc.GetDensityRatio();
  figures.fingerprint = doc.Fingerprint();
  return figures;
}

void Print(const char* what, int columns, int rows, const QStringList& words, const Figures& f) {
  std::printf("%-34s %dx%d: placed %d of %lld, links %d, density %.3f, grid %08x, %.2f ms per puzzle\n",
              what, columns, rows, f.placed, static_cast<long long>(words.size()), f.links, f.density,
              f.fingerprint, f.msPerRun);
}

// One configuration's figures over the runs of one build: the checksum and the times.
struct Series {
  QString checksum;
  bool steady = true;  // every run made the same checksum
  std::vector<double> ms;
};

// Runs a benchmark program and collects its lines by configuration; false when it failed.
bool Collect(const QString& program, const QStringList& arguments, QMap<QString, Series>& series) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(program, arguments);
  if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return false;
  static const QRegularExpression line(QStringLiteral(R"(^(.*\S)\s+\d+x\d+: .*grid ([0-9a-f]{8}), ([0-9.]+) ms per puzzle$)"));
  for (const QString& text : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
    const QRegularExpressionMatch match = line.match(text.trimmed());
    if (!match.hasMatch()) continue;
    Series& entry = series[match.captured(1)];
    if (!entry.ms.empty() && entry.checksum != match.captured(2)) entry.steady = false;
    entry.checksum = match.captured(2);
    entry.ms.push_back(match.captured(3).toDouble());
  }
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// This build against an earlier one, in turns so that a change of load on a shared machine
// falls on both alike; 1 when a run failed or a configuration made another puzzle.
int Compare(const QString& self, const QString& earlier, int runs, const QStringList& arguments) {
  QMap<QString, Series> current, before;
  for (int run = 0; run < runs; ++run) {
    if (!Collect(self, arguments, current) || !Collect(earlier, arguments, before)) {
      std::fprintf(stderr, "engine_bench: a benchmark run failed\n");
      return 1;
    }
  }
  int status = 0;
  for (auto it = current.cbegin(); it != current.cend(); ++it) {
    const Series& now = it.value();
    const Series& then = before.value(it.key());
    const bool same = now.steady && then.steady && now.checksum == then.checksum;
    if (!same) status = 1;
    if (then.ms.empty()) continue;
    const double nowMs = Median(now.ms);
    const double thenMs = Median(then.ms);
    std::printf("%-34s earlier %.2f ms, current %.2f ms, ratio %.2f, checksums %s\n", qPrintable(it.key()), thenMs,
                nowMs, nowMs > 0 ? thenMs / nowMs : 0.0, same ? "equal" : "DIFFER");
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (Bench::AnswersHelp(argc, argv, kUsage)) return 0;
  QApplication app(argc, argv);
  QStringList args = app.arguments();
  const qsizetype against = args.indexOf(QStringLiteral("--against"));
  if (against > 0 && against + 1 < args.size()) {
    const QString earlier = args.at(against + 1);
    args.remove(against, 2);
    int runs = 5;
    const qsizetype runsAt = args.indexOf(QStringLiteral("--runs"));
    if (runsAt > 0 && runsAt + 1 < args.size()) {
      runs = std::max(1, args.at(runsAt + 1).toInt());
      args.remove(runsAt, 2);
    }
    return Compare(QCoreApplication::applicationFilePath(), earlier, runs, args.mid(1));
  }
  const int count = Bench::TakeOption(args, QStringLiteral("--count"), QStringLiteral("0")).toInt();
  const QString only = Bench::TakeOption(args, QStringLiteral("--only"), QString());
  const int repeat = Bench::TakeOption(args, QStringLiteral("--repeat"), QStringLiteral("0")).toInt();
  const QString wordsPath = args.value(1, QStringLiteral(WL_BENCH_WORDS));
  const int columns = args.value(2, QStringLiteral("15")).toInt();
  const int rows = args.value(3, QStringLiteral("15")).toInt();
  const uint32_t seed = args.value(4, QStringLiteral("12345")).toUInt();
  QStringList words = Bench::ReadWords(wordsPath);
  if (count > 0 && count < words.size()) words.resize(count);
  if (words.isEmpty() || columns < 2 || rows < 2) {
    std::fprintf(stderr, "engine_bench: no words in %s or a grid too small\n", qPrintable(wordsPath));
    return 1;
  }
  InitCombiningMarks();
  SeededRandom random(seed);
  const Seam::StandIn<RandomSource> installedRandom(random);
  Globals::gPERandomizePuzzleMaking = true;

  // The engine reads the document's language set; the benchmark's is the default one.
  Prefs::gLangSet = {std::make_shared<LangItem>()};
  Globals::gRandom = std::make_unique<MyRandom>();
  Globals::gRandom->randSeed = static_cast<int32_t>(seed);

  std::printf("engine_bench: %lld words from %s, seed %u\n", static_cast<long long>(words.size()),
              qPrintable(wordsPath), seed);
  struct Configuration {
    const char* name;
    const char* startingPositions;
    int puzzleType;
    bool diagonalAndBackward;
    int runs;
  };
  const Configuration configurations[] = {
      {"crossword, CENTER", "CENTER", 0, false, 3},
      {"crossword, CORNERS+CENTER", "CORNERS+CENTER", 0, false, 1},
      {"word search, across and down", "CORNERS+CENTER", 1, false, 5},
      {"word search, diagonal and backward", "CORNERS+CENTER", 1, true, 5},
  };
  for (const Configuration& configuration : configurations) {
    if (!QString::fromLatin1(configuration.name).contains(only)) continue;
    Globals::gPEStartingPositionType = QString::fromLatin1(configuration.startingPositions);
    Print(configuration.name, columns, rows, words,
          Make(columns, rows, configuration.puzzleType, words, configuration.diagonalAndBackward,
               repeat > 0 ? repeat : configuration.runs));
  }
  return 0;
}
