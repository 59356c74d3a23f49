/*
 * Finds and numbers the runs of letter cells in a grid, ties clues to them and decides which
 * entries a puzzle keeps. For clues that come by number, SetEntriesFromClues builds the entries
 * from the numbered runs, and FinishCrossword then checks them and fills in their answers from the
 * cells. Entries that already have cells can go straight to FinishCrossword. Whatever is dropped
 * along the way becomes a phrase in the result's notHeld list and does not refuse the puzzle.
 */
#include "interchange/ReaderSupport.h"

#include "framework/CooperativeThread.h"
#include "model/WordGrid.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace Interchange::ReaderSupport {

namespace {

// A position outside the grid counts as no letter, and the bounds are tested before the cell is
// touched. That lets callers look one step past an edge and lets Run stop at the border without
// checks of their own.
bool IsLetter(const InterchangePuzzle& puzzle, int x, int y) {
  return x >= 0 && y >= 0 && x < puzzle.width && y < puzzle.height &&
         puzzle.At(x, y).kind == InterchangeCell::Letter;
}

// Walks forward only, so the position given must be the run's first cell; letters before it would
// be left out.
InterchangeEntry Run(const InterchangePuzzle& puzzle, int x, int y, InterchangeEntry::Direction direction,
                     int number) {
  InterchangeEntry entry;
  entry.number = number;
  entry.direction = direction;
  const int dx = direction == InterchangeEntry::Across ? 1 : 0;
  const int dy = 1 - dx;
  for (int cx = x, cy = y; IsLetter(puzzle, cx, cy); cx += dx, cy += dy) entry.cells.push_back({cx, cy});
  return entry;
}

// The cells of a run as one key, to find the same run among the entries.
QString CellsKey(const std::vector<InterchangeCoord>& cells) {
  // The separators keep coordinates apart: (1,12) gives "1,12;" and (11,2) gives "11,2;". The
  // order counts too, so the same cells listed backwards make a different key.
  QString key;
  for (const InterchangeCoord& cell : cells) key += QStringLiteral("%1,%2;").arg(cell.x).arg(cell.y);
  return key;
}

// The first two cells set the step and all later ones must repeat it. Diagonal and backward steps
// are allowed: (2,2), (3,3), (4,4) passes, while (0,0), (2,0) fails for its gap. A single cell
// passes and an empty list does not.
bool IsStraightRun(const InterchangeEntry& entry) {
  if (entry.cells.size() < 2) return !entry.cells.empty();
  const int dx = entry.cells[1].x - entry.cells[0].x;
  const int dy = entry.cells[1].y - entry.cells[0].y;
  if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0)) return false;
  for (size_t i = 1; i < entry.cells.size(); ++i)
    if (entry.cells[i].x - entry.cells[i - 1].x != dx || entry.cells[i].y - entry.cells[i - 1].y != dy) return false;
  return true;
}

}  // namespace

void NoteNotHeld(ReadPuzzleResult& result, const QString& what) {
  if (!result.notHeld.contains(what)) result.notHeld << what;
}

ReadPuzzleResult Refused(const QString& reason) {
  ReadPuzzleResult result;
  result.error = reason;
  return result;
}

// Takes 64-bit sizes so that a file's numbers can be judged before they are narrowed to int or a
// grid is made from them.
std::optional<QString> WhyNotASize(qint64 width, qint64 height) {
  if (width < 1 || height < 1)
    return QStringLiteral("The puzzle describes a grid of %1 by %2 cells, which no puzzle can have.").arg(width).arg(height);
  if (width > WordGrid::kMaxSide || height > WordGrid::kMaxSide) return WordGrid::SizeLimitMessage(width, height);
  return std::nullopt;
}

std::vector<InterchangeEntry> NumberRuns(InterchangePuzzle& puzzle) {
  std::vector<InterchangeEntry> runs;
  int number = 1;
  for (int y = 0; y < puzzle.height; ++y) {
    for (int x = 0; x < puzzle.width; ++x) {
      if (!IsLetter(puzzle, x, y)) continue;
      // A run starts where the cell before is no letter and the cell after is one, so a lone
      // letter starts nothing. In the single row "AB#C", A gets number 1 and C gets none. A cell
      // that starts both ways gives both runs the same number.
      const bool across = !IsLetter(puzzle, x - 1, y) && IsLetter(puzzle, x + 1, y);
      const bool down = !IsLetter(puzzle, x, y - 1) && IsLetter(puzzle, x, y + 1);
      if (!across && !down) continue;
      puzzle.At(x, y).number = number;
      if (across) runs.push_back(Run(puzzle, x, y, InterchangeEntry::Across, number));
      if (down) runs.push_back(Run(puzzle, x, y, InterchangeEntry::Down, number));
      ++number;
    }
    Threads::Yield();
  }
  return runs;
}

