#pragma once
// The in-process puzzle engine of one document: it lays answers straight into the document's
// grid and clue entries. Grid sizes here are last indices (width - 1, height - 1) and every
// coordinate bound is inclusive.
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/ClueAndAnswer.h"
#include "model/GridCoord.h"
#include "engine/EngineController.h"
#include "engine/EngineSupport.h"
#include "engine/FlatKeyMap.h"
#include "engine/GridWordVector.h"
#include "engine/LetterKeyGrid.h"
#include "engine/PagedTable.h"
#include "engine/PuzzleBBox.h"
#include "engine/StartingPositions.h"
#include "engine/WordPartCandidates.h"

class Action;
class EngineDocumentWindow;
class GridClass;
class PackedList;
class PuzzleState;
class RandomSource;
class WordGrid;

class PuzzleEngine {
 public:
  explicit PuzzleEngine(EngineController& manager);

  // Takes the controller's settings, clue list and answer order (the very list objects).
  void SynchronizePuzzleEngine();

  // --- making puzzles
  // Makes a new crossword or word search in the document's grid, then ends the run through
  // the controller. A retry asked for by the restricted-word check is queued after that end.
  void MakeBestPuzzle(Action* action);
  // Many complete crossword attempts from the answers in order, the starting positions and
  // both directions; the best one stays in the grid.
  void MakeBestCPuzzle();
  // One crossword attempt from the answer at a position of the order; false only when the
  // user stopped it.
  bool MakeCPuzzle(int32_t x, int32_t y, int32_t orderIndex, int32_t direction);
  // The entries that can fit in the grid at all: less the too short and the too long both ways.
  static int32_t GetPracticalAnswerCount(const ClueList& clues);
  // The entries in clue-number order for a crossword, in list order otherwise.
  ClueList SortCluesForGrid() const;
  // Random tries of a word search; the try that leaves the fewest answers missing stays.
  void MakeBestWPuzzle();
  // One word-search try on the grid as it stands; true when it reached its target and the
  // bonus answer, if any, was placed.
  bool UpdateWPuzzle(bool cornersFirst);
  // Lays every unplaced normal answer of a word search where it first fits.
  bool ForceInRestOfWWords(bool cornersFirst);
  // Lays the entry from a cell in a direction and reading sense when it fits.
  bool AddWordToWPuzzleGrid(int32_t clueIndex, int32_t column, int32_t row, int32_t direction,
                            bool backwards);
  // Moves the first n entries of the answer order to its end, in reverse order.
  void DemoteTopNAnswers(int32_t n);
  // Adds the unplaced answers of a crossword to the grid, one best cluster per pass, around
  // the answers already laid; false when the user stopped it.
  bool UpdateCPuzzle(const GridCoord& centre);
  // Grows a crossword attempt, with a new island for each pass when islands are allowed.
  bool CompleteCPuzzle(const GridCoord& centre);
  // Rebuilds the letter grid from the positions stored in the entries; true when an answer no
  // longer fitted and was unplaced.
  bool ReAddAllWordsToGrid();
  // Writes the bonus answer into the free cells of a word search, in reading order.
  bool PositionBonusAnswerWSPuzzleGrid();
  // Finds the bonus answer's letters among the laid letters of a crossword, in reading order.
  bool PositionBonusAnswerCPuzzleGrid();
  // The answer order the engine works with: the controller's list, or the engine's own after
  // a word search re-sorted it.
  const std::shared_ptr<std::vector<int32_t>>& BestFitOrderClueIndices() const {
    return mBestFitOrderClueIndices;
  }

  // --- shared helpers
  bool IsXYInGridBounds(int32_t x, int32_t y) const {
    return x >= 0 && x <= mPuzzleHSize && y >= 0 && y <= mPuzzleVSize;
  }
  // count cells from (x, y) by (xInc, yInc), without a bounds test.
  static std::vector<GridCoord> GetWordCoords(int32_t x, int32_t y, int32_t xInc, int32_t yInc,
                                              int32_t count);
  // Every cell of the grid, column by column (all rows of column 0 first), shuffled when asked.
  static std::vector<GridCoord> GetXYCoords(const WordGrid& grid, bool shuffle);
  // Whether an entry takes part in crossword placement.
  bool ShouldTryAnswerInGrid(const ClueAndAnswer& clue, bool tryPositioned) const;
  static void CopyClueArray(const ClueList& source, ClueList& destination);

