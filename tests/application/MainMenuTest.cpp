/*
 * Checks the application's menu bar against a table of what users should see, on a bare
 * QMainWindow that is never shown. MainMenu::Build fills the bar; the first test then looks each
 * item up by name, compares its text, shortcut and auto-enable flag with its row, and compares the
 * order of the names menu by menu. The second test runs Menus::UpdateMenuBar once and looks at
 * what it leaves enabled. Each test builds a bar of its own, so neither sees states left by the
 * other.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "application/MainMenu.h"
#include "framework/Menus.h"

namespace {

struct Row {
  // The key given to MainMenu::Menu. A submenu's name serves twice: ksEditksEditShiftPuzzle is an
  // item of EditMenu and also the menu of the four shift rows.
  const char* menu;
  const char* name;
  // Compared with its ampersands, so a moved mnemonic letter fails the test just as a changed word
  // does.
  const char* caption;
  const char* shortcut;  // as this platform writes it
  bool autoEnable;
};

// Every item of the bar in menu order (separators left out), as users see it.
const Row kItems[] = {
    {"FileMenu", "FileNew", "&New", "Ctrl+N", true},
    {"FileMenu", "FileOpen", "&Open...", "Ctrl+O", true},
    {"FileMenu", "FileOpenRecent", "Open Recent", "", true},
    {"FileMenu", "FileClose", "Close", "Ctrl+W", true},
    {"FileMenu", "FileSave", "&Save", "Ctrl+S", false},
    {"FileMenu", "FileSaveAs", "Save &As...", "Ctrl+Shift+S", false},
    {"FileMenu", "FileRevert", "Revert to Saved", "", true},
    {"FileMenu", "FileGetInfo", "Puzzle Info", "Ctrl+Shift+I", true},
    {"FileMenu", "FileImport", "&Import...", "Ctrl+I", true},
    {"FileMenu", "FileImportFromClipboard", "Import From Clipboard...", "Ctrl+Alt+I", true},
    {"FileMenu", "FileExport", "&Export...", "Ctrl+E", true},
    {"FileMenu", "FileWebPreview", "Web Puzzle Preview...", "Ctrl+Alt+P", true},
    {"FileMenu", "FilePageMargins", "Page Margins...", "", true},
    {"FileMenu", "FilePageSetup", "Page Set&up...", "Ctrl+Shift+P", true},
    {"FileMenu", "FilePrint", "&Print...", "Ctrl+P", true},
    {"FileMenu", "FileQuit", "Quit", "Ctrl+Q", true},
    {"EditMenu", "EditUndo", "&Undo", "Ctrl+Z", false},
    {"EditMenu", "EditRedo", "&Redo", "Ctrl+Shift+Z", false},
    {"EditMenu", "EditCut", "Cu&t", "Ctrl+X", true},
    {"EditMenu", "EditCopy", "&Copy", "Ctrl+C", true},
    {"EditMenu", "EditPaste", "&Paste", "Ctrl+V", true},
    {"EditMenu", "EditClear", "Clear", "", true},
    {"EditMenu", "EditSelectAll", "Select All", "Ctrl+A", true},
    {"EditMenu", "EditMakePuzzle", "&Make Puzzle", "Ctrl+M", false},
    {"EditMenu", "EditUpdatePuzzle", "Update Puzzle", "Ctrl+Alt+M", true},
    {"EditMenu", "ksEditksEditShiftPuzzle", "Shift Puzzle", "", true},
    {"EditMenu", "EditTrimPuzzle", "&Trim Puzzle", "Ctrl+T", true},
    {"EditMenu", "EditEditPuzzleMask", "Edit Puzzle Mask...", "", true},
    {"EditMenu", "EditCheckSpelling", "Check Spelling...", "Ctrl+=", true},
    {"EditMenu", "EditPreferences", "Prefere&nces...", "", true},
    {"ksEditksEditShiftPuzzle", "EditShiftLeft", "Left", "Ctrl+L", true},
    {"ksEditksEditShiftPuzzle", "EditShiftRight", "Right", "Ctrl+R", true},
    {"ksEditksEditShiftPuzzle", "EditShiftUp", "Up", "Ctrl+U", true},
    {"ksEditksEditShiftPuzzle", "EditShiftDown", "Down", "Ctrl+D", true},
    {"WindowMenu", "WindowWordIdeas", "Word Ideas", "Ctrl+-", true},
    {"WindowMenu", "WindowAlphabet", "Alphabet", "Ctrl+0", true},
    {"HelpMenu", "AppAbout", "About Wordloom...", "", true},
    {"HelpMenu", "HelpWordloomHelp", "Wordloom Help", "Ctrl+?", true},
    {"HelpMenu", "HelpTour", "Wordloom Tour", "", true},
    {"HelpMenu", "HelpForum", "Wordloom Forum...", "", true},
    {"HelpMenu", "HelpSupport", "Email Tech Support...", "", true},
};

TEST(MainMenuTest, EveryItemHasItsNameCaptionShortcutAndAutoEnableFlagInMenuOrder) {
  QMainWindow window;
  MainMenu::Build(window.menuBar());
  QStringList titles;
  for (QAction* title : window.menuBar()->actions()) titles << title->text();
  EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Window", "&Help"}));

  // Expected names by menu, gathered as the rows are walked; a menu's rows must therefore stand in
  // the table in the order the menu shows them.
  QHash<QString, QStringList> order;
  for (const Row& row : kItems) {
    QAction* item = Menus::Item(&window, row.name);
    ASSERT_NE(item, nullptr) << row.name;
    EXPECT_EQ(item->text(), row.caption) << row.name;
    // Portable text spells the keys alike in every locale, and an item without a shortcut gives an
    // empty string, as its row does.
    EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), row.shortcut) << row.name;
    EXPECT_EQ(Menus::IsAutoEnabled(item), row.autoEnable) << row.name;
    order[row.menu] << row.name;
  }
  // QHash yields the menus in no fixed order, which does not matter as each is compared by itself.
  // Comparing whole lists also catches an item that the menu has and the table lacks, which the
  // lookup by name above cannot.
  for (auto menu = order.cbegin(); menu != order.cend(); ++menu) {
    QStringList names;
    for (QAction* item : MainMenu::Menu(&window, menu.key())->actions())
      if (!item->isSeparator()) names << item->objectName();
    EXPECT_EQ(names, menu.value()) << menu.key().toStdString();
  }
}

TEST(MainMenuTest, TheUpdateEnablesOnlyAutoEnabledItemsUntilAStepEnablesTheRest) {
  QMainWindow window;
  MainMenu::Build(window.menuBar());
  Menus::UpdateMenuBar(window.menuBar());
  EXPECT_TRUE(Menus::Item(&window, "FileClose")->isEnabled());
  // Save and Make Puzzle have a false autoEnable in the table, so the update on its own must leave
  // them disabled.
  EXPECT_FALSE(Menus::Item(&window, "FileSave")->isEnabled());
  EXPECT_FALSE(Menus::Item(&window, "EditMakePuzzle")->isEnabled());
}

}  // namespace
