#pragma once
// The base of the program's sheets (and of the puzzle mask editor): while the pointer is over a
// sheet, the floating windows and the spelling panel are hidden so that they do not cover it,
// and they come back when the pointer leaves the sheet or the sheet closes.
//
// Frame kinds are Qt window types: a sheet is a window of type Qt::Sheet (pass it as the
// window flags); a floater is any window of type Qt::Tool, staying on top or not.
#include <QDialog>
#include <QPointer>
#include <QRect>

#include <vector>

class UberWindow : public QDialog {
  Q_OBJECT

 public:
  explicit UberWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
  ~UberWindow() override;

  // Closing the window: every way a dialog ends (accept, reject, the close box) comes here.
  void done(int result) override;

 protected:
  // The window's events, raised to subclasses after the window's own work.
  virtual void Event_Close() {}
  virtual void Event_MouseEnter() {}
  virtual void Event_MouseExit() {}
  virtual void Event_Activate() {}
  virtual void Event_Deactivate() {}

  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void BadSheetHackBegin();
  void BadSheetHackEnd();
  void HideFloaters();
  void ShowFloaters();
  void HideSpellingPanel();
  void ShowSpellingPanel();
  static bool IsFloater(const QWidget* window);
  static bool IsSheet(const QWidget* window);

  // The floaters this window hid, in the order it hid them, each with the place it had; a
  // floater deleted meanwhile drops out by itself.
  struct HiddenFloater {
    QPointer<QWidget> window;
    QRect place;
  };
  std::vector<HiddenFloater> mFloatersHidden;
  bool mSpellingWasVisible = false;
};
