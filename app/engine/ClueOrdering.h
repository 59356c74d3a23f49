#pragma once
// The order in which a run tries the answers of a clue list, the letter-frequency scores that
// order by how many crossings an answer can offer, and the small list helpers the engine and
// the puzzle-making controller share.
#include <cstdint>
#include <vector>

#include "model/ClueAndAnswer.h"
#include "engine/RandomSource.h"

// Positions in a clue list: entry k names the k-th answer to try.
using IndexArray = std::vector<int32_t>;

namespace Globals {

// The order strategies: 1 by letter-frequency score, 2 unplaced answers by score (updates),
// 3 by length (word searches), 4 by length then score (new crosswords), 5 the list order
// (the second client batch mode). Strategies 1, 2 and 4 write every entry's score. When the
// engine's randomizing switch is set, strategies 1, 3 and 5 start from a shuffled order.
IndexArray SortCluesInIndexArray(const ClueList& clues, int32_t strategy,
                                 bool scoreIsWordLength);
// Merges the source runs [left, right) and [right, end) into target[left, end); ties take
// the left run, so the sort keeps the earlier order among equal keys.
void BottomUpMerge(const IndexArray& source, int32_t left, int32_t right, int32_t end,
                   IndexArray& target, const ClueList& clues, int32_t strategy);
bool ShouldPositionIndex1BeforeIndex2(const ClueList& clues, const IndexArray& indices,
                                      int32_t first, int32_t second, int32_t strategy);

// Every entry's score: the occurrences of its characters in the other answers, or its length.
void ComputeLetterFrequencyScores(const ClueList& clues, bool scoreIsWordLength);
// How often each character occurs over the prepared answers of every entry.
LetterFrequencyTable PopulateLetterFrequencyTable(const ClueList& clues);

// The normal entries still to be placed (none once the target is met), then the bonus entry
// when asked for and its letters are not placed. A target of 0 or less means every entry.
ClueList GetCluesLeft(const ClueList& clues, int32_t targetCount, bool includeBonus);
// Whether the placed normal entries reach the target (0 or less: the list's length).
bool AreWeDoneYet(const ClueList& clues, int32_t targetCount);
// The placed normal entries of the list.
int32_t PlacedAnswerCount(const ClueList& clues);
// How many placed normal entries AreWeDoneYet asks of the list for a target count: the target,
// the list's length for a target of 0 or less or past it, and more than any count for an empty
// list. A loop that places answers itself counts them against it instead of asking again.
int32_t DoneCount(const ClueList& clues, int32_t targetCount);
// Reorders the list itself by ascending clue number.
void SortCluesByNumber(ClueList& clues);
// One step of a loop running up or down from low to high: sets index on the first call,
// moves it on later calls, and answers whether it is still inside the bounds.
bool IncrementingLoopTest(bool& firstCall, int32_t& index, int32_t low, int32_t high,
                          bool descending);

}  // namespace Globals
