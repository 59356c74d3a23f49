// One crossword attempt: its own word list and grid, the search that finds the cluster of
// placements adding one word at one position, and the passes that build a whole puzzle from a
// start word. A core is used by one worker thread; only Cancel comes from another.
#pragma once

#include "Gridwell/PuzzleEngineCore/CandidateStartCache.h"
#include "Gridwell/PuzzleEngineCore/ColumnPages.h"
#include "Gridwell/PuzzleEngineCore/GridColumnBits.h"
#include "Gridwell/PuzzleEngineCore/GridTypes.h"
#include "Gridwell/PuzzleEngineCore/PreparedRun.h"
#include "Gridwell/PuzzleEngineCore/SparseValues.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace Gridwell {

// What a linked candidate's search found, kept for later passes. A search reads only the cells
// around the placements it tries and the placed flags of some words, so its answer holds as
// long as no later placement writes into the rectangle of those cells or places one of those
// words (remembered by index modulo 256). A candidate's refusal entry -2 - n names its outcome n.
struct SearchOutcome {
  size_t placementsSeen = 0;  // placements of mPlacementLog checked against it
  GridCoord low;
  GridCoord high;
  uint64_t words[4] = {0, 0, 0, 0};
  bool found = false;
  size_t firstMember = 0;  // in mOutcomeMembers
  int32_t memberCount = 0;
};
// A permanent placement: the cells it wrote and its word.
struct LoggedPlacement {
  GridCoord low;
  GridCoord high;
  int32_t clueIndex;
};
// The storage of an attempt's search that grows with the region it searches and the word list,
// kept by a worker slot from one attempt to the next so that attempts running side by side do
// not ask the allocator for large blocks over and over. Only MakeCPuzzle and the steps it takes
// use it; the results of a finished core never read it.
struct CoreStorage {
  SparseValues refusal;
  std::vector<uint64_t> refusedBits;
  std::vector<SearchOutcome> outcomes;
  std::vector<GridWordVector> outcomeMembers;
  std::vector<LoggedPlacement> placementLog;
  std::vector<uint64_t> candidateStarts;
  std::vector<uint8_t> candidateStartsKnown;
};

class PuzzleEngineCore {
 public:
  enum State : int32_t { kBuilt = 1, kFinished = 2, kCancelled = 3 };

  // Storage left by an earlier attempt is reused; none: the core makes its own.
  PuzzleEngineCore(std::shared_ptr<const PreparedRun> run, bool allowIslands,
                   std::shared_ptr<CoreStorage> storage = nullptr);

  // Set by the run manager before the attempt starts.
  int32_t mMaxNumPlacementAlternativesToCompare = 2001;
  int32_t mTryToFitMaxCount = -1;  // 0 or below: no limit
  int32_t mCountableAnswers = 0;
  bool mTryToMakeDensePuzzle = true;
  bool mRandomizePuzzleMaking = false;
  int32_t mBonusAnswerIndex = -1;
  bool mTextIsRightToLeft = false;
  // The run's stop request, when the run has one: the passes stop at their next candidate once
  // it is set, as after Cancel, and a search under way fails at its next deeper search.
  const std::atomic<bool>* mRunStopRequested = nullptr;

  // The whole attempt from the start word at (x, y); returns true.
  bool MakeCPuzzle(int32_t x, int32_t y, int32_t clueIndex, int32_t direction);
  // From any thread: the passes stop at their next candidate, a search under way at its next
  // deeper search; the clusters found before stay.
  void Cancel() { mState.store(kCancelled, std::memory_order_relaxed); }
  int32_t State() const { return mState.load(std::memory_order_relaxed); }
  bool IsStopping() const {
    return State() == kCancelled || (mRunStopRequested && mRunStopRequested->load(std::memory_order_relaxed));
  }

  // What a core of the run holds that grows with the grid: its cells and its column bits.
  static size_t GridBytes(const PreparedRun& run);

  // Results.
  int32_t AnswersPositionedCount() const { return mAnswersPositionedCount; }
  int32_t BonusAnswerPositioned() const { return mBonusAnswerPositioned; }
  double GetDensityRatio() const;
  const std::vector<GridWordVector>& Words() const { return mWords; }
  const std::vector<GridSpotX2Data>& Grid() const { return mGrid; }
  const PreparedRun& Run() const { return *mRun; }
  int32_t Width() const { return mWidth; }
  int32_t Height() const { return mHeight; }

