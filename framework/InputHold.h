#pragma once
// Keeps the user's input from every window of the program while it exists, and shows a busy
// cursor unless told not to (a pause too short to call busy): for work that gives the program
// its turns on a document the user must not change meanwhile, with no modal window in front of
// it. A modal window opened meanwhile takes its input as usual.
//
// What the user types meanwhile is kept, not lost: the keys and menu shortcuts go, in the order
// they came, once the last hold has ended, each to the control that had the keyboard when it
// was pressed. Until they have all gone, later keys wait behind them. Escape is the user's
// "stop": it is for the work under way and is not kept. Clicks, the wheel and closes land by
// where the pointer was on a screen that has changed since, and are refused.
#include <QtGlobal>

class InputHold {
 public:
  enum class Cursor { Busy, Unchanged };
  explicit InputHold(Cursor cursor = Cursor::Busy);
  ~InputHold();
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

 private:
  // A program without windows (no GUI application) has no input to hold and no cursor.
  bool mHolding = false;
  bool mBusyCursor = false;
};
