// The end of a previewed document: the stored answer positions laid into the letter grid, the
// mask applied and a word search's empty cells filled. The preview runs no puzzle engine; it
// redraws what the document stores.
#include "preview/WLZParser.h"

#include "preview/Utils.h"

#include "framework/Text.h"

#include <random>

namespace {

bool IsTrue(const WLZParser::TextMap& map, const QString& key) { return map.value(key) == QStringLiteral("True"); }

int Integer(const WLZParser::TextMap& map, const QString& key) { return Utils::integerValue(map.value(key)); }

}  // namespace

void WLZParser::parserDidEndDocument() {
  QSet<QChar> extracted;
  if (IsTrue(languageSet, QStringLiteral("ExtractSpaces"))) extracted.insert(u' ');
  if (IsTrue(languageSet, QStringLiteral("ExtractSymbols"))) {
    for (QChar symbol : languageSet.value(QStringLiteral("ExtractSymbolsSet"))) extracted.insert(symbol);
  }
  for (TextMap& pair : clueAnswerPairs) {
    if (!pair.contains(QStringLiteral("Answer"))) continue;
    // Grid letters are always upper case here, whatever the language set's letter case: a
    // deliberate difference from the application's grid.
    QString answer = Utils::stringByReplacingCharactersInSet(pair.value(QStringLiteral("Answer")), extracted).toUpper();
    if (IsTrue(pair, QStringLiteral("Backwards"))) answer = Utils::reverseString(answer);
    pair.insert(QStringLiteral("Answer4Grid"), answer);
    addCAPairToGrid(pair);
  }
  updateGridWithMask();
  if (mDelegate) mDelegate->finishedParsingWithWLZParser(*this);
}

void WLZParser::addCAPairToGrid(const TextMap& pair) {
  // Unplaced answers, bonus clues and word-bank decoys leave no letters.
  if (!IsTrue(pair, QStringLiteral("Positioned")) || pair.value(QStringLiteral("ClueType")) != QStringLiteral("0")) return;
  const int x = Integer(pair, QStringLiteral("XPos"));
  const int y = Integer(pair, QStringLiteral("YPos"));
  // Only the start cell is tested: a word may run on past the grid's edge.
  if (x < 0 || y < 0 || x >= gridSize.width() || y >= gridSize.height()) return;
  const int direction = Integer(pair, QStringLiteral("Direction"));
  const QString answer = pair.value(QStringLiteral("Answer4Grid"));
  const bool alongX = direction == 0 || direction == 2 || direction == 3;
  double k = 0;
  for (qsizetype start = 0; start < answer.size(); ++k) {
    const qsizetype end = Utils::LetterEnd(answer, start);
    const double column = alongX ? x + k : x;
    const double row = direction == 1 || direction == 2 ? y + k : direction == 3 ? y - k : y;
    puzzleGrid[GetStringForCGPoint(QPointF(column, row))] = GridSpot{answer.mid(start, end - start), GridSpot::Open};
    start = end;
  }
}

void WLZParser::updateGridWithMask() {
  const int columns = Text::TruncateToInt(gridSize.width());
  // Without a column there is no row to lay the mask on.
  if (!gridMaskStrings || columns < 1) return;
  const QString letterSet = languageSet.value(QStringLiteral("WordSearchLetterSet"));
  std::minstd_rand fillerLetters(kFillerSeed);
  for (qsizetype i = 0; i < gridMaskStrings->size(); ++i) {
    const QString piece = gridMaskStrings->at(i).trimmed();
    // The row delimiter starts the next row's first piece; the last piece holds only it.
    if (piece.isEmpty()) continue;
    const QString key = GetStringForCGPoint(QPointF(double(i % columns), double(i / columns)));
    GridSpot spot = puzzleGrid.count(key) ? puzzleGrid[key] : GridSpot{};
    spot.mask = Utils::integerValue(piece);
    // The preview's own filler letters, not the application's: a deliberate difference.
    if (spot.text.isEmpty() && spot.mask != GridSpot::Hidden && puzzleType == 1 && !letterSet.isEmpty()) {
      spot.text = letterSet.at(qsizetype(fillerLetters() % unsigned(letterSet.size())));
    }
    puzzleGrid[key] = spot;
  }
}
