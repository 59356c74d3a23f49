/*
 * Supplies the pop-up tables and converts between a menu row and its stored code in both
 * directions. Each table is a function-local static, built on first use, so the returned
 * references stay valid between calls. The lookups each define their own result for input that
 * matches no row.
 */
#include "prefswindow/PrefsWindowRows.h"

#include "framework/CooperativeThread.h"
#include "framework/Text.h"

namespace PrefsWindowRows {

namespace {

// Leaves the codes empty: these menus store the row index itself, so reordering their texts would
// change what already stored settings mean.
std::vector<Row> Rows(std::initializer_list<const char*> texts) {
  std::vector<Row> rows;
  for (const char* text : texts) rows.push_back({QString::fromUtf8(text), QString()});
  return rows;
}

}  // namespace

const std::vector<Row>& WSAnswerStyleRows() {
  static const std::vector<Row> rows = {
      {QStringLiteral("Rectangle"), QStringLiteral("2")},
      {QStringLiteral("Rounded Rectangle"), QStringLiteral("0")},
      {QStringLiteral("Strike Through"), QStringLiteral("1")},
      {QStringLiteral("Circled Letters"), QStringLiteral("3")},
  };
  return rows;
}

// The fallback 0 is also the code of "Rounded Rectangle", so the caller cannot tell a missing
// selection from that choice.
int32_t WSAnswerStyleCodeForRow(int row) {
  const std::vector<Row>& rows = WSAnswerStyleRows();
  if (row < 0 || row >= int(rows.size())) return 0;
  return rows[size_t(row)].code.toInt();
}

// Code 2 gives row 0 and code 0 gives row 1, while code 4 matches nothing and gives -1.
int WSAnswerStyleRowForCode(int32_t code) {
  const std::vector<Row>& rows = WSAnswerStyleRows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].code.toInt() == code) return int(i);
  return -1;
}

const std::vector<Row>& HypeLevelRows() {
  static const std::vector<Row> rows =
      Rows({"No Branding", "Branding but no links", "Branding && links"});
  return rows;
}

const std::vector<Row>& PrimaryPlacementRows() {
  static const std::vector<Row> rows = {
      {QStringLiteral("Center"), QStringLiteral("CENTER")},
      {QStringLiteral("Top Left"), QStringLiteral("TOPLEFT")},
      {QStringLiteral("Four Corners && Center"), QStringLiteral("CORNERS+CENTER")},
      {QStringLiteral("Nine Symmetrical Positions"), QStringLiteral("9POS")},
      {QString(), QString(), true},
      {QStringLiteral("Pick Random Position in Nine"), QStringLiteral("1RANDOM9POS")},
      {QStringLiteral("Pick Any Random Position"), QStringLiteral("1RANDOMALL")},
  };
  return rows;
}

// Rows are counted with the separator, as the menu counts them: "1RANDOM9POS" gives row 5, not 4.
int PrimaryPlacementRowForCode(const QString& code) {
  const std::vector<Row>& rows = PrimaryPlacementRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    // The separator carries no code, so no stored code, not even an empty one, selects it.
    if (!rows[i].separator && Text::Equal(rows[i].code, code)) return int(i);
    Threads::Yield();
  }
  return 0;
}

const std::vector<Row>& SecondaryPlacementRows() {
  static const std::vector<Row> rows = {
      {QStringLiteral("Fast"), QStringLiteral("1")},
      {QStringLiteral("Better"), QStringLiteral("25")},
      {QStringLiteral("Best"), QStringLiteral("2001")},
  };
  return rows;
}

// Accepts counts the menu does not offer: 59 shows as "Better" and 60 as "Best". Zero and negative
// counts also fall below 60 and give row 1.
int SecondaryPlacementRowForCount(int32_t count) {
  if (count == 1) return 0;
  if (count < 60) return 1;
  return 2;
}

const std::vector<Row>& CapitalizationRows() {
  static const std::vector<Row> rows = Rows({"Uppercase", "Lower Case", "Preserve Case"});
  return rows;
}

const std::vector<Row>& TextDirectionRows() {
  static const std::vector<Row> rows = Rows({"Left To Right", "Right To Left"});
  return rows;
}

}  // namespace PrefsWindowRows
