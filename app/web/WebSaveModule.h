#pragma once
// The web-save module: writes a document's puzzle as a web folder, and gives the picture, PDF and
// text exports the grid size, the picture settings and the page as text they share with it.
// Every entry point that takes a window makes it the module's current window; the operations that
// take none read the current window, which must be set. An export itself works on the window and
// settings it was given from start to end, whatever another window sets meanwhile.
#include "web/WebExportResult.h"

#include <QString>

#include <memory>
#include <optional>

class MainWindow;
class PuzzleSettings;
class WLMLiveSettings;

namespace WebSaveModule {

// The player the export copies into the folder, and the name the result gives it.
inline const QString kPlayerFileName = QStringLiteral("wlm_live.js");

// Writes the window's puzzle as a web folder with the settings: the data file, the player, the
// page and, when the puzzle needs one, the backdrop picture. A folder that does not exist is
// made. None when no folder is given. A failed step has told the user; the files this export
// wrote are then removed again.
std::unique_ptr<WebExportResult> HandleSave(MainWindow& window, const WLMLiveSettings& settings,
                                            const QString& folder);
// The puzzle as one HTML page at the path, its player, data file and backdrop picture inside it,
// which plays opened from a disk, from a web server or uploaded alone; and as a SCORM 1.2 package
// (a zip archive with the manifest and that page), whose player reports its progress, completion,
// score and time to the learning platform that launches it. False when it failed; the user has
// been told why.
bool ExportSelfContainedPage(MainWindow& window, const WLMLiveSettings& settings, const QString& path);
bool ExportScormPackage(MainWindow& window, const WLMLiveSettings& settings, const QString& path);
// The result's "success"; false for none and for a result without it.
bool FlashExportWorked(const WebExportResult* results);

// The names of the files, from the settings' project name and suffixes.
QString GetPuzzleFileName(const WLMLiveSettings& settings);
QString GetHTMLFileName(const WLMLiveSettings& settings);
QString GetBackdropFileName(const WLMLiveSettings& settings);
// A name every file system takes, in lower case, trimmed, its first run of white space made a
// "-"; without keepDots every "." becomes "_". Never empty: "untitled" stands for no name. A
// name too long for the system is shortened before the given ending, which it keeps whole.
QString PrepareNameForFileSystem(const QString& name, bool keepDots, const QString& ending = QString());

// The backdrop picture holds this many pixels a point each way, so that a screen at 200 % shows
// it sharp; the page shows it at the grid's size in CSS pixels, a point each. A grid wider or
// taller than kSharpBackdropMostPoints gets a pixel a point: at two its picture would take four
// times the memory, and a side could pass the 65,535 pixels a JPEG holds.
constexpr int kBackdropPixelsPerPoint = 2;
constexpr int kSharpBackdropMostPoints = 4096;

// Whether the window's puzzle needs a backdrop picture: a backdrop image, or a colour backdrop
// on a grid with a mask.
bool ShouldSaveBackdrop(MainWindow& window);

// The puzzle of the last export's window as HTML: the titles, the grid table, the word bank and
// the clues without answers; and the grid table alone.
QString GetPuzzleContentAsHTML();
QString WordGridAsHTML();
// The page of the last export for a copy of it in another folder: the data file and the page's own
// backdrop picture named through filesFolder, the path from the copy's folder to the export's
// (the player reads the names inside the data file from the data file's folder); the player by
// its name alone, for the copy stands beside a player of its own. None when the page template
// cannot be read.
std::optional<QString> GetPageHTMLFrom(const QString& filesFolder);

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
