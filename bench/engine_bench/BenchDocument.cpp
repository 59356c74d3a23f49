/*
 * Gives the engine a document to work on without a user interface, and measures the puzzle that
 * results. The constructor sizes the grid, prepares the answers, sorts their indices and only then
 * creates the engine, which gets this object as its controller. The grid, the entries and the
 * engine's view of them all rest on the one PuzzleState, which the density, link and fingerprint
 * methods read back.
 */
#include "BenchDocument.h"

#include "engine/ClueOrdering.h"

BenchDocument::BenchDocument(int columns, int rows, int puzzleType, const QStringList& answers)
    : mState(std::make_unique<PuzzleState>(nullptr)) {
  mState->mPuzzleType = puzzleType;
  // ResizePuzzle takes the highest index, not the number of cells: 12 columns are passed as 11.
  ResizePuzzle(columns - 1, rows - 1, false);
  for (const QString& answer : answers) {
    auto entry = std::make_shared<ClueAndAnswer>(this);
    entry->answer = answer;
    entry->SyncAnswerPrepared4Grid();
    // The comparison is with the number of cells, so in 12 columns a length of 12 still fits and
    // 13 is marked as too long.
    entry->answerTooLongForHorizontal = entry->answerLength > columns;
    entry->answerTooLongForVertical = entry->answerLength > rows;
    mState->mMasterClues.push_back(entry);
  }
  *mOrder = Globals::SortCluesInIndexArray(mState->mMasterClues, puzzleType == 1 ? 3 : 4, false);
  mEngine = std::make_unique<PuzzleEngine>(*this);
  mEngine->SynchronizePuzzleEngine();
}

QString BenchDocument::ApplyGridWordPrefs(const QString& answer) {
  return QString(answer).remove(QLatin1Char(' ')).toUpper();
}

// Leaves no place without a cell, which the methods below depend on, since they use At(x, y)
// without a null check.
void BenchDocument::FillGrid(bool keep) {
  WordGrid& grid = mState->mWordGrid;
  for (int x = 0; x <= grid.MaxX(); ++x)
    for (int y = 0; y <= grid.MaxY(); ++y)
      if (!keep || !grid.At(x, y)) grid.Set(x, y, std::make_unique<GridClass>());
}

void BenchDocument::ResizePuzzle(int maxX, int maxY, bool) {
  mState->mWordGrid.Resize(maxX, maxY);
  mState->mGridMask->Resize(maxX, maxY);
  FillGrid(true);
}

// Fresh cells drop the old letters and answer indices, so the entries must lose their placements
// in the same pass or they would point at letters no longer there.
void BenchDocument::InitGrid() {
  FillGrid(false);
  for (const auto& clue : mState->mMasterClues) {
    clue->SyncAnswerPrepared4Grid();
    clue->SetPositioned(false, true);
    clue->ClearBonusPositions();
  }
}

float BenchDocument::GetDensityRatio() {
  const WordGrid& grid = mState->mWordGrid;
  double sum = 0;
  for (int x = 0; x <= grid.MaxX(); ++x)
    for (int y = 0; y <= grid.MaxY(); ++y) {
      // Squaring favours crossings: a cell shared by two answers adds 4, two cells with one answer
      // each add only 2. A 2 x 2 grid with counts 2, 1, 1 and 0 and two directions gives 6 / 8 =
      // 0.75.
      const double n = grid.At(x, y)->NumsCount();
      sum += n * n;
    }
  const int directions = mState->mPuzzleType == 1 && mState->mPuzzleSettings->mAllowDiagonalPlacement ? 4 : 2;
  return static_cast<float>(sum / ((grid.MaxX() + 1.0) * (grid.MaxY() + 1.0) * directions));
}

int BenchDocument::Links() const {
  const WordGrid& grid = mState->mWordGrid;
  int links = 0;
  for (int x = 0; x <= grid.MaxX(); ++x)
    for (int y = 0; y <= grid.MaxY(); ++y)
      if (grid.At(x, y)->NumsCount() >= 2) ++links;
  return links;
}

uint32_t BenchDocument::Fingerprint() const {
  uint32_t hash = 2166136261u;
  // Each step depends on the hash so far, so the order of visits is part of the result; overflow
  // simply wraps in unsigned arithmetic.
  auto mix = [&hash](uint32_t value) {
    hash ^= value;
    hash *= 16777619u;
  };
  const WordGrid& grid = mState->mWordGrid;
  for (int x = 0; x <= grid.MaxX(); ++x)
    for (int y = 0; y <= grid.MaxY(); ++y) {
      const GridClass* cell = grid.At(x, y);
      for (QChar unit : cell->c) mix(unit.unicode());
      // The two end marks keep letters and indices apart: without them a letter A and an answer
      // index of 65 would mix in the same value.
      mix(0xFFFFu);
      for (int n : cell->nums) mix(static_cast<uint32_t>(n));
      mix(0xFFFEu);
    }
  for (const auto& clue : mState->mMasterClues) {
    mix(clue->Positioned());
    mix(static_cast<uint32_t>(clue->mXStartPos));
    mix(static_cast<uint32_t>(clue->mYStartPos));
    mix(static_cast<uint32_t>(clue->mDirection));
    mix(clue->mBackwards);
  }
  return hash;
}

int32_t BenchDocument::GetMissingWordsCount() {
  return static_cast<int32_t>(
      Globals::GetCluesLeft(mState->mMasterClues, mState->mPuzzleSettings->mMinAnswerCount, true).size());
}

int32_t BenchDocument::GetPositionedCount() {
  int32_t count = 0;
  for (const auto& clue : mState->mMasterClues)
    if (clue->InUse(true)) ++count;
  return count;
}
