// The linkable candidate starts of every word, direction and column (GridColumnBits'
// LinkableStarts), kept from one pass to the next. A column's answer reads only
// the columns the word would cover and the one on either side, so letters laid in some columns
// make the cache forget just the answers that read them; a pass after one placement mostly
// finds its answers kept. A cell closed to a letter (GridColumnBits::CloseCell) does not make it
// forget: an answer kept from before may still offer a start through that cell, and the search
// refuses it there, as it did when the cell was closed.
#pragma once

#include "Gridwell/PuzzleEngineCore/ColumnPages.h"
#include "Gridwell/PuzzleEngineCore/GridColumnBits.h"
#include "Gridwell/PuzzleEngineCore/PreparedRun.h"

#include <cstdint>
#include <vector>

namespace Gridwell {

class CandidateStartCache {
 public:
  // The cache's answers live in `starts` and `known`, kept by the caller from one attempt to the
  // next; both are sized and cleared here, `starts` holding blocks for the columns asked about.
  CandidateStartCache(const PreparedRun& run, const GridColumnBits& bits, std::vector<uint64_t>& starts,
                      std::vector<uint8_t>& known);

  // The WordsPerColumn words of bits.LinkableStarts(letters of the word, direction 0 or 1,
  // column x) on the letters laid so far; nullptr when the caller skipped the column since.
  const uint64_t* LinkableStarts(int32_t clueIndex, int32_t direction, int32_t x) {
    const size_t slot = Slot(clueIndex, direction, x);
    if (mKnown[slot] == kSkipped) return nullptr;
    if (mKnown[slot] == kUnknown) Compute(slot, clueIndex, direction, x);
    return mStarts.Read(slot);
  }
  // The caller found nothing left to try in the column and skips it until letters laid make the
  // cache forget it.
  void SkipColumn(int32_t clueIndex, int32_t direction, int32_t x) { mKnown[Slot(clueIndex, direction, x)] = kSkipped; }
  // Letters were laid in columns low to high.
  void ForgetColumns(int32_t low, int32_t high);

 private:
  static constexpr uint8_t kUnknown = 0;
  static constexpr uint8_t kKnown = 1;
  static constexpr uint8_t kSkipped = 2;
  void Compute(size_t slot, int32_t clueIndex, int32_t direction, int32_t x);
  size_t Slot(int32_t clueIndex, int32_t direction, int32_t x) const {
    return (static_cast<size_t>(clueIndex) * 2 + static_cast<size_t>(direction)) * static_cast<size_t>(mWidth) +
           static_cast<size_t>(x);
  }

  const PreparedRun& mRun;
  const GridColumnBits& mBits;
  int32_t mWidth;
  size_t mWordsPerColumn;
  std::vector<uint8_t>& mKnown;
  ColumnPages mStarts;  // only the columns the passes asked about hold a block
};

}  // namespace Gridwell
