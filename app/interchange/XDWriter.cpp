// The crossword archives' plain-text format: "Key: value" headers, two blank lines, the grid a row
// a line ('#' a block, '_' no cell, a digit for a cell of several characters named in the Rebus
// header), two blank lines, then the clues "A1. clue ~ ANSWER", across and down apart.
#include "interchange/InterchangeFormats.h"

#include <QStringList>

namespace Interchange {

namespace {

const QString kFormatName = QStringLiteral("XD");
const QString kRebusKeys = QStringLiteral("123456789!@$%^&*+=?<>");

QString OneLine(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text.trimmed();
}

// A letter the grid may hold as it is: one character that is none of the grid's own marks.
bool StandsAlone(const QString& letter) {
  return letter.toUcs4().size() == 1 && !QStringLiteral("#_.:~ ").contains(letter) && !kRebusKeys.contains(letter);
}

}  // namespace

InterchangeFile WriteXD(const InterchangePuzzle& source) {
  if (source.kind == InterchangePuzzle::WordSearch) return {{}, CrosswordsOnlyRefusal(kFormatName)};
  const InterchangePuzzle puzzle = InReadingOrder(source);
  if (const QString refusal = GridNumberingRefusal(puzzle, kFormatName); !refusal.isEmpty()) return {{}, refusal};

  QStringList rebus;  // the letters the keys stand for, by key
  QStringList grid;
  for (int y = 0; y < puzzle.height; ++y) {
    QString row;
    for (int x = 0; x < puzzle.width; ++x) {
      const InterchangeCell& cell = puzzle.At(x, y);
      if (cell.kind == InterchangeCell::Block) {
        row += QLatin1Char('#');
      } else if (cell.kind == InterchangeCell::Null) {
        row += QLatin1Char('_');
      } else if (StandsAlone(cell.letter)) {
        row += cell.letter;
      } else {
        qsizetype key = rebus.indexOf(cell.letter);
        if (key < 0) {
          if (rebus.size() == kRebusKeys.size())
            return {{}, QStringLiteral("The puzzle has more letters of several characters than an XD file "
                                       "can name. Export it as ipuz.")};
          key = rebus.size();
          rebus << cell.letter;
        }
        row += kRebusKeys[key];
      }
    }
    grid << row;
  }

  QStringList headers;
  const std::pair<const char*, QString> texts[] = {{"Title", puzzle.title},
                                                   {"Author", puzzle.author},
                                                   {"Copyright", puzzle.copyright},
                                                   {"Notes", NotesOf(puzzle)}};
  for (const auto& [key, text] : texts)
    if (const QString line = OneLine(text); !line.isEmpty()) headers << QLatin1String(key) + QStringLiteral(": ") + line;
  if (!rebus.isEmpty()) {
    QStringList pairs;
    for (qsizetype i = 0; i < rebus.size(); ++i) pairs << QString(kRebusKeys[i]) + QLatin1Char('=') + rebus[i];
    headers << QStringLiteral("Rebus: ") + pairs.join(QLatin1Char(' '));
  }

  QStringList across, down;
  for (const InterchangeEntry& entry : puzzle.entries) {
    const bool isDown = entry.direction == InterchangeEntry::Down;
    (isDown ? down : across)
        << QStringLiteral("%1%2. %3 ~ %4").arg(QChar(isDown ? u'D' : u'A')).arg(entry.number).arg(OneLine(entry.clue), entry.gridAnswer);
  }
  QString text = headers.join(QLatin1Char('\n')) + QStringLiteral("\n\n\n") + grid.join(QLatin1Char('\n')) +
                 QStringLiteral("\n\n\n") + across.join(QLatin1Char('\n'));
  if (!down.isEmpty()) text += QStringLiteral("\n\n") + down.join(QLatin1Char('\n'));
  text += QLatin1Char('\n');
  return {text.toUtf8(), {}};
}

}  // namespace Interchange
