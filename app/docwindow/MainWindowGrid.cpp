// Cell size, grid transforms, grid building and clue numbering.
#include "docwindow/MainWindow.h"

void MainWindow::CalculateActualBlockSize() {
  // placeholder: grid
}

void MainWindow::InitGrid() {
  // placeholder: grid
}

void MainWindow::InitGridWithNewSize(int32_t /*maxX*/, int32_t /*maxY*/, bool /*blank*/) {
  // placeholder: grid
}

bool MainWindow::TrimPuzzle() {
  // placeholder: grid
  return false;
}

bool MainWindow::ShiftPuzzle(int32_t /*dx*/, int32_t /*dy*/, bool /*repaint*/) {
  // placeholder: grid
  return false;
}

void MainWindow::CenterPuzzleInGrid() {
  // placeholder: grid
}

void MainWindow::ResizePuzzle(int /*maxX*/, int /*maxY*/, bool /*repaint*/) {
  // placeholder: grid
}

void MainWindow::ResetClueNumbering() {
  // placeholder: grid
}

void MainWindow::UpdateGrid(int32_t /*clueIndex*/, int32_t /*updateType*/) {
  // placeholder: grid
}

float MainWindow::GetDensityRatio() {
  // placeholder: grid
  return 0;
}

int32_t MainWindow::GetMaxDirectionCount() {
  // placeholder: grid
  return 0;
}

bool MainWindow::ReAddAllWordsToGrid() {
  // placeholder: grid
  return false;
}

QString MainWindow::GetWordBankAnswer(const ClueAndAnswer& /*clue*/) {
  // placeholder: grid
  return {};
}

void MainWindow::ShiftPuzzleUndoably(int /*columns*/, int /*rows*/) {
  // placeholder: grid
}
