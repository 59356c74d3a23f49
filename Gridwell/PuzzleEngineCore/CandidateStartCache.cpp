/*
 * Keeps the linkable starts in one slot per word, direction and column, with a state beside each.
 * An unknown slot is computed on request, a known one is read back and a skipped one yields
 * nullptr. ForgetColumns returns slots to unknown, so it has to run between laying letters and the
 * next lookup, or stale answers would be served.
 */
#include "Gridwell/PuzzleEngineCore/CandidateStartCache.h"

#include <algorithm>

namespace Gridwell {

CandidateStartCache::CandidateStartCache(const PreparedRun& run, const GridColumnBits& bits,
                                         std::vector<uint64_t>& starts, std::vector<uint8_t>& known)
    : mRun(run),
      mBits(bits),
      mWidth(std::max(0, run.Width())),
      mWordsPerColumn(static_cast<size_t>(bits.WordsPerColumn())),
      mKnown(known),
      mStarts(starts, run.Words().size() * 2 * static_cast<size_t>(mWidth), mWordsPerColumn) {
  mKnown.assign(run.Words().size() * 2 * static_cast<size_t>(mWidth), kUnknown);
}

void CandidateStartCache::Compute(size_t slot, int32_t clueIndex, int32_t direction, int32_t x) {
  const GridWordVector& entry = mRun.Words()[static_cast<size_t>(clueIndex)];
  mBits.LinkableStarts(mRun.LettersOf(entry), entry.letterCount, direction, x, mStarts.Write(slot));
  mKnown[slot] = kKnown;
}

// With letters laid in column 7, a five-letter word forgets its across starts 2 to 8: from 2 its
// last letter covers column 7, from 8 column 7 is the cell before it.
void CandidateStartCache::ForgetColumns(int32_t low, int32_t high) {
  const auto forget = [this](int32_t clueIndex, int32_t direction, int32_t first, int32_t last) {
    first = std::max(first, 0);
    last = std::min(last, mWidth - 1);
    if (first > last) return;
    uint8_t* known = &mKnown[Slot(clueIndex, direction, 0)];
    std::fill(known + first, known + last + 1, kUnknown);
  };
  const std::vector<GridWordVector>& words = mRun.Words();
  for (size_t w = 0; w < words.size(); ++w) {
    const int32_t clueIndex = static_cast<int32_t>(w);
    // Across from x the word reads columns x - 1 to x + length; down, columns x - 1 to x + 1.
    forget(clueIndex, 0, low - words[w].letterCount, high + 1);
    forget(clueIndex, 1, low - 1, high + 1);
  }
}

}  // namespace Gridwell
