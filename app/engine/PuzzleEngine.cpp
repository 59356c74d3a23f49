#include "engine/PuzzleEngine.h"

#include "model/GridClass.h"
#include "prefs/LanguageWindow.h"
#include "model/PuzzleState.h"
#include "model/PuzzleWindow.h"
#include "model/WordGrid.h"
#include "engine/EngineController.h"
#include "engine/EngineDocumentWindow.h"
#include "engine/EngineSupport.h"

PuzzleEngine::PuzzleEngine(EngineController& manager)
    : mBestFitOrderClueIndices(std::make_shared<std::vector<int32_t>>()), mManager(&manager) {
  mMainWindow = &manager.EngineWindow();
  mPuzzleState = mMainWindow->ModelWindow().GetPuzzleState();
}

void PuzzleEngine::SynchronizePuzzleEngine() {
  // A window still being set up when the engine was made has no puzzle yet.
  if (!mPuzzleState) mPuzzleState = mMainWindow->ModelWindow().GetPuzzleState();
  mAllowIslandsCW = mManager->AllowIslandsCW();
  mBestFitOrderClueIndices = mManager->BestFitOrderClueIndices();
  if (!mBestFitOrderClueIndices) mBestFitOrderClueIndices = std::make_shared<std::vector<int32_t>>();
  mClues = &mManager->Clues();
  mMaxNumPlacementAlternativesToCompare = mManager->MaxNumPlacementAlternativesToCompare();
  mPreferDensityToWordCount = mManager->PreferDensityToWordCount();
  mPuzzleHSize = mManager->PuzzleHSize();
  mPuzzleVSize = mManager->PuzzleVSize();
  mTextIsRightToLeft = mManager->TextIsRightToLeft();
  mTryToMakeDensePuzzle = mManager->TryToMakeDensePuzzle();
}

std::vector<GridCoord> PuzzleEngine::GetWordCoords(int32_t x, int32_t y, int32_t xInc,
                                                   int32_t yInc, int32_t count) {
  std::vector<GridCoord> coords;
  coords.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int32_t i = 0; i < count; ++i) {
    coords.emplace_back(x + xInc * i, y + yInc * i);
    Threads::Yield();
  }
  return coords;
}

std::vector<GridCoord> PuzzleEngine::GetXYCoords(const WordGrid& grid, bool shuffle) {
  std::vector<GridCoord> coords;
  coords.reserve(static_cast<size_t>(std::max(0, (grid.MaxX() + 1) * (grid.MaxY() + 1))));
  for (int32_t x = 0; x <= grid.MaxX(); ++x) {
    for (int32_t y = 0; y <= grid.MaxY(); ++y) {
      coords.emplace_back(x, y);
      Threads::Yield();
    }
    Threads::Yield();
  }
  if (shuffle) Shuffle(coords);
  return coords;
}

bool PuzzleEngine::ShouldTryAnswerInGrid(const ClueAndAnswer& clue, bool tryPositioned) const {
  switch (clue.mClueType) {
    case ClueAndAnswer::Bonus:
    case ClueAndAnswer::WordBankDecoy:
      return false;
    case ClueAndAnswer::Normal:
      if (clue.Positioned() && !tryPositioned) return false;
      if (clue.answerTooShort) return false;
      if (clue.answerTooLongForHorizontal && clue.answerTooLongForVertical) return false;
      return true;
    default:
      Globals::Assert(false, "Unknown Clue Type STAIG");
      return true;
  }
}

void PuzzleEngine::CopyClueArray(const ClueList& source, ClueList& destination) {
  if (&source == &destination) return;
  destination.clear();
  for (const auto& clue : source) {
    destination.push_back(clue);
    Threads::Yield();
  }
}

// --- starting positions and bounding box

QStringList PuzzleEngine::GetStartingPositions() const {
  return StartingPositionCodes(Globals::gPEStartingPositionType, Globals::gPERandomizePuzzleMaking);
}

StartingCell PuzzleEngine::GetStartingPositionFromString(const QString& code, int32_t direction,
                                                         int32_t length) const {
  const bool randomCell = code.startsWith(u'-') || code.section(u' ', 1, 1).startsWith(u'-');
  if (!randomCell && direction != 0 && direction != 1)
    Globals::Assert(false, "Unknown direction type in Crossword puzzle");
  return StartingCellFromCode(code, direction, length, mPuzzleHSize, mPuzzleVSize);
}

std::vector<int32_t> PuzzleEngine::GetMinMaxXCoords(int32_t direction, int32_t length) const {
  std::vector<int32_t> columns;
  GetMinMaxXCoords(direction, length, columns);
  return columns;
}

std::vector<int32_t> PuzzleEngine::GetMinMaxYCoords(int32_t direction, int32_t length) const {
  std::vector<int32_t> rows;
  GetMinMaxYCoords(direction, length, rows);
  return rows;
}

std::pair<int32_t, int32_t> PuzzleEngine::GetMinMaxXCoords(int32_t direction, int32_t length,
                                                          std::vector<int32_t>& columns) const {
  int32_t low = 0, high = -1;
  if (mPuzzleBBox.IsSet()) mPuzzleBBox.ColumnBounds(direction, length, mPuzzleHSize, low, high);
  CandidateRange(low, high, Globals::gPERandomizePuzzleMaking, columns);
  return {low, high};
}

std::pair<int32_t, int32_t> PuzzleEngine::GetMinMaxYCoords(int32_t direction, int32_t length,
                                                          std::vector<int32_t>& rows) const {
  int32_t low = 0, high = -1;
  if (mPuzzleBBox.IsSet()) mPuzzleBBox.RowBounds(direction, length, mPuzzleVSize, low, high);
  CandidateRange(low, high, Globals::gPERandomizePuzzleMaking, rows);
  return {low, high};
}

// --- grid access

WordGrid& PuzzleEngine::Grid() const { return mPuzzleState->mWordGrid; }

GridClass& PuzzleEngine::CellAt(int32_t x, int32_t y) const {
  WordGrid& grid = Grid();
  GridClass* cell = grid.At(x, y);
  if (!cell) {
    grid.Set(x, y, std::make_unique<GridClass>());
    cell = grid.At(x, y);
  }
  return *cell;
}

const QString& PuzzleEngine::LetterAt(int32_t x, int32_t y) const {
  static const QString kNoLetter;
  if (mContingentKept) {
    if (!InKeptCells(x, y)) return kNoLetter;
    const KeptCell& kept = mKeptCells[static_cast<size_t>(y * mCellKeysWidth + x)];
    if (kept.contingent > 0) return *kept.contingentLetter;
  }
  const WordGrid& grid = Grid();
  if (!grid.Contains(x, y)) return kNoLetter;
  const GridClass* cell = grid.At(x, y);
  return cell ? cell->c : kNoLetter;
}

uint32_t PuzzleEngine::LetterKeyInGrid(int32_t x, int32_t y) const {
  const WordGrid& grid = Grid();
  if (!grid.Contains(x, y)) return kNoLetterKey;
  const GridClass* cell = grid.At(x, y);
  return cell && !cell->c.isEmpty() ? xString::LetterKey(cell->c) : kNoLetterKey;
}

