#pragma once
// The document window's toolbar.
#include <QToolBar>

class MainWindow;

class MainWindowToolbar : public QToolBar {
  Q_OBJECT

 public:
  explicit MainWindowToolbar(MainWindow& window);

 private:
  MainWindow& mMainWindow;
};
