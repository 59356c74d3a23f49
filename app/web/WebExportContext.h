#pragma once
// What every step of one web export reads: the window and the settings it was started with, and
// whether the backdrop picture is in the folder. The steps never look at the module's current
// window.
#include "framework/Dialogs.h"

#include <QByteArray>
#include <QString>

class MainWindow;
class QWidget;
class WLMLiveSettings;

struct WebExportContext {
  MainWindow& window;
  const WLMLiveSettings& settings;
  // The picture the data file and the page name is in the folder; without it they show the
  // backdrop colour.
  bool backdropSaved = false;
  // The puzzle needed a picture that could not be written: the colour stands in for it.
  bool backdropFailed = false;
  // Where the page finds the data file and the backdrop picture: empty for a page beside them,
  // else the path from the page's folder to theirs, ending in "/".
  QString filesFolder = {};
};

namespace WebSaveModule {

// Makes the window the module's current window.
void SetCurrentWindow(MainWindow& window);
// The current window; without one the framework's missing-object error.
MainWindow& Current();

// The puzzle data file the player reads, every line ended by a line feed.
QByteArray PuzzleDataFile(const WebExportContext& context);
// The page: the template with its placeholders filled in one pass, the data file carried along.
QString PageFromTemplate(const WebExportContext& context, const QString& pageTemplate,
                         const QByteArray& dataFile);
// The player's height in pixels.
int PlayerHeight(const WebExportContext& context);
QString PuzzleContentAsHTML(const WebExportContext& context);
QString GridTableAsHTML(const WebExportContext& context);
// The page texts of the window: the titles, the word bank, the clue lists.
QString TitleText(MainWindow& window);
QString WordBankText(MainWindow& window);
QString ClueText(MainWindow& window, bool withAnswers);
// "Want to make crossword puzzles?", or "Word Search Puzzles" for a word search.
QString InvitationText(int puzzleType);
// The message of a file of the export that could not be written, with the system's reason when
// it told one; and of a file of the program's resources that is missing.
MessageDialog SaveFileError(QWidget* over, const QString& name, const QString& explanation = QString());
MessageDialog MissingResource(QWidget* over, const QString& name);
// A relative path as a URL: each of its names percent-encoded, the "/" between them kept.
QString PathAsURL(const QString& path);

}  // namespace WebSaveModule
