/*
 * Gives the puzzle-making tests a document window that keeps real puzzle state and does simple
 * grid work itself, while logging many of the calls made on it. The controller is built last, on a
 * window whose state and undo mark are ready, and calls back into it during a run. Tests steer a
 * run through public flags and hooks, such as failDensity and onDensity, then compare the log, the
 * grid and the collected failures. The environment at the top sets the program-wide switches and
 * has to outlive the windows that use them.
 */
#include "MakingFakes.h"

#include "core/UberReadable.h"
#include "core/UberWriteable.h"
#include "core/xString.h"
#include "framework/CooperativeThread.h"
#include "making/MakingGlobals.h"
#include "making/ZER2Manager.h"
#include "model/GridClass.h"
#include "prefs/SettingsGlobals.h"

// The initializers save the four globals before the body changes anything. The reset comes first
// in the body, since it would otherwise undo the values set after it.
MakingTestEnvironment::MakingTestEnvironment()
    : mBuildPreview(Globals::gBuildPuzzlePreview),
      mInQuorvel(QuorvelBatch::mInQuorvel),
      mLeft(Globals::gBuildPuzzleStatusWindowLeft),
      mTop(Globals::gBuildPuzzleStatusWindowTop) {
  Globals::ResetSettingsToDefaults();
  InitTestCombiningMarks();
  Prefs::gLangSet = {std::make_shared<LangItem>()};
  Globals::gShowPuzzleStatusWindow = true;
  Globals::gPERandomizePuzzleMaking = false;
  Globals::gBuildPuzzlePreview = false;
  QuorvelBatch::mInQuorvel = false;
}

// The saved values go back after the reset, so the reset cannot overwrite them.
MakingTestEnvironment::~MakingTestEnvironment() {
  Globals::ResetSettingsToDefaults();
  Globals::gBuildPuzzlePreview = mBuildPreview;
  QuorvelBatch::mInQuorvel = mInQuorvel;
  Globals::gBuildPuzzleStatusWindowLeft = mLeft;
  Globals::gBuildPuzzleStatusWindowTop = mTop;
}

// The two factories capture this before the members exist, but they read library and timer only
// when the controller calls them.
FakeMakingWindow::FakeMakingWindow(int columns, int rows)
    : FakeMakingWindow(columns, rows,
                       {[this]() -> std::unique_ptr<X2PuzzleEngine> {
                          // Read at each call, so a test can take the library away after the
                          // window is built.
                          if (libraryMissing) return nullptr;
                          ++librariesMade;
                          return std::make_unique<FakeX2PuzzleEngine>(library);
                        },
                        [this]() -> std::unique_ptr<PollingTimer> {
                          auto made = std::make_unique<ManualTimer>();
                          // Only a borrowed pointer: the caller owns the timer, and tests may fire
                          // it only while that owner keeps it.
                          timer = made.get();
                          return made;
                        }}) {}

// Sizes are counts here but highest indexes in ResizePuzzle, so 13 columns are passed on as 12.
// The controller receives *this and therefore comes last.
FakeMakingWindow::FakeMakingWindow(int columns, int rows, ::PuzzleEngineManager::LibrarySupport library)
    : state(std::make_unique<PuzzleState>(nullptr)) {
  state->mPuzzleSettings->mNextPuzzleWidth = columns;
  state->mPuzzleSettings->mNextPuzzleHeight = rows;
  ResizePuzzle(columns - 1, rows - 1, false);
  undoState.SetChangeMark({[this] { return changed; }, [this](bool mark) { changed = mark; }});
  manager = std::make_unique<::PuzzleEngineManager>(*this, std::move(library));
}

// The body runs before the members are destroyed, so state, log and hooks still exist for whatever
// the ending run calls.
FakeMakingWindow::~FakeMakingWindow() {
  // As the program's window does: no run outlives the document it works on.
  manager->EndRunBeforeTheDocumentGoes();
}

// Both parts are checked again after each turn, and the loop ends at once when there is no library
// manager.
void FakeMakingWindow::WriteCancelledLibraryResult() {
  while (manager->mZER2Manager && manager->mZER2Manager->FinishingThread()) Threads::RunReadyThreads();
}