void PuzzleEngine::KeepCellKeys() {
  ForgetCellKeys();
  const WordGrid& grid = Grid();
  mCellKeysWidth = grid.MaxX() + 1;
  mCellKeysHeight = grid.MaxY() + 1;
  mKeyStride = mCellKeysWidth + 2;
  mKeyRows = mCellKeysHeight + 2;
  mCellKeys.assign(static_cast<size_t>(mKeyStride) * static_cast<size_t>(mKeyRows), kNoLetterKey);
  for (int32_t y = 0; y <= grid.MaxY(); ++y)
    for (int32_t x = 0; x <= grid.MaxX(); ++x) mCellKeys[KeyIndex(x, y)] = LetterKeyInGrid(x, y);
  mKeptCells.assign(static_cast<size_t>(mCellKeysWidth) * static_cast<size_t>(mCellKeysHeight), KeptCell{});
  for (int32_t y = 0; y <= grid.MaxY(); ++y)
    for (int32_t x = 0; x <= grid.MaxX(); ++x) SummarizeLaidAnswers(x, y);
  mAnyCellToBlank = std::any_of(mKeptCells.begin(), mKeptCells.end(), [](const KeptCell& cell) { return cell.blankOnWithdrawal; });
}

bool PuzzleEngine::IsWordPartDead(const WordPart& part, bool searched, const GridWordVectorCluster& cluster,
                                  int32_t maker) {
  // Laying the placement and taking it back leaves nothing behind only when no withdrawal
  // blanks a cell of the document.
  if (!mContingentKept || !mPartCandidatesKept || mAnyCellToBlank) return false;
  if (WordPartNotFound(part)) return true;
  const WordPartCandidates::Occurrence* first = nullptr;
  const WordPartCandidates::Occurrence* last = nullptr;
  const int32_t partDirection = part.direction == 0 ? 1 : 0;
  if (mPartCandidates.AnySharedText() ||
      !mPartCandidates.Occurrences(partDirection, part.keys, part.length, first, last))
    return false;
  if (first == last) {
    // As the search for it would have found.
    if (searched) WordPartAddToNotFoundList(part);
    return true;
  }
  for (; first != last; ++first) {
    const WordPartCandidates::Candidate& entry = mPartCandidates.Candidates()[first->candidate];
    const ClueAndAnswer& candidate = Clue(entry.clueIndex);
    const int32_t sx = partDirection == 0 ? part.start.mX - first->offset : part.start.mX;
    const int32_t sy = partDirection == 0 ? part.start.mY : part.start.mY - first->offset;
    if (candidate.Positioned()) {
      if (candidate.mXStartPos == sx && candidate.mYStartPos == sy && candidate.mDirection == partDirection) return false;
      continue;
    }
    // The search looks at an answer not placed, which may be placed by then.
    NoteUnplacedAnswer(entry.clueIndex);
    if (entry.clueIndex == maker) continue;
    if (const int32_t member = cluster.ClusterIndexOfClue(&candidate); member >= 0) {
      const GridWordVector& inCluster = cluster.Element(member);
      if (inCluster.startPos.mX == sx && inCluster.startPos.mY == sy && inCluster.GetDirection() == partDirection)
        return false;
      continue;
    }
    // A start that leaves the grid or is refused for good stays so, and so cannot be that of a
    // member that the placement's earlier parts add.
    const int32_t n = candidate.answerLength;
    const int32_t endX = partDirection == 0 ? sx + n - 1 : sx;
    const int32_t endY = partDirection == 0 ? sy : sy + n - 1;
    if (entry.letters[partDirection]->Len() < n || n <= 0 || !IsXYInGridBounds(sx, sy) || !IsXYInGridBounds(endX, endY))
      continue;
    if (size_t bit = 0; mRefusalsKept && RefusalBitOfStart(entry.clueIndex, sx, sy, partDirection, bit) && IsRefused(bit))
      continue;
    return false;
  }
  return true;
}

void PuzzleEngine::SummarizeLaidAnswers(int32_t x, int32_t y) {
  KeptCell& kept = KeptCellAt(x, y);
  const GridClass* cell = Grid().At(x, y);
  kept.laidDirections = 0;
  kept.summarized = true;
  kept.blankOnWithdrawal = !cell || (cell->c.isEmpty() && (!cell->nums.isEmpty() || cell->dNum != 0 ||
                                                          cell->forcedBackColor || cell->isContingent != 0));
  if (!cell) return;
  for (int32_t other : cell->nums) {
    // An index outside the list names no answer, and a direction outside the codes is never
    // the one tried.
    if (other < 0 || other >= ClueCount()) continue;
    const ClueAndAnswer& crossed = Clue(other);
    if (!crossed.Positioned()) {
      kept.summarized = false;
      return;
    }
    if (crossed.mDirection >= 0 && crossed.mDirection < 8) kept.laidDirections |= uint8_t(1u << crossed.mDirection);
  }
}

void PuzzleEngine::KeepContingentAnswers() {
  if (mKeptCells.empty()) return;
  const WordGrid& grid = Grid();
  for (int32_t y = 0; y <= grid.MaxY(); ++y)
    for (int32_t x = 0; x <= grid.MaxX(); ++x)
      if (const GridClass* cell = grid.At(x, y); cell && cell->isContingent > 0) return;
  // An answer withdraws as many cells as its length says, and lays as many as it has letters.
  for (const auto& clue : *mClues) {
    if (clue->answerPrepared4Grid.Len() != clue->answerLength) return;
    if (clue->answerReversed && clue->answerReversed->Len() != clue->answerLength) return;
  }
  mContingentKept = true;
}

void PuzzleEngine::WithdrawKeptContingent(int32_t x, int32_t y, KeptCell& cell) {
  cell.contingent = 0;
  std::fill(std::begin(cell.contingentByDirection), std::end(cell.contingentByDirection), uint8_t{0});
  cell.contingentLetter = nullptr;
  SetCellKey(x, y, kNoLetterKey);
  if (cell.blankOnWithdrawal) {
    BlankCell(x, y);
    SummarizeLaidAnswers(x, y);
  }
}

void PuzzleEngine::BlankCell(int32_t x, int32_t y) {
  GridClass& cell = CellAt(x, y);
  SetCellKey(x, y, kNoLetterKey);
  cell.c.clear();
  cell.nums.clear();
  cell.dNum = 0;
  cell.forcedBackColor = false;
  cell.isContingent = 0;
}

// --- placement search