  // --- starting positions and bounding box
  QStringList GetStartingPositions() const;
  StartingCell GetStartingPositionFromString(const QString& code, int32_t direction,
                                             int32_t length) const;
  void InitPuzzleBBox(const GridCoord& coordinate) { mPuzzleBBox.InitCell(coordinate.mX, coordinate.mY); }
  void InitMaxPuzzleBBox() { mPuzzleBBox.InitWhole(mPuzzleHSize, mPuzzleVSize); }
  const PuzzleBBox& BoundingBox() const { return mPuzzleBBox; }
  // Candidate start columns and rows around the bounding box.
  std::vector<int32_t> GetMinMaxXCoords(int32_t direction, int32_t length) const;
  std::vector<int32_t> GetMinMaxYCoords(int32_t direction, int32_t length) const;
  // The same into the vectors given, which keep their room from one answer to the next; the
  // lowest and the highest value, the second below the first when there is none.
  std::pair<int32_t, int32_t> GetMinMaxXCoords(int32_t direction, int32_t length, std::vector<int32_t>& columns) const;
  std::pair<int32_t, int32_t> GetMinMaxYCoords(int32_t direction, int32_t length, std::vector<int32_t>& rows) const;

  // --- placement search
  // The fit test: both ends inside the grid, the mask's blocked, hidden and fixed-letter cells
  // respected, and for a crossword no letter right before or after the answer.
  bool WillWordFitOnGridAtPos(const xString& letters, int32_t length, int32_t x, int32_t xInc,
                              int32_t y, int32_t yInc);
  // Adds the placement of the entry, and of every answer its new letters need, to the cluster
  // and contingently to the grid; on false grid and cluster are as before the call.
  bool GetGridWordVectorClusterToAdd(GridWordVectorCluster& cluster, int32_t clueIndex,
                                     int32_t x, int32_t y, int32_t direction, bool linkRequired);
  // Pulls the first answer of an attempt back so that it ends inside the grid.
  void FindClosestFittingPositionForWord(int32_t& x, int32_t& y, int32_t direction,
                                         const xString& letters) const;
  // Forgets the word parts that no answer holds; the controller calls it after every make run.
  void WordPartEmptyNotFoundList() { mWordPartNotFound.reset(); }

  // --- grid letter bookkeeping
  // The xString::LetterKey of the letter at (x, y), kNoLetterKey for an empty cell or a place
  // outside the grid.
  static constexpr uint32_t kNoLetterKey = 0xFFFFFFFEu;
  // The search reads keys in its innermost loops, so the kept table's case stays this small, and
  // is made inline even where the compiler finds the caller too large for it.
  [[gnu::always_inline]] uint32_t LetterKeyAt(int32_t x, int32_t y) const {
    if (static_cast<uint32_t>(x + 1) < static_cast<uint32_t>(mKeyStride) &&
        static_cast<uint32_t>(y + 1) < static_cast<uint32_t>(mKeyRows))
      return mCellKeys[KeyIndex(x, y)];
    return LetterKeyOutsideTable(x, y);
  }
  // From KeepCellKeys until ForgetCellKeys the keys come from a table that the engine's own
  // writes keep up to date; an update keeps them while it runs, as nothing else lays letters then.
  void KeepCellKeys();
  void ForgetCellKeys() {
    mCellKeys.clear();
    mCellKeysWidth = mCellKeysHeight = 0;
    mKeyStride = mKeyRows = 0;
    mKeptCells.clear();
    mContingentKept = false;
  }
  void AddAnswerToGrid(const GridWordVector& vector);
  void AddContingentAnswerToGrid(const GridWordVector& vector);
  void RemoveContingentAnswerFromGrid(const GridWordVector& vector);
  void RemoveAllContingentAnswersFromGrid();

