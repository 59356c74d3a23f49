#pragma once
// An action button and a cancel button in a strip that sits in the bottom-right corner of the
// widget it is placed in, and follows that corner when it is resized. The clicks are reported
// to the owner, which does the closing or applying.
#include <QWidget>

class QPushButton;

class ActionCancelButtons : public QWidget {
  Q_OBJECT

 public:
  explicit ActionCancelButtons(QWidget* parent = nullptr);

  // "OK", the default button (Return).
  QPushButton* ActionButton() const { return mActionButton; }
  // "Cancel", the cancel button (Escape).
  QPushButton* CancelButton() const { return mCancelButton; }

 signals:
  void ActionButtonPressed();
  void CancelButtonPressed();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ActionButton_Action();
  void CancelButton_Action();
  // Lays the strip out once, when it is first shown in its window.
  void HandleOpen();
  void MoveToCorner();

  QPushButton* mActionButton;
  QPushButton* mCancelButton;
  bool mOpened = false;
};
