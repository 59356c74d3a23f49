#pragma once
// The answers a crossword's word part may be laid through, in the order the search tries them,
// prepared once so that the search, which looks for a part of two or three letters many times
// an update, compares small integer letter keys instead of texts.
#include <bit>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "model/ClueAndAnswer.h"
#include "core/xString.h"
#include "engine/FlatKeyMap.h"

class WordPartCandidates {
 public:
  struct Candidate {
    int32_t clueIndex = 0;
    int32_t textId = 0;       // candidates with equal answers (texts and clusters) share it
    bool sharesText = false;  // some other entry of the clue list has the same answer text
    // Per direction (0 across, 1 down): the letters as laid that way, the first of their keys
    // in mKeys, and which pairs of neighbouring letters they hold (see PairBit).
    const xString* letters[2] = {};
    size_t firstKey[2] = {};
    uint64_t pairs[2] = {};
  };

  // The entries of the order, in order, that takePart accepts. Across, the letters of a
  // right-to-left text are the reversed answer. leaveOff, when given, is asked between the
  // steps of the build (an answer, a stretch of the sort); once it answers true the build ends
  // there with no candidates at all.
  void Build(const ClueList& clues, const std::vector<int32_t>& order, bool rightToLeft,
             const std::function<bool(const ClueAndAnswer&)>& takesPart, const std::function<bool()>& leaveOff = {});
  const std::vector<Candidate>& Candidates() const { return mCandidates; }
  // The keys of the candidate's letters laid in the direction, one per letter.
  const uint32_t* Keys(const Candidate& candidate, int32_t direction) const {
    return mKeys.data() + candidate.firstKey[direction];
  }
  // A candidate (its place in Candidates) holding a pattern from the 0-based offset on.
  struct Occurrence {
    uint32_t candidate;
    int32_t offset;
  };
  // Where the pattern of two or three letters occurs in the candidates' letters laid in the
  // direction, by candidate in order and then by offset: exactly the offsets HoldsAt accepts.
  // False when that is not kept: a letter of several code points, in the pattern or in some
  // candidate, can only be compared by its text.
  bool Occurrences(int32_t direction, const uint32_t* keys, int32_t length, const Occurrence*& first,
                   const Occurrence*& last) const {
    uint64_t key = 0;
    if (!mAllLettersKeyed || !PatternKey(keys, length, key)) return false;
    first = last = nullptr;
    if (const Range* found = mOccurrenceRanges[direction].Find(key)) {
      first = mOccurrences[direction].data() + found->first;
      last = mOccurrences[direction].data() + found->last;
    }
    return true;
  }
  // Whether two candidates have the same answer text; only then can the search's skipping of
  // an answer equal to one that failed come into play.
  bool AnySharedText() const { return mAnySharedText; }
  // Calls visit(candidate) on the candidates, in order, that MayHold the pattern, until one
  // call answers true; answers whether one did. Found through one bit set per pair of
  // neighbouring letters, so the candidates without the pattern cost nothing.
  template <typename Visit>
  bool ForEachMayHold(int32_t direction, const uint32_t* keys, int32_t length, Visit visit) const {
    uint64_t wanted = 0;
    for (int32_t k = 0; k < length; ++k) {
      if (keys[k] == xString::kComplexLetter) {
        wanted = 0;
        break;
      }
      if (k > 0) wanted |= PairBit(keys[k - 1], keys[k]);
    }
    const uint64_t* holders = mHolders[direction].data();
    for (size_t word = 0; word < mSetWords; ++word) {
      uint64_t bits = word + 1 < mSetWords || mCandidates.size() % 64 == 0
                          ? ~uint64_t{0}
                          : (uint64_t{1} << (mCandidates.size() % 64)) - 1;
      for (uint64_t pairs = wanted; pairs != 0; pairs &= pairs - 1)
        bits &= holders[static_cast<size_t>(std::countr_zero(pairs)) * mSetWords + word];
      for (; bits != 0; bits &= bits - 1)
        if (visit(mCandidates[word * 64 + static_cast<size_t>(std::countr_zero(bits))])) return true;
    }
    return false;
  }

  // False only when the candidate's letters laid in the direction hold the pattern nowhere.
  static bool MayHold(const Candidate& candidate, int32_t direction, const uint32_t* keys, int32_t length) {
    uint64_t wanted = 0;
    for (int32_t k = 0; k < length; ++k) {
      if (keys[k] == xString::kComplexLetter) return true;
      if (k > 0) wanted |= PairBit(keys[k - 1], keys[k]);
    }
    return (candidate.pairs[direction] & wanted) == wanted;
  }
  // Whether the letters laid in the direction hold the pattern (keys and texts of its letters)
  // from the 0-based offset on; the letters reach that far.
  bool HoldsAt(const Candidate& candidate, int32_t direction, int32_t offset, const uint32_t* keys,
               const QString* const* texts, int32_t length) const {
    const uint32_t* own = &mKeys[candidate.firstKey[direction] + static_cast<size_t>(offset)];
    for (int32_t k = 0; k < length; ++k) {
      const bool same = own[k] != xString::kComplexLetter && keys[k] != xString::kComplexLetter
                            ? own[k] == keys[k]
                            : SameText(*candidate.letters[direction], offset + k + 1, *texts[k]);
      if (!same) return false;
    }
    return true;
  }

 private:
  static bool SameText(const xString& letters, int32_t position, const QString& letter);
  // The bit of a pair of letter keys in a candidate's pairs; a letter of several code points
  // could match by text alone, so letters holding one get every bit.
  static uint64_t PairBit(uint32_t first, uint32_t second) {
    return uint64_t{1} << ((first * 0x9E3779B1u + second) * 0x85EBCA6Bu >> 26);
  }
  static uint64_t Pairs(const xString& letters);
  // The keys of two or three letters of one code point each side by side; false for others.
  static bool PatternKey(const uint32_t* keys, int32_t length, uint64_t& key) {
    if (length < 2 || length > 3) return false;
    key = 0;
    for (int32_t k = 0; k < length; ++k) {
      if (keys[k] == xString::kComplexLetter) return false;
      // A code point takes 21 bits, and so does one more, which keeps a letter apart from none.
      key |= static_cast<uint64_t>(keys[k] + 1) << (21 * k);
    }
    return true;
  }
  // False when the build left off.
  bool BuildOccurrences(const std::function<bool()>& leaveOff);
  // No candidates, as a build that left off has them.
  void Clear();

  std::vector<Candidate> mCandidates;
  std::vector<uint32_t> mKeys;
  bool mAnySharedText = false;
  // Per direction and pair bit, the candidates whose pairs hold it: mSetWords 64-bit words each.
  size_t mSetWords = 0;
  std::vector<uint64_t> mHolders[2];
  // Per direction: every pattern's occurrences, and where they lie in mOccurrences by pattern key.
  bool mAllLettersKeyed = false;
  std::vector<Occurrence> mOccurrences[2];
  struct Range {
    uint32_t first = 0, last = 0;
  };
  FlatKeyMap<Range> mOccurrenceRanges[2];
};
