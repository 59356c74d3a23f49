#pragma once
// The check that a batch run's files are there: a puzzle counts as made only when every file
// it should have written exists, and a PDF file only when it is whole.
#include <QString>
#include <QStringList>

class MainWindow;

namespace BatchOutput {

// Writes the window's puzzle as a PDF file through the program's PDF export: the export layout
// (0 whole puzzle, 2 title and grid with the page cut below the grid, 3 title and grid on a
// full page), answers shown or hidden, on the window's page setup. The empty text when a whole
// PDF file stands at the path afterwards, otherwise what is wrong; the export has logged its
// own reason already.
QString WritePDF(MainWindow& window, const QString& path, int exportLayout, bool answersShown);
// The empty text for a whole PDF file (it begins with the PDF header and ends with the
// end-of-file marker), otherwise what is wrong with it.
QString PDFProblem(const QString& path);
// Of the paths, the ones that are no file.
QStringList Missing(const QStringList& paths);

}  // namespace BatchOutput
