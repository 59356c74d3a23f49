#pragma once
// A popup menu that reports only the user's changes: rows selected or refilled by code raise no
// Change.
#include <QComboBox>

#include <cstdint>

class GuardedPopup : public QComboBox {
  Q_OBJECT

 public:
  explicit GuardedPopup(QWidget* parent = nullptr);

  // Selects the row without raising Change.
  void SetIndex(int32_t index);

  // True while code changes the rows or the selection.
  bool mInternalChange = false;

 signals:
  void Change();

 private:
  void Event_Change();
};
