#pragma once
// The PDF export of a document, and the two file-name rules every export shares: the name an
// export suggests for its file, and the form a web project name takes in the file system.
#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <optional>

class MainWindow;
class PageSetup;
struct InterchangeFormat;

namespace ImportExportModule {

// The six formats of the text export, numbered as the export dialog's format menu lists them.
enum ExportFormat : int32_t {
  Preview = 0,
  DelimitedClueAnswer = 1,
  DelimitedAnswerClue = 2,
  AnswersOnly = 3,
  CluesOnly = 4,
  Grid = 5
};

// Draws the puzzle into a PDF file: layout 0 the whole puzzle on the document's pages, 1 the
// grid alone on a page of its size, 2 and 3 title and grid (the batch modes). Without a file the
// user is asked for one; a name that does not end in ".pdf" is given that extension. A file
// given is a batch's result, a name the batch makes in a folder it writes: a link there is
// replaced (WriteTarget::ProgramsName); the user's chosen file is written through a link. The
// document is not changed. True when the file was written; false when the user cancelled or
// the file could not be written, which has been reported (in the window's log when it logs).
bool XPortPDF(MainWindow& window, std::optional<QFileInfo> file, int32_t layout, bool answers);

// Writes the puzzle as a file of an outside puzzle format, whole or not at all. Without a file
// the user is asked for one, named as every export names its file, and a name without the
// format's extension gets it. The file is the user's, given or chosen: a link there is written
// through. A puzzle the format cannot hold is refused and nothing is written.
// True when the file was written; false when the user cancelled or it could not be written,
// which has been reported.
bool XPortPuzzleFile(MainWindow& window, std::optional<QFileInfo> file, const InterchangeFormat& format);

// The page of a grid-only PDF: the grid's size with a little paper around it, more for a word
// search, whose answer outlines reach beyond the cells.
PageSetup GridPageSetup(int gridWidth, int gridHeight, int puzzleType);

// The first line of the puzzle title, "Untitled Puzzle" when it is empty, with "-key" added for
// an answer key. Not yet made safe for the file system: the save dialog does that.
QString SuggestXPortFileName(MainWindow& window, bool answerKey);

// A safe, lower-case name without outer white space whose first run of white space is one "-";
// without keepDots every "." becomes "_". A name of white space only gives "untitled".
QString PrepareNameForFileSystem(const QString& name, bool keepDots);

// Tells the user the message and its explanation, or writes them to the window's log when the
// window logs its warnings (an unattended run).
void ReportExportNotice(MainWindow& window, const QString& message, const QString& explanation);

// Tells the user why an export to the target failed, as a notice.
void ReportExportFailure(MainWindow& window, const QFileInfo& target, const QString& message,
                         const QString& systemReason);
// The same for a PDF file, exported or printed.
void ReportPDFFailure(MainWindow& window, const QFileInfo& target, const QString& systemReason);

}  // namespace ImportExportModule
