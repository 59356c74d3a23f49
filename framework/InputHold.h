#pragma once
// Keeps the user's input from every window of the program while it exists, and shows a busy
// cursor unless told not to (a pause too short to call busy): for work that gives the program
// its turns on a document the user must not change meanwhile, with no modal window in front of
// it. A modal window opened meanwhile takes its input as usual.
#include <QObject>

class InputHold : public QObject {
 public:
  enum class Cursor { Busy, Unchanged };
  explicit InputHold(Cursor cursor = Cursor::Busy);
  ~InputHold() override;
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A program without windows (no GUI application) has no input to hold and no cursor.
  bool mBusyCursor = false;
};
