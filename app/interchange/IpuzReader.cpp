// ipuz (ipuz.org): a JSON object whose "kind" names the puzzle, "dimensions" its size, "puzzle"
// the cells as the solver sees them (numbers, blocks, omitted cells, styles) and "solution" the
// letters; a crossword's "clues" are lists by direction, a word search's "solution" its words.
#include "interchange/PuzzleReaders.h"

#include "interchange/ReaderSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace Interchange {

namespace {

using namespace ReaderSupport;

// A missing key or a value that is no string comes out as empty text, so callers need not test for
// the key.
QString Text(const QJsonObject& object, const char* key) {
  return PlainText(object.value(QLatin1String(key)).toString());
}

// A cell's value as text: strings as they are, numbers written out, objects by their "cell" or
// "value".
QString CellText(const QJsonValue& value) {
  // Recurses through objects, with "value" winning over "cell" when both are there: {"cell": 12,
  // "style": {}} gives "12". Null, a missing value, a boolean or an array gives empty text, so a
  // caller that must tell null apart has to look at the value itself.
  if (value.isString()) return value.toString();
  if (value.isDouble()) return QString::number(value.toInteger());
  if (value.isObject()) {
    const QJsonObject object = value.toObject();
    if (object.contains(QLatin1String("value"))) return CellText(object.value(QLatin1String("value")));
    return CellText(object.value(QLatin1String("cell")));
  }
  return QString();
}

QJsonObject StyleOf(const QJsonValue& cell, const QJsonObject& styles) {
  // The style is either written out in the cell or the name of one in the puzzle's "styles". A
  // cell that is no object, or a name not listed there, gives an empty style.
  const QJsonValue style = cell.toObject().value(QLatin1String("style"));
  if (style.isString()) return styles.value(style.toString()).toObject();
  return style.toObject();
}

// The clue number of a clue in any of the forms ipuz allows: [number, text], an object with
// "number", or a number given as text.
std::optional<std::pair<int, QString>> NumberedClue(const QJsonValue& clue) {
  QJsonValue number;
  QString text;
  if (clue.isArray()) {
    // at() past the end of an array gives an undefined value, so a clue array that is too short
    // fails the number test below instead of reading out of bounds.
    number = clue.toArray().at(0);
    text = clue.toArray().at(1).toString();
  } else if (clue.isObject()) {
    number = clue.toObject().value(QLatin1String("number"));
    text = clue.toObject().value(QLatin1String("clue")).toString();
  } else {
    return std::nullopt;
  }
  // Checked in 64 bits before the cast to int: 0, negative numbers and numbers too large for an
  // int count as no number. A text such as "12" is parsed to 12, while "12a" is turned down.
  bool ok = number.isDouble();
  const qint64 value = ok ? number.toInteger() : number.toString().toLongLong(&ok);
  if (!ok || value < 1 || value > std::numeric_limits<int>::max()) return std::nullopt;
  return std::pair{int(value), PlainText(text)};
}

// One step of a word search's answer from its cells: which direction and whether backwards.
std::optional<std::pair<InterchangeEntry::Direction, bool>> StepDirection(int dx, int dy) {
  using D = InterchangeEntry::Direction;
  // Only steps to one of the eight neighbouring cells have a direction. The step (0, 0) and longer
  // ones such as (2, 0) give none, and the searches below rely on that to pass over them.
  if (dx == 1 && dy == 0) return std::pair{D::Across, false};
  if (dx == -1 && dy == 0) return std::pair{D::Across, true};
  if (dx == 0 && dy == 1) return std::pair{D::Down, false};
  if (dx == 0 && dy == -1) return std::pair{D::Down, true};
  if (dx == 1 && dy == 1) return std::pair{D::DiagonalDownRight, false};
  if (dx == -1 && dy == -1) return std::pair{D::DiagonalDownRight, true};
  if (dx == 1 && dy == -1) return std::pair{D::DiagonalUpRight, false};
  if (dx == -1 && dy == 1) return std::pair{D::DiagonalUpRight, true};
  return std::nullopt;
}

// Both the word and the grid's letters go through this before they are compared, so case and
// spaces don't count: "ice cream" is looked for as the eight letters ICECREAM.
QString Folded(const QString& text) {
  QString folded = text.toUpper();
  folded.remove(QLatin1Char(' '));
  return folded;
}

// The most cells the search for unplaced words compares, over all of them: a grid of a thousand
// rows of one letter and a list of words that are nearly that letter throughout would otherwise
// keep the program busy for hours.
constexpr qint64 kSearchBudget = 50'000'000;

// The word's cells from its first cell along a step, when the grid spells it there.
std::optional<InterchangeEntry> WordAt(const InterchangePuzzle& puzzle, const QString& word,
                                       const QList<uint>& letters, int x, int y, int dx, int dy, qint64& budget) {
  const auto direction = StepDirection(dx, dy);
  // A word of no letters is turned away here, since the loop below would otherwise accept it
  // anywhere with no cells.
  if (!direction || letters.isEmpty()) return std::nullopt;
  InterchangeEntry entry;
  entry.direction = direction->first;
  entry.backwards = direction->second;
  entry.answer = word;
  for (const uint letter : letters) {
    // The bounds come before the budget, so a step off the grid costs nothing and each compared
    // cell costs one. The budget is the caller's own, counted down across all words.
    if (x < 0 || y < 0 || x >= puzzle.width || y >= puzzle.height || --budget < 0) return std::nullopt;
    const QString cell = Folded(puzzle.At(x, y).letter);
    // One code point of the word is held against the whole text of the cell, so a cell with
    // several characters or none matches no letter.
    if (cell != QString::fromUcs4(reinterpret_cast<const char32_t*>(&letter), 1)) return std::nullopt;
    entry.cells.push_back({x, y});
    x += dx;
    y += dy;
  }
  return entry;
}

// A word search's word where its ends say (0-based or, as some writers give them, 1-based), or
// wherever the grid spells it.
std::optional<InterchangeEntry> FindWord(const InterchangePuzzle& puzzle, const QString& word, const QJsonArray& ends,
                                         qint64& budget) {
  const QList<uint> letters = Folded(word).toUcs4();
  if (ends.size() >= 2) {
    // Only the first and last of the listed cells are used, each as column then row, so a list of
    // two ends and a list of every cell work alike.
    const QJsonArray first = ends.first().toArray();
    const QJsonArray last = ends.last().toArray();
    const int length = int(letters.size());
    // The ends [1,1] and [3,1] of CAT mean columns 1 to 3 of row 1 when counted from 0, and
    // columns 0 to 2 of row 0 when counted from 1. The step is (1, 0) either way; the first
    // reading under which the grid spells the word is taken.
    for (const int origin : {0, 1}) {
      const int x = first.at(0).toInt() - origin;
      const int y = first.at(1).toInt() - origin;
      const int spanX = last.at(0).toInt() - origin - x;
      const int spanY = last.at(1).toInt() - origin - y;
      // Must come before the divisions, which would divide by zero for a single letter. Such a
      // word is left to the scan of the grid.
      if (length < 2) break;
      const int dx = spanX / (length - 1);
      const int dy = spanY / (length - 1);
      // The span must be a whole number of steps: three letters over a span of 3 give a step of 1
      // that covers only 2, so these ends don't fit the word.
      if (spanX != dx * (length - 1) || spanY != dy * (length - 1)) continue;
      if (auto entry = WordAt(puzzle, word, letters, x, y, dx, dy, budget)) return entry;
    }
  }
  // Reached when the ends are missing or don't spell the word. The first match wins, by topmost
  // row, then leftmost start cell, then step. With the budget spent the scan stops, and the word
  // counts as not found.
  for (int y = 0; y < puzzle.height && budget > 0; ++y)
    for (int x = 0; x < puzzle.width; ++x)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (auto entry = WordAt(puzzle, word, letters, x, y, dx, dy, budget)) return entry;
  return std::nullopt;
}

bool ReadWordSearch(const QJsonObject& root, InterchangePuzzle& puzzle, ReadPuzzleResult& result) {
  const QJsonValue solution = root.value(QLatin1String("solution"));
  // Each word with the cells given for it; a plain list of words has none, which sends FindWord
  // straight to the scan.
  std::vector<std::pair<QString, QJsonArray>> words;
  if (solution.isArray()) {
    for (const QJsonValue& word : solution.toArray()) words.emplace_back(CellText(word), QJsonArray());
  } else if (solution.isObject()) {
    const QJsonObject object = solution.toObject();
    // QJsonObject iterates in key order, so these words come sorted by their spelling, not in the
    // order of the file's text.
    for (auto it = object.begin(); it != object.end(); ++it) words.emplace_back(it.key(), it.value().toArray());
  } else {
    result.error = QStringLiteral("The word search names no words to find.");
    return false;
  }
  // One budget for the whole list, so that a long list can't multiply the work.
  qint64 budget = kSearchBudget;
  for (const auto& [word, ends] : words) {
    if (word.trimmed().isEmpty()) continue;
    if (std::optional<InterchangeEntry> entry = FindWord(puzzle, word, ends, budget)) {
      puzzle.entries.push_back(std::move(*entry));
    } else {
      NoteNotHeld(result, QStringLiteral("words the grid does not hold"));
    }
  }
  return true;
}

}  // namespace