  // --- trying and laying clusters
  bool AddWordToCPuzzleGrid(int32_t clueIndex, int32_t x, int32_t y, int32_t direction,
                            bool linkRequired);
  std::optional<GridWordVectorCluster> TryAnswerAtPos(int32_t clueIndex, int32_t x, int32_t y,
                                                      int32_t direction, bool skipIfLastPosition);
  void PlaceWordAtBestPosition(const std::vector<GridWordVectorCluster>& clusters);

  int32_t AnswersPositionedCount() const { return mAnswersPositionedCount; }
  int32_t AnswersPositionedCountContingent() const { return mAnswersPositionedCountContingent; }

 private:
  // A letter laid beside letters already in the grid, across the answer's direction: the run
  // of the near letter, the new letter and the far letter, one or both sides present.
  // Only the first length keys are set: a part is made in its place on the search's stack for
  // every empty cell beside a letter, and most are refused by their keys alone, so clearing and
  // copying the unused entries, or reading the side letters' texts, cost more than the tests.
  struct WordPart {
    WordPart() = default;  // the stack's room
    WordPart(const WordPart& other) : start(other.start), direction(other.direction) {
      for (int32_t i = 0; i < other.length; ++i) Add(other.letters[i], other.keys[i]);
    }
    WordPart& operator=(const WordPart&) = delete;
    // The new letter's text, in its answer; nullptr for a side letter, which is read from its
    // cell when asked (PartLetter): the cells of a part run from start in the part's reading
    // direction, and a side letter stays put while the search below the part runs, as a deeper
    // search lays letters only into other cells or the same letter again.
    const QString* letters[3];
    uint32_t keys[3];  // their xString::LetterKey
    int32_t length = 0;
    GridCoord start;        // the near cell when it holds a letter, else the new letter's cell
    int32_t direction = 0;  // the direction of the answer that made the part
    void Add(const QString* letter, uint32_t key) {
      letters[length] = letter;
      keys[length++] = key;
    }
  };
  // The text of the part's letter at the 0-based index.
  const QString& PartLetter(const WordPart& part, int32_t index) const {
    if (part.letters[index]) return *part.letters[index];
    return part.direction == 0 ? LetterAt(part.start.mX, part.start.mY + index)
                               : LetterAt(part.start.mX + index, part.start.mY);
  }

