#pragma once
// The document file: the writer and reader of the ".wlz" format (flat pseudo-XML, UTF-8, one
// element a line, stamped with the writer's version) and the commands that create, open, save,
// revert and close documents. The editor pane and the document window call these with
// themselves as the DocumentFileWindow.
#include "docfile/DocumentFileWindow.h"
#include "model/InputLimits.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <optional>

class ClueAndAnswer;
class UberReadable;
class UberWriteable;

namespace DocumentFile {

// The name the document type goes by in the file dialogs, as a file-dialog filter.
inline constexpr char kWordloomFileFilter[] = "Wordloom (.wlz) (*.wlz)";
inline constexpr char kDocumentExtension[] = ".wlz";
// The line every document begins with.
inline constexpr char kDocumentFirstLine[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";
// The largest document file the reader takes; a larger file is refused before it is read. A
// document the program saved must open again, and the program builds documents of 100,000
// entries: 20-25 MB saved with clues of a line, some 10 MB more with the largest grid's mask
// fixed in every cell. The limit holds those with room for clues twice as long.
inline constexpr qint64 kMaxDocumentBytes = 64 * 1024 * 1024;
// The longest texts the reader takes: a longer one is read shortened and the user is told.
using InputLimits::kMaxAnswerLength;
using InputLimits::kMaxClueLength;
using InputLimits::kMaxTitleLength;

// --- Writer

// Writes the whole document, header line to last clue entry. Neither opens nor closes the
// stream. A missing part of the document (no language sets, no page setup) throws
// std::runtime_error with the lines so far written.
void HandleSaveCore(DocumentFileWindow& window, UberWriteable& stream);
// The GridMask block when the document has a mask; nothing otherwise.
void SavePuzzleMask(DocumentFileWindow& window, UberWriteable& stream);
// The BonusCluePositions element of a bonus entry with bonus cells; empty for any other entry.
QByteArray GetBonusCluePositionsXMLString(const ClueAndAnswer& entry);

// --- Reader

// Reads the document into the window through its setters, outside the undo state; the backdrop
// picture not found at its stored path is looked for in the folder. The whole text is read and
// checked before anything is applied: False, with nothing applied, when the text is no document,
// holds a value outside its range (the user is told either way) or when the application is
// quitting. A document cut off on the way is read as far as it goes, and the user is told. A
// backdrop picture found nowhere is asked about when the document has been read
// (AskForMissingBackdrop).
bool HandleOpenCore(DocumentFileWindow& window, UberReadable& readable,
                    const std::optional<QFileInfo>& folder);
// Asks, over the document's window, whether to search for the backdrop picture of that name;
// "Search" lets the user choose the picture. The question's title names the document, when
// documentName is not empty.
void AskForMissingBackdrop(DocumentFileWindow& window, const QString& name, const QString& documentName);
// The title elements of both titles; an error on the way is reported and the step ends.
void LoadTitles(DocumentFileWindow& window, const QByteArray& text);
// The document's GridMask element into the window's mask, with the older-format fix; returns
// the notes of the cells cut to their limit.
QStringList LoadPuzzleMask(DocumentFileWindow& window, const QByteArray& text, bool older);
// The bonus cells of one entry from its ClueAnswerPair content.
void GetBonusCluePositionsFromXMLString(ClueAndAnswer& entry, const QByteArray& text);

// --- New and open

// The defaults of a new document, then, with useStartingPoint, the starting-point document;
// ends untitled and unchanged.
void HandleNew(DocumentFileWindow& window, bool useStartingPoint);
// Loads the file into the window; true when it was read. The window is then attached to it. Another
// program's puzzle (ipuz, .puz, .jpz, XD, crossword-compiler XML) becomes a new untitled document
// laid out as the file has it, and what it had that a document cannot hold is told.
// A file that cannot be opened says why; an error part-way puts the window's document back as
// it was, with its file and its changed flag.
bool HandleOpen(DocumentFileWindow& window, const std::optional<QFileInfo>& file);
// The document window's new: the editor pane's new, then the window is shown.
void MainWindowHandleNew(DocumentFileWindow& window, bool useStartingPoint);
// The document window's open: asks for the file when none is given; a file already open
// brings its window forward instead. True when the document was loaded.
bool MainWindowHandleOpen(DocumentFileWindow& window, const std::optional<QFileInfo>& file);
// Where the starting-point document is looked for.
QFileInfo StartingPointFile();

// --- Save, revert, close

// The name the save dialog suggests for an untitled document with this puzzle title.
QString SuggestedFileName(const QString& puzzleTitle);
// Writes the document; asks for the file when there is none or saveAs is set. True when the
// document was written and the window now belongs to the file.
bool HandleSave(DocumentFileWindow& window, const std::optional<QFileInfo>& file, bool saveAs);
void HandleSaveAs(DocumentFileWindow& window);

enum class RevertResult { NoFile, Cancelled, Failed, Reverted };
// Reloads the document's file after asking; beeps without a file.
RevertResult Revert(DocumentFileWindow& window);
// True to keep the window open: a changed document is asked about first.
bool CancelClose(DocumentFileWindow& window);
// The window is going: its mask editor closes and the application forgets it.
void Close(DocumentFileWindow& window);

}  // namespace DocumentFile
