// ipuz version 2: JSON, every text in Unicode (NFC, as the neutral puzzle holds it), coordinates
// of cells as [column, row] from 1.
#include "interchange/InterchangeFormats.h"
#include "model/AnswerEnumeration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace Interchange {

namespace {

// The same mark goes into the "block" key, the puzzle grid and the solution; a reader tells blocks
// by comparing cells with that key, so the three must agree.
const QString kBlock = QStringLiteral("#");
const QString kCircled = QStringLiteral("circle");

// Keeps the answer's order, so the first pair is the start cell even for a backwards word: cells
// (2,0), (1,0), (0,0) become [3,1], [2,1], [1,1].
QJsonArray CellsOf(const InterchangeEntry& entry) {
  QJsonArray cells;
  for (const InterchangeCoord& cell : entry.cells) cells.append(QJsonArray{cell.x + 1, cell.y + 1});
  return cells;
}

QJsonObject StyleOf(const InterchangeCell& cell, const InterchangePuzzle& puzzle) {
  QJsonObject style;
  if (cell.circled) style.insert(QStringLiteral("shapebg"), kCircled);
  // The colour is written as six hex digits without the leading "#", so name() giving "#ff8800"
  // ends as "FF8800". Without a colour of its own a block gets no style, which keeps it a plain
  // "#".
  if (cell.kind == InterchangeCell::Block && puzzle.blockColour)
    style.insert(QStringLiteral("color"), puzzle.blockColour->name(QColor::HexRgb).mid(1).toUpper());
  return style;
}

// A labelled cell of the puzzle grid: its number (0 for none), the block, or null for no cell;
// with its style where it has one.
QJsonValue CrosswordPuzzleCell(const InterchangeCell& cell, const InterchangePuzzle& puzzle) {
  QJsonValue value;
  switch (cell.kind) {
    case InterchangeCell::Letter: value = cell.number; break;
    case InterchangeCell::Block: value = kBlock; break;
    // Returned before any style is added, so a left-out place is a bare null and never an object
    // around one.
    case InterchangeCell::Null: return QJsonValue::Null;
  }
  const QJsonObject style = StyleOf(cell, puzzle);
  // Only styled cells take the object form; the others stay bare numbers or marks.
  if (style.isEmpty()) return value;
  return QJsonObject{{QStringLiteral("cell"), value}, {QStringLiteral("style"), style}};
}

QJsonValue SolutionCell(const InterchangeCell& cell) {
  switch (cell.kind) {
    case InterchangeCell::Letter: return cell.letter;
    case InterchangeCell::Block: return kBlock;
    case InterchangeCell::Null: break;
  }
  return QJsonValue::Null;
}

// Both grids are built here, row by row from the top, so they have the same shape and differ only
// in what cellValue gives for a cell.
QJsonArray Rows(const InterchangePuzzle& puzzle, const std::function<QJsonValue(const InterchangeCell&)>& cellValue) {
  QJsonArray rows;
  for (int y = 0; y < puzzle.height; ++y) {
    QJsonArray row;
    for (int x = 0; x < puzzle.width; ++x) row.append(cellValue(puzzle.At(x, y)));
    rows.append(row);
  }
  return rows;
}

void InsertTexts(QJsonObject& root, const InterchangePuzzle& puzzle) {
  const QString notes = NotesOf(puzzle);
  // Pairs of key and pointer, to avoid copying the texts; notes is a local variable so that its
  // pointer stays good through the loop.
  const std::pair<const char*, const QString*> texts[] = {
      {"title", &puzzle.title}, {"notes", &notes}, {"author", &puzzle.author}, {"copyright", &puzzle.copyright}};
  // An empty text leaves its key out altogether.
  for (const auto& [key, text] : texts)
    if (!text->isEmpty()) root.insert(QLatin1String(key), *text);
}

QJsonObject Crossword(const InterchangePuzzle& puzzle) {
  QJsonObject root;
  root.insert(QStringLiteral("kind"), QJsonArray{QStringLiteral("http://ipuz.org/crossword#1")});
  root.insert(QStringLiteral("block"), kBlock);
  root.insert(QStringLiteral("empty"), 0);
  root.insert(QStringLiteral("puzzle"), Rows(puzzle, [&](const InterchangeCell& cell) {
                return CrosswordPuzzleCell(cell, puzzle);
              }));
  root.insert(QStringLiteral("solution"), Rows(puzzle, SolutionCell));
  // Each list keeps the order of the puzzle's entries, which is by number for a crossword.
  QJsonArray across, down;
  for (const InterchangeEntry& entry : puzzle.entries) {
    QJsonObject clue{{QStringLiteral("number"), entry.number},
                     {QStringLiteral("clue"), entry.clue},
                     {QStringLiteral("answer"), entry.gridAnswer},
                     {QStringLiteral("cells"), CellsOf(entry)}};
    if (puzzle.showWordLengths) {
      // The format's enumeration is the lengths without their brackets.
      const QString lengths = AnswerEnumeration::Of(entry.answer);
      if (!lengths.isEmpty()) clue.insert(QStringLiteral("enumeration"), lengths.mid(1, lengths.size() - 2));
    }
    (entry.direction == InterchangeEntry::Down ? down : across).append(clue);
  }
  root.insert(QStringLiteral("clues"), QJsonObject{{QStringLiteral("Across"), across}, {QStringLiteral("Down"), down}});
  return root;
}

QJsonObject WordSearch(const InterchangePuzzle& puzzle) {
  QJsonObject root;
  root.insert(QStringLiteral("kind"), QJsonArray{QStringLiteral("http://ipuz.org/wordsearch#1")});
  // The printed letters, filler included; a place the puzzle's shape leaves out is null.
  root.insert(QStringLiteral("puzzle"), Rows(puzzle, [](const InterchangeCell& cell) -> QJsonValue {
                // Blocks become null too, as the word search declares no block mark.
                return cell.kind == InterchangeCell::Letter ? QJsonValue(cell.letter) : QJsonValue(QJsonValue::Null);
              }));
  QJsonObject solution;
  QJsonArray words;
  for (const InterchangeEntry& entry : puzzle.entries) {
    // The key is the grid's own spelling, letter for letter along the listed cells, rather than
    // the answer as typed.
    solution.insert(entry.gridAnswer, CellsOf(entry));
    words.append(QJsonObject{{QStringLiteral("clue"), entry.clue}, {QStringLiteral("answer"), entry.gridAnswer}});
  }
  root.insert(QStringLiteral("solution"), solution);
  // The clues go in only when the puzzle shows them; otherwise the solution's keys alone carry the
  // words.
  if (puzzle.wordSearchUsesClues) root.insert(QStringLiteral("clues"), QJsonObject{{QStringLiteral("Clues"), words}});
  return root;
}

}  // namespace

InterchangeFile WriteIpuz(const InterchangePuzzle& source) {
  // Mirrored before anything is built, so that the grids and the cells listed with the clues
  // agree. In a right-to-left crossword 5 wide, an across answer starting in column 4 is written
  // as starting at column 1.
  const InterchangePuzzle puzzle = InReadingOrder(source);
  QJsonObject root = puzzle.kind == InterchangePuzzle::WordSearch ? WordSearch(puzzle) : Crossword(puzzle);
  root.insert(QStringLiteral("version"), QStringLiteral("http://ipuz.org/v2"));
  root.insert(QStringLiteral("dimensions"),
              QJsonObject{{QStringLiteral("width"), puzzle.width}, {QStringLiteral("height"), puzzle.height}});
  InsertTexts(root, puzzle);
  // No puzzle is refused here, so the refusal stays empty. The order of the inserts above doesn't
  // show in the file, as QJsonObject sorts its keys.
  return {QJsonDocument(root).toJson(QJsonDocument::Indented), {}};
}

}  // namespace Interchange
