// Wordloom's entry point.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Wordloom");
  QMainWindow window;
  window.setWindowTitle("Untitled");
  QMenu* fileMenu = window.menuBar()->addMenu("&File");
  QAction* quit = fileMenu->addAction("&Quit", &app, &QApplication::quit);
  quit->setShortcut(QKeySequence::Quit);
  window.resize(900, 700);
  window.show();
  return app.exec();
}
