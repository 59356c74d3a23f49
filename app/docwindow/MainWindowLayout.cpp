// The three panes and the two dividers between them.
#include "docwindow/MainWindow.h"

#include <QPaintEvent>

void MainWindow::paintEvent(QPaintEvent* event) {
  // placeholder: core
  QMainWindow::paintEvent(event);
}
