/*
 * Fills a window's menu bar with the File, Edit, Window and Help menus from tables of rows. Each
 * row passes through one helper that makes a separator, the quit item or a plain item, and gives
 * it an object name. Those names are the link to the rest of the program, which finds menus and
 * entries by name rather than by caption or position. Shortcuts are written in the tables with Mac
 * key names and translated to Qt's when an item is made. The enabled states are brought up to date
 * once, after the last menu is in place.
 */
#include "application/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "application/RecentItemMenu.h"
#include "framework/MenuItemNames.h"
#include "framework/Menus.h"

namespace {

// One row of a menu's table; a caption "-" makes a separator.
struct ItemRow {
  // Becomes the object name. Separator names need not be unique in a window: "UntitledItem" stands
  // in both File and Window, so a search by that name from the window meets two.
  QLatin1String name;
  const char* caption;
  // Mac-style text such as "Cmd+Shift+S"; "" gives no shortcut. Separators and submenus ignore it.
  const char* shortcut;
  bool autoEnable;
};

// The caption is tested before the name, so a row captioned "-" is a separator whatever its name.
// The quit item is picked out by name, which lets its caption change freely.
QAction* AddRow(QMenu* menu, const ItemRow& row) {
  QAction* item = nullptr;
  if (QString::fromLatin1(row.caption) == QLatin1String("-")) {
    item = menu->addSeparator();
    item->setObjectName(row.name);
  } else if (row.name == MenuItemNames::kFileQuit) {
    item = Menus::AddQuitItem(menu, row.name, row.caption, MainMenu::Shortcut(row.shortcut));
  } else {
    item = Menus::AddItem(menu, row.name, row.caption, MainMenu::Shortcut(row.shortcut));
  }
  Menus::SetAutoEnable(item, row.autoEnable);
  return item;
}

// The submenu goes at the end of what the menu holds so far, so the place of this call among the
// AddRows calls decides where it appears.
QMenu* AddSubmenu(QMenu* menu, const ItemRow& row) {
  QMenu* submenu = menu->addMenu(QString::fromLatin1(row.caption));
  submenu->setObjectName(row.name);
  // The menu and the action that shows it in its parent are two objects. Both carry the name, so a
  // search for either type finds its own.
  submenu->menuAction()->setObjectName(row.name);
  Menus::SetAutoEnable(submenu->menuAction(), row.autoEnable);
  return submenu;
}

QMenu* AddMenu(QMenuBar* bar, QLatin1String name, const char* caption) {
  QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  return menu;
}

void AddRows(QMenu* menu, std::initializer_list<ItemRow> rows) {
  for (const ItemRow& row : rows) AddRow(menu, row);
}

// File
void Untitled1(QMenuBar* bar) {
  QMenu* file = AddMenu(bar, MenuItemNames::kFileMenu, "&File");
  AddRows(file, {{MenuItemNames::kFileNew, "&New", "Cmd+N", true}, {MenuItemNames::kFileOpen, "&Open...", "Cmd+O", true}});
  // The submenu gets no rows here; it is handed over empty to RecentItemMenu. It is made between
  // two AddRows calls so that it stands right after Open.
  RecentItemMenu::AddMenu(AddSubmenu(file, {MenuItemNames::kFileOpenRecent, "Open Recent", "", true}));
  AddRows(file, {
                    {QLatin1String("UntitledItem"), "-", "", true},
                    {MenuItemNames::kFileClose, "Close", "Cmd+W", true},
                    {MenuItemNames::kFileSave, "&Save", "Cmd+S", false},
                    {MenuItemNames::kFileSaveAs, "Save &As...", "Cmd+Shift+S", false},
                    {MenuItemNames::kFileRevert, "Revert to Saved", "", true},
                    {QLatin1String("UntitledSeparator"), "-", "", true},
                    {MenuItemNames::kFileGetInfo, "Puzzle Info", "Cmd+Shift+I", true},
                    {QLatin1String("UntitledMenu5"), "-", "", false},
                    {MenuItemNames::kFileImport, "&Import...", "Cmd+I", true},
                    {MenuItemNames::kFileImportFromClipboard, "Import From Clipboard...", "Cmd+Option+I", true},
                    {MenuItemNames::kFileExport, "&Export...", "Cmd+E", true},
                    {MenuItemNames::kFileWebPreview, "Web Puzzle Preview...", "Cmd+Option+P", true},
                    {QLatin1String("UntitledMenu3"), "-", "", false},
                    {MenuItemNames::kFilePageMargins, "Page Margins...", "", true},
                    {MenuItemNames::kFilePageSetup, "Page Set&up...", "Cmd+Shift+P", true},
                    {MenuItemNames::kFilePrint, "&Print...", "Cmd+P", true},
                    {QLatin1String("UntitledMenu4"), "-", "", false},
                    {MenuItemNames::kFileQuit, "Quit", "Cmd+Q", true},
                });
}

// Edit
void Untitled2(QMenuBar* bar) {
  QMenu* edit = AddMenu(bar, MenuItemNames::kEditMenu, "&Edit");
  AddRows(edit, {
                    {MenuItemNames::kEditUndo, "&Undo", "Cmd+Z", false},
                    {MenuItemNames::kEditRedo, "&Redo", "Cmd+Shift+Z", false},
                    {QLatin1String("EditSeparator1"), "-", "", true},
                    {MenuItemNames::kEditCut, "Cu&t", "Cmd+X", true},
                    {MenuItemNames::kEditCopy, "&Copy", "Cmd+C", true},
                    {MenuItemNames::kEditPaste, "&Paste", "Cmd+V", true},
                    {MenuItemNames::kEditClear, "Clear", "", true},
                    {MenuItemNames::kEditSelectAll, "Select All", "Cmd+A", true},
                    {QLatin1String("UntitledMenu2"), "-", "", false},
                    {MenuItemNames::kEditMakePuzzle, "&Make Puzzle", "Cmd+M", false},
                    {MenuItemNames::kEditUpdatePuzzle, "Update Puzzle", "Cmd+Option+M", true},
                });
  // Splits the Edit table in two, which puts this submenu between Update Puzzle and Trim Puzzle.
  QMenu* shift = AddSubmenu(edit, {MenuItemNames::kEditShiftPuzzle, "Shift Puzzle", "", true});
  AddRows(shift, {
                     {MenuItemNames::kEditShiftLeft, "Left", "Cmd+L", true},
                     {MenuItemNames::kEditShiftRight, "Right", "Cmd+R", true},
                     {MenuItemNames::kEditShiftUp, "Up", "Cmd+U", true},
                     {MenuItemNames::kEditShiftDown, "Down", "Cmd+D", true},
                 });
  AddRows(edit, {
                    {MenuItemNames::kEditTrimPuzzle, "&Trim Puzzle", "Cmd+T", true},
                    {MenuItemNames::kEditEditPuzzleMask, "Edit Puzzle Mask...", "", true},
                    {QLatin1String("UntitledMenu1"), "-", "", false},
                    {MenuItemNames::kEditCheckSpelling, "Check Spelling...", "Cmd+=", true},
                    {MenuItemNames::kEditPreferences, "Prefere&nces...", "", true},
                });
}

// Window: the open documents' entries follow the separator.
void Untitled3(QMenuBar* bar) {
  QMenu* window = AddMenu(bar, MenuItemNames::kWindowMenu, "&Window");
  AddRows(window, {
                      {MenuItemNames::kWindowWordIdeas, "Word Ideas", "Cmd+-", true},
                      {MenuItemNames::kWindowAlphabet, "Alphabet", "Cmd+0", true},
                      {QLatin1String("UntitledItem"), "-", "", true},
                  });
}

// Help
void Untitled4(QMenuBar* bar) {
  QMenu* help = AddMenu(bar, MenuItemNames::kHelpMenu, "&Help");
  AddRows(help, {
                    {MenuItemNames::kAppAbout, "About Wordloom...", "", true},
                    {MenuItemNames::kHelpWordloomHelp, "Wordloom Help", "Cmd+?", true},
                    {MenuItemNames::kHelpTour, "Wordloom Tour", "", true},
                    {MenuItemNames::kHelpForum, "Wordloom Forum...", "", true},
                    {MenuItemNames::kHelpSupport, "Email Tech Support...", "", true},
                });
  // The result is used without a null check, so this must come after the rows above have made the
  // tour item, and the row must keep this name.
  Menus::Item(bar->window(), MenuItemNames::kHelpTour)->setCheckable(true);
}

}  // namespace

