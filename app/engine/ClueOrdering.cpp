#include "engine/ClueOrdering.h"

#include <algorithm>
#include <limits>
#include <numeric>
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

void SortCluesByNumber(ClueList& clues) {
  const size_t n = clues.size();
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) {
      if (i != j && clues[i]->number < clues[j]->number) std::swap(clues[i], clues[j]);
      Threads::Yield();
    }
  }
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
