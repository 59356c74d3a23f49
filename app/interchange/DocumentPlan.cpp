/*
 * Turns the neutral puzzle into plain values that a document can be filled from, in one pass over
 * the entries in their order. Neither function touches a document or keeps state.
 */
#include "interchange/DocumentPlan.h"

namespace Interchange {

DocumentPlan PlanDocument(const InterchangePuzzle& puzzle) {
  DocumentPlan plan;
  plan.wordSearch = puzzle.kind == InterchangePuzzle::WordSearch;
  // A document stores the last index, so 15 columns give 14; an empty grid gives 0, not -1.
  plan.maxX = std::max(puzzle.width - 1, 0);
  plan.maxY = std::max(puzzle.height - 1, 0);
  plan.title = puzzle.title;
  QStringList subtitle;
  // Blank texts are skipped so that they leave no empty line in the joined subtitle.
  for (const QString& line : {puzzle.subtitle, puzzle.author, puzzle.copyright, puzzle.notes})
    if (!line.trimmed().isEmpty()) subtitle << line.trimmed();
  plan.subtitle = subtitle.join(QLatin1Char('\r'));
  for (const InterchangeEntry& entry : puzzle.entries) {
    // An entry without cells has no start, and front() or back() on it would be undefined.
    if (entry.cells.empty()) continue;
    DocumentEntryPlan placed;
    placed.clue = entry.clue;
    placed.answer = entry.answer;
    placed.direction = int(entry.direction);
    placed.backwards = entry.backwards;
    placed.number = entry.number;
    // A document lays every answer out with the direction's forward step; a backwards one from
    // the cell of its last letter.
    const InterchangeCoord start = entry.backwards ? entry.cells.back() : entry.cells.front();
    placed.x = start.x;
    placed.y = start.y;
    plan.entries.push_back(std::move(placed));
  }
  return plan;
}

QString NotHeldMessage(const QStringList& notHeld) {
  if (notHeld.isEmpty()) return QString();
  return QStringLiteral("This puzzle has %1, which a Wordloom document can't hold; the rest of the puzzle was opened.")
      .arg(notHeld.join(QStringLiteral(", ")));
}

}  // namespace Interchange