  // The steps of an attempt, each usable on its own.
  bool WillWordFitOnGridAtPos(const Letter* letters, int32_t length, int32_t x, int32_t xStep, int32_t y,
                              int32_t yStep) const;
  bool ShouldTryAnswerInGrid(const GridWordVector& entry, bool force) const;
  void AddAnswerToGrid(const GridWordVector& placement);
  bool FindClosestFittingPositionForWord(GridWordVector& start) const;
  // The cluster for the word at that position, its letters withdrawn again; false when none.
  bool TryAnswerAtPos(int32_t clueIndex, int32_t x, int32_t y, int32_t direction, bool unlinkedAllowed,
                      GridWordVectorCluster& cluster);
  // True when the candidate is better than the best so far.
  static bool ChooseBestCluster(const GridWordVectorCluster& best, const GridWordVectorCluster& candidate);
  void PlaceWordAtBestPosition(const GridWordVectorCluster& best);
  void UpdateCPuzzle(bool wholeGrid, bool& found, bool& done);
  bool AreWeDoneYet() const;
  bool CanPositionBonusAnswerCPuzzleGrid() const;
  void InitPuzzleBBox(GridCoord at) { mPuzzleBBox[0] = mPuzzleBBox[1] = at; }
  GridCoord BBoxMin() const { return mPuzzleBBox[0]; }
  GridCoord BBoxMax() const { return mPuzzleBBox[1]; }

 private:
  // A side word part waiting to be covered by a crossing word.
  struct QueuedPart {
    PreparedRun::PartOccurrences occurrences;
    GridCoord at;
  };

  GridSpotX2Data& Cell(int32_t x, int32_t y) { return mGrid[static_cast<size_t>(y * mWidth + x)]; }
  const GridSpotX2Data& Cell(int32_t x, int32_t y) const { return mGrid[static_cast<size_t>(y * mWidth + x)]; }
  const Letter* LettersOf(const GridWordVector& entry) const { return mRun->LettersOf(entry); }