void SetEntriesFromClues(InterchangePuzzle& puzzle, const QHash<int, QString>& across,
                         const QHash<int, QString>& down, ReadPuzzleResult& result) {
  QSet<int> usedAcross;
  QSet<int> usedDown;
  puzzle.entries.clear();
  for (InterchangeEntry& run : NumberRuns(puzzle)) {
    const bool isAcross = run.direction == InterchangeEntry::Across;
    const QHash<int, QString>& clues = isAcross ? across : down;
    const auto clue = clues.constFind(run.number);
    if (clue == clues.constEnd()) {
      NoteNotHeld(result, QStringLiteral("runs of the grid without a clue"));
      // The dropped run has already used up its number, so the runs after it still match their own
      // clues.
      continue;
    }
    (isAcross ? usedAcross : usedDown).insert(run.number);
    run.clue = *clue;
    puzzle.entries.push_back(std::move(run));
  }
  // Only numbers found among the clues enter the used sets, so a smaller set means clues left
  // over: across clues 1, 4 and 9 with runs 1 and 4 give 2 < 3.
  if (usedAcross.size() < across.size() || usedDown.size() < down.size())
    NoteNotHeld(result, QStringLiteral("clues whose numbers no run of the grid has"));
}

void FinishCrossword(InterchangePuzzle& puzzle, ReadPuzzleResult& result) {
  for (InterchangeCell& cell : puzzle.cells) {
    if (cell.circled) NoteNotHeld(result, QStringLiteral("circled cells"));
    if (cell.kind == InterchangeCell::Letter && cell.letter.toUcs4().size() > 1)
      NoteNotHeld(result, QStringLiteral("cells of more than one letter (rebus cells)"));
  }
  // Entries the file gave with their cells: each must run straight through letter cells.
  std::vector<InterchangeEntry> kept;
  for (InterchangeEntry& entry : puzzle.entries) {
    // This also passes an entry with no cells, which IsStraightRun then rejects. The filter has to
    // run before the answers are spelt below, since that step reads the grid at each coordinate
    // without a bounds check.
    const bool onGrid = std::all_of(entry.cells.begin(), entry.cells.end(), [&](const InterchangeCoord& cell) {
      return IsLetter(puzzle, cell.x, cell.y);
    });
    if (!onGrid || !IsStraightRun(entry)) {
      NoteNotHeld(result, QStringLiteral("answers that do not run straight through the grid's letters"));
      continue;
    }
    kept.push_back(std::move(entry));
  }
  puzzle.entries = std::move(kept);

  if (puzzle.kind == InterchangePuzzle::Crossword) {
    QSet<QString> entryCells;
    for (const InterchangeEntry& entry : puzzle.entries) entryCells.insert(CellsKey(entry.cells));
    // NumberRuns writes numbers into the cells, so it works on a copy and the puzzle keeps the
    // ones it has. Runs are compared by their cells, not their numbers, since a file may number
    // its entries differently.
    InterchangePuzzle numbered = puzzle;
    for (const InterchangeEntry& run : NumberRuns(numbered))
      if (!entryCells.contains(CellsKey(run.cells))) NoteNotHeld(result, QStringLiteral("runs of the grid without a clue"));
  }

  if (puzzle.kind == InterchangePuzzle::Crossword) {
    // Stable, so entries with equal number and direction keep their order; puzzles of other kinds
    // are not sorted at all.
    std::stable_sort(puzzle.entries.begin(), puzzle.entries.end(), [](const InterchangeEntry& a, const InterchangeEntry& b) {
      return a.number != b.number ? a.number < b.number : a.direction < b.direction;
    });
  }
  // A document lays out answers, not empty runs: an answer the file gives no letters for stays out.
  std::vector<InterchangeEntry> spelt;
  for (InterchangeEntry& entry : puzzle.entries) {
    QString answer;
    bool complete = true;
    for (const InterchangeCoord& cell : entry.cells) {
      // A document's cell holds one letter: a rebus cell keeps its first.
      const QList<uint> letters = puzzle.At(cell.x, cell.y).letter.toUcs4();
      // One cell without a letter is enough to drop the whole entry.
      if (letters.isEmpty()) complete = false;
      else answer += QString::fromUcs4(reinterpret_cast<const char32_t*>(letters.constData()), 1);
    }
    if (!complete) {
      NoteNotHeld(result, QStringLiteral("answers whose letters the file does not give"));
      continue;
    }
    entry.answer = answer;
    entry.gridAnswer = answer;
    spelt.push_back(std::move(entry));
  }
  puzzle.entries = std::move(spelt);
}

QString PlainText(const QString& html) {
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  QString text = html;
  // Line breaks become spaces before the other tags go, or "one<br>two" would end up as "onetwo".
  text.replace(QRegularExpression(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption),
               QStringLiteral(" "));
  text.remove(tag);
  // Entities are decoded after the tags are removed, so an escaped "&lt;b&gt;" survives as the
  // text "<b>". The ampersand comes last: decoded earlier, "&amp;lt;" would turn into "<" instead
  // of "&lt;".
  text.replace(QLatin1String("&lt;"), QLatin1String("<"));
  text.replace(QLatin1String("&gt;"), QLatin1String(">"));
  text.replace(QLatin1String("&quot;"), QLatin1String("\""));
  text.replace(QLatin1String("&#39;"), QLatin1String("'"));
  text.replace(QLatin1String("&apos;"), QLatin1String("'"));
  text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
  text.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return text.trimmed();
}

}  // namespace Interchange::ReaderSupport