// The grid letters are prepared after the answer and type are set; Place and
// PlacementsAgreeWithGrid read those letters. The entry is shared with the master list, so changes
// through the returned pointer reach the document.
std::shared_ptr<ClueAndAnswer> FakeMakingWindow::AddClue(const QString& answer, int type) {
  auto entry = std::make_shared<ClueAndAnswer>(this);
  entry->clue = "clue " + answer;
  entry->answer = answer;
  entry->mClueType = type;
  entry->SyncAnswerPrepared4Grid();
  state->mMasterClues.push_back(entry);
  return entry;
}

// The clue must already be in the master list, because its index there is written into the cells,
// and the word must fit the grid. PLANET from (2, 3) in direction 0 fills (2, 3) to (7, 3).
void FakeMakingWindow::Place(ClueAndAnswer& clue, int x, int y, int direction) {
  const int index = state->FindClue(clue, PuzzleState::FindPolicy::SameObject);
  int dx = 0;
  int dy = 0;
  GridClass::GetXYInc(direction, dx, dy);
  clue.mPositions.clear();
  for (int k = 0; k < clue.answerPrepared4Grid.Len(); ++k) {
    GridClass* cell = state->mWordGrid.At(x + dx * k, y + dy * k);
    // El counts letters from 1 while k counts from 0. At a crossing the letter is overwritten but
    // the index is added, so both words must share that letter.
    cell->c = clue.answerPrepared4Grid.El(k + 1);
    cell->nums.append(index);
    clue.mPositions.emplace_back(x + dx * k, y + dy * k);
  }
  clue.SetPosition(x, y, direction, false, true);
}

QStringList FakeMakingWindow::Rows() const { return GridRows(state->mWordGrid); }

// Checks from the clues to the grid only: unplaced clues are skipped, and stray letters in other
// cells do not make it false.
bool FakeMakingWindow::PlacementsAgreeWithGrid() const {
  for (size_t i = 0; i < state->mMasterClues.size(); ++i) {
    const ClueAndAnswer& clue = *state->mMasterClues[i];
    if (!clue.Positioned()) continue;
    const xString& letters = clue.answerPrepared4Grid;
    // The lengths must match before the loop, which indexes mPositions by letter.
    if (static_cast<int>(clue.mPositions.size()) != letters.Len()) return false;
    for (int k = 0; k < letters.Len(); ++k) {
      const GridCoord& at = clue.mPositions[static_cast<size_t>(k)];
      const GridClass* cell = state->mWordGrid.At(at.mX, at.mY);
      if (!cell || cell->c != letters.El(k + 1) || !cell->nums.contains(static_cast<int>(i))) return false;
    }
  }
  return true;
}

void FakeMakingWindow::ResizePuzzle(int maxX, int maxY, bool) {
  log << QString("ResizePuzzle %1 %2").arg(maxX).arg(maxY);
  state->mWordGrid.Resize(maxX, maxY);
  state->mGridMask->Resize(maxX, maxY);
  state->mPuzzleSettings->mNextPuzzleWidth = maxX + 1;
  state->mPuzzleSettings->mNextPuzzleHeight = maxY + 1;
  // Follows the resize so that the cells exist before anything writes through At.
  FillEmptyCells(state->mWordGrid);
}

// A negative bound keeps the present size, so the grid can be cleared without resizing.
void FakeMakingWindow::InitGridWithNewSize(int32_t maxX, int32_t maxY, bool initialise) {
  if (maxX >= 0 && maxY >= 0) ResizePuzzle(maxX, maxY, false);
  if (initialise) InitGrid();
}

// Puts a new cell at each position, bounds included, so cell pointers taken earlier are no longer
// valid.
void FakeMakingWindow::InitGrid() {
  log << "InitGrid";
  WordGrid& grid = state->mWordGrid;
  for (int x = 0; x <= grid.MaxX(); ++x)
    for (int y = 0; y <= grid.MaxY(); ++y) grid.Set(x, y, std::make_unique<GridClass>());
  manager->PrepareCluesForNewPuzzle(false);
}

