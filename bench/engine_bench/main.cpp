// Makes crosswords and word searches from a word list with the in-process engine and prints
// what it made and how long it took. Usage: engine_bench [WORDS.txt [COLUMNS [ROWS [SEED]]]]; one answer per line.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>

#include "BenchDocument.h"
#include "prefs/LangItem.h"
#include "core/MyRandom.h"
#include "prefs/Prefs.h"
#include "framework/Resources.h"
#include "prefs/SettingsGlobals.h"
#include "engine/RandomSource.h"
#include "core/xString.h"

namespace {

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

QStringList ReadWords(const QString& path) {
  QFile file(path);
  QStringList words;
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return words;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (!line.isEmpty()) words << line;
  }
  return words;
}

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

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QString wordsPath = args.value(1, QStringLiteral(WL_BENCH_WORDS));
  const int columns = args.value(2, QStringLiteral("15")).toInt();
  const int rows = args.value(3, QStringLiteral("15")).toInt();
  const uint32_t seed = args.value(4, QStringLiteral("12345")).toUInt();
  const QStringList words = ReadWords(wordsPath);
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
  Globals::gPEStartingPositionType = QStringLiteral("CENTER");
  Print("crossword, CENTER", columns, rows, words, Make(columns, rows, 0, words, false, 3));
  Globals::gPEStartingPositionType = QStringLiteral("CORNERS+CENTER");
  Print("crossword, CORNERS+CENTER", columns, rows, words, Make(columns, rows, 0, words, false, 1));
  Print("word search, across and down", columns, rows, words, Make(columns, rows, 1, words, false, 5));
  Print("word search, diagonal and backward", columns, rows, words, Make(columns, rows, 1, words, true, 5));
  return 0;
}
