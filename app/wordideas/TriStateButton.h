#pragma once
// A push button that steps through three states, 0, 1, 2 and back to 0, one a click, and tells
// its window which state it entered. It shows itself pressed in states 1 and 2.
#include <QPushButton>

#include <cstdint>

class TriStateButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TriStateButton(const QString& caption, QWidget* parent = nullptr);

  int32_t GetTriValue() const { return mState; }
  // Enters the state and tells the window, as a click into it does.
  void SetTriValue(int32_t state);

 signals:
  void ButtonOff();
  void ButtonOn1();
  void ButtonOn2();

 protected:
  // The state alone decides whether the button shows pressed; a click does not toggle it.
  void nextCheckState() override {}

 private:
  void Event_Action();
  void HandleAction();

  int32_t mState = 0;
};
