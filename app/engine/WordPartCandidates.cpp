/*
 * Prepares the accepted answers for pattern lookup in two ways: bit sets by hashed letter pair,
 * which may let through an answer without the pattern, and exact occurrence lists, kept only when
 * no letter needs comparing by text. Build makes the candidates and their keys first, since both
 * indexes are derived from them. Candidates point into the clue list's answers, so those must stay
 * alive and unchanged while the candidates are used. Long steps yield in between, and a build that
 * is left off clears everything, so no half-built index remains.
 */
#include "engine/WordPartCandidates.h"

#include <QHash>

#include <algorithm>

#include "engine/EngineSupport.h"
#include "framework/CooperativeThread.h"

namespace {

// Sorts by the first of each pair, keeping pairs of one key in their order, and offers the turn
// between its parts: sorted at once, the 1.3 million parts of 100,000 answers held the window
// for over a tenth of a second. Stretches sorted alone and merged, the earlier one first on a tie,
// come out as one stable sort would have them.
// False, the items part sorted, when leaveOff answers true between two stretches.
template <class Pair>
bool StableSortByKeyInTurns(std::vector<Pair>& items, const std::function<bool()>& leaveOff) {
  constexpr size_t kStretch = size_t{1} << 16;
  const auto byKey = [](const Pair& a, const Pair& b) { return a.first < b.first; };
  // Clamping to the end lets the last stretch, and the right half of a merge, be shorter than the
  // rest.
  const auto at = [&items](size_t index) { return items.begin() + static_cast<std::ptrdiff_t>(std::min(index, items.size())); };
  for (size_t begin = 0; begin < items.size(); begin += kStretch) {
    std::stable_sort(at(begin), at(begin + kStretch), byKey);
    Threads::Yield();
    if (leaveOff && leaveOff()) return false;
  }
  // Sorted runs double in width each pass. With 150,000 items the first pass merges the two full
  // stretches and leaves the short third alone, as it has no partner; the second pass, at width
  // 131,072, merges it in.
  for (size_t width = kStretch; width < items.size(); width *= 2) {
    for (size_t begin = 0; begin + width < items.size(); begin += 2 * width) {
      std::inplace_merge(at(begin), at(begin + width), at(begin + 2 * width), byKey);
      Threads::Yield();
      if (leaveOff && leaveOff()) return false;
    }
  }
  return true;
}

}  // namespace

void WordPartCandidates::Build(const ClueList& clues, const std::vector<int32_t>& order, bool rightToLeft,
                               const std::function<bool(const ClueAndAnswer&)>& takesPart,
                               const std::function<bool()>& leaveOff) {
  Clear();
  const auto leavesOff = [this, &leaveOff] {
    if (!leaveOff || !leaveOff()) return false;
    Clear();
    return true;
  };
  const int32_t clueCount = static_cast<int32_t>(clues.size());
  // Counts the whole clue list, not just the order or the accepted entries, so sharesText can be
  // true for a candidate whose twin is not a candidate.
  QHash<QString, int32_t> textCounts;
  for (const auto& clue : clues) {
    ++textCounts[clue->answerPrepared4Grid.ToText()];
    Threads::Yield();
    if (leavesOff()) return;
  }
  // Per answer text: the candidates that took a new text id, to tell equal clusters apart.
  QHash<QString, std::vector<size_t>> firstOfId;
  int32_t ids = 0;
  const int32_t count = std::min(clueCount, static_cast<int32_t>(order.size()));
  for (int32_t i = 0; i < count; ++i) {
    const int32_t clueIndex = order[static_cast<size_t>(i)];
    if (clueIndex < 0 || clueIndex >= clueCount) continue;
    const ClueAndAnswer& clue = *clues[static_cast<size_t>(clueIndex)];
    if (!takesPart(clue)) continue;
    Candidate candidate;
    candidate.clueIndex = clueIndex;
    const QString& text = clue.answerPrepared4Grid.ToText();
    candidate.sharesText = textCounts.value(text) > 1;
    std::vector<size_t>& sameText = firstOfId[text];
    candidate.textId = -1;
    // Equal text alone is not enough, as the letters may be clustered differently. The list holds
    // one candidate per id, so repeated answers do not lengthen it.
    for (size_t other : sameText) {
      const Candidate& first = mCandidates[other];
      if (clues[static_cast<size_t>(first.clueIndex)]->answerPrepared4Grid == clue.answerPrepared4Grid)
        candidate.textId = first.textId;
    }
    if (candidate.textId < 0) {
      candidate.textId = ids++;
      sameText.push_back(mCandidates.size());
    }
    candidate.letters[1] = &clue.answerPrepared4Grid;
    // Across falls back to the plain answer when there is no reversed one; down uses the plain
    // answer in either case.
    candidate.letters[0] = rightToLeft && clue.answerReversed ? clue.answerReversed.get() : candidate.letters[1];
    for (int32_t direction = 0; direction < 2; ++direction) {
      const xString& letters = *candidate.letters[direction];
      // An index rather than a pointer, because mKeys may move its storage as later answers are
      // added.
      candidate.firstKey[direction] = mKeys.size();
      for (int32_t k = 1; k <= letters.Len(); ++k) mKeys.push_back(letters.KeyAt(k));
      candidate.pairs[direction] = Pairs(letters);
    }
    mCandidates.push_back(candidate);
    // Every update of a large list builds these anew: the user gets a turn an answer at a time.
    Threads::Yield();
    if (leavesOff()) return;
  }
  mAnySharedText = std::any_of(mCandidates.begin(), mCandidates.end(), [](const Candidate& c) { return c.sharesText; });
  // Rounded up to whole words: 65 candidates need 2.
  mSetWords = (mCandidates.size() + 63) / 64;
  for (int32_t direction = 0; direction < 2; ++direction) {
    std::vector<uint64_t>& holders = mHolders[direction];
    holders.assign(64 * mSetWords, 0);
    // Each round of the inner loop takes the lowest set bit and clears it. With 2 words per set,
    // candidate 70 holding pair bit 5 sets bit 6 of word 5 * 2 + 1 = 11.
    for (size_t i = 0; i < mCandidates.size(); ++i)
      for (uint64_t pairs = mCandidates[i].pairs[direction]; pairs != 0; pairs &= pairs - 1)
        holders[static_cast<size_t>(std::countr_zero(pairs)) * mSetWords + i / 64] |= uint64_t{1} << (i % 64);
  }
  if (!BuildOccurrences(leaveOff)) Clear();
}