// Only type 1 changes the grid; other types are just logged. Where clues 0 and 2 cross, removing 0
// leaves 2 in the cell and the letter stays; a cell left with no index loses its letter.
void FakeMakingWindow::UpdateGrid(int32_t clueIndex, int32_t updateType) {
  log << QString("UpdateGrid %1 %2").arg(clueIndex).arg(updateType);
  if (updateType != 1) return;
  WordGrid& grid = state->mWordGrid;
  for (int x = 0; x <= grid.MaxX(); ++x)
    for (int y = 0; y <= grid.MaxY(); ++y) {
      GridClass* cell = grid.At(x, y);
      cell->nums.removeAll(clueIndex);
      if (cell->nums.isEmpty()) cell->c.clear();
    }
}

// The failure comes before the hook, so onDensity is not called in a failing run. The hook runs
// before the measuring, which lets a test cancel before the attempt is reported.
float FakeMakingWindow::GetDensityRatio() {
  if (failDensity) throw std::runtime_error("density out of reach");
  if (onDensity) onDensity();
  return SquaredCountDensity(state->mWordGrid, 2);
}

// The document as lines: the puzzle type, the size, then one line per entry.
void FakeMakingWindow::HandleSaveCore(UberWriteable& stream) {
  stream.WriteLine(QByteArray::number(state->mPuzzleType));
  // Writes highest indexes, not counts: a 13 by 13 grid gives "12 12", which HandleOpenCore passes
  // to ResizePuzzle unchanged.
  stream.WriteLine(QByteArray::number(state->mWordGrid.MaxX()) + " " + QByteArray::number(state->mWordGrid.MaxY()));
  stream.WriteLine(title.toUtf8());
  for (const auto& clue : state->mMasterClues)
    stream.WriteLine(clue->clue.toUtf8() + "\t" + clue->answer.toUtf8() + "\t" + QByteArray::number(clue->mClueType));
}

bool FakeMakingWindow::HandleOpenCore(UberReadable& stream, const std::optional<QFileInfo>& folder) {
  openedWithFolder = folder;
  const QStringList lines = stream.ReadAll(std::nullopt).split('\n', Qt::SkipEmptyParts);
  // Type, size and title are required; with fewer lines the document stays as it was.
  if (lines.size() < 3) return false;
  state->mPuzzleType = lines[0].toInt();
  const QStringList size = lines[1].split(' ');
  ResizePuzzle(size[0].toInt(), size[1].toInt(), false);
  title = lines[2];
  state->mMasterClues.clear();
  // With five clues there are eight lines, so a readsFewer of 2 stops after line index 5 and three
  // clues are read.
  for (int i = 3; i < lines.size() - readsFewer; ++i) {
    // AddClue makes up a clue text from the answer, which the saved text then replaces.
    const QStringList fields = lines[i].split('\t');
    AddClue(fields[1], fields[2].toInt())->clue = fields[0];
  }
  return true;
}

// The new window stays owned by this one, so the returned pointer lasts only as long as its
// creator. Its 5 by 5 size holds until a document is read into it.
PuzzleMakingWindow* FakeMakingWindow::NewMainWindow(bool) {
  newWindows.push_back(std::make_unique<FakeMakingWindow>(5, 5));
  newWindows.back()->readsFewer = newWindowReadsFewer;
  log << "NewMainWindow";
  return newWindows.back().get();
}

// Keeps the failure as text and does not rethrow, so the test can go on and inspect it.
void FakeMakingWindow::HandleException(std::exception_ptr failure) {
  failures << Threads::DescribeFailure(failure);
}

// An index out of range appends: with three clues, both -1 and 7 give 3. The returned index is the
// one actually used.
int32_t FakeMakingWindow::InsertClue(int32_t index, std::shared_ptr<ClueAndAnswer> clue) {
  ClueList& master = state->mMasterClues;
  if (index < 0 || index > static_cast<int32_t>(master.size())) index = static_cast<int32_t>(master.size());
  master.insert(master.begin() + index, std::move(clue));
  return index;
}

// The index must be valid. The entry is unplaced before it leaves the list, as others may still
// share it, and later clues move down by one.
void FakeMakingWindow::DeleteClue(int32_t index, bool) {
  ClueList& master = state->mMasterClues;
  master[static_cast<size_t>(index)]->SetPositioned(false, false);
  master.erase(master.begin() + index);
}
