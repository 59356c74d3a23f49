// Wordloom's entry point: the application object and its first, empty document window.
#include "framework/KeyState.h"
#include "framework/Menus.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Wordloom");
  KeyState::StartTracking();

  QMainWindow window;
  window.setWindowTitle("Untitled");
  QMenu* fileMenu = window.menuBar()->addMenu("File");
  Menus::AddQuitItem(fileMenu, "FileQuit", "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q));
  window.resize(900, 700);
  window.show();
  return app.exec();
}