bool PuzzleEngine::WillWordFitOnGridAtPos(const xString& letters, int32_t length, int32_t x,
                                          int32_t xInc, int32_t y, int32_t yInc) {
  if (length <= 0) return false;
  if (!IsXYInGridBounds(x, y) || !IsXYInGridBounds(x + xInc * (length - 1), y + yInc * (length - 1)))
    return false;
  // The cheap test of the cells beyond the ends first.
  if (mPuzzleState->mPuzzleType == 0 && (LetterKeyAt(x - xInc, y - yInc) != kNoLetterKey ||
                                         LetterKeyAt(x + xInc * length, y + yInc * length) != kNoLetterKey))
    return false;
  const GridMask& mask = *mPuzzleState->mGridMask;
  if (!mask.IsClear()) {
    mMaskCells.clear();
    for (int32_t i = 0; i < length; ++i) mMaskCells.emplace_back(x + xInc * i, y + yInc * i);
    if (mask.IntersectsWithGridCoordSet(letters, mMaskCells)) return false;
  }
  return true;
}

bool PuzzleEngine::GetGridWordVectorClusterToAdd(GridWordVectorCluster& cluster,
                                                 int32_t clueIndex, int32_t x, int32_t y,
                                                 int32_t direction, bool linkRequired) {
  ClueAndAnswer& answer = Clue(clueIndex);
  const int32_t n = answer.answerLength;
  int32_t xInc = 0, yInc = 0;
  GridClass::GetXYInc(direction, xInc, yInc);
  const xString* letters = &answer.answerPrepared4Grid;
  if (direction == 0 && mTextIsRightToLeft && answer.answerReversed) letters = answer.answerReversed.get();
  // With no member yet the grid holds only letters laid for good, which stay, so a refusal they
  // (or the grid's edge and mask) cause holds for the rest of the update.
  const auto refuseForGood = [&] {
    if (cluster.Count() == 0) mRefusedForGood = true;
    return false;
  };
  if (letters->Len() < n) return refuseForGood();
  // A candidate refused for good reads nothing that can change, so its cells need no noting.
  const int32_t endX = x + xInc * (n - 1);
  const int32_t endY = y + yInc * (n - 1);
  if (n <= 0 || !IsXYInGridBounds(x, y) || !IsXYInGridBounds(endX, endY)) return refuseForGood();
  if (size_t bit = 0; mRefusalsKept && RefusalBitOfStart(clueIndex, x, y, direction, bit) && IsRefused(bit))
    return refuseForGood();
  // Every cell read for this placement: its own, the two beyond its ends and the side cells.
  NoteCells(std::min(x, endX) - 1, std::min(y, endY) - 1, std::max(x, endX) + 1, std::max(y, endY) + 1);
  // With no contingent letter in the grid yet, a start that the marks of the laid letters do not
  // refuse has passed the fit test: the marks refuse every start whose answer leaves the grid or
  // touches a letter at either end.
  const bool fitsByMarks = mLaidLettersRefuse && mFitByMarks && mAnswersPositionedCountContingent == 0;
  if (!fitsByMarks && !WillWordFitOnGridAtPos(*letters, n, x, xInc, y, yInc)) return refuseForGood();

  // The side cells across the answer: above and below an across answer, left and right of
  // any other. A side outside the grid reads as empty.
  const int32_t nearX = direction == 0 ? 0 : -1;
  const int32_t nearY = direction == 0 ? -1 : 0;

  // Room for a part at every letter, made before the loop: a part is made in place for every
  // empty cell beside a letter, and most are refused at once.
  const size_t partsBase = mWordParts;
  if (mWordPartStack.size() < partsBase + static_cast<size_t>(n)) mWordPartStack.resize(partsBase + static_cast<size_t>(n));
  auto refuse = [&] {
    mWordParts = partsBase;
    return false;
  };
  // While the keys are kept for a grid of the puzzle's size, the letter's cell and its side cells
  // are read straight from the table, whose border stands for the places outside the grid.
  const bool tableCoversGrid = !mCellKeys.empty() && mCellKeysWidth == mPuzzleHSize + 1 && mCellKeysHeight == mPuzzleVSize + 1;
  const uint32_t* keyTable = tableCoversGrid ? mCellKeys.data() : nullptr;
  const ptrdiff_t keyStep = static_cast<ptrdiff_t>(yInc) * mKeyStride + xInc;
  const ptrdiff_t nearStep = static_cast<ptrdiff_t>(nearY) * mKeyStride + nearX;
  size_t keyAt = keyTable ? KeyIndex(x, y) : 0;
  int32_t crossings = 0;
  int32_t cx = x, cy = y;
  for (int32_t i = 1; i <= n; ++i, cx += xInc, cy += yInc, keyAt += static_cast<size_t>(keyStep)) {
    const uint32_t key = letters->KeyAt(i);
    const uint32_t inCell = keyTable ? keyTable[keyAt] : LetterKeyAt(cx, cy);
    if (inCell != kNoLetterKey) {
      if (!CellHoldsLetter(cx, cy, inCell, key, *letters, i)) {
        refuseForGood();
        return refuse();
      }
      ++crossings;
      switch (RunsAlong(cluster, cx, cy, direction)) {
        case Along::Nothing:
          break;
        case Along::PlacedAnswer:
          refuseForGood();
          return refuse();
        case Along::Member:
          return refuse();
      }
    } else {
      const uint32_t nearKey = keyTable ? keyTable[keyAt + static_cast<size_t>(nearStep)] : LetterKeyAt(cx + nearX, cy + nearY);
      const uint32_t farKey = keyTable ? keyTable[keyAt - static_cast<size_t>(nearStep)] : LetterKeyAt(cx - nearX, cy - nearY);
      if (nearKey != kNoLetterKey || farKey != kNoLetterKey) {
        if (!mTryToMakeDensePuzzle) return refuse();
        WordPart& part = mWordPartStack[mWordParts++];
        part.length = 0;
        part.start = GridCoord(cx, cy);
        part.direction = direction;
        if (nearKey != kNoLetterKey) {
          part.start = GridCoord(cx + nearX, cy + nearY);
          part.Add(nullptr, nearKey);
        }
        part.Add(&letters->El(i), key);
        if (farKey != kNoLetterKey) part.Add(nullptr, farKey);
      }
    }
  }
  const int32_t wordParts = static_cast<int32_t>(mWordParts - partsBase);

  const int32_t limit = mPuzzleState->mPuzzleSettings->mMaxAnswerCount;
  if (limit >= 1 && mAnswersPositionedCount + mAnswersPositionedCountContingent + 1 > limit)
    return refuse();
  if (linkRequired && crossings + wordParts == 0) return refuse();
  for (int32_t p = 0; p < wordParts; ++p)
    if (IsWordPartDead(mWordPartStack[partsBase + static_cast<size_t>(p)], p == 0, cluster, clueIndex)) return refuse();

  GridWordVector placement(&answer, letters, clueIndex, x, y, xInc, yInc);
  placement.intersectionCount = crossings;
  const int32_t ownIndex = cluster.Count();
  cluster.Append(placement);
  AddContingentAnswerToGrid(placement);

  for (size_t p = partsBase; p < partsBase + static_cast<size_t>(wordParts); ++p) {
    // A copy: the deeper searches push onto the same stack.
    const WordPart part = mWordPartStack[p];
    if (!FindGridWordVectorClusterForWordPartAtCoords(cluster, part)) {
      while (cluster.Count() > ownIndex) {
        RemoveContingentAnswerFromGrid(cluster.Pop());
        Threads::Yield();
      }
      return refuse();
    }
    Threads::Yield();
  }
  mWordParts = partsBase;
  return true;
}