  WordGrid& Grid() const;
  // The cell at (x, y), made when the grid holds none there yet; (x, y) inside the grid.
  GridClass& CellAt(int32_t x, int32_t y) const;
  // The letter of the cell, empty for an empty cell or a place outside the grid; a contingent
  // letter while the kept cells hold them.
  const QString& LetterAt(int32_t x, int32_t y) const;
  uint32_t LetterKeyInGrid(int32_t x, int32_t y) const;
  uint32_t LetterKeyOutsideTable(int32_t x, int32_t y) const {
    return mCellKeys.empty() ? LetterKeyInGrid(x, y) : kNoLetterKey;
  }
  // Whether a cell whose letter has cellKey holds the letter at the 1-based position of letters,
  // whose key is key; the text is read only when a key cannot tell.
  bool CellHoldsLetter(int32_t x, int32_t y, uint32_t cellKey, uint32_t key, const xString& letters,
                       int32_t position) const {
    if (cellKey != xString::kComplexLetter && key != xString::kComplexLetter) return cellKey == key;
    return SameLetter(LetterAt(x, y), letters.El(position));
  }
  // The answers a word part may be laid through; kept while an update runs, made for each part
  // at other times.
  WordPartCandidates mPartCandidates;
  bool mPartCandidatesKept = false;
  // With leaveOffAtStop, a stop ends the build where it stands, with no candidates (see
  // UpdateCPuzzle, which then ends the update).
  void PreparePartCandidates(WordPartCandidates& candidates, bool leaveOffAtStop);
  // The search reads letters far more often than anything lays them, so while an update runs
  // the keys of the grid's letters are kept here too, row by row; empty at other times.
  // The table has a border of one place all round, which holds no letter, so that a cell's
  // neighbours are read without a bounds test.
  std::vector<uint32_t> mCellKeys;
  int32_t mCellKeysWidth = 0;   // the grid's columns
  int32_t mCellKeysHeight = 0;  // and rows
  int32_t mKeyStride = 0;       // the table's, with the border
  int32_t mKeyRows = 0;
  size_t KeyIndex(int32_t x, int32_t y) const {
    return static_cast<size_t>(y + 1) * static_cast<size_t>(mKeyStride) + static_cast<size_t>(x + 1);
  }
  void SetCellKey(int32_t x, int32_t y, uint32_t key) {
    if (!mCellKeys.empty()) mCellKeys[KeyIndex(x, y)] = key;
  }
  // What the search asks of a place besides its letter, kept beside the keys. While an update
  // runs, contingent answers are laid into these cells only: the search lays and withdraws them
  // far more often than anything else reads the grid, and the document's cells see the same
  // letters laid for good, and blanked by a withdrawal, as if they had been laid there too.
  struct KeptCell {
    const QString* contingentLetter = nullptr;  // the letter while contingent answers hold it
    uint16_t contingent = 0;                    // contingent answers laid through the place
    uint8_t contingentByDirection[4] = {};      // of them, those in each direction
    // Bit d: an answer laid for good in direction d passes; only when summarized.
    uint8_t laidDirections = 0;
    // Every answer the document's cell names is placed, so laidDirections tells all of them.
    bool summarized = false;
    // The document's cell is missing or holds more than an empty cell: a withdrawal blanks it.
    bool blankOnWithdrawal = false;
  };
  std::vector<KeptCell> mKeptCells;  // row by row, beside mCellKeys
  bool mContingentKept = false;      // contingent answers go into mKeptCells only
  KeptCell& KeptCellAt(int32_t x, int32_t y) { return mKeptCells[static_cast<size_t>(y * mCellKeysWidth + x)]; }
  // The kept table covers the grid exactly, and the grid keeps its size while an update runs, so
  // the lay and withdraw loops test places against the table rather than the document.
  bool InKeptCells(int32_t x, int32_t y) const {
    return static_cast<uint32_t>(x) < static_cast<uint32_t>(mCellKeysWidth) &&
           static_cast<uint32_t>(y) < static_cast<uint32_t>(mCellKeysHeight);
  }
  // Takes the document's cell at (x, y) into its kept cell: the answers laid through it.
  void SummarizeLaidAnswers(int32_t x, int32_t y);
  // Lays contingent answers into the kept cells from here until the update ends, when the grid
  // holds no contingent letter and every entry's letters are as long as the entry says.
  void KeepContingentAnswers();
  void WithdrawKeptContingent(int32_t x, int32_t y, KeptCell& cell);
  // Whether an answer laid in the direction through the lettered cell (x, y) would run along an
  // answer already there: one placed, which refuses it for good, or a member of the cluster.
  enum class Along { Nothing, PlacedAnswer, Member };
  Along RunsAlong(const GridWordVectorCluster& cluster, int32_t x, int32_t y, int32_t direction);
  ClueAndAnswer& Clue(int32_t index) const { return *(*mClues)[static_cast<size_t>(index)]; }
  int32_t ClueCount() const { return static_cast<int32_t>(mClues->size()); }

