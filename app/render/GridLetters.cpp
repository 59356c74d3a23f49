// The grid's letter case and the filler letters of word searches. The renderer keeps the
// alphabet of its last grid drawing, from which the other outputs of the same document draw.
#include "render/PageRenderer.h"

#include "render/PageRoutineSupport.h"
#include "render/PreviewDocumentWindow.h"
#include "core/MyRandom.h"
#include "model/PuzzleState.h"
#include "prefs/LangItem.h"
#include "prefs/Prefs.h"
#include "framework/CooperativeThread.h"

#include <algorithm>
#include <vector>

namespace {
const QString kDefaultAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

PageRenderer::PageRenderer(PreviewDocumentWindow& window)
    : mMainWindow(window), mXAlphaSet(kDefaultAlphabet) {}

void PageRenderer::ApplyCaseToGrid() {
  PuzzleState* state = mMainWindow.GetPuzzleState();
  if (!state) return;
  WordGrid& grid = state->mWordGrid;
  for (int y = 0; y <= grid.MaxY(); ++y) {
    for (int x = 0; x <= grid.MaxX(); ++x) {
      GridClass* cell = grid.At(x, y);
      if (cell && !cell->c.isEmpty()) cell->c = LangItem::ApplyCase(cell->c, mMainWindow);
      Threads::Yield();
    }
    Threads::Yield();
  }
}

void PageRenderer::SetupAlphaSet() {
  const LangItem& set = *Prefs::gLangSet.at(size_t(mMainWindow.GetLanguage()));
  QString letters = set.wordSearchLetterSet;
  // The default alphabet is cased too, so a lower-case set without letters fills with a to z.
  if (letters.isEmpty()) letters = kDefaultAlphabet;
  mXAlphaSet = xString(LangItem::ApplyCase(letters, mMainWindow));
}

void PageRenderer::StartFillerLetters(int32_t documentSeed) {
  Globals::SeedFillerLetters(documentSeed);
  SetupAlphaSet();
}

QStringList PageRenderer::NextRowOfFillerLetters(int columns) {
  std::vector<int> positions;
  NextRowOfFillerPositions(columns, positions);
  QStringList letters;
  letters.reserve(columns);
  for (int position : positions) letters.append(FillerLetter(position));
  return letters;
}

void PageRenderer::NextRowOfFillerPositions(int columns, std::vector<int>& positions) {
  const bool rightToLeft = mMainWindow.IsTextRightToLeft();
  positions.assign(size_t(std::max(columns, 0)), 0);
  for (int step = 0; step < columns; ++step)
    positions[size_t(Globals::FillerLetterColumn(step, columns, rightToLeft))] = NextFillerPosition();
}

QString PageRenderer::GetRandomLetter() { return FillerLetter(NextFillerPosition()); }

int PageRenderer::NextFillerPosition() {
  // Exactly one generator step per call, even when there is nothing to pick from: the letters
  // of every later cell depend on it.
  const double r = Globals::gRandom->NewNumber();
  const int count = mXAlphaSet.Len();
  if (count == 0) return 0;
  // 0 <= r < 1, so every letter of the alphabet has the same chance and the position never
  // passes the last one.
  return PageRoutines::Int(r * count + 1);
}
