#pragma once
// The rows of the preferences window's pop-up menus and the codes stored for them. A setting
// chosen in a pop-up is stored as its row's code, never as the row's text, and the row order of
// some pop-ups differs from their code order.
#include <QString>

#include <cstdint>
#include <vector>

namespace PrefsWindowRows {

// One row of a pop-up: its text (a doubled ampersand shows as one) and the code it stands for.
// A separator row has an empty text and no code.
struct Row {
  QString text;
  QString code;
  bool separator = false;
};

// "Word Search Answer Key Style:" rows in menu order, with the code each stores.
const std::vector<Row>& WSAnswerStyleRows();
// The code of the selected row; 0 for no selection or a row the menu does not have.
int32_t WSAnswerStyleCodeForRow(int row);
// The row that shows the code; -1 for a code no row stands for (the selection then stays).
int WSAnswerStyleRowForCode(int32_t code);

// "Wordloom Branding:" rows; the row index is the branding level stored.
const std::vector<Row>& HypeLevelRows();

// "Starting Word Placement:" rows, row 4 a separator.
const std::vector<Row>& PrimaryPlacementRows();
// The first row whose code equals the code, letter case ignored; row 0 ("Center") when none does.
int PrimaryPlacementRowForCode(const QString& code);

// "Secondary Word Placement:" rows with the alternatives counts 1, 25 and 2001.
const std::vector<Row>& SecondaryPlacementRows();
// Row 0 for a count of 1, row 1 below 60, otherwise row 2.
int SecondaryPlacementRowForCount(int32_t count);

// "Capitalization:" rows; the row index is the language set's capitalization.
const std::vector<Row>& CapitalizationRows();
// "Text Direction:" rows: 0 left to right, 1 right to left.
const std::vector<Row>& TextDirectionRows();

}  // namespace PrefsWindowRows
