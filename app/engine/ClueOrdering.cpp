#include "engine/ClueOrdering.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "engine/EngineSupport.h"

namespace Globals {

IndexArray SortCluesInIndexArray(const ClueList& clues, int32_t strategy,
                                 bool scoreIsWordLength) {
  const int32_t n = static_cast<int32_t>(clues.size());
  IndexArray source(n);
  std::iota(source.begin(), source.end(), 0);
  if (strategy == 1 || strategy == 2) ComputeLetterFrequencyScores(clues, scoreIsWordLength);
  if (strategy == 4) source = SortCluesInIndexArray(clues, 1, scoreIsWordLength);
  if (gPERandomizePuzzleMaking && strategy != 2 && strategy != 4) Shuffle(source);
  if (strategy == 5) return source;
  // The orders by one key, descending with ties in the earlier order, are what a stable sort on
  // the keys read once makes: the merges below took a second on the main thread for a list of
  // 100,000 answers, which this sorts in milliseconds.
  if (strategy == 1 || strategy == 3 || strategy == 4) {
    const auto key = [&clues, strategy](int32_t index) {
      const ClueAndAnswer& clue = *clues[static_cast<size_t>(index)];
      return strategy == 1 ? clue.mLetterFrequencyScore : clue.answerLength;
    };
    std::vector<std::pair<int32_t, int32_t>> keyed;  // key, index
    keyed.reserve(source.size());
    for (const int32_t index : source) keyed.emplace_back(key(index), index);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t k = 0; k < keyed.size(); ++k) source[k] = keyed[k].second;
    return source;
  }

  IndexArray target(n);
  for (int32_t width = 1; width < n; width *= 2) {
    for (int32_t i = 0; i < n; i += 2 * width) {
      BottomUpMerge(source, i, std::min(i + width, n), std::min(i + 2 * width, n), target,
                    clues, strategy);
      Threads::Yield();
    }
    std::swap(source, target);
  }
  return source;
}

void BottomUpMerge(const IndexArray& source, int32_t left, int32_t right, int32_t end,
                   IndexArray& target, const ClueList& clues, int32_t strategy) {
  int32_t i = left;
  int32_t j = right;
  for (int32_t k = left; k < end; ++k) {
    if (i < right && (j >= end || ShouldPositionIndex1BeforeIndex2(clues, source, i, j, strategy))) {
      target[k] = source[i++];
    } else {
      target[k] = source[j++];
    }
    Threads::Yield();
  }
}

bool ShouldPositionIndex1BeforeIndex2(const ClueList& clues, const IndexArray& indices,
                                      int32_t first, int32_t second, int32_t strategy) {
  if (first == second) return false;
  const ClueAndAnswer& a = *clues[indices[first]];
  const ClueAndAnswer& b = *clues[indices[second]];
  switch (strategy) {
    case 1:
      return a.mLetterFrequencyScore >= b.mLetterFrequencyScore;
    case 2:
      return a.mLetterFrequencyScore >= b.mLetterFrequencyScore && !a.Positioned() &&
             !b.Positioned();
    case 3:
    case 4:
      return a.answerLength >= b.answerLength;
    default:
      return false;
  }
}

void ComputeLetterFrequencyScores(const ClueList& clues, bool scoreIsWordLength) {
  if (scoreIsWordLength) {
    for (const auto& clue : clues) {
      clue->mLetterFrequencyScore = clue->answerPrepared4Grid.Len();
      Threads::Yield();
    }
    return;
  }
  const LetterFrequencyTable table = PopulateLetterFrequencyTable(clues);
  for (const auto& clue : clues) {
    clue->ComputeLetterFrequencyScore(table);
    Threads::Yield();
  }
}

LetterFrequencyTable PopulateLetterFrequencyTable(const ClueList& clues) {
  LetterFrequencyTable table;
  for (const auto& clue : clues) {
    const xString& letters = clue->answerPrepared4Grid;
    for (int32_t k = 1; k <= letters.Len(); ++k) {
      ++table[letters.El(k)];
      Threads::Yield();
    }
  }
  return table;
}

