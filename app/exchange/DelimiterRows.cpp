/*
 * Fills the menu so that each row's item data is the delimiter itself, with none set for "Other".
 */
#include "exchange/DelimiterRows.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace Exchange {

void AddDelimiterRows(QComboBox& popup) {
  const QSignalBlocker quiet(&popup);
  popup.addItem(QStringLiteral("Tab"), QStringLiteral("\t"));
  popup.addItem(QStringLiteral("Comma"), QStringLiteral(","));
  popup.addItem(QStringLiteral("Other"));
  popup.setCurrentIndex(0);
}

}  // namespace Exchange
