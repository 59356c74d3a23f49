#include "Gridwell/PuzzleEngineCore/PuzzleEngineCore.h"

#include "Gridwell/PuzzleEngineCore/RandomNumbers.h"

#include <algorithm>
#include <bit>

namespace Gridwell {

PuzzleEngineCore::PuzzleEngineCore(std::shared_ptr<const PreparedRun> run, bool allowIslands,
                                   std::shared_ptr<CoreStorage> storage)
    : mStorage(storage ? std::move(storage) : std::make_shared<CoreStorage>()),
      mRun(std::move(run)),
      mWidth(mRun->Width()),
      mHeight(mRun->Height()),
      mAllowIslands(allowIslands ? 1 : 0),
      mIsMaskClear(mRun->IsMaskClear()),
      mWords(mRun->Words()),
      mGrid(mRun->EmptyGrid()),
      mMemberDirection(mWords.size(), -1),
      mEarlierOpenWord(mWords.size(), -1),
      mRefusal(mStorage->refusal),
      mOutcomes(mStorage->outcomes),
      mOutcomeMembers(mStorage->outcomeMembers),
      mPlacementLog(mStorage->placementLog),
      mColumnBits(*mRun),
      mCandidateStarts(*mRun, mColumnBits, mStorage->candidateStarts, mStorage->candidateStartsKnown),
      mStartRows(static_cast<size_t>(mColumnBits.WordsPerColumn()), 0),
      mRefusedBits(mStorage->refusedBits, mWords.size() * 2 * static_cast<size_t>(std::max(0, mWidth)),
                   mStartRows.size() * kRefusalBitSets) {
  mRefusal.Clear();
  mOutcomes.clear();
  mOutcomeMembers.clear();
  mPlacementLog.clear();
  LinkEarlierOpenWords();
}

size_t PuzzleEngineCore::GridBytes(const PreparedRun& run) {
  const size_t cells = static_cast<size_t>(std::max(0, run.Width())) * static_cast<size_t>(std::max(0, run.Height()));
  return cells * sizeof(GridSpotX2Data) + GridColumnBits::GridBytes(run);
}

bool PuzzleEngineCore::WillWordFitOnGridAtPos(const Letter* letters, int32_t length, int32_t x, int32_t xStep,
                                              int32_t y, int32_t yStep) const {
  if (length <= 0 || x < 0 || x >= mWidth || y < 0 || y >= mHeight) return false;
  const int32_t endX = x + (length - 1) * xStep;
  const int32_t endY = y + (length - 1) * yStep;
  if (endX < 0 || endX >= mWidth || endY < 0 || endY >= mHeight) return false;
  if (!mIsMaskClear) {
    for (int32_t i = 0; i < length; ++i) {
      const GridSpotX2Data& cell = Cell(x + i * xStep, y + i * yStep);
      if (cell.maskValue == 0) continue;
      if (cell.maskValue == 3 && cell.maskLetter == letters[i]) continue;
      return false;
    }
  }
  const int32_t beforeX = x - xStep;
  const int32_t beforeY = y - yStep;
  if (beforeX >= 0 && beforeX < mWidth && beforeY >= 0 && beforeY < mHeight && Cell(beforeX, beforeY).spotChar != kNoLetter)
    return false;
  const int32_t afterX = endX + xStep;
  const int32_t afterY = endY + yStep;
  if (afterX >= 0 && afterX < mWidth && afterY >= 0 && afterY < mHeight && Cell(afterX, afterY).spotChar != kNoLetter)
    return false;
  return true;
}

bool PuzzleEngineCore::ShouldTryAnswerInGrid(const GridWordVector& entry, bool force) const {
  return entry.clueType == 0 && (force || !entry.positioned);
}

// Called after the fit test refused: whether it refused for a reason later placements keep.
bool PuzzleEngineCore::IsFitRefusalFinal(int32_t length, int32_t x, int32_t xStep, int32_t y, int32_t yStep) const {
  const int32_t endX = x + (length - 1) * xStep;
  const int32_t endY = y + (length - 1) * yStep;
  const auto inside = [this](int32_t cx, int32_t cy) { return cx >= 0 && cx < mWidth && cy >= 0 && cy < mHeight; };
  if (length <= 0 || !inside(x, y) || !inside(endX, endY)) return true;
  const auto permanentLetter = [&](int32_t cx, int32_t cy) {
    if (!inside(cx, cy)) return false;
    const GridSpotX2Data& cell = Cell(cx, cy);
    return cell.spotChar != kNoLetter && cell.contingentCount == 0;
  };
  // The mask has refused unless a letter before or after the word did.
  const bool letterBefore = inside(x - xStep, y - yStep) && Cell(x - xStep, y - yStep).spotChar != kNoLetter;
  const bool letterAfter = inside(endX + xStep, endY + yStep) && Cell(endX + xStep, endY + yStep).spotChar != kNoLetter;
  if (!letterBefore && !letterAfter) return true;
  return permanentLetter(x - xStep, y - yStep) || permanentLetter(endX + xStep, endY + yStep);
}

void PuzzleEngineCore::AddAnswerToGridCore(const GridWordVector& placement, bool remove, bool contingent,
                                           int32_t delta) {
  const GridWordVector& entry = mWords[static_cast<size_t>(placement.clueIndex)];
  const Letter* letters = LettersOf(entry);
  const int32_t written = remove ? -1 : placement.clueIndex;
  int32_t x = placement.start.x;
  int32_t y = placement.start.y;
  for (int32_t i = 0; i < entry.letterCount; ++i, x += placement.xInc, y += placement.yInc) {
    GridSpotX2Data& cell = Cell(x, y);
    if (contingent) {
      // A permanent letter stays exactly as it is under a contingent placement.
      if (cell.contingentCount <= 0 && cell.spotChar != kNoLetter) continue;
      cell.contingentCount += delta;
    } else {
      cell.contingentCount = 0;
    }
    cell.spotChar = letters[i];
    cell.wordIndex[placement.direction] = written;
    if (remove && cell.contingentCount == 0) cell.spotChar = kNoLetter;
  }
  int32_t& count = contingent ? mAnswersPositionedCountContingent : mAnswersPositionedCount;
  count += remove ? -1 : 1;
}

void PuzzleEngineCore::AddAnswerToGrid(const GridWordVector& placement) {
  AddAnswerToGridCore(placement, false, false, 0);
  GridWordVector& entry = mWords[static_cast<size_t>(placement.clueIndex)];
  const Letter* letters = LettersOf(entry);
  const GridCoord last{placement.start.x + (entry.letterCount - 1) * placement.xInc,
                       placement.start.y + (entry.letterCount - 1) * placement.yInc};
  mPlacementLog.push_back({{std::min(placement.start.x, last.x), std::min(placement.start.y, last.y)},
                           {std::max(placement.start.x, last.x), std::max(placement.start.y, last.y)},
                           placement.clueIndex});
  for (int32_t i = 0; i < entry.letterCount; ++i)
    mColumnBits.AddLetter(placement.start.x + i * placement.xInc, placement.start.y + i * placement.yInc, letters[i],
                          placement.direction);
  mCandidateStarts.ForgetColumns(std::min(placement.start.x, last.x), std::max(placement.start.x, last.x));
  entry.start = placement.start;
  entry.direction = placement.direction;
  entry.xInc = placement.xInc;
  entry.yInc = placement.yInc;
  entry.positioned = true;
  LinkEarlierOpenWords();
  UpdatePuzzleBBox(placement.start, placement.GetEndCoord(entry.letterCount));
}

void PuzzleEngineCore::AddContingentAnswerToGrid(const GridWordVector& placement) {
  AddAnswerToGridCore(placement, false, true, 1);
}

void PuzzleEngineCore::RemoveContingentAnswerFromGrid(const GridWordVector& placement) {
  AddAnswerToGridCore(placement, true, true, -1);
}

void PuzzleEngineCore::UpdatePuzzleBBox(GridCoord start, GridCoord end) {
  mPuzzleBBox[0].x = std::min(mPuzzleBBox[0].x, start.x);
  mPuzzleBBox[0].y = std::min(mPuzzleBBox[0].y, start.y);
  mPuzzleBBox[1].x = std::max(mPuzzleBBox[1].x, end.x);
  mPuzzleBBox[1].y = std::max(mPuzzleBBox[1].y, end.y);
}

void PuzzleEngineCore::AppendMember(GridWordVectorCluster& cluster, const GridWordVector& member) {
  cluster.Append(member);
  mMemberDirection[static_cast<size_t>(member.clueIndex)] = static_cast<int8_t>(member.direction);
  AddContingentAnswerToGrid(member);
}

void PuzzleEngineCore::PopMember(GridWordVectorCluster& cluster) {
  const GridWordVector member = cluster.Pop();
  mMemberDirection[static_cast<size_t>(member.clueIndex)] = -1;
  RemoveContingentAnswerFromGrid(member);
}

bool PuzzleEngineCore::GetGridWordVectorClusterToAdd(GridWordVectorCluster& cluster, int32_t clueIndex, int32_t x,
                                                     int32_t y, int32_t direction, bool unlinkedAllowed) {
  const GridCoord step = StepForDirection(direction);
  const GridWordVector& entry = mWords[static_cast<size_t>(clueIndex)];
  const Letter* letters = LettersOf(entry);
  const int32_t length = entry.letterCount;
  // Every cell the search reads for this placement: its own, the two beyond its ends and the
  // side cells, all inside this rectangle.
  const int32_t endX = x + (length - 1) * step.x;
  const int32_t endY = y + (length - 1) * step.y;
  NoteCells(std::min(x, endX) - 1, std::min(y, endY) - 1, std::max(x, endX) + 1, std::max(y, endY) + 1);
  // Permanent letters stay for the rest of the attempt, so a refusal that only permanent
  // letters (or the grid's edge and mask) caused is final. With no contingent letters in the
  // grid every letter is permanent.
  const bool onPermanentGrid = cluster.Count() == 0;
  const size_t queueBase = mPartQueue.size();
  const auto fail = [&] {
    mPartQueue.resize(queueBase);
    return false;
  };
  const auto failForGood = [&](bool finalCause) {
    if (onPermanentGrid || finalCause) RecordRefusal(clueIndex, x, y, direction, kRefusedForGood);
    return fail();
  };
  if (!WillWordFitOnGridAtPos(letters, length, x, step.x, y, step.y))
    return failForGood(IsFitRefusalFinal(length, x, step.x, y, step.y));

  int32_t crossings = 0;
  int32_t sideParts = 0;
  for (int32_t i = 0; i < length; ++i) {
    const int32_t cx = x + i * step.x;
    const int32_t cy = y + i * step.y;
    const GridSpotX2Data& cell = Cell(cx, cy);
    if (cell.spotChar != kNoLetter) {
      const bool permanentCell = cell.contingentCount == 0;
      if (cell.spotChar != letters[i]) return failForGood(permanentCell);
      ++crossings;
      // A word through the cell, laid or in the cluster, runs the way its slot says, so only a
      // word in this word's own slot runs along it.
      if (direction >= 0 && direction < 4 && cell.wordIndex[direction] >= 0) return failForGood(permanentCell);
      continue;
    }
    // The cells beside the letter, across the word; past the grid's edge the word's own cell.
    GridCoord first{cx, cy};
    GridCoord second{cx, cy};
    if (direction == 0) {
      if (cy > 0) first.y = cy - 1;
      if (cy + 1 < mHeight) second.y = cy + 1;
    } else {
      if (cx > 0) first.x = cx - 1;
      if (cx + 1 < mWidth) second.x = cx + 1;
    }
    const Letter firstLetter = first == GridCoord{cx, cy} ? kNoLetter : Cell(first.x, first.y).spotChar;
    const Letter secondLetter = second == GridCoord{cx, cy} ? kNoLetter : Cell(second.x, second.y).spotChar;
    if (firstLetter == kNoLetter && secondLetter == kNoLetter) continue;
    const auto failWhileEmpty = [&] {
      if (onPermanentGrid) RecordRefusal(clueIndex, x, y, direction, cy * mWidth + cx + 1);
      return fail();
    };
    if (!mTryToMakeDensePuzzle) return failWhileEmpty();
    // A cell closed to the letter on the letters laid for good stays so with letters of the
    // cluster beside it too: they only make the part longer.
    if (!mColumnBits.IsLinkable(cx, cy, letters[i], direction)) return failWhileEmpty();
    Letter partLetters[3];
    int32_t partLength = 0;
    if (firstLetter != kNoLetter) partLetters[partLength++] = firstLetter;
    partLetters[partLength++] = letters[i];
    if (secondLetter != kNoLetter) partLetters[partLength++] = secondLetter;
    // Whether a part occurs in a normal word depends on the run's word list alone, so the
    // parts no word contains are known from the start of the attempt.
    QueuedPart part{mRun->FindPart(partLetters, partLength), firstLetter != kNoLetter ? first : GridCoord{cx, cy}};
    if (part.occurrences.empty()) return failWhileEmpty();
    if (!CanAnyWordStillCover(part, direction)) {
      // On letters laid for good that stays so for any word putting this letter here.
      if (onPermanentGrid) mColumnBits.CloseCell(cx, cy, letters[i], direction);
      return failWhileEmpty();
    }
    mPartQueue.push_back(part);
    ++sideParts;
  }
  if (mTryToFitMaxCount > 0 && mAnswersPositionedCount + mAnswersPositionedCountContingent + 1 > mTryToFitMaxCount)
    return failForGood(false);
  if (!unlinkedAllowed && crossings + sideParts == 0) return fail();

  GridWordVector member = GridWordVector::Construct(clueIndex, {x, y}, direction);
  member.intersectionCount = crossings;
  member.score = entry.score;
  const int32_t memberPosition = cluster.Count();
  // A word alone needs nothing more; its letters would only be written to be withdrawn again.
  if (onPermanentGrid && sideParts == 0) {
    cluster.Append(member);
    return true;
  }
  AppendMember(cluster, member);

  for (size_t q = queueBase; q < queueBase + static_cast<size_t>(sideParts); ++q) {
    const QueuedPart part = mPartQueue[q];  // a copy: deeper searches grow the queue
    if (!FindGridWordVectorClusterForWordPartAtCoords(cluster, part, direction)) {
      while (cluster.Count() > memberPosition) PopMember(cluster);
      return fail();
    }
  }
  mPartQueue.resize(queueBase);
  return true;
}

// Whether some occurrence of the part may yet get its word across it: none can where the word is
// placed elsewhere, would leave the grid, or is refused for good there, and all of that stays
// true for the rest of the attempt. Letters that later join the part only make it longer, and a
// longer part's occurrences start where some of the shorter one's do.
bool PuzzleEngineCore::CanAnyWordStillCover(const QueuedPart& part, int32_t direction) const {
  const int32_t crossing = direction == 0 ? 1 : 0;
  for (const PreparedRun::PartOccurrence* o = part.occurrences.begin; o != part.occurrences.end; ++o) {
    const GridCoord start = OccurrenceStart(part, *o, crossing);
    // Placed words start inside the grid too.
    if (!IsInsideGrid(start, o->wordLength, crossing)) continue;
    const GridWordVector& entry = mWords[static_cast<size_t>(o->wordIndex)];
    if (entry.positioned) {
      if (entry.start == start && entry.direction == crossing) return true;
      continue;
    }
    if (((RefusedForGood(o->wordIndex, crossing, start.x)[start.y / 64] >> (start.y % 64)) & 1) == 0) return true;
  }
  return false;
}

// The letters of the last word the side word search examined before this one: the nearest
// earlier normal word that is neither placed nor in the cluster. A word no other word shares its
// letters with has the answer false whatever that word is, so the search then reads nothing.
bool PuzzleEngineCore::HasSameLettersAsLastWordTried(int32_t wordIndex) {
  if (!mRun->HasLetterTwin(wordIndex)) return false;
  for (int32_t j = mEarlierOpenWord[static_cast<size_t>(wordIndex)]; j >= 0;
       j = mEarlierOpenWord[static_cast<size_t>(j)]) {
    NoteUnplacedWord(j);
    if (mMemberDirection[static_cast<size_t>(j)] >= 0) continue;
    return mRun->SameLettersClass(j) == mRun->SameLettersClass(wordIndex);
  }
  return false;
}

void PuzzleEngineCore::LinkEarlierOpenWords() {
  int32_t open = -1;
  for (size_t w = 0; w < mWords.size(); ++w) {
    mEarlierOpenWord[w] = open;
    if (mWords[w].clueType == 0 && !mWords[w].positioned) open = static_cast<int32_t>(w);
  }
}

uint64_t PuzzleEngineCore::LineCellLetters(const LineCells& line, int32_t position) {
  uint64_t& known = mLineCells[line.base + static_cast<size_t>(position - line.first)];
  if (known != 0) return known;
  const int32_t x = line.direction == 0 ? position : line.at.x;
  const int32_t y = line.direction == 0 ? line.at.y : position;
  const GridSpotX2Data& cell = Cell(x, y);
  if (cell.spotChar != kNoLetter) {
    known = kLineCellKnown | (cell.contingentCount == 0 ? kLineCellPermanent : 0) |
            (cell.wordIndex[line.direction] >= 0 ? 0 : uint64_t{1} << cell.spotChar);
    return known;
  }
  // The letters beside the cell, across the line, as the search reads them.
  Letter before = kNoLetter;
  Letter after = kNoLetter;
  if (line.direction == 0) {
    if (y > 0) before = Cell(x, y - 1).spotChar;
    if (y + 1 < mHeight) after = Cell(x, y + 1).spotChar;
  } else {
    if (x > 0) before = Cell(x - 1, y).spotChar;
    if (x + 1 < mWidth) after = Cell(x + 1, y).spotChar;
  }
  known = kLineCellKnown | kLineCellFree | mRun->PartLetters(before, after);
  return known;
}

// The search's own tests in its order, as far as the line's cells tell. A refusal it would keep
// for good is one caused by a letter laid for good; where it would first refuse for a cause the
// cells do not show (a cell closed to the letter, a part no word can still cover) and only a
// later cell refuses for good, that refusal is still true for good.
PuzzleEngineCore::LineVerdict PuzzleEngineCore::MayLieAlong(const LineCells& line, const GridWordVector& entry,
                                                            int32_t position) {
  const int32_t length = entry.letterCount;
  const int32_t lineLength = line.direction == 0 ? mWidth : mHeight;
  const uint64_t before = position > 0 ? LineCellLetters(line, position - 1) : kLineCellFree;
  const uint64_t after = position + length < lineLength ? LineCellLetters(line, position + length) : kLineCellFree;
  if (((before & after) & kLineCellFree) == 0)
    return ((before | after) & kLineCellPermanent) != 0 ? LineVerdict::kRefusedForGood : LineVerdict::kRefused;
  const Letter* letters = LettersOf(entry);
  for (int32_t i = 0; i < length; ++i) {
    const uint64_t cell = LineCellLetters(line, position + i);
    if (((cell >> letters[i]) & 1) != 0) continue;
    return (cell & kLineCellPermanent) != 0 ? LineVerdict::kRefusedForGood : LineVerdict::kRefused;
  }
  return LineVerdict::kMayLie;
}

bool PuzzleEngineCore::FindGridWordVectorClusterForWordPartAtCoords(GridWordVectorCluster& cluster,
                                                                    const QueuedPart& part, int32_t direction) {
  const int32_t crossing = direction == 0 ? 1 : 0;
  // The words across the part lie along one line; most occurrences are refused by a cell of it,
  // told once per cell here instead of by a search per occurrence.
  const bool screened = mRun->HasPartLetters() && mIsMaskClear;
  const int32_t along = crossing == 0 ? part.at.x : part.at.y;
  const int32_t lineEnd = std::min(crossing == 0 ? mWidth : mHeight, along + mRun->LongestWord() + 1);
  const LineCells line{mLineCellsUsed, std::max(0, along - mRun->LongestWord()), part.at, crossing};
  if (screened) {
    const size_t count = static_cast<size_t>(std::max(0, lineEnd - line.first));
    if (mLineCells.size() < line.base + count) mLineCells.resize(line.base + count);
    std::fill_n(mLineCells.begin() + static_cast<std::ptrdiff_t>(line.base), count, 0);
    mLineCellsUsed = line.base + count;
  }
  const bool found = FindSideWordAlong(cluster, part, crossing, screened ? &line : nullptr);
  mLineCellsUsed = line.base;
  return found;
}

bool PuzzleEngineCore::FindSideWordAlong(GridWordVectorCluster& cluster, const QueuedPart& part, int32_t crossing,
                                         const LineCells* line) {
  int32_t currentWord = -1;
  bool skipWord = false;
  for (const PreparedRun::PartOccurrence* o = part.occurrences.begin; o != part.occurrences.end; ++o) {
    const int32_t i = o->wordIndex;
    if (i != currentWord) {
      currentWord = i;
      skipWord = HasSameLettersAsLastWordTried(i);
    }
    if (skipWord) continue;
    const GridCoord start = OccurrenceStart(part, *o, crossing);
    // A word leaving the grid does not fit, and no word laid or in the cluster starts there.
    if (!IsInsideGrid(start, o->wordLength, crossing)) continue;
    const GridWordVector& entry = mWords[static_cast<size_t>(i)];
    if (entry.positioned) {
      if (entry.start == start && entry.direction == crossing) return true;
      continue;
    }
    NoteUnplacedWord(i);
    if (mMemberDirection[static_cast<size_t>(i)] < 0) {
      if (IsKnownRefused(i, start.x, start.y, crossing)) continue;
      const LineVerdict verdict = line ? MayLieAlong(*line, entry, crossing == 0 ? start.x : start.y) : LineVerdict::kMayLie;
      if (verdict != LineVerdict::kMayLie) {
        if (verdict == LineVerdict::kRefusedForGood) RecordRefusal(i, start.x, start.y, crossing, kRefusedForGood);
        // What the search would have read before refusing.
        const int32_t last = o->wordLength - 1;
        NoteCells(start.x - 1, start.y - 1, start.x + (crossing == 0 ? last : 0) + 1,
                  start.y + (crossing == 1 ? last : 0) + 1);
        continue;
      }
      // One search can run for seconds on a large grid, so a stop is looked at before every
      // deeper search as well: the search then fails and every level withdraws what it laid.
      if (IsStopping()) return false;
      if (GetGridWordVectorClusterToAdd(cluster, i, start.x, start.y, crossing, true)) return true;
    } else {
      const GridWordVector& member = cluster.Element(cluster.ClusterIndexForClueIndex(i));
      if (member.start == start && member.direction == crossing) return true;
    }
  }
  return false;
}

bool PuzzleEngineCore::TryAnswerAtPos(int32_t clueIndex, int32_t x, int32_t y, int32_t direction,
                                      bool unlinkedAllowed, GridWordVectorCluster& cluster) {
  cluster.Clear();
  if (!GetGridWordVectorClusterToAdd(cluster, clueIndex, x, y, direction, unlinkedAllowed)) return false;
  // Withdrawing every member in reverse leaves exactly the cells that were there before. A word
  // that needed no side word was never written.
  for (int32_t m = mAnswersPositionedCountContingent > 0 ? cluster.Count() - 1 : -1; m >= 0; --m) {
    const GridWordVector& member = cluster.Element(m);
    mMemberDirection[static_cast<size_t>(member.clueIndex)] = -1;
    RemoveContingentAnswerFromGrid(member);
  }
  mAnswersPositionedCountContingent = 0;
  return true;
}

bool PuzzleEngineCore::IsOutcomeCurrent(SearchOutcome& outcome) const {
  for (size_t p = outcome.placementsSeen; p < mPlacementLog.size(); ++p) {
    const LoggedPlacement& placed = mPlacementLog[p];
    const int32_t w = placed.clueIndex;
    if ((outcome.words[(w >> 6) & 3] >> (w & 63)) & 1) return false;
    if (placed.low.x <= outcome.high.x && placed.high.x >= outcome.low.x && placed.low.y <= outcome.high.y &&
        placed.high.y >= outcome.low.y)
      return false;
  }
  outcome.placementsSeen = mPlacementLog.size();
  return true;
}

// The count limit makes every outcome depend on the number placed, so those runs keep none.
bool PuzzleEngineCore::TryCandidate(int32_t clueIndex, int32_t x, int32_t y, int32_t direction,
                                    GridWordVectorCluster& cluster) {
  const size_t index = RefusalIndex(clueIndex, x, y, direction);
  const auto hasRefusal = [&] {
    return HasRefusalBit(clueIndex, x, y, direction, kForGoodBits) ||
           HasRefusalBit(clueIndex, x, y, direction, kWhileEmptyBits);
  };
  // A refusal while a cell stays empty whose cell has filled since: searched afresh every time.
  if (hasRefusal()) return TryAnswerAtPos(clueIndex, x, y, direction, false, cluster);
  const int32_t kept =
      HasRefusalBit(clueIndex, x, y, direction, kOutcomeBits) ? -2 - mRefusal.Get(index) : -1;
  if (kept >= 0 && IsOutcomeCurrent(mOutcomes[static_cast<size_t>(kept)])) {
    const SearchOutcome& outcome = mOutcomes[static_cast<size_t>(kept)];
    if (!outcome.found) return false;
    cluster.Clear();
    for (int32_t m = 0; m < outcome.memberCount; ++m)
      cluster.Append(mOutcomeMembers[outcome.firstMember + static_cast<size_t>(m)]);
    return true;
  }
  mReads = SearchOutcome{};
  mReads.low = {x, y};
  mReads.high = {x, y};
  const bool found = TryAnswerAtPos(clueIndex, x, y, direction, false, cluster);
  // A refusal the search recorded says more than an outcome.
  if (hasRefusal()) return found;
  mReads.placementsSeen = mPlacementLog.size();
  mReads.found = found;
  if (found) {
    mReads.firstMember = mOutcomeMembers.size();
    mReads.memberCount = cluster.Count();
    mOutcomeMembers.insert(mOutcomeMembers.end(), cluster.members.begin(), cluster.members.end());
  }
  if (kept >= 0) {
    mOutcomes[static_cast<size_t>(kept)] = mReads;
  } else {
    mRefusal.Set(index, -2 - static_cast<int32_t>(mOutcomes.size()));
    SetRefusalBit(clueIndex, x, y, direction, kOutcomeBits);
    mOutcomes.push_back(mReads);
  }
  return found;
}

bool PuzzleEngineCore::ChooseBestCluster(const GridWordVectorCluster& best, const GridWordVectorCluster& candidate) {
  // A word and one side word crossing one letter each is one crossing, not two.
  const auto effectiveCrossings = [](const GridWordVectorCluster& cluster) {
    return cluster.Count() == 2 && cluster.totalIntersectionCount == 2 ? 1 : cluster.totalIntersectionCount;
  };
  const int32_t bestCrossings = effectiveCrossings(best);
  const int32_t candidateCrossings = effectiveCrossings(candidate);
  if (candidateCrossings != bestCrossings) return candidateCrossings > bestCrossings;
  return candidate.TotalLinkScore() > best.TotalLinkScore();
}

void PuzzleEngineCore::PlaceWordAtBestPosition(const GridWordVectorCluster& best) {
  for (const GridWordVector& member : best.members) AddAnswerToGrid(member);
}

void PuzzleEngineCore::GetMinMaxCore(std::vector<int32_t>& list, int32_t low, int32_t high) const {
  list.clear();
  for (int32_t value = low; value <= high; ++value) list.push_back(value);
  if (mRandomizePuzzleMaking) shuffleVector(list);
}

void PuzzleEngineCore::GetMinMaxRange(int32_t axis, int32_t direction, int32_t letterCount, bool wholeGrid,
                                      int32_t& low, int32_t& high) const {
  const int32_t size = axis == 0 ? mWidth : mHeight;
  low = 0;
  high = size;
  if (wholeGrid) return;
  const int32_t reach = direction == axis ? letterCount - 1 : 1;
  const auto along = [axis](GridCoord at) { return axis == 0 ? at.x : at.y; };
  low = std::max(0, along(mPuzzleBBox[0]) - reach);
  high = std::min(size, along(mPuzzleBBox[1]) + reach);
}

void PuzzleEngineCore::GetMinMaxXCoords(std::vector<int32_t>& list, int32_t direction, int32_t letterCount,
                                        bool wholeGrid) const {
  int32_t low, high;
  GetMinMaxRange(0, direction, letterCount, wholeGrid, low, high);
  GetMinMaxCore(list, low, high);
}

void PuzzleEngineCore::GetMinMaxYCoords(std::vector<int32_t>& list, int32_t direction, int32_t letterCount,
                                        bool wholeGrid) const {
  int32_t low, high;
  GetMinMaxRange(1, direction, letterCount, wholeGrid, low, high);
  GetMinMaxCore(list, low, high);
}

void PuzzleEngineCore::UpdateCPuzzle(bool wholeGrid, bool& found, bool& done) {
  found = false;
  done = false;
  int32_t directions[2] = {0, 1};
  if (mRandomizePuzzleMaking) shuffleVector(directions, 2);

  for (;;) {
    bool progress = false;
    bool haveBest = false;
    int32_t gathered = 0;
    bool gathering = true;
    for (size_t w = 0; w < mWords.size() && gathering; ++w) {
      if (!ShouldTryAnswerInGrid(mWords[w], false)) continue;
      const int32_t letterCount = mWords[w].letterCount;
      const Letter* letters = LettersOf(mWords[w]);
      for (int32_t direction : directions) {
        if (!gathering) break;
        // Start cells from which the word would leave the grid have no cluster. In order, the
        // candidates are the ranges; shuffled, the lists.
        const int32_t lastX = direction == 0 ? mWidth - letterCount : mWidth - 1;
        const int32_t lastY = direction == 1 ? mHeight - letterCount : mHeight - 1;
        int32_t lowX, highX, lowY, highY;
        GetMinMaxRange(0, direction, letterCount, wholeGrid, lowX, highX);
        GetMinMaxRange(1, direction, letterCount, wholeGrid, lowY, highY);
        highX = std::min(highX, lastX);
        highY = std::min(highY, lastY);
        if (mRandomizePuzzleMaking) {
          GetMinMaxXCoords(mColumns, direction, letterCount, wholeGrid);
          GetMinMaxYCoords(mRows, direction, letterCount, wholeGrid);
          std::erase_if(mColumns, [lastX](int32_t x) { return x < 0 || x > lastX; });
          std::erase_if(mRows, [lastY](int32_t y) { return y < 0 || y > lastY; });
        }
        // The start cell's candidate, unless a refusal is known; false once gathering stops.
        const auto tryStart = [&](int32_t x, int32_t y) {
          if (IsStopping()) return gathering = false;
          if (IsKnownRefused(static_cast<int32_t>(w), x, y, direction)) return true;
          const bool kept = !wholeGrid && mTryToFitMaxCount <= 0;
          if (kept ? !TryCandidate(static_cast<int32_t>(w), x, y, direction, mCandidate)
                   : !TryAnswerAtPos(static_cast<int32_t>(w), x, y, direction, wholeGrid, mCandidate))
            return true;
          found = progress = true;
          if (!haveBest || ChooseBestCluster(mBestOfPass, mCandidate)) std::swap(mBestOfPass, mCandidate);
          haveBest = true;
          if (++gathered >= mMaxNumPlacementAlternativesToCompare) gathering = false;
          return gathering;
        };
        const bool noRows = mRandomizePuzzleMaking ? mRows.empty() : lowY > highY;
        const int32_t columnCount =
            noRows ? 0 : mRandomizePuzzleMaking ? static_cast<int32_t>(mColumns.size()) : std::max(0, highX - lowX + 1);
        for (int32_t c = 0; c < columnCount && gathering; ++c) {
          const int32_t x = mRandomizePuzzleMaking ? mColumns[static_cast<size_t>(c)] : lowX + c;
          // Where a letter laid for good refuses the word, or the word touches nothing while it
          // must link, there is no cluster; most candidates of a pass end here without a search.
          // A dense search refuses at once a word forming a part no word contains; the kept
          // starts leave those out.
          const uint64_t* starts = mStartRows.data();
          const bool cached = !wholeGrid && mTryToMakeDensePuzzle;
          if (cached) {
            starts = mCandidateStarts.LinkableStarts(static_cast<int32_t>(w), direction, x);
            if (!starts) continue;
          } else {
            mColumnBits.CandidateStarts(letters, letterCount, direction, x, !wholeGrid, mStartRows.data());
          }
          const uint64_t* refused = RefusedForGood(static_cast<int32_t>(w), direction, x);
          bool any = false;
          for (size_t k = 0; k < mStartRows.size(); ++k) {
            mStartRows[k] = starts[k] & ~refused[k];
            any = any || mStartRows[k] != 0;
          }
          if (!any) {
            // Refusals only grow, so nothing comes back until the cache forgets the column.
            if (cached) mCandidateStarts.SkipColumn(static_cast<int32_t>(w), direction, x);
            continue;
          }
          if (mRandomizePuzzleMaking) {
            for (int32_t y : mRows)
              if (((mStartRows[static_cast<size_t>(y / 64)] >> (y % 64)) & 1) != 0 && !tryStart(x, y)) break;
            continue;
          }
          // Rows in order: the set bits from the first candidate row to the last.
          for (size_t k = static_cast<size_t>(lowY / 64); k <= static_cast<size_t>(highY / 64) && gathering; ++k) {
            uint64_t bits = mStartRows[k];
            while (bits != 0) {
              const int32_t y = static_cast<int32_t>(k) * 64 + std::countr_zero(bits);
              bits &= bits - 1;
              if (y < lowY) continue;
              if (y > highY || !tryStart(x, y)) break;
            }
          }
        }
      }
    }
    if (haveBest) PlaceWordAtBestPosition(mBestOfPass);
    if (AreWeDoneYet()) {
      done = true;
      return;
    }
    if (!progress) return;
    wholeGrid = false;
  }
}

bool PuzzleEngineCore::AreWeDoneYet() const {
  int32_t target = mCountableAnswers;
  if (mTryToFitMaxCount > 0 && mTryToFitMaxCount < target) target = mTryToFitMaxCount;
  return mAnswersPositionedCount + mBonusAnswerPositioned >= target;
}

bool PuzzleEngineCore::FindClosestFittingPositionForWord(GridWordVector& start) const {
  if (start.clueIndex < 0 || start.clueIndex >= static_cast<int32_t>(mWords.size())) return false;
  const GridWordVector& entry = mWords[static_cast<size_t>(start.clueIndex)];
  if (!ShouldTryAnswerInGrid(entry, false)) return false;
  const int32_t length = entry.letterCount;
  if (start.direction == 0 && start.start.x + length > mWidth) start.start.x = mWidth - length;
  if (start.direction == 1 && start.start.y + length > mHeight) start.start.y = mHeight - length;
  return WillWordFitOnGridAtPos(LettersOf(entry), length, start.start.x, start.xInc, start.start.y, start.yInc);
}

bool PuzzleEngineCore::MakeCPuzzle(int32_t x, int32_t y, int32_t clueIndex, int32_t direction) {
  InitPuzzleBBox({x, y});
  GridWordVector start = GridWordVector::Construct(clueIndex, {x, y}, direction);
  bool startPlaced = false;
  if (FindClosestFittingPositionForWord(start)) {
    AddAnswerToGrid(start);
    startPlaced = true;
  }
  bool found = false;
  bool done = false;
  UpdateCPuzzle(!startPlaced, found, done);
  if (mAllowIslands) {
    found = true;
    const int64_t limit = int64_t{mWidth} * mHeight + 1;
    for (int64_t round = 0; round < limit && !done && found; ++round) UpdateCPuzzle(true, found, done);
  }
  mBonusAnswerPositioned = CanPositionBonusAnswerCPuzzleGrid() ? 1 : 0;
  mState.store(kFinished, std::memory_order_relaxed);
  return true;
}

// The bonus answer is read as the application reads it: rows top to bottom, each row left to
// right (right to left for a right-to-left language), its letters in any cells in that order.
bool PuzzleEngineCore::CanPositionBonusAnswerCPuzzleGrid() const {
  if (mBonusAnswerIndex < 0 || mBonusAnswerIndex >= static_cast<int32_t>(mWords.size())) return false;
  const GridWordVector& bonus = mWords[static_cast<size_t>(mBonusAnswerIndex)];
  const Letter* letters = LettersOf(bonus);
  int32_t k = 0;
  if (bonus.letterCount == 0) return false;
  for (int32_t y = 0; y < mHeight; ++y) {
    for (int32_t column = 0; column < mWidth; ++column) {
      const int32_t x = mTextIsRightToLeft ? mWidth - 1 - column : column;
      if (Cell(x, y).spotChar == letters[k] && ++k == bonus.letterCount) return true;
    }
  }
  return false;
}

double PuzzleEngineCore::GetDensityRatio() const {
  if (mWidth <= 0 || mHeight <= 0) return 0.0;
  int64_t sum = 0;
  for (const GridSpotX2Data& cell : mGrid) {
    int32_t words = 0;
    for (int32_t index : cell.wordIndex) words += index != -1 ? 1 : 0;
    sum += words * words;
  }
  return static_cast<double>(sum) / (2.0 * mWidth * mHeight);
}

}  // namespace Gridwell