PuzzleEngine::Along PuzzleEngine::RunsAlong(const GridWordVectorCluster& cluster, int32_t x, int32_t y,
                                            int32_t direction) {
  if (mContingentKept) {
    const KeptCell& kept = KeptCellAt(x, y);
    if (kept.contingent > 0) {
      if (direction >= 0 && direction < 4 && kept.contingentByDirection[direction] > 0) return Along::Member;
      // Only a cell that was not blank before holds answers of its own beside the contingent ones.
      if (!kept.blankOnWithdrawal) return Along::Nothing;
    } else if (kept.summarized) {
      return direction >= 0 && direction < 8 && ((kept.laidDirections >> direction) & 1) != 0 ? Along::PlacedAnswer
                                                                                             : Along::Nothing;
    }
  }
  const GridClass* cell = Grid().At(x, y);
  if (!cell) return Along::Nothing;
  for (int32_t other : cell->nums) {
    if (other < 0 || other >= ClueCount()) continue;
    const ClueAndAnswer& crossed = Clue(other);
    if (crossed.Positioned()) {
      // An answer may not run along a placed answer of the same direction.
      if (crossed.mDirection == direction) return Along::PlacedAnswer;
    } else {
      const int32_t member = cluster.ClusterIndexOfClue(&crossed);
      if (member >= 0 && cluster.Element(member).GetDirection() == direction) return Along::Member;
    }
  }
  return Along::Nothing;
}

void PuzzleEngine::FillWordPartKey(const WordPart& part) {
  mWordPartKey.resize(0);
  for (int32_t i = 0; i < part.length; ++i) {
    for (QChar unit : PartLetter(part, i)) mWordPartKey.append(unit.toCaseFolded());
    mWordPartKey.append(QChar(0));  // keeps "AB"+"C" apart from "A"+"BC"
  }
}

size_t PuzzleEngine::WordPartKeyHash::operator()(const QString& key) const noexcept {
  uint32_t hash = 2166136261u;
  for (QChar unit : key) {
    hash ^= unit.unicode();
    hash *= 16777619u;
  }
  return hash;
}

bool PuzzleEngine::SimpleWordPartKey(const WordPart& part, uint64_t& key) {
  key = 0;
  for (int32_t i = 0; i < part.length; ++i) {
    if (part.keys[i] == xString::kComplexLetter) return false;
    // A code point takes 21 bits; one more keeps a letter apart from no letter.
    key |= static_cast<uint64_t>(part.keys[i] + 1) << (21 * i);
  }
  return true;
}

bool PuzzleEngine::WordPartNotFound(const WordPart& part) {
  if (!mWordPartNotFound) return false;
  uint64_t key = 0;
  if (SimpleWordPartKey(part, key)) return mWordPartNotFound->simple.Contains(key);
  FillWordPartKey(part);
  return mWordPartNotFound->other.count(mWordPartKey) > 0;
}

void PuzzleEngine::WordPartAddToNotFoundList(const WordPart& part) {
  if (!mWordPartNotFound) mWordPartNotFound = std::make_unique<WordPartsNotFound>();
  uint64_t key = 0;
  if (SimpleWordPartKey(part, key)) {
    mWordPartNotFound->simple[key] = 1;
  } else {
    FillWordPartKey(part);
    mWordPartNotFound->other.insert(mWordPartKey);
  }
}

bool PuzzleEngine::FindGridWordVectorClusterForWordPartAtCoords(GridWordVectorCluster& cluster,
                                                                const WordPart& part) {
  if (WordPartNotFound(part)) return false;
  const int32_t partDirection = part.direction == 0 ? 1 : 0;
  const int32_t partLength = part.length;
  WordPartCandidates unkept;
  if (!mPartCandidatesKept) PreparePartCandidates(unkept, false);
  const WordPartCandidates& candidates = mPartCandidatesKept ? mPartCandidates : unkept;
  const QString* texts[3] = {};
  for (int32_t i = 0; i < partLength; ++i) texts[i] = &PartLetter(part, i);
  int32_t lastFailedText = -1;
  bool contained = false;
  // The start of a candidate that holds the part from the offset; true when the part is covered.
  // member is the candidate's place in the cluster, -2 until looked up.
  const auto tryAt = [&](int32_t ci, ClueAndAnswer& candidate, int32_t offset, int32_t& member) {
    contained = true;
    const int32_t sx = partDirection == 0 ? part.start.mX - offset : part.start.mX;
    const int32_t sy = partDirection == 0 ? part.start.mY : part.start.mY - offset;
    if (candidate.Positioned())
      return candidate.mXStartPos == sx && candidate.mYStartPos == sy && candidate.mDirection == partDirection;
    NoteUnplacedAnswer(ci);
    if (member == -2) member = cluster.ClusterIndexOfClue(&candidate);
    if (member >= 0) {
      const GridWordVector& inCluster = cluster.Element(member);
      return inCluster.startPos.mX == sx && inCluster.startPos.mY == sy && inCluster.GetDirection() == partDirection;
    }
    // One search can run for seconds on a large grid: on a stop it fails here, and every level
    // withdraws what it laid.
    if (IsStoppingWithinSearch()) return false;
    if (GetGridWordVectorClusterToAdd(cluster, ci, sx, sy, partDirection, true)) return true;
    Threads::Yield();
    return false;
  };
  // A candidate that may hold the part, tried at each offset it holds it from.
  const auto tryCandidate = [&](const WordPartCandidates::Candidate& entry, int32_t& member) {
    ClueAndAnswer& candidate = Clue(entry.clueIndex);
    const int32_t length = entry.letters[partDirection]->Len();
    member = -2;
    for (int32_t offset = 0; offset + partLength <= length; ++offset) {
      if (!candidates.HoldsAt(entry, partDirection, offset, part.keys, texts, partLength)) continue;
      if (tryAt(entry.clueIndex, candidate, offset, member)) return true;
    }
    return false;
  };
  const WordPartCandidates::Occurrence* first = nullptr;
  const WordPartCandidates::Occurrence* last = nullptr;
  if (!candidates.AnySharedText() && candidates.Occurrences(partDirection, part.keys, partLength, first, last)) {
    // No two answers are equal, so none is ever skipped as equal to one that failed, and the
    // answers without the part play no part at all: only where it occurs is tried.
    while (first != last) {
      const int32_t ci = candidates.Candidates()[first->candidate].clueIndex;
      ClueAndAnswer& candidate = Clue(ci);
      int32_t member = -2;
      for (const uint32_t at = first->candidate; first != last && first->candidate == at; ++first)
        if (tryAt(ci, candidate, first->offset, member)) return true;
    }
  } else if (!candidates.AnySharedText()) {
    int32_t member = -2;
    if (candidates.ForEachMayHold(partDirection, part.keys, partLength,
                                  [&](const WordPartCandidates::Candidate& entry) { return tryCandidate(entry, member); }))
      return true;
  } else {
    for (const WordPartCandidates::Candidate& entry : candidates.Candidates()) {
      // Equal answers would fail alike.
      if (entry.textId == lastFailedText) continue;
      if (mKeepingOutcomes && entry.sharesText) mReads.anyPlacement = true;
      const ClueAndAnswer& candidate = Clue(entry.clueIndex);
      if (!candidates.MayHold(entry, partDirection, part.keys, partLength)) {
        // An answer without the part is never tried, and neither is one equal to it, so all that
        // matters of its failing is that it ends the skipping of answers equal to one that failed.
        if (lastFailedText >= 0 && !candidate.Positioned() && cluster.ClusterIndexOfClue(&candidate) < 0)
          lastFailedText = -1;
        continue;
      }
      int32_t member = -2;
      if (tryCandidate(entry, member)) return true;
      // A refused search leaves the cluster as it was, so a member looked up above still holds.
      if (!candidate.Positioned() && (member == -2 ? cluster.ClusterIndexOfClue(&candidate) : member) < 0)
        lastFailedText = entry.textId;
    }
  }
  Threads::Yield();
  if (!contained) WordPartAddToNotFoundList(part);
  return false;
}

