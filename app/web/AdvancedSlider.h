#pragma once
// A slider with a small number field beside it, the tick marks under it and the labels of the
// two ends and of the current value. Dragging and typing each reach the other side after a short
// delay (100 ms from the slider, 500 ms from the field); ValueChanged follows every change that
// the control did not make itself.
#include "panes/PaneTimer.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class QLineEdit;
class QPainter;
class QSlider;

class AdvancedSlider : public QWidget {
  Q_OBJECT

 public:
  // The timers come from the factory: the slider's first (armed at once), the field's second.
  explicit AdvancedSlider(QWidget* parent = nullptr, PaneTimerFactory timers = RealPaneTimers());
  ~AdvancedSlider() override;

  // Set by the window that places the control, before it opens.
  int32_t mTickCount = 0;
  int32_t mMinimum = 0;
  int32_t mMaximum = 0;
  int32_t mValue = 0;
  QString mMaximumText;
  QString mMinimumText;
  bool mShowNumericValue = true;

  QSlider* SliderPart() const { return mSliderPart; }
  QLineEdit* EditPart() const { return mEditPart; }
  QWidget* TickPart() const { return mTickPart; }
  QWidget* TickTextPart() const { return mTickTextPart; }
  PaneTimer& SliderChangedTimer() const { return *mSliderChangedTimer; }
  PaneTimer& EditChangedTimer() const { return *mEditChangedTimer; }

  // The slider's value, which a typed number reaches only when the field's timer fires.
  int Value() const;
  // Handled like a move of the slider by the user.
  void SetValue(int value);

  // The labels' left edges in the tick-label strip, as the last drawing placed them, and whether
  // each was drawn.
  struct TickLabels {
    QString valueText;
    int valueLeft = 0;
    bool valueDrawn = false;
    int minimumLeft = 0;
    bool minimumDrawn = false;
    int maximumLeft = 0;
    bool maximumDrawn = false;
  };
  const TickLabels& LastTickLabels() const { return mTickLabels; }

  // The x positions of the tick marks in the tick strip, end marks included.
  QList<int> TickPositions() const;

 signals:
  void ValueChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void SliderPart_ValueChanged();
  void EditPart_TextChange();
  void SliderChangedTimer_Action();
  void EditChangedTimer_Action();
  void Event_Open();
  void TickPart_Paint(QPainter& g);
  void DrawTickText(QPainter& g);
  void ClearTickText(QPainter& g);

  QSlider* mSliderPart;
  QLineEdit* mEditPart;
  QWidget* mTickPart;
  QWidget* mTickTextPart;
  std::unique_ptr<PaneTimer> mSliderChangedTimer;
  std::unique_ptr<PaneTimer> mEditChangedTimer;
  bool mIndirectChange = false;
  bool mOpened = false;
  TickLabels mTickLabels;
};