  void AddAnswerToGridCore(const GridWordVector& placement, bool remove, bool contingent, int32_t delta);
  void AddContingentAnswerToGrid(const GridWordVector& placement);
  void RemoveContingentAnswerFromGrid(const GridWordVector& placement);
  void UpdatePuzzleBBox(GridCoord start, GridCoord end);
  bool GetGridWordVectorClusterToAdd(GridWordVectorCluster& cluster, int32_t clueIndex, int32_t x, int32_t y,
                                     int32_t direction, bool unlinkedAllowed);
  bool FindGridWordVectorClusterForWordPartAtCoords(GridWordVectorCluster& cluster, const QueuedPart& part,
                                                    int32_t direction);
  bool HasSameLettersAsLastWordTried(int32_t wordIndex);
  // The cells of one line of the grid near a part, each with the letters a word along the line
  // could put there as far as that cell alone tells: its own letter, if no word runs along it
  // there, or for a free cell the letters forming a part some word contains with the letters
  // beside it. Worked out cell by cell as a side word search asks, kept in mLineCells from
  // `base` on while that search runs (the cells do not change under it: every deeper search
  // withdraws what it wrote, or the search ends).
  struct LineCells {
    size_t base;
    int32_t first;  // the line position of mLineCells[base]
    GridCoord at;   // a cell of the line
    int32_t direction;
  };
  static constexpr uint64_t kLineCellKnown = 1;
  static constexpr uint64_t kLineCellPermanent = uint64_t{1} << 62;  // a letter laid for good
  static constexpr uint64_t kLineCellFree = uint64_t{1} << 63;
  uint64_t LineCellLetters(const LineCells& line, int32_t position);
  // Whether the word could lie along the line from `position` as far as its cells and the
  // cells before and after it tell; when not, the search there would refuse it, for good where
  // a letter laid for good refuses it.
  enum class LineVerdict { kMayLie, kRefused, kRefusedForGood };
  LineVerdict MayLieAlong(const LineCells& line, const GridWordVector& entry, int32_t position);
  bool FindSideWordAlong(GridWordVectorCluster& cluster, const QueuedPart& part, int32_t crossing,
                         const LineCells* line);
  std::vector<uint64_t> mLineCells;
  size_t mLineCellsUsed = 0;
  bool CanAnyWordStillCover(const QueuedPart& part, int32_t direction) const;
  // Where the word of an occurrence starts when it runs the crossing way (0 or 1) through the part.
  static GridCoord OccurrenceStart(const QueuedPart& part, const PreparedRun::PartOccurrence& occurrence,
                                   int32_t crossing) {
    return crossing == 1 ? GridCoord{part.at.x, part.at.y - occurrence.position}
                         : GridCoord{part.at.x - occurrence.position, part.at.y};
  }
  // Whether a word of that length from the start, across (0) or down (1), lies inside the grid.
  bool IsInsideGrid(GridCoord start, int32_t length, int32_t direction) const {
    return start.x >= 0 && start.y >= 0 && start.x + (direction == 0 ? length - 1 : 0) < mWidth &&
           start.y + (direction == 1 ? length - 1 : 0) < mHeight;
  }
  void AppendMember(GridWordVectorCluster& cluster, const GridWordVector& member);
  void PopMember(GridWordVectorCluster& cluster);
  // Candidate start columns or rows, ascending or shuffled.
  void GetMinMaxXCoords(std::vector<int32_t>& list, int32_t direction, int32_t letterCount, bool wholeGrid) const;
  void GetMinMaxYCoords(std::vector<int32_t>& list, int32_t direction, int32_t letterCount, bool wholeGrid) const;
  void GetMinMaxCore(std::vector<int32_t>& list, int32_t low, int32_t high) const;
  // The first and last of them along the axis (0 columns, 1 rows), before the grid's edge.
  void GetMinMaxRange(int32_t axis, int32_t direction, int32_t letterCount, bool wholeGrid, int32_t& low,
                      int32_t& high) const;
  std::shared_ptr<CoreStorage> mStorage;
  std::shared_ptr<const PreparedRun> mRun;
  int32_t mWidth;
  int32_t mHeight;
  int32_t mAllowIslands;
  bool mIsMaskClear;
  int32_t mAnswersPositionedCount = 0;
  int32_t mAnswersPositionedCountContingent = 0;
  int32_t mBonusAnswerPositioned = 0;
  std::vector<GridWordVector> mWords;
  std::vector<GridSpotX2Data> mGrid;
  GridCoord mPuzzleBBox[2];
  std::atomic<int32_t> mState{kBuilt};

