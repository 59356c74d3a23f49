/*
 * Converts clues to and from the tab-separated text of the clipboard. Reading first makes the line
 * ends uniform, then looks for a TAB in the whole text, and only then splits and parses line by
 * line.
 */
#include "cluelist/ClueClipboardText.h"

#include "framework/Text.h"

namespace ClueClipboardText {

const QString kLineEnd = QStringLiteral("\n");

namespace {
const QString kBonusWord = QStringLiteral("bonus");
const QString kWordBankWord = QStringLiteral("wordbank");
constexpr QChar kTab = u'\t';
}  // namespace

QString TypeWord(int32_t clueType) {
  switch (clueType) {
    case ClueAndAnswer::Bonus: return kBonusWord;
    case ClueAndAnswer::WordBankDecoy: return kWordBankWord;
    default: return QString();
  }
}

int32_t TypeFromWord(const QString& word) {
  if (Text::Equal(word, kBonusWord)) return ClueAndAnswer::Bonus;
  if (Text::Equal(word, kWordBankWord)) return ClueAndAnswer::WordBankDecoy;
  return ClueAndAnswer::Normal;
}

QString LineOf(const ClueAndAnswer& clue) {
  return clue.clue + kTab + clue.answer + kTab + TypeWord(clue.mClueType);
}

QString UniformLineEnds(const QString& text) {
  QString uniform = text;
  // The pair goes first; otherwise "a\r\nb" would become "a\n\nb" and gain an empty line.
  uniform.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  uniform.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return uniform.replace(QLatin1Char('\n'), kLineEnd);
}

QStringList SplitLines(const QString& uniformText) {
  if (uniformText.isEmpty()) return {};
  return uniformText.split(kLineEnd);
}

Line ParseLine(const QString& line, bool answerOnly) {
  Line parsed;
  if (answerOnly) {
    parsed.answer = line;
    return parsed;
  }
  // value() gives an empty text for a field that isn't there, so "Feline<TAB>CAT" is a normal
  // clue; fields after the third are ignored.
  const QStringList fields = line.split(kTab);
  parsed.clue = fields.value(0);
  parsed.answer = fields.value(1);
  parsed.clueType = TypeFromWord(fields.value(2));
  return parsed;
}

std::vector<Line> Read(const QString& text) {
  const QString uniform = UniformLineEnds(text);
  const bool answerOnly = !uniform.contains(kTab);
  std::vector<Line> lines;
  for (const QString& line : SplitLines(uniform)) lines.push_back(ParseLine(line, answerOnly));
  return lines;
}

}  // namespace ClueClipboardText