bool AreWeDoneYet(const ClueList& clues, int32_t targetCount) {
  return PlacedAnswerCount(clues) >= DoneCount(clues, targetCount);
}

int32_t PlacedAnswerCount(const ClueList& clues) {
  int32_t placed = 0;
  for (const auto& clue : clues) {
    if (clue->Positioned() && clue->mClueType == ClueAndAnswer::Normal) ++placed;
    Threads::Yield();
  }
  return placed;
}

int32_t DoneCount(const ClueList& clues, int32_t targetCount) {
  const int32_t n = static_cast<int32_t>(clues.size());
  if (n == 0) return std::numeric_limits<int32_t>::max();
  return targetCount <= 0 ? n : std::min(targetCount, n);
}

ClueList GetCluesLeft(const ClueList& clues, int32_t targetCount, bool includeBonus) {
  ClueList left;
  if (!AreWeDoneYet(clues, targetCount)) {
    for (const auto& clue : clues) {
      if (clue->mClueType == ClueAndAnswer::Normal && !clue->InUse(false)) left.push_back(clue);
      Threads::Yield();
    }
  }
  if (includeBonus) {
    std::shared_ptr<ClueAndAnswer> bonus = FindBonusClue(clues);
    if (bonus && !bonus->BonusPositioned()) left.push_back(bonus);
  }
  return left;
}

// The order by number is the one the in-place swap loop "for every i, for every j other than i,
// swap entries i and j when i's number is below j's" leaves, equal numbers included. That loop
// takes n² steps (minutes on 100,000 entries); what it does can be followed in n log n:
// - Its first row (i = 0) leaves a largest number first: every larger number met on the way is
//   swapped to the front, the one it replaces going to where it was found.
// - Each later row i finds entries 0 to i−1 in ascending order and inserts entry i among them,
//   which never touches entries beyond i. Carried along that prefix, entry i lands after the
//   entries of its own number; every run of a larger number is pushed one place on, its first
//   entry swapped to its end.
// So each number's run is a sequence that takes new entries at its end and turns (first entry to
// the end) once for every later insertion of a smaller number; the turns are counted per number
// with a Fenwick tree and applied, all at once, when the run is next touched.
namespace {

// A sequence that takes items at its end and turns by any count in logarithmic time: a treap
// ordered by position, each node knowing the size of its subtree.
class TurningSequence {
 public:
  int32_t Size() const { return SizeOf(mRoot); }
  void Append(int32_t item) {
    mNodes.push_back({item, static_cast<uint32_t>(mPriorities()), 1, -1, -1});
    mRoot = Merge(mRoot, static_cast<int32_t>(mNodes.size()) - 1);
  }
  // Moves the first count entries (modulo the size) to the end, in their order.
  void Turn(int64_t count) {
    if (Size() < 2) return;
    const auto [front, back] = Split(mRoot, static_cast<int32_t>(count % Size()));
    mRoot = Merge(back, front);
  }
  void AppendItemsTo(std::vector<int32_t>& items) const {
    std::vector<int32_t> path;
    for (int32_t node = mRoot; node >= 0 || !path.empty();) {
      if (node >= 0) {
        path.push_back(node);
        node = mNodes[node].left;
      } else {
        node = path.back();
        path.pop_back();
        items.push_back(mNodes[node].item);
        node = mNodes[node].right;
      }
    }
  }

