#pragma once
// The framework's busy indicator: a small wheel of twelve spokes, one of them dark, the dark one
// moving on round the wheel while the wheel is shown, so that a job without a known end reads
// as running and never as a button.
#include <QTimer>
#include <QWidget>

class ProgressWheel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSpokes = 12;

  explicit ProgressWheel(QWidget* parent = nullptr);

  // The dark spoke, 0 (pointing up) to 11, clockwise.
  int Phase() const { return mPhase; }
  // Moves the dark spoke on by one; the wheel's timer calls it while the wheel is shown.
  void Step();
  const QTimer& StepTimer() const { return mTimer; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QTimer mTimer;
  int mPhase = 0;
};
