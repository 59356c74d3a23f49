#pragma once
// The web-save module: writes a document's puzzle as a web folder, and gives the picture, PDF and
// text exports the grid size, the picture settings and the page as text they share with it.
// Every entry point that takes a window makes it the module's current window; the operations that
// take none read the current window, which must be set.
#include <QString>

#include <memory>

class MainWindow;
class PuzzleSettings;

namespace WebSaveModule {

// The module's current document window, none until an entry point has set one.
MainWindow* CurrentWindow();

// The grid's size in points: columns × block width by rows × block height, the whole grid array
// rather than its used part.
void GetGridSizeInPixels(MainWindow& window, int& width, int& height);
// Clones of the document's settings for drawing onto a picture at 72 dots per inch: the grid alone
// for the backdrop, the document's own export layout for the whole puzzle.
std::unique_ptr<PuzzleSettings> GetBackdropPuzzleSettings(MainWindow& window);
std::unique_ptr<PuzzleSettings> GetWholePuzzleSettings(MainWindow& window);

// The page as text: the title lines, the word-bank line and the clue lists under their headings,
// every line ended by the platform line end.
QString GetWYSIWYGExportText(MainWindow& window, bool withAnswers);
QString GetWYSIWYGTitleText();
QString GetWYSIWYGWBText();
QString GetWYSIWYGClueText(bool withAnswers);

}  // namespace WebSaveModule
