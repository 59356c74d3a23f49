/*
 * Turns a run's words and mask into numbered letters and lookup tables that are not changed once
 * construction ends. Words and mask cells are read first, because both hand out letter numbers
 * through Intern and the tables are sized by how many there are. BuildPartIndex then sorts the
 * two- and three-letter parts of the normal words into groups, reached through a hash table and,
 * for small alphabets, a direct table as well. BuildPartLetters comes last, since it asks FindPart
 * about every pair of neighbours. A stop request leaves the constructor by exception, so no
 * half-built run is ever handed out.
 */
#include "Gridwell/PuzzleEngineCore/PreparedRun.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace Gridwell {

namespace {

constexpr size_t kWordsPerStopLook = 1024;

// Throws PreparedRun::Stopped once the run is asked to stop; only a count that is a multiple of
// kWordsPerStopLook looks.
void LookAtStop(const std::atomic<bool>* stop, size_t count) {
  // A count of 0 passes the test too, so LookAtStop(stop, 0) looks unconditionally. With a null
  // flag nothing is thrown.
  if (count % kWordsPerStopLook == 0 && stop && stop->load(std::memory_order_relaxed)) throw PreparedRun::Stopped{};
}

}  // namespace

PreparedRun::PreparedRun(const std::vector<XString>& words, const std::vector<std::string>& mask, int32_t width,
                         int32_t height, const std::atomic<bool>* stop)
    : mWidth(width), mHeight(height) {
  // Takes index 0, so the first text interned gets number 1 and each number is also its text's
  // index.
  mLetterTexts.emplace_back();  // kNoLetter

  std::map<std::vector<Letter>, int32_t> classes;
  mWords.reserve(words.size());
  for (size_t i = 0; i < words.size(); ++i) {
    LookAtStop(stop, i);
    const XString& word = words[i];
    GridWordVector entry;
    entry.clueIndex = static_cast<int32_t>(i);
    entry.clueType = word.clueType;
    entry.score = word.score;
    entry.letterOffset = static_cast<int32_t>(mLetterPool.size());
    entry.letterCount = word.LetterCount();
    mLongestWord = std::max(mLongestWord, entry.letterCount);
    for (const std::string& letter : word.letters) mLetterPool.push_back(Intern(letter));
    mWords.push_back(entry);
    // This word's letters were pushed last, so the pool from its offset to the end is exactly this
    // word.
    std::vector<Letter> key(mLetterPool.begin() + entry.letterOffset, mLetterPool.end());
    // A new letter sequence gets the next free number, a known one keeps its own: CAT, DOG, CAT
    // give classes 0, 1, 0, and later sizes 2 and 1, so both CATs have a twin and DOG has none.
    mSameLettersClass.push_back(classes.try_emplace(std::move(key), static_cast<int32_t>(classes.size())).first->second);
  }
  std::vector<int32_t> classSizes(classes.size(), 0);
  for (int32_t sameLetters : mSameLettersClass) ++classSizes[static_cast<size_t>(sameLetters)];
  mHasLetterTwin.reserve(mSameLettersClass.size());
  for (int32_t sameLetters : mSameLettersClass) mHasLetterTwin.push_back(classSizes[static_cast<size_t>(sameLetters)] > 1);

  // Widened before multiplying, so a large grid does not overflow 32 bits; a width or height of
  // zero or less gives no cells.
  const int64_t cellCount = width > 0 && height > 0 ? int64_t{width} * height : 0;
  mCellCount = static_cast<size_t>(cellCount);
  for (int64_t i = 0; i < cellCount && i < static_cast<int64_t>(mask.size()); ++i) {
    const std::string& value = mask[static_cast<size_t>(i)];
    GridSpotX2Data cell;
    // The first byte is the value's digit and the rest is the letter: "3A" gives value 3 and
    // letter A.
    if (!value.empty()) cell.maskValue = static_cast<int32_t>(static_cast<unsigned char>(value[0])) - '0';
    if (value.size() > 1) cell.maskLetter = Intern(value.substr(1));
    if (cell.maskValue == 0 && cell.maskLetter == kNoLetter) continue;
    if (cell.maskValue != 0) mIsMaskClear = false;
    // Allocated at the first cell that differs from a plain one. A cell with a letter but value 0
    // gets here too, yet leaves mIsMaskClear true.
    if (mMaskGrid.empty()) mMaskGrid.resize(mCellCount);
    mMaskGrid[static_cast<size_t>(i)] = cell;
  }
  BuildPartIndex(stop);
  LookAtStop(stop, 0);
  BuildPartLetters();
}

Letter PreparedRun::Intern(const std::string& text) {
  const auto [found, added] = mLetterNumbers.try_emplace(text, static_cast<Letter>(mLetterTexts.size()));
  if (added) mLetterTexts.push_back(text);
  return found->second;
}

Letter PreparedRun::FindLetter(const std::string& text) const {
  const auto found = mLetterNumbers.find(text);
  return found == mLetterNumbers.end() ? kNoLetter : found->second;
}

PreparedRun::PartKey PreparedRun::MakeKey(const Letter* part, int32_t length) {
  PartKey key;
  // Unused places keep kNoLetter, so a two-letter part never equals a three-letter one.
  for (int32_t i = 0; i < length && i < 3; ++i) key.letters[i] = part[i];
  return key;
}

size_t PreparedRun::HashKey(const PartKey& key) {
  uint64_t h = key.letters[0];
  h = h * 0x9E3779B97F4A7C15ull + key.letters[1];
  h = h * 0x9E3779B97F4A7C15ull + key.letters[2];
  // Only the low bits choose a slot, so the high bits are folded down into them.
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return static_cast<size_t>(h ^ (h >> 32));
}

