// Lays a word list into a grid with the in-process engine and prints what it made and how long
// it took. Usage: engine_bench [WORDS.txt [COLUMNS [ROWS [SEED]]]]; one answer per line.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>

#include "BenchDocument.h"
#include "framework/Resources.h"
#include "SettingsGlobals.h"
#include "engine/RandomSource.h"
#include "xString.h"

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

// Grows a crossword from the first answer of the order at the centre: pass after pass every
// unplaced answer is tried at every start around the puzzle and the best cluster is laid.
void GrowCrossword(BenchDocument& doc) {
  PuzzleEngine& engine = doc.Engine();
  const ClueList& clues = doc.Clues();
  const std::vector<int32_t>& order = *doc.BestFitOrderClueIndices();
  if (order.empty()) return;
  doc.InitGrid();
  int32_t x = doc.PuzzleHSize() / 2 - clues[order[0]]->answerLength / 2;
  int32_t y = doc.PuzzleVSize() / 2;
  engine.FindClosestFittingPositionForWord(x, y, 0, clues[order[0]]->answerPrepared4Grid);
  engine.InitPuzzleBBox(GridCoord(x, y));
  if (!engine.AddWordToCPuzzleGrid(order[0], x, y, 0, false)) return;
  for (;;) {
    std::vector<GridWordVectorCluster> candidates;
    for (int32_t index : order) {
      if (!engine.ShouldTryAnswerInGrid(*clues[index], false)) continue;
      for (int32_t direction : {0, 1}) {
        const int32_t length = clues[index]->answerLength;
        for (int32_t cx : engine.GetMinMaxXCoords(direction, length))
          for (int32_t cy : engine.GetMinMaxYCoords(direction, length))
            if (auto cluster = engine.TryAnswerAtPos(index, cx, cy, direction, false))
              candidates.push_back(std::move(*cluster));
      }
    }
    if (candidates.empty()) return;
    engine.PlaceWordAtBestPosition(candidates);
  }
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
  SetEngineRandom(&random);
  Globals::gPERandomizePuzzleMaking = true;

  constexpr int kRuns = 20;
  BenchDocument doc(columns, rows, 0, words);
  QElapsedTimer timer;
  timer.start();
  for (int run = 0; run < kRuns; ++run) GrowCrossword(doc);
  const double msPerRun = static_cast<double>(timer.nsecsElapsed()) / 1e6 / kRuns;
  std::printf("crossword growth %dx%d, %lld words, seed %u: placed %d, links %d, density %.3f, %.2f ms per run (%d runs)\n",
              columns, rows, static_cast<long long>(words.size()), seed, doc.GetPositionedCount(),
              doc.Links(), doc.GetDensityRatio(), msPerRun, kRuns);
  SetEngineRandom(nullptr);
  return 0;
}
