#pragma once
// The text in which the clue list copies, cuts, pastes and drags clues: one line per clue, each
// the clue, a TAB, the answer, a TAB and a type word ("bonus", "wordbank", or nothing for a
// normal clue). Lines are joined by the platform line end, with none after the last line.
#include "model/ClueAndAnswer.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace ClueClipboardText {

// The line end lines are joined with: LF on this platform.
extern const QString kLineEnd;

// One line read from the text.
struct Line {
  QString clue;
  QString answer;
  int32_t clueType = ClueAndAnswer::Normal;
  friend bool operator==(const Line&, const Line&) = default;
};

// "bonus" for 1, "wordbank" for 2, nothing for any other type.
QString TypeWord(int32_t clueType);
// The type a type word stands for, letter case ignored; anything else is a normal clue.
int32_t TypeFromWord(const QString& word);

QString LineOf(const ClueAndAnswer& clue);
// Every line end (CR, LF or CR LF) turned into the platform line end.
QString UniformLineEnds(const QString& text);
// The lines of a text whose line ends are uniform; an empty text has none, and a text ending
// in a line end has an empty last line.
QStringList SplitLines(const QString& uniformText);
// A line as a clue; answerOnly (the whole text holds no TAB) makes the line the answer.
Line ParseLine(const QString& line, bool answerOnly);
// Every line of a text as a clue, in order.
std::vector<Line> Read(const QString& text);

}  // namespace ClueClipboardText
