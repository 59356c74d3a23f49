// XD: UTF-8 text in sections, set apart by two blank lines (or headed "## Metadata", "## Grid",
// "## Clues", "## Notes"): "Key: value" lines (Title, Author, Copyright, Rebus "1=ONE 2=TWO"),
// the grid a row a line ("#" a block, "_" no cell, a lower-case letter a circled one, a rebus key
// its text), the clues "A1. Clue ~ ANSWER" and "D1. ...", and the notes.
#include "interchange/PuzzleReaders.h"

#include "interchange/ReaderSupport.h"

#include <QHash>
#include <QRegularExpression>

namespace Interchange {

namespace {

using namespace ReaderSupport;

// The lists may hold blank lines, so the code that walks the metadata, grid and clues skips them.
struct Sections {
  QStringList metadata;
  QStringList grid;
  QStringList clues;
  QStringList notes;
};

// The text's sections, headed or set apart by blank lines.
Sections SplitSections(const QStringList& lines) {
  Sections sections;
  // A single heading anywhere switches the whole text to the headed form, where blank lines no
  // longer separate anything.
  const bool headed = std::any_of(lines.begin(), lines.end(), [](const QString& line) {
    return line.startsWith(QLatin1String("## "));
  });
  if (headed) {
    // Points at the list that receives the lines. Lines before the first heading, or under a
    // heading not known here, land in the metadata; a repeated heading adds to its earlier lines.
    QStringList* current = &sections.metadata;
    for (const QString& line : lines) {
      if (line.startsWith(QLatin1String("## "))) {
        const QString name = line.mid(3).trimmed().toLower();
        current = name == QLatin1String("grid")    ? &sections.grid
                  : name == QLatin1String("clues") ? &sections.clues
                  : name == QLatin1String("notes") ? &sections.notes
                                                   : &sections.metadata;
        continue;
      }
      *current << line;
    }
    return sections;
  }
  std::vector<QStringList> parts(1);
  int blank = 0;
  for (const QString& line : lines) {
    if (line.trimmed().isEmpty()) {
      ++blank;
      continue;
    }
    // Two or more blank lines in a row start a new part, and a single one inside a part is kept as
    // an empty line. Blanks at the very start open no part, because the current one is still
    // empty, so the metadata stays part 0. Blanks at the end are counted but never acted on.
    if (blank >= 2 && !parts.back().isEmpty()) parts.emplace_back();
    else if (blank == 1 && !parts.back().isEmpty()) parts.back() << QString();
    blank = 0;
    parts.back() << line;
  }
  // A part the text does not have comes back empty instead of being read past the end; a missing
  // grid is then refused by ReadXd.
  const auto part = [&parts](size_t i) { return i < parts.size() ? parts[i] : QStringList(); };
  sections.metadata = part(0);
  sections.grid = part(1);
  sections.clues = part(2);
  for (size_t i = 3; i < parts.size(); ++i) sections.notes << parts[i];
  return sections;
}

}  // namespace

ReadPuzzleResult ReadXd(const QByteArray& bytes) {
  // Bytes that are no UTF-8 come back changed (each bad sequence read as U+FFFD).
  QString unified = QString::fromUtf8(bytes);
  if (unified.toUtf8() != bytes || unified.contains(QChar(0)))
    return Refused(QStringLiteral("The file is no XD puzzle: its text is not UTF-8."));
  if (unified.startsWith(QChar(0xFEFF))) unified.remove(0, 1);
  // The pairs must go first: if lone carriage returns were replaced before them, each CRLF would
  // become two line ends, and the false blank lines would upset the splitting into sections.
  unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const Sections sections = SplitSections(unified.split(QLatin1Char('\n')));

  ReadPuzzleResult result;
  InterchangePuzzle puzzle;
  QHash<QString, QString> rebus;
  for (const QString& line : sections.metadata) {
    const int colon = int(line.indexOf(QLatin1Char(':')));
    // Only the first colon divides, so "Title: Part 2: The End" keeps "Part 2: The End". Lines
    // with no colon, or with nothing before it, are passed over.
    if (colon <= 0) continue;
    const QString key = line.left(colon).trimmed().toLower();
    const QString value = line.mid(colon + 1).trimmed();
    if (key == QLatin1String("title")) puzzle.title = value;
    else if (key == QLatin1String("author")) puzzle.author = value;
    else if (key == QLatin1String("copyright")) puzzle.copyright = value;
    else if (key == QLatin1String("notes")) puzzle.notes = value;
    else if (key == QLatin1String("rebus")) {
      for (const QString& item : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int equals = int(item.indexOf(QLatin1Char('=')));
        // "1=one" maps the key "1" to "ONE"; an item with no key before its equals sign is
        // ignored, and a key given twice keeps its last text.
        if (equals > 0) rebus.insert(item.left(equals), item.mid(equals + 1).toUpper());
      }
    }
  }

  QStringList rows;
  for (const QString& line : sections.grid)
    if (!line.trimmed().isEmpty()) rows << line.trimmed();
  if (rows.isEmpty()) return Refused(QStringLiteral("The XD file holds no grid."));
  // Rows are held as whole code points, so a character that takes two UTF-16 units still counts as
  // one cell in the width.
  std::vector<QList<uint>> cells;
  qint64 width = 0;
  for (const QString& row : rows) {
    cells.push_back(row.toUcs4());
    width = std::max<qint64>(width, cells.back().size());
  }
  // The size is checked before Resize makes the grid and before the numbers are narrowed to int.
  // The width is that of the longest row, so the loop below finds any shorter one.
  if (const std::optional<QString> why = WhyNotASize(width, rows.size())) return Refused(*why);
  for (const QList<uint>& row : cells)
    if (row.size() != width) return Refused(QStringLiteral("The XD grid's rows are not all of one length."));
  puzzle.Resize(int(width), int(rows.size()));
  for (int y = 0; y < puzzle.height; ++y) {
    for (int x = 0; x < puzzle.width; ++x) {
      const char32_t code = char32_t(cells[size_t(y)][x]);
      const QString letter = QString::fromUcs4(&code, 1);
      InterchangeCell& cell = puzzle.At(x, y);
      // The cell keeps the state Resize gave it.
      if (letter == QLatin1String("#") || letter == QLatin1String(".")) continue;
      if (letter == QLatin1String("_")) {
        cell.kind = InterchangeCell::Null;
        continue;
      }
      cell.kind = InterchangeCell::Letter;
      // The rebus keys are asked first, so a lower-case letter used as a key stands for its text
      // and is not taken for a circled cell. A digit with no key stays as it is, uncircled, since
      // upper-casing does not change it.
      if (rebus.contains(letter)) {
        cell.letter = rebus.value(letter);
      } else {
        cell.circled = letter != letter.toUpper();
        cell.letter = letter.toUpper();
      }
    }
  }

  // "A1. Feline ~ CAT" gives "A", "1" and "Feline". The answer after the tilde is matched only to
  // keep it out of the clue; the entries' answers are spelt from the grid. At most nine digits are
  // accepted, so the number always fits an int.
  static const QRegularExpression clueLine(QStringLiteral("^([AaDd])(\\d{1,9})\\.\\s*(.*?)\\s*(?:~\\s*(\\S.*))?$"));
  QHash<int, QString> across;
  QHash<int, QString> down;
  for (const QString& line : sections.clues) {
    if (line.trimmed().isEmpty()) continue;
    const QRegularExpressionMatch match = clueLine.match(line.trimmed());
    if (!match.hasMatch()) {
      NoteNotHeld(result, QStringLiteral("clues in directions other than across and down"));
      continue;
    }
    const bool isAcross = match.captured(1).compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
    (isAcross ? across : down).insert(match.captured(2).toInt(), match.captured(3));
  }
  // Notes from the metadata come before those of the notes section; trimming removes the joining
  // line end when either is empty.
  puzzle.notes = (puzzle.notes + QLatin1Char('\n') + sections.notes.join(QLatin1Char('\n'))).trimmed();
  // The grid must be filled by now, because the runs are found from its cells. FinishCrossword
  // comes after, as it checks the entries made here and gives them their answers.
  SetEntriesFromClues(puzzle, across, down, result);
  FinishCrossword(puzzle, result);
  result.puzzle = std::move(puzzle);
  return result;
}

}  // namespace Interchange