  bool WordPartNotFound(const WordPart& part);
  // Whether the search for the part, made by the placement of the answer maker, would lay no
  // answer through it: the part is remembered as not found, or no candidate holds it, or every
  // start a candidate holds it from is refused at once (a placed answer or a member elsewhere, the
  // maker itself, which runs the other way, a start whose answer leaves the grid or is refused for
  // good). A placement with a dead part is refused before its letters are laid, as its search
  // would fail at that part at the latest. Only the first part is sure to be searched, so only it
  // is remembered as the search would.
  bool IsWordPartDead(const WordPart& part, bool searched, const GridWordVectorCluster& cluster, int32_t maker);
  bool mAnyCellToBlank = false;  // some kept cell is blanked by a withdrawal
  void WordPartAddToNotFoundList(const WordPart& part);
  bool FindGridWordVectorClusterForWordPartAtCoords(GridWordVectorCluster& cluster,
                                                    const WordPart& part);
  // The key under which a part of letters of one code point each is remembered: their keys
  // side by side; false for a part with a letter of several code points.
  static bool SimpleWordPartKey(const WordPart& part, uint64_t& key);
  // The key under which any other part is remembered: its letters folded to one case.
  void FillWordPartKey(const WordPart& part);
  void UpdatePuzzleBBox(const GridCoord& first, const GridCoord& last) {
    mPuzzleBBox.Grow(first.mX, first.mY, last.mX, last.mY);
  }
  static const GridWordVectorCluster& ChooseBestCluster(const GridWordVectorCluster& a,
                                                        const GridWordVectorCluster& b);
  void BlankCell(int32_t x, int32_t y);
  // Lays one unplaced normal answer of a crossword anywhere it fits, without a crossing: the
  // one at that position of the order, or the first that fits for a position outside it.
  bool ForceAnswerIntoCPuzzleGrid(int32_t orderIndex);
  // Lays an entry of a word search at the first placement that fits: the cells in the given
  // order, each cell's directions and each direction's senses (0 forward, 1 backward) shuffled
  // afresh, as AddWordToWPuzzleGrid tried one by one would; the fit test reads mLetterKeys.
  bool LayAtFirstFit(int32_t clueIndex, const std::vector<GridCoord>& cells, PackedList& directions,
                     std::vector<int32_t>& senses, RandomSource& random);
  // The cells of the grid in reading order: rows top to bottom, each from its last column for
  // right-to-left text.
  template <typename Visit>
  bool ForEachCellInReadingOrder(Visit visit);

  EngineDocumentWindow* mMainWindow = nullptr;
  PuzzleState* mPuzzleState = nullptr;
  std::shared_ptr<std::vector<int32_t>> mBestFitOrderClueIndices;
  bool mTryToMakeDensePuzzle = false;
  int32_t mMaxNumPlacementAlternativesToCompare = 0;
  // A word-part key is a few code units long and is looked up for every word part the search
  // meets, so it is hashed with a plain FNV-1a rather than the general string hash.
  struct WordPartKeyHash {
    size_t operator()(const QString& key) const noexcept;
  };
  struct WordPartsNotFound {
    FlatKeyMap<uint8_t> simple;
    std::unordered_set<QString, WordPartKeyHash> other;
  };
  std::unique_ptr<WordPartsNotFound> mWordPartNotFound;  // absent until its first entry
  bool mTextIsRightToLeft = false;
  ClueList mNoClues;  // the word list of an engine not yet synchronized
  ClueList* mClues = &mNoClues;
  PuzzleBBox mPuzzleBBox;
  bool mAllowIslandsCW = false;
  EngineController* mManager = nullptr;
  int32_t mPuzzleVSize = 0;
  int32_t mPuzzleHSize = 0;
  bool mPreferDensityToWordCount = false;
  int32_t mAnswersPositionedCount = 0;
  int32_t mAnswersPositionedCountContingent = 0;
  // Forced retries in a row of this puzzle's restricted-word check in the batch modes.
  int32_t mRestrictedWordForceCount = 0;
  bool mMakePuzzleAgain = false;

