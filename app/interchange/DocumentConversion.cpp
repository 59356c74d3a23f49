/*
 * Turns an open puzzle document into an InterchangePuzzle that stands apart from the window.
 * PuzzleFromDocument sizes the grid, fills its cells, marks the bonus circles, and then collects
 * the placed answers, whose letters are read back from the filled cells. Crossword entries are
 * numbered and sorted last, once all of them are known. Texts and letters are brought to composed
 * Unicode form on the way, so an "e" with a combining accent becomes one character.
 */
#include "interchange/DocumentConversion.h"

#include "core/MyRandom.h"
#include "framework/CooperativeThread.h"
#include "model/ClueAndAnswer.h"
#include "model/GridMask.h"
#include "model/PuzzleState.h"
#include "render/PageRenderer.h"
#include "render/PreviewDocumentWindow.h"
#include "undo/StyledEditField.h"

#include <QStringList>

#include <algorithm>

namespace Interchange {

namespace {

// Compared as text with the mask's value. An empty cell that has it becomes Null, neither a block
// nor a filler letter.
const QString kHiddenCell = QStringLiteral("2");

QString Normalized(const QString& text) { return text.normalized(QString::NormalizationForm_C); }

// A title field's lines as one line of text.
QString TitleText(PreviewDocumentWindow& window, int index) {
  // Lines are parted by a bare carriage return, and blank ones are dropped so that they leave no
  // double space: "Birds", "", " of Asia" gives "Birds of Asia".
  QStringList lines = window.TitleEdit(index).GetText(0).split(QLatin1Char('\r'));
  for (QString& line : lines) line = line.trimmed();
  lines.removeAll(QString());
  return Normalized(lines.join(QLatin1Char(' ')));
}

bool IsPlacedAnswer(const ClueAndAnswer& entry) {
  return entry.mClueType == ClueAndAnswer::Normal && entry.Positioned() && !entry.mPositions.empty();
}

// Needs the puzzle's cells filled already, since gridAnswer is gathered from them and may differ
// from the answer as typed. Positions outside the grid are skipped, which lets NumberEntries index
// by cell without a check.
InterchangeEntry EntryOf(const ClueAndAnswer& source, const InterchangePuzzle& puzzle) {
  InterchangeEntry entry;
  entry.direction = InterchangeEntry::Direction(std::clamp(source.mDirection, 0, 3));
  entry.backwards = source.mBackwards;
  entry.clue = Normalized(source.clue);
  entry.answer = Normalized(source.answer);
  for (const GridCoord& cell : source.mPositions) {
    if (cell.mX < 0 || cell.mX >= puzzle.width || cell.mY < 0 || cell.mY >= puzzle.height) continue;
    entry.cells.push_back({cell.mX, cell.mY});
    entry.gridAnswer += puzzle.At(cell.mX, cell.mY).letter;
  }
  return entry;
}

// Numbers the entries as the grid drawing does: a running number, walking the rows from the top
// and each row from the side it is read from, goes to every entry not yet numbered whose answer
// passes through the cell, and the cell shows it.
void NumberEntries(InterchangePuzzle& puzzle) {
  // For each cell, the indices of the entries that cross it, row by row: in a grid 5 wide, the
  // cell at x 2, y 1 is slot 7.
  std::vector<std::vector<size_t>> through(puzzle.cells.size());
  for (size_t i = 0; i < puzzle.entries.size(); ++i)
    for (const InterchangeCoord& cell : puzzle.entries[i].cells)
      through[size_t(cell.y) * size_t(puzzle.width) + size_t(cell.x)].push_back(i);
  int running = 1;
  for (int y = 0; y < puzzle.height; ++y) {
    for (int step = 0; step < puzzle.width; ++step) {
      const int x = Globals::FillerLetterColumn(step, puzzle.width, puzzle.rightToLeft);
      bool numbered = false;
      for (const size_t i : through[size_t(y) * size_t(puzzle.width) + size_t(x)]) {
        // An entry takes its number at whichever of its cells the walk meets first, which for an
        // answer that runs against the walk is its last letter.
        if (puzzle.entries[i].number != 0) continue;
        puzzle.entries[i].number = running;
        numbered = true;
      }
      // Counts up once per numbered cell, not per entry: two answers first met in one cell are
      // both 1, and the next is 2.
      if (numbered) puzzle.At(x, y).number = running++;
    }
    Threads::Yield();
  }
  // Sorted only after the walk, because the lists above hold indices into entries. Entries equal
  // in number and direction keep the document's order.
  std::stable_sort(puzzle.entries.begin(), puzzle.entries.end(),
                   [](const InterchangeEntry& a, const InterchangeEntry& b) {
                     return a.number != b.number ? a.number < b.number : a.direction < b.direction;
                   });
}

}  // namespace

InterchangePuzzle PuzzleFromDocument(PreviewDocumentWindow& window) {
  const PuzzleState& state = *window.GetPuzzleState();
  const PuzzleSettings& settings = *state.mPuzzleSettings;
  const WordGrid& grid = state.mWordGrid;
  const GridMask& mask = *state.mGridMask;

  InterchangePuzzle puzzle;
  puzzle.kind = state.mPuzzleType == PuzzleState::WordSearch ? InterchangePuzzle::WordSearch
                                                             : InterchangePuzzle::Crossword;
  puzzle.rightToLeft = window.IsTextRightToLeft();
  puzzle.title = TitleText(window, 0);
  puzzle.subtitle = TitleText(window, 1);
  puzzle.wordSearchUsesClues = settings.mWSShowClues;
  puzzle.showWordLengths = settings.mShowWordLengths;
  if (settings.mBackdropHasSolidColorFill && settings.mBackdropColor != QColor(Qt::black))
    puzzle.blockColour = settings.mBackdropColor;
  // An empty grid gives a size of zero, and the loops below then do nothing.
  puzzle.Resize(std::max(grid.MaxX() + 1, 0), std::max(grid.MaxY() + 1, 0));

  const bool wordSearch = puzzle.kind == InterchangePuzzle::WordSearch;
  PageRenderer& renderer = window.GetPageRenderer();
  // Started once, ahead of the first row; the rows are then drawn from the top in sequence.
  if (wordSearch) renderer.StartFillerLetters(settings.mWordSearchRandomSeed);
  for (int y = 0; y < puzzle.height; ++y) {
    // The letters the grid drawing takes, one per cell, used or not.
    const QStringList fillers = wordSearch ? renderer.NextRowOfFillerLetters(puzzle.width) : QStringList();
    for (int x = 0; x < puzzle.width; ++x) {
      const GridClass* source = grid.At(x, y);
      const QString letter = source ? source->c : QString();
      const bool hidden = mask.GetCoordValue(GridCoord(x, y)) == kHiddenCell;
      InterchangeCell& cell = puzzle.At(x, y);
      // A letter wins over the mask, so a hidden cell that holds one is still exported as a
      // letter.
      if (!letter.isEmpty()) {
        cell.kind = InterchangeCell::Letter;
        cell.letter = Normalized(letter);
      } else if (!source || hidden) {
        cell.kind = InterchangeCell::Null;
      } else if (wordSearch) {
        cell.kind = InterchangeCell::Letter;
        cell.letter = Normalized(fillers.value(x));
      } else {
        cell.kind = InterchangeCell::Block;
      }
    }
    Threads::Yield();
  }

  if (const auto bonus = Globals::FindPositionedBonusClue(state.mMasterClues)) {
    for (const GridCoord& cell : bonus->mBonusPositions)
      if (cell.mX >= 0 && cell.mX < puzzle.width && cell.mY >= 0 && cell.mY < puzzle.height)
        puzzle.At(cell.mX, cell.mY).circled = true;
  }

  // Has to follow the cell loop, as EntryOf reads the letters there. An answer with no cell inside
  // the grid is left out.
  for (const auto& source : state.mMasterClues) {
    if (IsPlacedAnswer(*source)) {
      InterchangeEntry entry = EntryOf(*source, puzzle);
      if (!entry.cells.empty()) puzzle.entries.push_back(std::move(entry));
    }
  }
  // Word search entries skip this and stay in the order of the clue list.
  if (!wordSearch) NumberEntries(puzzle);
  return puzzle;
}

}  // namespace Interchange