void PuzzleEngine::FindClosestFittingPositionForWord(int32_t& x, int32_t& y, int32_t direction,
                                                     const xString& letters) const {
  const int32_t n = letters.Len();
  if (direction == 0 && x + n > mPuzzleHSize) x = mPuzzleHSize - n + 1;
  if (direction == 1 && y + n > mPuzzleVSize) y = mPuzzleVSize - n + 1;
}

// --- grid letter bookkeeping

void PuzzleEngine::AddAnswerToGrid(const GridWordVector& vector) {
  ClueAndAnswer& clue = *vector.clueAns;
  const xString& letters = *vector.mXString;
  const int32_t n = letters.Len();
  clue.mPositions.resize(static_cast<size_t>(n));
  mNewLetters.assign(static_cast<size_t>(n), 0);
  int32_t cx = vector.startPos.mX, cy = vector.startPos.mY;
  for (int32_t k = 1; k <= n; ++k, cx += vector.xInc, cy += vector.yInc) {
    if (IsXYInGridBounds(cx, cy) && Grid().Contains(cx, cy)) {
      GridClass& cell = CellAt(cx, cy);
      mNewLetters[static_cast<size_t>(k - 1)] = cell.c.isEmpty();
      cell.isContingent = 0;
      clue.mPositions[static_cast<size_t>(k - 1)] = GridCoord(cx, cy);
      cell.nums.append(vector.clueIndex);
      cell.c = letters.El(k);
      SetCellKey(cx, cy, letters.KeyAt(k));
    }
  }
  clue.SetPosition(vector.startPos.mX, vector.startPos.mY, vector.GetDirection(),
                   vector.GetBackwards(), true);
  std::erase_if(mUnplaced, [&](const UnplacedCandidate& unplaced) { return unplaced.clueIndex == vector.clueIndex; });
  if (!mKeptCells.empty())
    for (const GridCoord& cell : clue.mPositions)
      if (Grid().Contains(cell.mX, cell.mY)) SummarizeLaidAnswers(cell.mX, cell.mY);
  if (mLaidLettersRefuse && clue.mDirection >= 0 && clue.mDirection < 32) {
    cx = vector.startPos.mX;
    cy = vector.startPos.mY;
    for (int32_t k = 1; k <= n; ++k, cx += vector.xInc, cy += vector.yInc)
      if (IsXYInGridBounds(cx, cy) && Grid().Contains(cx, cy))
        RefuseCandidatesAt(cx, cy, mNewLetters[static_cast<size_t>(k - 1)] != 0, 1u << clue.mDirection);
  }
  ++mAnswersPositionedCount;
  const int32_t last = std::max(n - 1, 0);
  const int32_t endX = vector.startPos.mX + vector.xInc * last;
  const int32_t endY = vector.startPos.mY + vector.yInc * last;
  if (mKeepingOutcomes) {
    mPlacementLog.push_back({std::min(vector.startPos.mX, endX), std::min(vector.startPos.mY, endY),
                             std::max(vector.startPos.mX, endX), std::max(vector.startPos.mY, endY), vector.clueIndex});
    WakeQuietCandidates(mPlacementLog.back());
  }
  UpdatePuzzleBBox(vector.startPos, GridCoord(vector.startPos.mX + vector.xInc * last,
                                              vector.startPos.mY + vector.yInc * last));
}

void PuzzleEngine::AddContingentAnswerToGrid(const GridWordVector& vector) {
  const xString& letters = *vector.mXString;
  const int32_t n = letters.Len();
  int32_t cx = vector.startPos.mX, cy = vector.startPos.mY;
  if (mContingentKept) {
    const int32_t direction = vector.GetDirection();
    for (int32_t k = 1; k <= n; ++k, cx += vector.xInc, cy += vector.yInc) {
      if (!IsXYInGridBounds(cx, cy) || !InKeptCells(cx, cy)) continue;
      KeptCell& cell = KeptCellAt(cx, cy);
      if (cell.contingent > 0 || mCellKeys[KeyIndex(cx, cy)] == kNoLetterKey) {
        ++cell.contingent;
        ++cell.contingentByDirection[direction];
        cell.contingentLetter = &letters.El(k);
        SetCellKey(cx, cy, letters.KeyAt(k));
      }
    }
    ++mAnswersPositionedCountContingent;
    return;
  }
  for (int32_t k = 1; k <= n; ++k, cx += vector.xInc, cy += vector.yInc) {
    if (IsXYInGridBounds(cx, cy) && Grid().Contains(cx, cy)) {
      GridClass& cell = CellAt(cx, cy);
      // A letter laid for good is never touched by a contingent answer.
      if (cell.isContingent > 0 || cell.c.isEmpty()) {
        ++cell.isContingent;
        cell.c = letters.El(k);
        SetCellKey(cx, cy, letters.KeyAt(k));
        cell.nums.append(vector.clueIndex);
      }
    }
  }
  ++mAnswersPositionedCountContingent;
}

void PuzzleEngine::RemoveContingentAnswerFromGrid(const GridWordVector& vector) {
  const int32_t n = vector.clueAns ? vector.clueAns->answerLength : vector.Length();
  int32_t cx = vector.startPos.mX, cy = vector.startPos.mY;
  if (mContingentKept) {
    const int32_t direction = vector.GetDirection();
    for (int32_t k = 1; k <= n; ++k, cx += vector.xInc, cy += vector.yInc) {
      if (!InKeptCells(cx, cy)) continue;
      KeptCell& cell = KeptCellAt(cx, cy);
      if (cell.contingent == 0) continue;
      if (cell.contingentByDirection[direction] > 0) --cell.contingentByDirection[direction];
      if (--cell.contingent == 0) WithdrawKeptContingent(cx, cy, cell);
    }
    --mAnswersPositionedCountContingent;
    return;
  }
  for (int32_t k = 1; k <= n; ++k, cx += vector.xInc, cy += vector.yInc) {
    if (Grid().Contains(cx, cy)) {
      GridClass* cell = Grid().At(cx, cy);
      if (cell && cell->isContingent > 0) {
        --cell->isContingent;
        cell->nums.removeOne(vector.clueIndex);
        if (cell->isContingent == 0) BlankCell(cx, cy);
      }
    }
  }
  --mAnswersPositionedCountContingent;
}