 private:
  struct Node {
    int32_t item;
    uint32_t priority;
    int32_t size;
    int32_t left, right;
  };
  int32_t SizeOf(int32_t node) const { return node < 0 ? 0 : mNodes[node].size; }
  void Resize(int32_t node) {
    mNodes[node].size = 1 + SizeOf(mNodes[node].left) + SizeOf(mNodes[node].right);
  }
  int32_t Merge(int32_t first, int32_t second) {
    if (first < 0) return second;
    if (second < 0) return first;
    if (mNodes[first].priority > mNodes[second].priority) {
      mNodes[first].right = Merge(mNodes[first].right, second);
      Resize(first);
      return first;
    }
    mNodes[second].left = Merge(first, mNodes[second].left);
    Resize(second);
    return second;
  }
  // The first count entries and the rest.
  std::pair<int32_t, int32_t> Split(int32_t node, int32_t count) {
    if (node < 0) return {-1, -1};
    if (SizeOf(mNodes[node].left) >= count) {
      const auto [front, back] = Split(mNodes[node].left, count);
      mNodes[node].left = back;
      Resize(node);
      return {front, node};
    }
    const auto [front, back] = Split(mNodes[node].right, count - SizeOf(mNodes[node].left) - 1);
    mNodes[node].right = front;
    Resize(node);
    return {node, back};
  }

  std::vector<Node> mNodes;
  int32_t mRoot = -1;
  std::minstd_rand mPriorities;  // fixed seed: the shape never changes the order, only the speed
};

// How many entries were inserted with each rank of number, summed over the ranks below one.
class InsertionCounts {
 public:
  explicit InsertionCounts(size_t ranks) : mTree(ranks + 1, 0) {}
  void Add(size_t rank) {
    for (size_t k = rank + 1; k < mTree.size(); k += k & (~k + 1)) ++mTree[k];
  }
  int64_t Below(size_t rank) const {
    int64_t sum = 0;
    for (size_t k = rank; k > 0; k -= k & (~k + 1)) sum += mTree[k];
    return sum;
  }

 private:
  std::vector<int64_t> mTree;
};

}  // namespace

void SortCluesByNumber(ClueList& clues) {
  const size_t n = clues.size();
  if (n < 2) return;
  for (size_t j = 1; j < n; ++j) {
    if (clues[0]->number < clues[j]->number) std::swap(clues[0], clues[j]);
  }
  std::vector<int> numbers;
  numbers.reserve(n);
  for (const auto& clue : clues) numbers.push_back(clue->number);
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  const auto rankOf = [&numbers](int number) {
    return static_cast<size_t>(std::lower_bound(numbers.begin(), numbers.end(), number) - numbers.begin());
  };

  struct Run {
    TurningSequence entries;
    int64_t turnsApplied = 0;  // smaller numbers inserted when the run was last brought up to date
  };
  std::vector<Run> runs(numbers.size());
  InsertionCounts inserted(numbers.size());
  for (size_t i = 0; i < n; ++i) {
    const size_t rank = rankOf(clues[i]->number);
    Run& run = runs[rank];
    const int64_t turns = inserted.Below(rank);
    run.entries.Turn(turns - run.turnsApplied);
    run.entries.Append(static_cast<int32_t>(i));
    run.turnsApplied = turns;
    inserted.Add(rank);
    Threads::Yield();
  }
  std::vector<int32_t> order;
  order.reserve(n);
  for (size_t rank = 0; rank < runs.size(); ++rank) {
    runs[rank].entries.Turn(inserted.Below(rank) - runs[rank].turnsApplied);
    runs[rank].entries.AppendItemsTo(order);
  }
  ClueList sorted;
  sorted.reserve(n);
  for (const int32_t index : order) sorted.push_back(std::move(clues[static_cast<size_t>(index)]));
  clues = std::move(sorted);
}

bool IncrementingLoopTest(bool& firstCall, int32_t& index, int32_t low, int32_t high,
                          bool descending) {
  if (descending) {
    if (firstCall) {
      index = high;
      firstCall = false;
    } else {
      --index;
    }
    return index >= low;
  }
  if (firstCall) {
    index = low;
    firstCall = false;
  } else {
    ++index;
  }
  return index <= high;
}

}  // namespace Globals
