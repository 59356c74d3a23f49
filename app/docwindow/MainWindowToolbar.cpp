// The document toolbar of the window and its enabling; the Puzzle Info window's updates.
#include "docwindow/MainWindowToolbar.h"

#include "docwindow/MainWindow.h"

MainWindowToolbar::MainWindowToolbar(MainWindow& window) : QToolBar(&window), mMainWindow(window) {
  // placeholder: toolbar
  setObjectName(QStringLiteral("TheMainWindowToolbar"));
}

void MainWindow::TheMainWindowToolbar_Open() {
  // placeholder: toolbar
}

void MainWindow::TheMainWindowToolbar_Action(const QString& /*itemName*/) {
  // placeholder: toolbar
}

void MainWindow::EnableToolbar() {
  // placeholder: toolbar
}

void MainWindow::UpdatePuzzleInfoWindow() {
  // placeholder: toolbar
}
