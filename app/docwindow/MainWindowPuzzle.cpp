// The puzzle commands: make, update, update with selected, the answer-count limits, islands
// and the grid mask.
#include "docwindow/MainWindow.h"

#include "model/PuzzleState.h"

void MainWindow::Act_SetAllowIslandsCW(bool /*allow*/, bool /*force*/) {
  // placeholder: setters
}

void MainWindow::Act_SetMinMaxAnswerCount(int32_t /*minimum*/, int32_t /*maximum*/, bool /*force*/) {
  // placeholder: setters
}

void MainWindow::MakePuzzle() {
  // placeholder: setters
}

void MainWindow::UpdatePuzzle() {
  // placeholder: setters
}

void MainWindow::HandleUpdatePuzzleWithSelected() {
  // placeholder: setters
}

bool MainWindow::WarnUserAboutDirtyAnswerPositions(const QString& /*actionName*/) {
  // placeholder: setters
  return false;
}

GridMask& MainWindow::GetGridMask() {
  return *mPuzzleState->mGridMask;
}

void MainWindow::SetGridMask(const GridMask& /*mask*/, bool /*clearPuzzle*/) {
  // placeholder: setters
}