void PuzzleEngine::RemoveAllContingentAnswersFromGrid() {
  WordGrid& grid = Grid();
  if (mContingentKept) {
    for (int32_t y = 0; y <= grid.MaxY(); ++y)
      for (int32_t x = 0; x <= grid.MaxX(); ++x)
        if (KeptCell& cell = KeptCellAt(x, y); cell.contingent > 0) WithdrawKeptContingent(x, y, cell);
    mAnswersPositionedCountContingent = 0;
    return;
  }
  for (int32_t x = 0; x <= grid.MaxX(); ++x) {
    for (int32_t y = 0; y <= grid.MaxY(); ++y) {
      const GridClass* cell = grid.At(x, y);
      if (cell && cell->isContingent > 0) BlankCell(x, y);
      Threads::Yield();
    }
  }
  mAnswersPositionedCountContingent = 0;
}

// --- trying and laying clusters

bool PuzzleEngine::AddWordToCPuzzleGrid(int32_t clueIndex, int32_t x, int32_t y,
                                        int32_t direction, bool linkRequired) {
  GridWordVectorCluster cluster;
  if (!GetGridWordVectorClusterToAdd(cluster, clueIndex, x, y, direction, linkRequired))
    return false;
  RemoveAllContingentAnswersFromGrid();
  for (int32_t i = 0; i < cluster.Count(); ++i) AddAnswerToGrid(cluster.Element(i));
  mMainWindow->ResetClueNumbering();
  return true;
}

std::optional<GridWordVectorCluster> PuzzleEngine::TryAnswerAtPos(int32_t clueIndex, int32_t x,
                                                                  int32_t y, int32_t direction,
                                                                  bool skipIfLastPosition) {
  const ClueAndAnswer& clue = Clue(clueIndex);
  // A right-to-left across answer is named by its rightmost cell.
  if (direction == 0 && mTextIsRightToLeft) x -= clue.answerLength - 1;
  if (skipIfLastPosition && x == clue.mLastStartX && y == clue.mLastStartY &&
      direction == clue.mLastDirection)
    return std::nullopt;
  // Most searches find nothing, so the cluster they build in is kept from one to the next.
  GridWordVectorCluster& cluster = mSearchCluster;
  cluster.Clear();
  if (!GetGridWordVectorClusterToAdd(cluster, clueIndex, x, y, direction, true)) return std::nullopt;
  // The cluster's answers are the only contingent ones, so taking them back one by one clears
  // the same cells as a sweep of the whole grid; the sweep stays for a grid that holds others.
  for (int32_t i = cluster.LastIndex(); i >= 0; --i) RemoveContingentAnswerFromGrid(cluster.Element(i));
  if (mAnswersPositionedCountContingent != 0) RemoveAllContingentAnswersFromGrid();
  return cluster;
}

bool PuzzleEngine::ClearCandidateBits(std::vector<uint64_t>& bits, size_t words) {
  // On the largest grid a first attempt's tables take most of a second to come into memory, so
  // they are cleared a slice at a time, with a turn for the user and a look at the stop before each.
  constexpr size_t kSliceWords = size_t{1} << 19;
  bits.resize(std::min(bits.size(), words));
  bits.reserve(words);
  // Each slice starts where the table so far ends or within it: its old words are cleared, and
  // the words added to reach its end are zero.
  for (size_t from = 0; from < words; from += kSliceWords) {
    Threads::Yield();
    if (IsStopping()) return false;
    const size_t to = std::min(words, from + kSliceWords);
    std::fill(bits.begin() + static_cast<std::ptrdiff_t>(from),
              bits.begin() + static_cast<std::ptrdiff_t>(std::min(to, bits.size())), 0);
    bits.resize(std::max(bits.size(), to));
  }
  return true;
}

bool PuzzleEngine::StartKeepingOutcomes() {
  // The answer count limit makes every outcome depend on the number placed.
  const int32_t limit = mPuzzleState->mPuzzleSettings->mMaxAnswerCount;
  mKeepingOutcomes = limit < 1;
  mOutcomeDetails.clear();
  mKeptClusters.clear();
  mPlacementLog.clear();
  const size_t candidates =
      static_cast<size_t>(ClueCount()) * 2 * static_cast<size_t>(mPuzzleHSize + 1) * static_cast<size_t>(mPuzzleVSize + 1);
  mOutcomes.Reset(candidates);
  mRefusalColumnBits = (static_cast<size_t>(mPuzzleVSize + 1) + 63) / 64 * 64;
  const size_t words = static_cast<size_t>(ClueCount()) * 2 * static_cast<size_t>(mPuzzleHSize + 1) * mRefusalColumnBits / 64;
  if (!ClearCandidateBits(mRefused, words) || !ClearCandidateBits(mQuiet, words)) {
    mKeepingOutcomes = false;
    return false;
  }
  mRefusalsKept = true;
  return true;
}

void PuzzleEngine::RefuseAll(size_t first, size_t last) {
  for (size_t word = first >> 6; word <= last >> 6; ++word) {
    uint64_t bits = ~uint64_t{0};
    if (word == first >> 6) bits &= ~uint64_t{0} << (first & 63);
    if (word == last >> 6) bits &= ~uint64_t{0} >> (63 - (last & 63));
    mRefused[word] |= bits;
  }
}

