// The crossword-compiler applet's XML, written plain (not zipped): a rectangular-puzzle holding
// a crossword or a word search, its cells with coordinates from 1, each answer a word of cells
// named by ranges (a range from the higher number runs backwards), the clues by word.
#include "interchange/InterchangeFormats.h"

#include <QSet>
#include <QXmlStreamWriter>

#include <functional>

namespace Interchange {

namespace {

// A range of coordinates: "2-6", "6-2" backwards, "4" for one.
QString Range(int from, int to) {
  return from == to ? QString::number(from + 1) : QStringLiteral("%1-%2").arg(from + 1).arg(to + 1);
}

QString Alphabet(const InterchangePuzzle& puzzle) {
  QStringList letters;
  QSet<QString> seen;
  for (const InterchangeCell& cell : puzzle.cells) {
    if (cell.kind != InterchangeCell::Letter || seen.contains(cell.letter)) continue;
    seen.insert(cell.letter);
    letters << cell.letter;
  }
  letters.sort();
  return letters.join(QString());
}

void WriteMetadata(QXmlStreamWriter& xml, const InterchangePuzzle& puzzle) {
  xml.writeStartElement(QStringLiteral("metadata"));
  const std::pair<const char*, QString> texts[] = {{"title", puzzle.title},
                                                   {"creator", puzzle.author},
                                                   {"copyright", puzzle.copyright},
                                                   {"description", NotesOf(puzzle)}};
  for (const auto& [element, text] : texts)
    if (!text.isEmpty()) xml.writeTextElement(QLatin1String(element), text);
  xml.writeEndElement();
}

void WriteGrid(QXmlStreamWriter& xml, const InterchangePuzzle& puzzle) {
  xml.writeStartElement(QStringLiteral("grid"));
  xml.writeAttribute(QStringLiteral("width"), QString::number(puzzle.width));
  xml.writeAttribute(QStringLiteral("height"), QString::number(puzzle.height));
  xml.writeEmptyElement(QStringLiteral("grid-look"));
  xml.writeAttribute(QStringLiteral("numbering-scheme"), QStringLiteral("normal"));
  for (int y = 0; y < puzzle.height; ++y) {
    for (int x = 0; x < puzzle.width; ++x) {
      const InterchangeCell& cell = puzzle.At(x, y);
      xml.writeEmptyElement(QStringLiteral("cell"));
      xml.writeAttribute(QStringLiteral("x"), QString::number(x + 1));
      xml.writeAttribute(QStringLiteral("y"), QString::number(y + 1));
      switch (cell.kind) {
        case InterchangeCell::Letter:
          xml.writeAttribute(QStringLiteral("solution"), cell.letter);
          if (cell.number > 0) xml.writeAttribute(QStringLiteral("number"), QString::number(cell.number));
          if (cell.circled) xml.writeAttribute(QStringLiteral("background-shape"), QStringLiteral("circle"));
          break;
        case InterchangeCell::Block:
          xml.writeAttribute(QStringLiteral("type"), QStringLiteral("block"));
          if (puzzle.blockColour) xml.writeAttribute(QStringLiteral("background-color"), puzzle.blockColour->name());
          break;
        case InterchangeCell::Null:
          xml.writeAttribute(QStringLiteral("type"), QStringLiteral("void"));
          break;
      }
    }
  }
  xml.writeEndElement();
}

void WriteWords(QXmlStreamWriter& xml, const InterchangePuzzle& puzzle) {
  for (size_t i = 0; i < puzzle.entries.size(); ++i) {
    const InterchangeEntry& entry = puzzle.entries[i];
    xml.writeEmptyElement(QStringLiteral("word"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(i + 1));
    xml.writeAttribute(QStringLiteral("x"), Range(entry.cells.front().x, entry.cells.back().x));
    xml.writeAttribute(QStringLiteral("y"), Range(entry.cells.front().y, entry.cells.back().y));
  }
}

void WriteClues(QXmlStreamWriter& xml, const InterchangePuzzle& puzzle, const QString& title,
                const std::function<bool(const InterchangeEntry&)>& listed) {
  xml.writeStartElement(QStringLiteral("clues"));
  xml.writeAttribute(QStringLiteral("ordering"), QStringLiteral("normal"));
  xml.writeStartElement(QStringLiteral("title"));
  xml.writeTextElement(QStringLiteral("b"), title);
  xml.writeEndElement();
  const bool wordSearch = puzzle.kind == InterchangePuzzle::WordSearch;
  for (size_t i = 0; i < puzzle.entries.size(); ++i) {
    const InterchangeEntry& entry = puzzle.entries[i];
    if (!listed(entry)) continue;
    xml.writeStartElement(QStringLiteral("clue"));
    xml.writeAttribute(QStringLiteral("word"), QString::number(i + 1));
    if (!wordSearch) {
      xml.writeAttribute(QStringLiteral("number"), QString::number(entry.number));
      xml.writeAttribute(QStringLiteral("format"), QString::number(entry.cells.size()));
    }
    xml.writeCharacters(wordSearch && !puzzle.wordSearchUsesClues ? entry.gridAnswer : entry.clue);
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

}  // namespace

InterchangeFile WriteJPZ(const InterchangePuzzle& source) {
  const InterchangePuzzle puzzle = InReadingOrder(source);
  const bool wordSearch = puzzle.kind == InterchangePuzzle::WordSearch;
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  // A default namespace declared after its start tag belongs to that element.
  xml.writeStartElement(QStringLiteral("crossword-compiler"));
  xml.writeDefaultNamespace(QStringLiteral("http://crossword.info/xml/crossword-compiler"));
  xml.writeStartElement(QStringLiteral("rectangular-puzzle"));
  xml.writeDefaultNamespace(QStringLiteral("http://crossword.info/xml/rectangular-puzzle"));
  xml.writeAttribute(QStringLiteral("alphabet"), Alphabet(puzzle));
  WriteMetadata(xml, puzzle);
  xml.writeStartElement(wordSearch ? QStringLiteral("word-search") : QStringLiteral("crossword"));
  WriteGrid(xml, puzzle);
  WriteWords(xml, puzzle);
  if (wordSearch) {
    WriteClues(xml, puzzle, QStringLiteral("Words"), [](const InterchangeEntry&) { return true; });
  } else {
    WriteClues(xml, puzzle, QStringLiteral("Across"),
               [](const InterchangeEntry& entry) { return entry.direction != InterchangeEntry::Down; });
    WriteClues(xml, puzzle, QStringLiteral("Down"),
               [](const InterchangeEntry& entry) { return entry.direction == InterchangeEntry::Down; });
  }
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return {bytes, {}};
}

}  // namespace Interchange
