// The window's menu commands and their enabling.
#include "docwindow/MainWindow.h"

void MainWindow::AddMenuHandlers() {
  // placeholder: menus
}

void MainWindow::Event_EnableMenuItems() {
  // placeholder: menus
}

void MainWindow::PreviewPane_EnableMenuItems() {
  // placeholder: menus
}
