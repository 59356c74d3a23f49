// What every attempt of one run reads and none changes: the run's letters numbered, its word
// list in the search's form, the mask cells, and where each two- and three-letter word part
// occurs in the normal words. Built once per run, shared by the attempts' cores.
#pragma once

#include "Gridwell/PuzzleEngineCore/GridTypes.h"
#include "Gridwell/PuzzleEngineCore/XString.h"

#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

namespace Gridwell {

class PreparedRun {
 public:
  struct PartOccurrence {
    int32_t wordIndex;
    int32_t position;
    int32_t wordLength;  // the word's letter count, so that a search can tell where it would end
  };
  struct PartOccurrences {
    const PartOccurrence* begin = nullptr;
    const PartOccurrence* end = nullptr;
    bool empty() const { return begin == end; }
  };

  // What the constructor throws when the run is asked to stop while it is built.
  struct Stopped {};

  // On 100,000 words this takes a good part of a second: with a stop flag given, the
  // construction looks at it every thousand words or so and between its steps.
  PreparedRun(const std::vector<XString>& words, const std::vector<std::string>& mask, int32_t width, int32_t height,
              const std::atomic<bool>* stop = nullptr);

  int32_t Width() const { return mWidth; }
  int32_t Height() const { return mHeight; }

  // One entry per word, clue index = position, not placed.
  const std::vector<GridWordVector>& Words() const { return mWords; }
  const Letter* LettersOf(const GridWordVector& entry) const { return mLetterPool.data() + entry.letterOffset; }
  // Words with the same class number have the same letters.
  int32_t SameLettersClass(int32_t wordIndex) const { return mSameLettersClass[static_cast<size_t>(wordIndex)]; }
  // Whether some other word has the same letters.
  bool HasLetterTwin(int32_t wordIndex) const { return mHasLetterTwin[static_cast<size_t>(wordIndex)] != 0; }

  // The cells of an empty grid, each built from its mask string (open beyond the list's end).
  std::vector<GridSpotX2Data> EmptyGrid() const {
    return mMaskGrid.empty() ? std::vector<GridSpotX2Data>(mCellCount) : mMaskGrid;
  }
  // The same cells while the mask gives some cell a value or a letter; empty when every cell is
  // a plain open one, so that a large grid without a mask is not held twice.
  const std::vector<GridSpotX2Data>& MaskGrid() const { return mMaskGrid; }
  bool IsMaskClear() const { return mIsMaskClear; }

  // How many letter numbers the run gave out, kNoLetter included: every letter is below it.
  int32_t LetterCount() const { return static_cast<int32_t>(mLetterTexts.size()); }
  // The bytes of a letter; the empty text for kNoLetter.
  const std::string& LetterText(Letter letter) const { return mLetterTexts[letter]; }
  // The number the run gave those bytes; kNoLetter when no word or mask cell holds them.
  Letter FindLetter(const std::string& text) const;

  // The most letters of any word.
  int32_t LongestWord() const { return mLongestWord; }

  // Whether PartLetters knows the run's letters: alphabets of at most kMostLettersForPartLetters
  // letters, so that a letter set fits in the bits 1 to 61 of a word.
  bool HasPartLetters() const { return !mPartLetters.empty(); }
  // The letters that form, with `before` and `after` beside them across a word (kNoLetter for
  // none), a part some normal word contains, as bits by letter number: what a word may put into
  // a free cell with those letters beside it. Every letter where neither is a letter.
  uint64_t PartLetters(Letter before, Letter after) const {
    return mPartLetters[static_cast<size_t>(before) * mLetterTexts.size() + after];
  }
  static constexpr int32_t kMostLettersForPartLetters = 62;

  // Every (normal word, position) at which the part of 1 to 3 letters occurs, by word index and
  // then position. Empty when no normal word contains it.
  PartOccurrences FindPart(const Letter* part, int32_t length) const {
    if (mPartTableSide == 0) return FindPartHashed(part, length);
    if (length < 2 || length > 3) return {};
    const Letter third = length == 3 ? part[2] : kNoLetter;
    return mPartGroups[mPartTable[(part[0] * mPartTableSide + part[1]) * mPartTableSide + third]];
  }

 private:
  struct PartKey {
    Letter letters[3] = {kNoLetter, kNoLetter, kNoLetter};
    bool operator==(const PartKey&) const = default;
  };
  struct PartSlot {
    PartKey key;
    uint32_t begin = 0;
    uint32_t end = 0;  // begin == end: a free slot
  };
  PartOccurrences FindPartHashed(const Letter* part, int32_t length) const;
  static PartKey MakeKey(const Letter* part, int32_t length);
  static size_t HashKey(const PartKey& key);

  Letter Intern(const std::string& text);
  void BuildPartIndex(const std::atomic<bool>* stop);

  int32_t mWidth;
  int32_t mHeight;
  std::unordered_map<std::string, Letter> mLetterNumbers;
  std::vector<std::string> mLetterTexts;
  std::vector<Letter> mLetterPool;
  std::vector<GridWordVector> mWords;
  std::vector<int32_t> mSameLettersClass;
  std::vector<uint8_t> mHasLetterTwin;
  size_t mCellCount = 0;
  std::vector<GridSpotX2Data> mMaskGrid;
  bool mIsMaskClear = true;
  std::vector<PartOccurrence> mOccurrences;
  std::vector<PartSlot> mPartSlots;  // open addressing, a power of two long
  // For small alphabets, every part's occurrences straight by its letters' numbers:
  // ((a × n + b) × n + c) with n letters + 1 and c kNoLetter for a two-letter part. The table
  // holds the number of the part's entry in mPartGroups (0: the empty one), small enough for
  // the search's lookups to stay in the cache; so it is kept only while those numbers fit in
  // 16 bits.
  static constexpr size_t kMostTableGroups = 0xFFFF;
  std::vector<uint16_t> mPartTable;
  std::vector<PartOccurrences> mPartGroups;
  size_t mPartTableSide = 0;
  int32_t mLongestWord = 0;
  std::vector<uint64_t> mPartLetters;  // by (before, after), LetterCount() × LetterCount()
  void BuildPartLetters();
};

}  // namespace Gridwell