  // Stopping and reporting within an attempt. An attempt on a large grid runs for minutes, so a
  // crossword make run reports its progress from inside the attempt too, at most
  // kReportMicroseconds apart, and a stop asked for by the user or answered by such a report
  // ends the attempt within one step of its search.
  static constexpr int64_t kReportMicroseconds = 500000;
  // Between searches the controller is asked once in kStopLooksPerAsk looks at the stop, which
  // come once a column and before every search, and the clock read once in
  // kStopLooksPerClockRead asks; inside a search the controller is asked once in
  // kSearchStepsPerStopLook deeper searches: each costs far less than either call.
  static constexpr int32_t kStopLooksPerAsk = 16;
  static constexpr int32_t kStopLooksPerClockRead = 64;
  static constexpr int32_t kSearchStepsPerStopLook = 64;
  // The progress of the make run under way, shown by the reports within its attempts.
  struct RunProgress {
    bool active = false;  // a crossword make run is under way
    int32_t attempts = 0;
    int32_t entries = 0;
    int32_t target = 0;
    int32_t bestMissing = 0;
    float bestDensity = 0.0f;
    int64_t lastReport = 0;  // Clock::Microseconds of the latest report
    int32_t stopStatus = 1;  // a report's answer to stop: the user's cancel strategy
  };
  RunProgress mRunProgress;
  bool mStopSeen = false;  // the run is to stop; kept until the next run
  int32_t mStopLooksToClockRead = kStopLooksPerClockRead;
  int32_t mStopLooksToAsk = kStopLooksPerAsk;
  int32_t mSearchStepsToStopLook = kSearchStepsPerStopLook;
  // Between searches: whether to stop, after a report when one is due. The pass looks once a
  // column and before every search, over a million times in a large update, most of them before
  // searches far shorter than a report's period, so only one look in kStopLooksPerAsk asks the
  // controller; a long search looks from inside.
  bool IsStopping() {
    if (mStopSeen) return true;
    if (--mStopLooksToAsk > 0) return false;
    mStopLooksToAsk = kStopLooksPerAsk;
    return LookAtStop(true);
  }
  // Inside a search, once in kSearchStepsPerStopLook deeper searches; a report is made there
  // only while the search's own letters stay out of the document's grid (kept contingent
  // answers), so that a report never shows or counts them.
  bool IsStoppingWithinSearch() {
    if (mStopSeen) return true;
    if (--mSearchStepsToStopLook > 0) return false;
    mSearchStepsToStopLook = kSearchStepsPerStopLook;
    return LookAtStop(mContingentKept);
  }
  // Inline, as a large update's pass looks at the stop over a million times, once a column and
  // before every search: only a look that reads the clock leaves it.
  bool LookAtStop(bool mayReport) {
    if (mStopSeen || mManager->UserCanceledOperation()) return mStopSeen = true;
    if (mayReport && mRunProgress.active && --mStopLooksToClockRead <= 0) ReportWithinAttempt();
    return mStopSeen;
  }
  // Reports when kReportMicroseconds have passed since the last report.
  void ReportWithinAttempt();
  // What a stop seen keeps: the answer of the report that saw it, or the controller's strategy.
  int32_t StopStatus() const;

  // Scratch kept between calls so the search allocates nothing once warmed up: the word parts
  // of every level of the running search, one stretch per level, the cells of a mask test,
  // and the key of a word part.
  std::vector<WordPart> mWordPartStack;
  size_t mWordParts = 0;  // the parts on the stack; its room beyond them is kept
  std::vector<GridCoord> mMaskCells;
  GridWordVectorCluster mSearchCluster;  // the one TryAnswerAtPos builds in
  QString mWordPartKey;
  LetterKeyGrid mLetterKeys;  // the word search's letters, read at each try
  // The starts where an entry fits, by direction and letter sequence (direction * 2 + 0 for the
  // prepared answer, + 1 for its reversal).
  std::array<LetterKeyGrid::Places, 8> mWordSearchStarts;
  LetterKeyGrid::Places mAnyWayStarts;  // the starts of every way at once

