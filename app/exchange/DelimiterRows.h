#pragma once
// The delimiter menu that the text export and the import share.
class QComboBox;

namespace Exchange {

// Adds the rows "Tab" (a tab), "Comma" (",") and "Other" (no delimiter until one is typed) and
// leaves the first one chosen, without telling the menu's handler: while the rows are added, the
// first is also the last and would be taken for "Other".
void AddDelimiterRows(QComboBox& popup);

}  // namespace Exchange
