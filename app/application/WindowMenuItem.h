#pragma once
// One open document window's entry in the Window menu: captioned with the window's title,
// checked while it is the frontmost document window, with Ctrl and a digit while one of 1 to 9
// is free. Choosing it brings the window to the front. One entry serves the Window menus of
// every document window.
#include "docwindow/MainWindow.h"

#include <QAction>
#include <QPointer>

class WindowMenuItem : public QAction {
  Q_OBJECT

 public:
  WindowMenuItem(MainWindow& window, QObject* parent);

  // The window the entry stands for; null once it has gone.
  MainWindow* Window() const { return mWindow; }
  // Which window the entry was made for, still known while that window is being destroyed;
  // only to compare with.
  const MainWindow* Tag() const { return mTag; }
  // 1 to 9, or 0 for an entry without a shortcut.
  int Digit() const { return mDigit; }
  void SetDigit(int digit);

  // The menu update reached the entry.
  void Event_EnableMenu(const MainWindow* topMainWindow);

 private:
  void Event_Action();

  QPointer<MainWindow> mWindow;
  const MainWindow* mTag;
  int mDigit = 0;
};