void WordPartCandidates::Clear() {
  mCandidates.clear();
  mKeys.clear();
  mAnySharedText = false;
  mSetWords = 0;
  mAllLettersKeyed = false;
  for (int32_t direction = 0; direction < 2; ++direction) {
    mHolders[direction].clear();
    mOccurrences[direction].clear();
    mOccurrenceRanges[direction].Clear();
  }
}

bool WordPartCandidates::BuildOccurrences(const std::function<bool()>& leaveOff) {
  // One letter of several code points, in either direction's keys, turns the exact lists off for
  // both directions. Occurrences then answers false and the caller has to use the other lookups.
  mAllLettersKeyed = std::none_of(mKeys.begin(), mKeys.end(), [](uint32_t key) { return key == xString::kComplexLetter; });
  for (int32_t direction = 0; direction < 2; ++direction) {
    std::vector<Occurrence>& occurrences = mOccurrences[direction];
    auto& ranges = mOccurrenceRanges[direction];
    occurrences.clear();
    ranges.Clear();
    if (!mAllLettersKeyed) continue;
    std::vector<std::pair<uint64_t, Occurrence>> found;
    for (size_t i = 0; i < mCandidates.size(); ++i) {
      const Candidate& candidate = mCandidates[i];
      const uint32_t* keys = &mKeys[candidate.firstKey[direction]];
      const int32_t count = candidate.letters[direction]->Len();
      // Every offset gives a two-letter pattern and, where room is left, a three-letter one: 5
      // letters make 4 + 3 = 7 entries. PatternKey cannot fail here, given these lengths and the
      // check on mKeys above.
      for (int32_t offset = 0; offset + 2 <= count; ++offset) {
        for (int32_t length = 2; length <= 3 && offset + length <= count; ++length) {
          uint64_t key = 0;
          PatternKey(keys + offset, length, key);
          found.push_back({key, Occurrence{static_cast<uint32_t>(i), offset}});
        }
      }
      Threads::Yield();
      if (leaveOff && leaveOff()) return false;
    }
    // By pattern, and within one pattern in the order found: by candidate, then by offset.
    if (!StableSortByKeyInTurns(found, leaveOff)) return false;
    occurrences.reserve(found.size());
    // Equal patterns now lie side by side, so each gets one half-open range: first is set where
    // the key changes, last moves on with every entry. Keys A, A, B give A 0 to 2 and B 2 to 3.
    for (size_t at = 0; at < found.size(); ++at) {
      if (at == 0 || found[at].first != found[at - 1].first)
        ranges[found[at].first].first = static_cast<uint32_t>(occurrences.size());
      occurrences.push_back(found[at].second);
      ranges[found[at].first].last = static_cast<uint32_t>(occurrences.size());
    }
  }
  return true;
}

uint64_t WordPartCandidates::Pairs(const xString& letters) {
  uint64_t pairs = 0;
  for (int32_t k = 1; k <= letters.Len(); ++k) {
    // With every bit set, the pair filter cannot rule these letters out, leaving the decision to
    // HoldsAt. An answer of fewer than two plain letters has no bits and fails every pattern of
    // plain letters that has a pair.
    if (letters.KeyAt(k) == xString::kComplexLetter) return ~uint64_t{0};
    if (k > 1) pairs |= PairBit(letters.KeyAt(k - 1), letters.KeyAt(k));
  }
  return pairs;
}

bool WordPartCandidates::SameText(const xString& letters, int32_t position, const QString& letter) {
  return SameLetter(letters.El(position), letter);
}
