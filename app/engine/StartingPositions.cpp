/*
 * Turns a setting's code word into short "column row" texts, and one such text into a start cell.
 * The two functions meet only in that text form: the second scales the 0, 1 or 2 written by the
 * first by half the grid's last index. A negative code puts off the random choice until the second
 * function, where the grid's size is known.
 */
#include "engine/StartingPositions.h"

#include <algorithm>
#include <vector>

#include "framework/Text.h"

namespace {

// The framework reads a number from text by its leading digits; anything else reads as 0.
int32_t LeadingInteger(const QString& field) {
  int32_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == u'-' || field[i] == u'+')) negative = field[i++] == u'-';
  int64_t value = 0;
  // The bound ends the loop long before the 64-bit value could overflow. An empty field reads as
  // 0.
  while (i < field.size() && field[i].isDigit() && value < INT32_MAX) {
    value = value * 10 + field[i].digitValue();
    ++i;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

QStringList StartingPositionCodes(const QString& codeWord, bool randomize, RandomSource& random) {
  // The code word is told apart like any text of the program, without regard to letter case.
  std::vector<QString> codes;
  if (Text::Equal(codeWord, QStringLiteral("TOPLEFT"))) {
    codes = {QStringLiteral("0 0")};
  } else if (Text::Equal(codeWord, QStringLiteral("CORNERS+CENTER"))) {
    codes = {QStringLiteral("0 0"), QStringLiteral("2 0"), QStringLiteral("1 1"),
             QStringLiteral("0 2"), QStringLiteral("2 2")};
  } else if (Text::Equal(codeWord, QStringLiteral("9POS"))) {
    for (int row = 0; row <= 2; ++row)
      for (int column = 0; column <= 2; ++column)
        codes.push_back(QString::number(column) + u' ' + QString::number(row));
  } else if (Text::Equal(codeWord, QStringLiteral("1RANDOM9POS"))) {
    // Two statements fix the order of the draws, column before row, so a repeatable source gives a
    // repeatable code.
    const int32_t column = random.InRange(0, 2);
    const int32_t row = random.InRange(0, 2);
    codes = {QString::number(column) + u' ' + QString::number(row)};
  } else if (Text::Equal(codeWord, QStringLiteral("1RANDOMALL"))) {
    codes = {QStringLiteral("-1 -1")};
  } else {
    codes = {QStringLiteral("1 1")};
  }
  if (randomize) Shuffle(codes, random);
  return QStringList(codes.begin(), codes.end());
}

StartingCell StartingCellFromCode(const QString& code, int32_t direction, int32_t length,
                                  int32_t lastColumn, int32_t lastRow, RandomSource& random) {
  const QStringList fields = code.split(u' ');
  const int32_t i = LeadingInteger(fields.value(0));
  const int32_t j = LeadingInteger(fields.value(1));
  StartingCell cell;
  // One negative index is enough to make both coordinates random.
  if (i < 0 || j < 0) {
    cell.column = static_cast<float>(random.InRange(0, lastColumn));
    cell.row = static_cast<float>(random.InRange(0, lastRow));
    return cell;
  }
  // With lastColumn 14, code "1 1" and an across answer of 5 letters, the column is 7 - 2.5 = 4.5.
  // Code "0 0" would give -2.5, which the clamp raises to 0.
  cell.column = static_cast<float>(i * lastColumn) / 2.0f;
  cell.row = static_cast<float>(j * lastRow) / 2.0f;
  const float halfLength = static_cast<float>(length) * 0.5f;
  if (direction == 0) cell.column -= halfLength;
  if (direction == 1) cell.row -= halfLength;
  cell.column = std::min(std::max(cell.column, 0.0f), static_cast<float>(lastColumn));
  cell.row = std::min(std::max(cell.row, 0.0f), static_cast<float>(lastRow));
  return cell;
}