void PuzzleEngine::RefuseCandidatesAt(int32_t x, int32_t y, bool newLetter, uint32_t laidDirections) {
  const uint32_t key = LetterKeyAt(x, y);
  // Only keys of single code points tell a different letter without the texts.
  const bool keyed = key != xString::kComplexLetter;
  const int32_t columns = mPuzzleHSize + 1;
  const int32_t rows = mPuzzleVSize + 1;
  const bool alongAcross = (laidDirections & 1) != 0;
  const bool alongDown = (laidDirections & 2) != 0;
  // Whether letter i refuses its start: every letter of an answer along the laid one does, and a
  // letter other than the one laid does.
  const auto refuses = [key](bool along, uint32_t letter) {
    return along || (letter != key && letter != xString::kComplexLetter);
  };
  const auto refuse = [this](size_t bit) { mRefused[bit >> 6] |= uint64_t{1} << (bit & 63); };
  for (const UnplacedCandidate& candidate : mUnplaced) {
    // Across, a right-to-left candidate named by its last cell: letter i on (x, y) puts the start i
    // columns back, each in a column of its own, so no bit waits for the one before.
    const int32_t acrossLength = candidate.letters[0];
    const int32_t shift = mTextIsRightToLeft ? acrossLength - 1 : 0;
    const size_t acrossBase = candidate.refusalBase[0];
    if (alongAcross || (newLetter && keyed)) {
      const int32_t first = std::max(0, x + shift - (columns - 1));
      const int32_t last = std::min(acrossLength - 1, x + shift);
      const uint32_t* keys = candidate.keys[0];
      size_t bit = acrossBase + static_cast<size_t>(x + shift - first) * mRefusalColumnBits + static_cast<size_t>(y);
      for (int32_t i = first; i <= last; ++i, bit -= mRefusalColumnBits)
        mRefused[bit >> 6] |= uint64_t{refuses(alongAcross, keys[i])} << (bit & 63);
    }
    // Down: the starts up the cell's column, gathered a word at a time.
    const int32_t downLength = candidate.letters[1];
    const size_t column = candidate.refusalBase[1] + static_cast<size_t>(x) * mRefusalColumnBits;
    if (alongDown || (newLetter && keyed)) {
      const int32_t first = std::max(0, y - (rows - 1));
      const int32_t last = std::min(downLength - 1, y);
      const uint32_t* keys = candidate.keys[1];
      size_t bit = column + static_cast<size_t>(y - first);
      size_t word = bit >> 6;
      uint64_t bits = 0;
      for (int32_t i = first; i <= last; ++i, --bit) {
        if ((bit >> 6) != word) {
          mRefused[word] |= bits;
          bits = 0;
          word = bit >> 6;
        }
        bits |= uint64_t{refuses(alongDown, keys[i])} << (bit & 63);
      }
      if (first <= last) mRefused[word] |= bits;
    }
    if (newLetter) {
      // The starts right after the cell and those whose answer ends right before it.
      if (x + 1 + shift < columns)
        refuse(acrossBase + static_cast<size_t>(x + 1 + shift) * mRefusalColumnBits + static_cast<size_t>(y));
      if (x - acrossLength + shift >= 0)
        refuse(acrossBase + static_cast<size_t>(x - acrossLength + shift) * mRefusalColumnBits + static_cast<size_t>(y));
      if (y + 1 < rows) refuse(column + static_cast<size_t>(y + 1));
      if (y - downLength >= 0) refuse(column + static_cast<size_t>(y - downLength));
    }
  }
}

void PuzzleEngine::KeepUnplacedCandidates() {
  mUnplaced.clear();
  for (const WordPartCandidates::Candidate& candidate : mPartCandidates.Candidates()) {
    const ClueAndAnswer& clue = Clue(candidate.clueIndex);
    if (clue.Positioned()) continue;
    mUnplaced.push_back({candidate.clueIndex,
                         clue.answerLength,
                         {candidate.letters[0]->Len(), candidate.letters[1]->Len()},
                         {mPartCandidates.Keys(candidate, 0), mPartCandidates.Keys(candidate, 1)},
                         {RefusalBit(candidate.clueIndex, 0, 0, 0), RefusalBit(candidate.clueIndex, 0, 0, 1)}});
  }
}

void PuzzleEngine::RefuseCandidatesByLaidLetters() {
  // The kept cells' letters are those laid for good only while no search runs, and the marks
  // stand for the refusals of a crossword's fit test.
  if (!mContingentKept || !mPartCandidatesKept || mAnswersPositionedCountContingent != 0 ||
      mPuzzleState->mPuzzleType != 0)
    return;
  // The candidates that leave the grid, a column of starts at a time.
  const int32_t rows = mPuzzleVSize + 1;
  for (const WordPartCandidates::Candidate& candidate : mPartCandidates.Candidates()) {
    const int32_t n = Clue(candidate.clueIndex).answerLength;
    for (int32_t direction = 0; direction < 2; ++direction) {
      const int32_t shift = direction == 0 && mTextIsRightToLeft ? n - 1 : 0;
      for (int32_t named = 0; named <= mPuzzleHSize; ++named) {
        const size_t column = RefusalBit(candidate.clueIndex, named, 0, direction);
        const int32_t startX = named - shift;
        const bool acrossLeaves = direction == 0 && (startX < 0 || startX + n - 1 > mPuzzleHSize);
        // The first start row from which a down candidate leaves the grid at the bottom.
        const int32_t firstLeaving = direction == 0 ? rows : std::max(0, mPuzzleVSize - n + 2);
        if (n <= 0 || acrossLeaves)
          RefuseAll(column, column + static_cast<size_t>(rows) - 1);
        else if (firstLeaving < rows)
          RefuseAll(column + static_cast<size_t>(firstLeaving), column + static_cast<size_t>(rows) - 1);
      }
    }
    // A long list's candidates take a while: the user gets a turn a candidate at a time, and a
    // laid cell at a time below, where each cell goes over every candidate; a stop ends the work.
    Threads::Yield();
    if (LookAtStop(false)) return;
  }
  for (int32_t y = 0; y < mCellKeysHeight; ++y) {
    for (int32_t x = 0; x < mCellKeysWidth; ++x) {
      if (!IsXYInGridBounds(x, y) || LetterKeyAt(x, y) == kNoLetterKey) continue;
      uint32_t laidDirections = 0;
      for (int32_t other : CellAt(x, y).nums) {
        if (other < 0 || other >= ClueCount()) continue;
        const ClueAndAnswer& crossed = Clue(other);
        if (crossed.Positioned() && crossed.mDirection >= 0 && crossed.mDirection < 32)
          laidDirections |= 1u << crossed.mDirection;
      }
      RefuseCandidatesAt(x, y, true, laidDirections);
      Threads::Yield();
      if (LookAtStop(false)) return;
    }
  }
  mLaidLettersRefuse = true;
  mFitByMarks = mPuzzleState->mGridMask->IsClear();
}

void PuzzleEngine::PreparePartCandidates(WordPartCandidates& candidates, bool leaveOffAtStop) {
  candidates.Build(
      *mClues, *mBestFitOrderClueIndices, mTextIsRightToLeft,
      [this](const ClueAndAnswer& clue) { return ShouldTryAnswerInGrid(clue, true); },
      [this, leaveOffAtStop] { return leaveOffAtStop && LookAtStop(false); });
}