namespace MainMenu {

// The order of the calls is the order of the menus on the bar. Call it once per bar: a second call
// would append the four menus again.
void Build(QMenuBar* bar) {
  Untitled1(bar);
  Untitled2(bar);
  Untitled3(bar);
  Untitled4(bar);
  Menus::UpdateBeforeShowing(bar);
}

// Searches all levels below the window, so submenus are found too. Asking for a QMenu passes over
// the action of the same name. Null when the window is null or has no such menu.
QMenu* Menu(QWidget* window, const QString& itemName) {
  return window ? window->findChild<QMenu*>(itemName) : nullptr;
}

// Turns "Cmd+Option+I" into "Ctrl+Alt+I". In Qt's portable text Ctrl stands for the Command key on
// macOS.
QKeySequence Shortcut(const QString& text) {
  // Without this return, splitting "" would give one empty part, which the code below would take
  // for the plus key.
  if (text.isEmpty()) return QKeySequence();
  QStringList parts = text.split('+');
  // "Cmd++" would split into empty parts; the key itself is always the last text.
  QString key = parts.takeLast();
  // "Cmd++" splits into "Cmd", "" and "": the last becomes the key "+", the other empty part
  // matches no modifier and is dropped, and the result is "Ctrl++".
  if (key.isEmpty()) key = QStringLiteral("+");
  QStringList modifiers;
  for (const QString& word : parts) {
    // Words other than these three are dropped silently, "Ctrl" and "Alt" included, so a table
    // entry must use the Mac names.
    if (word == QLatin1String("Cmd"))
      modifiers << QStringLiteral("Ctrl");
    else if (word == QLatin1String("Option"))
      modifiers << QStringLiteral("Alt");
    else if (word == QLatin1String("Shift"))
      modifiers << QStringLiteral("Shift");
  }
  modifiers << key;
  return QKeySequence(modifiers.join('+'), QKeySequence::PortableText);
}

}  // namespace MainMenu