  // Per word: the direction of its placement in the cluster being built, -1 when not a member.
  std::vector<int8_t> mMemberDirection;
  // Per word: the nearest earlier normal word not placed yet, -1 when none; kept as words are
  // placed, so that the side word search steps straight from one such word to the next.
  std::vector<int32_t> mEarlierOpenWord;
  void LinkEarlierOpenWords();
  std::vector<QueuedPart> mPartQueue;
  GridWordVectorCluster mCandidate;
  GridWordVectorCluster mBestOfPass;
  std::vector<int32_t> mColumns;
  std::vector<int32_t> mRows;
  // Per word, direction 0 or 1 and start cell, what an earlier search there found that later
  // placements cannot change, so that later passes skip the search: refused for good (a letter
  // that differs, a letter right before or after, the grid's edge or mask, a word already
  // running that way, the maximum count reached), or refused while one empty cell of the word
  // stays empty (the letters beside it form a part no word contains or no word can still cover;
  // letters beside a cell only ever grow into longer parts containing that one).
  static constexpr int32_t kRefusedForGood = -1;
  SparseValues& mRefusal;
  size_t RefusalIndex(int32_t clueIndex, int32_t x, int32_t y, int32_t direction) const {
    // Column by column, as the passes visit start cells.
    return (RefusedBitsSlot(clueIndex, direction, x) * static_cast<size_t>(mHeight)) + static_cast<size_t>(y);
  }
  bool IsRefusalCell(int32_t x, int32_t y, int32_t direction) const {
    return direction >= 0 && direction <= 1 && x >= 0 && y >= 0 && x < mWidth && y < mHeight;
  }
  void RecordRefusal(int32_t clueIndex, int32_t x, int32_t y, int32_t direction, int32_t refusal) {
    if (!IsRefusalCell(x, y, direction)) return;
    // A refusal for good is told by its bit alone.
    if (refusal != kRefusedForGood) mRefusal.Set(RefusalIndex(clueIndex, x, y, direction), refusal);
    SetRefusalBit(clueIndex, x, y, direction, refusal == kRefusedForGood ? kForGoodBits : kWhileEmptyBits);
  }
  // The refusals again as bits, per word, direction (0 or 1) and column: the column's refusals
  // for good, beside them the column's refusals while a cell stays empty, then the starts with an
  // outcome kept. A refusal outranks an outcome (such a start is searched afresh and keeps no
  // outcome), so the bits tell without a look-up whether mRefusal holds an outcome for a start.
  enum RefusalBits : size_t { kForGoodBits = 0, kWhileEmptyBits = 1, kOutcomeBits = 2, kRefusalBitSets = 3 };
  void SetRefusalBit(int32_t clueIndex, int32_t x, int32_t y, int32_t direction, RefusalBits set) {
    uint64_t* bits = mRefusedBits.Write(RefusedBitsSlot(clueIndex, direction, x)) + set * mStartRows.size();
    bits[y / 64] |= uint64_t{1} << (y % 64);
  }
  bool HasRefusalBit(int32_t clueIndex, int32_t x, int32_t y, int32_t direction, RefusalBits set) const {
    const uint64_t* bits = RefusedForGood(clueIndex, direction, x) + set * mStartRows.size();
    return ((bits[y / 64] >> (y % 64)) & 1) != 0;
  }
  size_t RefusedBitsSlot(int32_t clueIndex, int32_t direction, int32_t x) const {
    return (static_cast<size_t>(clueIndex) * 2 + static_cast<size_t>(direction)) * static_cast<size_t>(mWidth) +
           static_cast<size_t>(x);
  }
  const uint64_t* RefusedForGood(int32_t clueIndex, int32_t direction, int32_t x) const {
    return mRefusedBits.Read(RefusedBitsSlot(clueIndex, direction, x));
  }
  // A refusal while a cell stays empty reads that cell. Both kinds are asked of their bits first:
  // they share a cache line, where mRefusal costs a look-up and most starts have no refusal at
  // all.
  bool IsKnownRefused(int32_t clueIndex, int32_t x, int32_t y, int32_t direction) {
    if (!IsRefusalCell(x, y, direction)) return false;
    const uint64_t* bits = RefusedForGood(clueIndex, direction, x) + y / 64;
    if ((*bits >> (y % 64)) & 1) return true;
    if (((bits[mStartRows.size()] >> (y % 64)) & 1) == 0) return false;
    const int32_t refusal = mRefusal.Get(RefusalIndex(clueIndex, x, y, direction));
    if (refusal <= 0 || mGrid[static_cast<size_t>(refusal - 1)].spotChar != kNoLetter) return false;
    NoteCells((refusal - 1) % mWidth, (refusal - 1) / mWidth, (refusal - 1) % mWidth, (refusal - 1) / mWidth);
    return true;
  }
  bool IsFitRefusalFinal(int32_t length, int32_t x, int32_t xStep, int32_t y, int32_t yStep) const;

  // TryAnswerAtPos for a linked candidate of a pass, through the outcomes kept.
  bool TryCandidate(int32_t clueIndex, int32_t x, int32_t y, int32_t direction, GridWordVectorCluster& cluster);
  bool IsOutcomeCurrent(SearchOutcome& outcome) const;
  void NoteCells(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    mReads.low.x = std::min(mReads.low.x, x0);
    mReads.low.y = std::min(mReads.low.y, y0);
    mReads.high.x = std::max(mReads.high.x, x1);
    mReads.high.y = std::max(mReads.high.y, y1);
  }
  void NoteUnplacedWord(int32_t clueIndex) { mReads.words[(clueIndex >> 6) & 3] |= uint64_t{1} << (clueIndex & 63); }
  SearchOutcome mReads;  // what the running search has read so far
  std::vector<SearchOutcome>& mOutcomes;
  std::vector<GridWordVector>& mOutcomeMembers;
  std::vector<LoggedPlacement>& mPlacementLog;
  // The permanent letters by column, and a column's candidate start rows taken from them.
  GridColumnBits mColumnBits;
  CandidateStartCache mCandidateStarts;
  std::vector<uint64_t> mStartRows;
  ColumnPages mRefusedBits;
};

}  // namespace Gridwell