// Side word parts are one letter of a new word with one or two letters beside it, so only
// parts of up to three letters are ever looked up; only normal words can cover them.
void PreparedRun::BuildPartIndex(const std::atomic<bool>* stop) {
  struct Found {
    PartKey key;
    int32_t wordIndex;
    int32_t position;
  };
  std::vector<Found> found;
  for (const GridWordVector& entry : mWords) {
    LookAtStop(stop, static_cast<size_t>(entry.clueIndex));
    if (entry.clueType != 0) continue;
    const Letter* letters = LettersOf(entry);
    for (int32_t length = 2; length <= 3; ++length)
      for (int32_t p = 0; p + length <= entry.letterCount; ++p)
        found.push_back({MakeKey(letters + p, length), entry.clueIndex, p});
  }
  // Equal keys end up side by side, and within a key the order is word index, then position, which
  // FindPart promises its callers.
  const auto order = [](const Found& a, const Found& b) {
    return std::tie(a.key.letters[0], a.key.letters[1], a.key.letters[2], a.wordIndex, a.position) <
           std::tie(b.key.letters[0], b.key.letters[1], b.key.letters[2], b.wordIndex, b.position);
  };
  LookAtStop(stop, 0);
  // The sort cannot be interrupted, hence a look on either side of it.
  std::sort(found.begin(), found.end(), order);
  LookAtStop(stop, 0);

  size_t groups = 0;
  for (size_t i = 0; i < found.size(); ++i)
    if (i == 0 || !(found[i].key == found[i - 1].key)) ++groups;
  // Doubling to at least twice the groups keeps half the slots or more free, so probing always
  // meets a free one: 9 groups need 18, which gives 32.
  size_t capacity = 16;
  while (capacity < groups * 2) capacity *= 2;
  mPartSlots.assign(capacity, PartSlot{});
  mOccurrences.reserve(found.size());

  for (size_t i = 0; i < found.size();) {
    size_t end = i;
    const auto begin = static_cast<uint32_t>(mOccurrences.size());
    while (end < found.size() && found[end].key == found[i].key) {
      mOccurrences.push_back(
          {found[end].wordIndex, found[end].position, mWords[static_cast<size_t>(found[end].wordIndex)].letterCount});
      ++end;
    }
    // Each group has at least one occurrence, so a filled slot never looks free. On a collision
    // the next slot is tried, wrapping at the end.
    size_t slot = HashKey(found[i].key) & (capacity - 1);
    while (mPartSlots[slot].begin != mPartSlots[slot].end) slot = (slot + 1) & (capacity - 1);
    mPartSlots[slot] = {found[i].key, begin, static_cast<uint32_t>(mOccurrences.size())};
    i = end;
  }

  const size_t side = mLetterTexts.size();
  constexpr size_t kLargestTable = size_t{1} << 18;
  // Returning here leaves mPartTableSide at 0, which sends FindPart to the hash table instead.
  if (side * side * side > kLargestTable || groups >= kMostTableGroups) return;
  mPartTableSide = side;
  mPartTable.assign(side * side * side, 0);
  // Entry 0 is the empty range, so table cells left at 0 mean that no normal word contains the
  // part.
  mPartGroups.assign(1, PartOccurrences{});
  for (const PartSlot& slot : mPartSlots) {
    if (slot.begin == slot.end) continue;
    const PartKey& key = slot.key;
    // With a side of 27, the two-letter part 1, 2 lands at (1 × 27 + 2) × 27 + 0 = 783.
    mPartTable[(key.letters[0] * side + key.letters[1]) * side + key.letters[2]] =
        static_cast<uint16_t>(mPartGroups.size());
    // These pointers reach into mOccurrences, so they are taken only after its last push_back.
    mPartGroups.push_back(PartOccurrences{mOccurrences.data() + slot.begin, mOccurrences.data() + slot.end});
  }
}

void PreparedRun::BuildPartLetters() {
  const size_t side = mLetterTexts.size();
  if (side > static_cast<size_t>(kMostLettersForPartLetters)) return;
  mPartLetters.assign(side * side, 0);
  for (Letter before = 0; before < side; ++before) {
    for (Letter after = 0; after < side; ++after) {
      uint64_t& letters = mPartLetters[before * side + after];
      for (Letter letter = 1; letter < side; ++letter) {
        Letter part[3];
        int32_t length = 0;
        if (before != kNoLetter) part[length++] = before;
        part[length++] = letter;
        if (after != kNoLetter) part[length++] = after;
        // With no neighbour on either side there is no part to form, so every letter is allowed.
        if (length == 1 || !FindPart(part, length).empty()) letters |= uint64_t{1} << letter;
      }
    }
  }
}

PreparedRun::PartOccurrences PreparedRun::FindPartHashed(const Letter* part, int32_t length) const {
  if (length < 2 || length > 3 || mPartSlots.empty()) return {};
  const PartKey key = MakeKey(part, length);
  const size_t mask = mPartSlots.size() - 1;
  // Follows the same probe path as the insertion. Slots are never emptied again, so a free one
  // proves the part is absent.
  for (size_t slot = HashKey(key) & mask;; slot = (slot + 1) & mask) {
    const PartSlot& candidate = mPartSlots[slot];
    if (candidate.begin == candidate.end) return {};
    if (candidate.key == key) return {mOccurrences.data() + candidate.begin, mOccurrences.data() + candidate.end};
  }
}

}  // namespace Gridwell
