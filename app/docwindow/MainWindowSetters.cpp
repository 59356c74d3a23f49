// The document setters: each applies its value to the model and the pane control.
#include "docwindow/MainWindow.h"

void MainWindow::RevealControl(QWidget* /*control*/) {
  // placeholder: setters
}

void MainWindow::Act_SetAllPuzzleSettings(const PuzzleSettings& /*settings*/, bool /*force*/) {
  // placeholder: setters
}

void MainWindow::Act_SetPuzzleType(int32_t /*type*/, bool /*force*/) {
  // placeholder: setters
}

void MainWindow::Act_SetBackdropType(int32_t /*type*/, bool /*force*/) {
  // placeholder: setters
}

void MainWindow::Act_SetTitle(StyledEditField& /*field*/, const QString& /*text*/) {
  // placeholder: setters
}

void MainWindow::Act_SetTitleAlignment(StyledEditField& /*field*/, int32_t /*alignment*/) {
  // placeholder: setters
}

void MainWindow::Act_SetAnswersVisible(bool /*visible*/, bool /*force*/) {
  // placeholder: setters
}

void MainWindow::Act_SetImagePlacement(int32_t /*placement*/, bool /*force*/) {
  // placeholder: setters
}

void MainWindow::Act_SetBackdropColor(const QColor& /*colour*/, bool /*force*/) {
  // placeholder: setters
}

void MainWindow::Act_SetWSPlacementOptions(int32_t /*index*/, bool /*allow*/, bool /*force*/) {
  // placeholder: setters
}

void MainWindow::Act_SetShowOptions(int32_t /*index*/, bool /*show*/, bool /*force*/) {
  // placeholder: setters
}

void MainWindow::Act_ToggleCluesAndWordBank(int32_t /*index*/, bool /*force*/) {
  // placeholder: setters
}

void MainWindow::Act_SetWordBankScramble(int32_t /*index*/, bool /*scramble*/, bool /*force*/) {
  // placeholder: setters
}

void MainWindow::Act_SetDesiredBlockSize(int32_t /*size*/, bool /*force*/) {
  // placeholder: setters
}

void MainWindow::Act_SetActiveLanguage(int32_t /*index*/, bool /*force*/) {
  // placeholder: setters
}

void MainWindow::Act_SetNextPuzzleSize(int32_t /*index*/, int32_t /*value*/, bool /*force*/) {
  // placeholder: setters
}

void MainWindow::Act_SetBackdropImage(const PuzzleSettings& /*settings*/, bool /*force*/) {
  // placeholder: setters
}
