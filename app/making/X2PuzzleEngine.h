#pragma once
// The engine library's crossword class as the application uses it: its ten properties and the
// calls of one run. GridwellLibrary binds it to the loaded library; tests put a stand-in here.
#include "core/xString.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class X2PuzzleEngine {
 public:
  struct Properties {
    int32_t width = 0;
    int32_t height = 0;
    bool allowIslands = false;
    bool isLanguageRightToLeft = false;
    int32_t tryToFitMinCount = 0;
    int32_t tryToFitMaxCount = 0;
    QString startingPositionDescription;
    bool tryToMakeDensePuzzles = false;
    bool randomizePuzzleMaking = false;
    bool performanceGovernorOn = false;
  };
  // One cell of a finished puzzle, row by row.
  struct Cell {
    QString spotChar;  // empty for an empty cell
  };
  // One word of a finished puzzle, in the order the words were given.
  struct Word {
    bool positioned = false;
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t direction = 0;  // 0 across, 1 down
  };

  // The run states.
  static constexpr int32_t kIdle = -1;
  static constexpr int32_t kBusy = 0;  // the library's state lock is held: ask again later
  static constexpr int32_t kRunning = 1;
  static constexpr int32_t kFinished = 2;

  virtual ~X2PuzzleEngine() = default;

  // Sets the ten properties, in their order.
  virtual void SetProperties(const Properties& properties) = 0;
  // The width and height properties as the library holds them.
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;

  // One entry per word: its letters, its clue type and its score. Starts the run and returns.
  virtual void MakeBestCPuzzle(const std::vector<xString>& words, const std::vector<int32_t>& clueTypes,
                               const std::vector<int32_t>& wordScores) = 0;
  // One mask value per cell, row by row; only an idle library takes it.
  virtual void AssignPuzzleMask(const QStringList& puzzleMaskValues) = 0;
  virtual int32_t GetPuzzleMakingState() = 0;
  // Empty unless finished with a result.
  virtual std::vector<Cell> GetCompletedPuzzleGrid() = 0;
  virtual std::vector<Word> GetCompletedPuzzleWordList() = 0;
  // Drops the result and the mask; the state becomes idle.
  virtual void ResetPuzzleEngine() = 0;
  // Asks the library's run to stop and waits a moment for it; the run has ended once the state
  // reads finished, and the best attempt is kept.
  virtual void Cancel(int32_t cancelStrategy) = 0;
  virtual uint64_t GetWorstCaseMaxAttemptCount() = 0;
  virtual uint64_t GetNumberAttemptsCompleted() = 0;
  virtual int32_t GetBestWordsPositioned() = 0;
  virtual double GetBestDensityRatio() = 0;
};

// Makes a new library object; none when the library or its class is not there.
using X2PuzzleEngineFactory = std::function<std::unique_ptr<X2PuzzleEngine>()>;