void PuzzleEngine::WakeQuietCandidates(const LoggedPlacement& placed) {
  const int32_t columns = mPuzzleHSize + 1;
  const int32_t rows = mPuzzleVSize + 1;
  for (const UnplacedCandidate& candidate : mUnplaced) {
    const int32_t n = candidate.length;
    for (int32_t direction = 0; direction < 2; ++direction) {
      // The starts whose cells, with those around them, meet the placement's.
      const int32_t shift = direction == 0 && mTextIsRightToLeft ? n - 1 : 0;
      const int32_t firstX = std::max(0, (direction == 0 ? placed.left - n : placed.left - 1) + shift);
      const int32_t lastX = std::min(columns - 1, placed.right + 1 + shift);
      const int32_t firstY = std::max(0, direction == 0 ? placed.top - 1 : placed.top - n);
      const int32_t lastY = std::min(rows - 1, placed.bottom + 1);
      if (firstY > lastY) continue;
      for (int32_t x = firstX; x <= lastX; ++x) {
        const size_t column = RefusalBit(candidate.clueIndex, x, 0, direction);
        const size_t first = column + static_cast<size_t>(firstY);
        const size_t last = column + static_cast<size_t>(lastY);
        for (size_t word = first >> 6; word <= last >> 6; ++word) {
          uint64_t bits = ~uint64_t{0};
          if (word == first >> 6) bits &= ~uint64_t{0} << (first & 63);
          if (word == last >> 6) bits &= ~uint64_t{0} >> (63 - (last & 63));
          mQuiet[word] &= ~bits;
        }
      }
    }
  }
}

bool PuzzleEngine::IsOutcomeCurrent(KeptOutcome& outcome) const {
  const size_t logged = mPlacementLog.size();
  if (outcome.placementsSeen == logged) return true;
  for (size_t p = outcome.placementsSeen; p < logged; ++p) {
    const LoggedPlacement& placed = mPlacementLog[p];
    if (placed.left <= outcome.right && placed.right >= outcome.left && placed.top <= outcome.bottom &&
        placed.bottom >= outcome.top)
      return false;
  }
  if (outcome.detail >= 0) {
    const OutcomeDetail& detail = mOutcomeDetails[static_cast<size_t>(outcome.detail)];
    if (detail.anyPlacement) return false;
    for (size_t p = outcome.placementsSeen; p < logged; ++p) {
      const int32_t w = mPlacementLog[p].clueIndex;
      if (((detail.answers[(w >> 6) & 3] >> (w & 63)) & 1) != 0) return false;
    }
  }
  outcome.placementsSeen = static_cast<uint32_t>(logged);
  return true;
}

bool PuzzleEngine::IsKeptOutcomeCurrent(size_t slot, int32_t& cluster) {
  if (!mKeepingOutcomes) return false;
  KeptOutcome* kept = mOutcomes.Find(slot);
  if (!kept || kept->placementsSeen == KeptOutcome::kNone || !IsOutcomeCurrent(*kept)) return false;
  cluster = kept->detail >= 0 ? mOutcomeDetails[static_cast<size_t>(kept->detail)].cluster : -1;
  return true;
}

int32_t PuzzleEngine::SearchKeptCandidate(int32_t clueIndex, int32_t x, int32_t y, int32_t direction) {
  const auto keep = [this](std::optional<GridWordVectorCluster>& found) {
    if (!found) return -1;
    mKeptClusters.push_back(std::move(*found));
    return static_cast<int32_t>(mKeptClusters.size()) - 1;
  };
  if (!mKeepingOutcomes) {
    std::optional<GridWordVectorCluster> found = TryAnswerAtPos(clueIndex, x, y, direction, true);
    return keep(found);
  }
  const size_t index = CandidateSlot(clueIndex, x, y, direction);
  mReads = Reads{};
  mReads.left = mReads.right = static_cast<int16_t>(x);
  mReads.top = mReads.bottom = static_cast<int16_t>(y);
  mRefusedForGood = false;
  std::optional<GridWordVectorCluster> found = TryAnswerAtPos(clueIndex, x, y, direction, true);
  const int32_t cluster = keep(found);
  if (mRefusedForGood) {
    const size_t bit = RefusalBit(clueIndex, x, y, direction);
    mRefused[bit >> 6] |= uint64_t{1} << (bit & 63);
    return cluster;
  }
  KeptOutcome& kept = mOutcomes.At(index);
  kept.placementsSeen = static_cast<uint32_t>(mPlacementLog.size());
  kept.left = mReads.left;
  kept.top = mReads.top;
  kept.right = mReads.right;
  kept.bottom = mReads.bottom;
  // What a search of the candidate alone reads: its cells and those around them.
  const int32_t n = Clue(clueIndex).answerLength;
  const int32_t startX = direction == 0 && mTextIsRightToLeft ? x - (n - 1) : x;
  const int32_t endX = direction == 0 ? startX + n - 1 : startX;
  const int32_t endY = direction == 0 ? y : y + n - 1;
  const bool ownCells = mReads.left == startX - 1 && mReads.top == y - 1 && mReads.right == endX + 1 &&
                        mReads.bottom == endY + 1;
  const bool quiet = cluster < 0 && !mReads.anyPlacement && ownCells;
  if (quiet) {
    const size_t bit = RefusalBit(clueIndex, x, y, direction);
    mQuiet[bit >> 6] |= uint64_t{1} << (bit & 63);
  }
  if (!quiet) {
    // A stale outcome's detail is taken over by the new one.
    if (kept.detail < 0) {
      kept.detail = static_cast<int32_t>(mOutcomeDetails.size());
      mOutcomeDetails.emplace_back();
    }
    OutcomeDetail& detail = mOutcomeDetails[static_cast<size_t>(kept.detail)];
    detail.cluster = cluster;
    detail.anyPlacement = mReads.anyPlacement;
    std::copy(std::begin(mReads.answers), std::end(mReads.answers), std::begin(detail.answers));
  } else {
    kept.detail = -1;
  }
  return cluster;
}

const GridWordVectorCluster& PuzzleEngine::ChooseBestCluster(const GridWordVectorCluster& a,
                                                             const GridWordVectorCluster& b) {
  const int32_t crossingsA = a.TotalIntersectionCount();
  const int32_t crossingsB = b.TotalIntersectionCount();
  if (crossingsA < crossingsB) return b;
  if (crossingsA == crossingsB && a.TotalLinkScore() < b.TotalLinkScore()) return b;
  return a;
}

void PuzzleEngine::PlaceWordAtBestPosition(const std::vector<GridWordVectorCluster>& clusters) {
  std::vector<const GridWordVectorCluster*> each;
  for (const GridWordVectorCluster& cluster : clusters) each.push_back(&cluster);
  PlaceBestCluster(each);
}

void PuzzleEngine::PlaceBestCluster(const std::vector<const GridWordVectorCluster*>& clusters) {
  if (clusters.empty()) return;
  const GridWordVectorCluster* best = clusters.front();
  for (size_t i = 1; i < clusters.size(); ++i) {
    best = &ChooseBestCluster(*best, *clusters[i]);
    Threads::Yield();
  }
  for (int32_t i = 0; i < best->Count(); ++i) AddAnswerToGrid(best->Element(i));
  mMainWindow->ResetClueNumbering();
  const int32_t language = mMainWindow->LanguageSetWindow().GetLanguage();
  const bool animate = language >= 0 && language < static_cast<int32_t>(Prefs::gLangSet.size()) &&
                       Prefs::gLangSet[static_cast<size_t>(language)]->animatePuzzleSolving;
  if (animate || mManager->BuildPuzzlePreview()) mMainWindow->PaintPreviewNow();
}