  // What a candidate's search found in one UpdateCPuzzle, kept for its later passes. A search
  // reads only the cells around the placements it tries and whether some answers are placed, so
  // its answer holds as long as no later placement writes into the rectangle of those cells or
  // places one of those answers (remembered by index modulo 256). An answer whose text another
  // answer shares is skipped or not by the placed flags of the answers before it, so a search
  // that met one holds only until the next placement.
  // The pass looks at a candidate's outcome far more often than anything writes one, and most
  // outcomes read no answer and found no cluster, so what every look needs is kept in one small
  // record per candidate slot, and the rest beside it only for the outcomes that have it.
  struct KeptOutcome {
    static constexpr uint32_t kNone = UINT32_MAX;  // placementsSeen of a slot not searched yet
    uint32_t placementsSeen = kNone;  // placements of mPlacementLog checked against it
    int16_t left = 0, top = 0, right = -1, bottom = -1;
    // Its entry of mOutcomeDetails; -1 for a quiet outcome (see mQuiet), which needs none.
    int32_t detail = -1;
  };
  struct OutcomeDetail {
    int32_t cluster = -1;  // the cluster found, in mKeptClusters; -1 none
    bool anyPlacement = false;
    uint64_t answers[4] = {0, 0, 0, 0};
  };
  // What the running search has read so far.
  struct Reads {
    int16_t left = 0, top = 0, right = -1, bottom = -1;
    bool anyPlacement = false;
    uint64_t answers[4] = {0, 0, 0, 0};
  };
  // A permanent placement of this UpdateCPuzzle: the cells it wrote and its answer.
  struct LoggedPlacement {
    int32_t left, top, right, bottom;
    int32_t clueIndex;
  };
  void WakeQuietCandidates(const LoggedPlacement& placed);
  // The candidates of the update not placed yet, with what marking their refusals and waking
  // them reads of each: a placed answer is never searched again in the update, only compared by
  // its position, and the marks are made for every candidate at every letter laid.
  struct UnplacedCandidate {
    int32_t clueIndex;
    int32_t length;                 // the answer's length
    int32_t letters[2];             // the number of its letters laid across and down
    const uint32_t* keys[2];        // their keys
    size_t refusalBase[2];          // the refusal bit of its first start each way
  };
  std::vector<UnplacedCandidate> mUnplaced;
  void KeepUnplacedCandidates();
  // Whether the kept outcome of a candidate of an UpdateCPuzzle pass, one not refused for good,
  // still holds, with the cluster it found (in mKeptClusters, -1 none).
  bool IsKeptOutcomeCurrent(size_t slot, int32_t& cluster);
  // TryAnswerAtPos for a candidate of an UpdateCPuzzle pass, one not refused for good, keeping
  // what it found for the later passes: the cluster found, in mKeptClusters, -1 none.
  int32_t SearchKeptCandidate(int32_t clueIndex, int32_t x, int32_t y, int32_t direction);
  // False when a stop came while the tables were being cleared; nothing is kept then.
  bool StartKeepingOutcomes();
  bool ClearCandidateBits(std::vector<uint64_t>& bits, size_t words);
  bool IsOutcomeCurrent(KeptOutcome& outcome) const;
  void NoteCells(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    mReads.left = static_cast<int16_t>(std::min<int32_t>(mReads.left, left));
    mReads.top = static_cast<int16_t>(std::min<int32_t>(mReads.top, top));
    mReads.right = static_cast<int16_t>(std::max<int32_t>(mReads.right, right));
    mReads.bottom = static_cast<int16_t>(std::max<int32_t>(mReads.bottom, bottom));
  }
  void NoteUnplacedAnswer(int32_t clueIndex) {
    mReads.answers[(clueIndex >> 6) & 3] |= uint64_t{1} << (clueIndex & 63);
  }
  bool mKeepingOutcomes = false;
  Reads mReads;
  size_t CandidateSlot(int32_t clueIndex, int32_t x, int32_t y, int32_t direction) const {
    return ((static_cast<size_t>(clueIndex) * 2 + static_cast<size_t>(direction)) *
                static_cast<size_t>(mPuzzleHSize + 1) +
            static_cast<size_t>(x)) *
               static_cast<size_t>(mPuzzleVSize + 1) +
           static_cast<size_t>(y);
  }
  // Whether the candidate was refused for good by letters laid in this update, one bit per
  // candidate. Most candidates of a pass are, so the pass tests a bit before it does anything else
  // with one. The bits lie column by column of starts like the slots, each column in whole words
  // of its own, so that the pass tests a column, and a letter refuses the starts of a down answer,
  // a word at a time, and the starts of an across answer lie in words apart.
  size_t RefusalBit(int32_t clueIndex, int32_t x, int32_t y, int32_t direction) const {
    return ((static_cast<size_t>(clueIndex) * 2 + static_cast<size_t>(direction)) *
                static_cast<size_t>(mPuzzleHSize + 1) +
            static_cast<size_t>(x)) *
               mRefusalColumnBits +
           static_cast<size_t>(y);
  }
  [[gnu::always_inline]] bool IsRefused(size_t bit) const { return mRefusalsKept && ((mRefused[bit >> 6] >> (bit & 63)) & 1) != 0; }
  std::vector<uint64_t> mRefused;
  // Beside them, with the same bits, the candidates whose kept outcome is quiet and still holds: it
  // found no cluster and read no cells but the candidate's and those around them. Such an outcome
  // holds until a placement writes into those cells, so each placement wakes the candidates around
  // it, and a pass passes the quiet ones by as it passes the refused ones, without looking at their
  // outcomes. The answers it read do not matter: its search refused every start it read one from
  // before reading any cell around that start, as one that leaves the grid or is refused for good,
  // or found the answer placed or in the cluster elsewhere; placed elsewhere later, the answer
  // refuses those starts all the same, and placed at one of them it writes beside the candidate.
  std::vector<uint64_t> mQuiet;
  [[gnu::always_inline]] bool IsPassed(size_t bit) const {
    return mRefusalsKept && (((mRefused[bit >> 6] | mQuiet[bit >> 6]) >> (bit & 63)) & 1) != 0;
  }
  // Whether every bit from first to last is refused or quiet: the pass asks it of every column.
  [[gnu::always_inline]] bool AreAllPassed(size_t first, size_t last) const {
    if (!mRefusalsKept) return false;
    for (size_t word = first >> 6; word <= last >> 6; ++word) {
      uint64_t wanted = ~uint64_t{0};
      if (word == first >> 6) wanted &= ~uint64_t{0} << (first & 63);
      if (word == last >> 6) wanted &= ~uint64_t{0} >> (63 - (last & 63));
      if (((mRefused[word] | mQuiet[word]) & wanted) != wanted) return false;
    }
    return true;
  }
  size_t mRefusalColumnBits = 64;  // the rows of a column, rounded up to whole words
  bool mRefusalsKept = false;      // mRefused holds this update's refusals
  // The refusal bit of the candidate whose letters start at (x, y), as TryAnswerAtPos names it;
  // false when it has none.
  [[gnu::always_inline]] bool RefusalBitOfStart(int32_t clueIndex, int32_t x, int32_t y, int32_t direction,
                                                size_t& bit) const {
    if (direction < 0 || direction > 1 || clueIndex < 0 || clueIndex >= ClueCount()) return false;
    // A right-to-left across candidate is named by its rightmost cell.
    if (direction == 0 && mTextIsRightToLeft) x += Clue(clueIndex).answerLength - 1;
    if (!IsXYInGridBounds(x, y)) return false;
    bit = RefusalBit(clueIndex, x, y, direction);
    return true;
  }
  std::vector<int32_t> mColumns, mRows;  // the candidate ranges of a pass, kept for their room
  std::vector<int32_t> mTryRows;         // the rows of a column not refused, likewise
  // A letter laid for good refuses, for the rest of the update, every candidate that would put
  // another letter into its cell or begin or end right beside it, and one laid in a direction
  // every candidate running that way through the cell. Those are marked as they are laid, so
  // neither a pass nor a search below a word part need look at them: laidDirections has bit d
  // for an answer laid in direction d through (x, y).
  bool mLaidLettersRefuse = false;  // the candidates and the cells' keys are kept to mark them
  bool mFitByMarks = false;         // and the mask is clear, so the marks stand for the fit test
  void RefuseCandidatesAt(int32_t x, int32_t y, bool newLetter, uint32_t laidDirections);
  void RefuseAll(size_t first, size_t last);
  // From here until the update ends, the letters in the grid and those laid later mark refusals.
  void RefuseCandidatesByLaidLetters();
  std::vector<uint8_t> mNewLetters;  // scratch of AddAnswerToGrid: which of its cells were empty
  bool mRefusedForGood = false;  // the running search was refused for good
  // Per candidate slot; a slot whose page was never written was not searched in the update.
  PagedTable<KeptOutcome> mOutcomes;
  std::vector<OutcomeDetail> mOutcomeDetails;
  // The clusters the searches of this UpdateCPuzzle found, and those of a pass: they are not
  // copied from one pass to the next.
  std::vector<GridWordVectorCluster> mKeptClusters;
  std::vector<int32_t> mPassFound;
  std::vector<const GridWordVectorCluster*> mPassClusters;
  void PlaceBestCluster(const std::vector<const GridWordVectorCluster*>& clusters);
  std::vector<LoggedPlacement> mPlacementLog;
};
