// Choosing the backdrop picture.
#include "docwindow/MainWindow.h"

void MainWindow::GetBackgroundPicture() {
  // placeholder: setters
}

void MainWindow::SetFolderItemToBackdropPicture(const QString& /*filePath*/) {
  // placeholder: setters
}