// Checks run from the outside in: the JSON, the kind, the size, the number of rows, then each
// row's length as it is read. The cells are filled before the clues or words are looked at,
// because the entries refer to the grid. A refusal on the way returns a result of its own and
// drops the half-read puzzle.
ReadPuzzleResult ReadIpuz(const QByteArray& bytes) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject())
    return Refused(QStringLiteral("The file is no ipuz puzzle: its text is not a JSON object (%1).").arg(error.errorString()));
  const QJsonObject root = document.object();
  bool crossword = false;
  bool wordSearch = false;
  for (const QJsonValue& kind : root.value(QLatin1String("kind")).toArray()) {
    // Written with http or https, with or without a version.
    const QString name = kind.toString().section(QLatin1String("://"), 1);
    crossword = crossword || name.startsWith(QLatin1String("ipuz.org/crossword"));
    wordSearch = wordSearch || name.startsWith(QLatin1String("ipuz.org/wordsearch"));
  }
  if (!crossword && !wordSearch) return Refused(QStringLiteral("The ipuz file holds no crossword or word search."));

  const QJsonObject dimensions = root.value(QLatin1String("dimensions")).toObject();
  // A size that is missing or not a whole number becomes -1. The values stay in 64 bits so that
  // WhyNotASize sees them as the file has them, before they are narrowed to int.
  const qint64 width = dimensions.value(QLatin1String("width")).toInteger(-1);
  const qint64 height = dimensions.value(QLatin1String("height")).toInteger(-1);
  if (const std::optional<QString> why = WhyNotASize(width, height)) return Refused(*why);
  const QJsonArray cells = root.value(QLatin1String("puzzle")).toArray();
  // In a word search that gives its words as an object this is empty; ReadWordSearch reads the
  // solution again in its own way.
  const QJsonArray solution = root.value(QLatin1String("solution")).toArray();
  if (crossword && solution.isEmpty())
    return Refused(QStringLiteral("The ipuz crossword gives no solution; Wordloom lays out answers, not empty grids."));
  if (cells.size() != height) return Refused(QStringLiteral("The ipuz grid has %1 rows where its size says %2.").arg(cells.size()).arg(height));

  ReadPuzzleResult result;
  InterchangePuzzle puzzle;
  // A file that names both kinds is read as a crossword, here and in every later choice.
  puzzle.kind = crossword ? InterchangePuzzle::Crossword : InterchangePuzzle::WordSearch;
  puzzle.Resize(int(width), int(height));
  puzzle.title = Text(root, "title");
  puzzle.author = Text(root, "author");
  puzzle.copyright = Text(root, "copyright");
  puzzle.notes = Text(root, "notes");
  if (puzzle.notes.isEmpty()) puzzle.notes = Text(root, "intro");
  // Both marks are kept as text, since a file may write them as numbers or strings: 0 and "0"
  // compare equal.
  const QString block = root.contains(QLatin1String("block")) ? CellText(root.value(QLatin1String("block"))) : QStringLiteral("#");
  const QString empty = root.contains(QLatin1String("empty")) ? CellText(root.value(QLatin1String("empty"))) : QStringLiteral("0");
  const QJsonObject styles = root.value(QLatin1String("styles")).toObject();

  for (int y = 0; y < height; ++y) {
    const QJsonArray row = cells.at(y).toArray();
    if (row.size() != width) return Refused(QStringLiteral("Row %1 of the ipuz grid has %2 cells where its size says %3.").arg(y + 1).arg(row.size()).arg(width));
    const QJsonArray solutionRow = solution.at(y).toArray();
    for (int x = 0; x < width; ++x) {
      const QJsonValue source = row.at(x);
      InterchangeCell& cell = puzzle.At(x, y);
      const QString text = CellText(source);
      const QJsonObject style = StyleOf(source, styles);
      if (style.value(QLatin1String("shapebg")).toString() == QLatin1String("circle")) cell.circled = true;
      if (!style.value(QLatin1String("barred")).toString().isEmpty()) NoteNotHeld(result, QStringLiteral("bars between cells"));
      // A word search prints its letters in the puzzle grid itself, so no solution row is needed.
      // They keep the case they have in the file; the word search folds case when it compares.
      if (wordSearch && !crossword) {
        cell.kind = InterchangeCell::Letter;
        cell.letter = text.trimmed();
        continue;
      }
      // null is a place the puzzle's shape leaves out.
      if (source.isNull()) {
        cell.kind = InterchangeCell::Null;
        continue;
      }
      if (text == block) {
        cell.kind = InterchangeCell::Block;
        continue;
      }
      cell.kind = InterchangeCell::Letter;
      // The solution can still overrule a cell the puzzle grid shows as open: with 0 there and "#"
      // here it becomes a block, with null here it is left out.
      const QJsonValue letter = solutionRow.at(x);
      const QString solved = CellText(letter);
      if (letter.isNull() || solved == block) {
        // A cell the solution leaves out is none the answers use.
        cell.kind = solved == block ? InterchangeCell::Block : InterchangeCell::Null;
        continue;
      }
      cell.letter = solved.trimmed().toUpper();
      // The printed number is not stored in the cell; the label is only examined. "12" passes
      // silently, while a label such as "A" is noted as lost.
      if (text != empty && text != QLatin1String("0") && !text.isEmpty()) {
        bool numbered = false;
        text.toInt(&numbered);
        if (!numbered) NoteNotHeld(result, QStringLiteral("cells with labels other than numbers"));
      }
    }
  }

  if (crossword) {
    // Keyed by clue number: when a direction repeats a number, the later clue replaces the earlier
    // one.
    QHash<int, QString> across;
    QHash<int, QString> down;
    const QJsonObject clues = root.value(QLatin1String("clues")).toObject();
    for (auto it = clues.begin(); it != clues.end(); ++it) {
      // A heading may carry a display name after a colon: "Across:Horizontal" counts as Across.
      const QString direction = it.key().section(QLatin1Char(':'), 0, 0).trimmed();
      QHash<int, QString>* list = direction.compare(QLatin1String("Across"), Qt::CaseInsensitive) == 0 ? &across
                                  : direction.compare(QLatin1String("Down"), Qt::CaseInsensitive) == 0 ? &down
                                                                                                       : nullptr;
      if (!list) {
        NoteNotHeld(result, QStringLiteral("clues in directions other than across and down"));
        continue;
      }
      for (const QJsonValue& clue : it.value().toArray()) {
        if (const auto numbered = NumberedClue(clue))
          list->insert(numbered->first, numbered->second);
        else
          NoteNotHeld(result, QStringLiteral("clues without a number"));
      }
    }
    // Called only now that each cell has its kind and letter, as the clue tables hold numbers and
    // texts but no cells.
    SetEntriesFromClues(puzzle, across, down, result);
  } else if (!ReadWordSearch(root, puzzle, result)) {
    // The error is already in the result, and its puzzle has not been set.
    return result;
  }
  // Word searches pass through here as well as crosswords.
  FinishCrossword(puzzle, result);
  result.puzzle = std::move(puzzle);
  return result;
}

}  // namespace Interchange
