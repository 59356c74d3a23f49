/*
 * Sets up the shared state that engine tests need and gives them helpers to fill a grid, print it
 * and measure its density.
 */
#include "EngineFakes.h"

void InitTestCombiningMarks() {
  xString::InitCombiningMarks("769\r776\r", false);
  if (!Globals::gRandom) Globals::gRandom = std::make_unique<MyRandom>();
}

void FillEmptyCells(WordGrid& grid) {
  for (int x = 0; x <= grid.MaxX(); ++x)
    for (int y = 0; y <= grid.MaxY(); ++y)
      if (!grid.At(x, y)) grid.Set(x, y, std::make_unique<GridClass>());
}

QStringList GridRows(const WordGrid& grid) {
  QStringList rows;
  for (int y = 0; y <= grid.MaxY(); ++y) {
    QString row;
    for (int x = 0; x <= grid.MaxX(); ++x) {
      const GridClass* cell = grid.At(x, y);
      row += (cell && !cell->c.isEmpty()) ? cell->c : QString(".");
    }
    rows << row;
  }
  return rows;
}

float SquaredCountDensity(const WordGrid& grid, int directions) {
  double sum = 0;
  for (int x = 0; x <= grid.MaxX(); ++x)
    for (int y = 0; y <= grid.MaxY(); ++y) {
      // Every position must hold a cell here, as FillEmptyCells ensures. Two cells with counts 1
      // and 2 and two directions give (1 + 4) / (2 * 2) = 1.25.
      const double n = grid.At(x, y)->NumsCount();
      sum += n * n;
    }
  return static_cast<float>(sum / ((grid.MaxX() + 1) * (grid.MaxY() + 1) * directions));
}
