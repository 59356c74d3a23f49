#include "application/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "application/RecentItemMenu.h"
#include "framework/Menus.h"

namespace {

// One row of a menu's table; a caption "-" makes a separator.
struct ItemRow {
  const char* name;
  const char* caption;
  const char* shortcut;
  bool autoEnable;
};

QAction* AddRow(QMenu* menu, const ItemRow& row) {
  QAction* item = nullptr;
  if (QString::fromLatin1(row.caption) == QLatin1String("-")) {
    item = menu->addSeparator();
    item->setObjectName(row.name);
  } else if (QString::fromLatin1(row.name) == QLatin1String("FileQuit")) {
    item = Menus::AddQuitItem(menu, row.name, row.caption, MainMenu::Shortcut(row.shortcut));
  } else {
    item = Menus::AddItem(menu, row.name, row.caption, MainMenu::Shortcut(row.shortcut));
  }
  Menus::SetAutoEnable(item, row.autoEnable);
  return item;
}

QMenu* AddSubmenu(QMenu* menu, const ItemRow& row) {
  QMenu* submenu = menu->addMenu(QString::fromLatin1(row.caption));
  submenu->setObjectName(row.name);
  submenu->menuAction()->setObjectName(row.name);
  Menus::SetAutoEnable(submenu->menuAction(), row.autoEnable);
  return submenu;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const char* caption) {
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
  QMenu* file = AddMenu(bar, "FileMenu", "&File");
  AddRows(file, {{"FileNew", "&New", "Cmd+N", true}, {"FileOpen", "&Open...", "Cmd+O", true}});
  RecentItemMenu::AddMenu(AddSubmenu(file, {"FileOpenRecent", "Open Recent", "", true}));
  AddRows(file, {
                    {"UntitledItem", "-", "", true},
                    {"FileClose", "Close", "Cmd+W", true},
                    {"FileSave", "&Save", "Cmd+S", false},
                    {"FileSaveAs", "Save &As...", "Cmd+Shift+S", false},
                    {"FileRevert", "Revert to Saved", "", true},
                    {"UntitledSeparator", "-", "", true},
                    {"FileGetInfo", "Puzzle Info", "Cmd+Shift+I", true},
                    {"UntitledMenu5", "-", "", false},
                    {"FileImport", "&Import...", "Cmd+I", true},
                    {"FileImportFromClipboard", "Import From Clipboard...", "Cmd+Option+I", true},
                    {"FileExport", "&Export...", "Cmd+E", true},
                    {"FileWebPreview", "Web Puzzle Preview...", "Cmd+Option+P", true},
                    {"UntitledMenu3", "-", "", false},
                    {"FilePageMargins", "Page Margins...", "", true},
                    {"FilePageSetup", "Page Set&up...", "Cmd+Shift+P", true},
                    {"FilePrint", "&Print...", "Cmd+P", true},
                    {"UntitledMenu4", "-", "", false},
                    {"FileQuit", "Quit", "Cmd+Q", true},
                });
}

// Edit
void Untitled2(QMenuBar* bar) {
  QMenu* edit = AddMenu(bar, "EditMenu", "&Edit");
  AddRows(edit, {
                    {"EditUndo", "&Undo", "Cmd+Z", false},
                    {"EditRedo", "&Redo", "Cmd+Shift+Z", false},
                    {"EditSeparator1", "-", "", true},
                    {"EditCut", "Cu&t", "Cmd+X", true},
                    {"EditCopy", "&Copy", "Cmd+C", true},
                    {"EditPaste", "&Paste", "Cmd+V", true},
                    {"EditClear", "Clear", "", true},
                    {"EditSelectAll", "Select All", "Cmd+A", true},
                    {"UntitledMenu2", "-", "", false},
                    {"EditMakePuzzle", "&Make Puzzle", "Cmd+M", false},
                    {"EditUpdatePuzzle", "Update Puzzle", "Cmd+Option+M", true},
                });
  QMenu* shift = AddSubmenu(edit, {"ksEditksEditShiftPuzzle", "Shift Puzzle", "", true});
  AddRows(shift, {
                     {"EditShiftLeft", "Left", "Cmd+L", true},
                     {"EditShiftRight", "Right", "Cmd+R", true},
                     {"EditShiftUp", "Up", "Cmd+U", true},
                     {"EditShiftDown", "Down", "Cmd+D", true},
                 });
  AddRows(edit, {
                    {"EditTrimPuzzle", "&Trim Puzzle", "Cmd+T", true},
                    {"EditEditPuzzleMask", "Edit Puzzle Mask...", "", true},
                    {"UntitledMenu1", "-", "", false},
                    {"EditCheckSpelling", "Check Spelling...", "Cmd+=", true},
                    {"EditPreferences", "Prefere&nces...", "", true},
                });
}

// Window: the open documents' entries follow the separator.
void Untitled3(QMenuBar* bar) {
  QMenu* window = AddMenu(bar, "WindowMenu", "&Window");
  AddRows(window, {
                      {"WindowWordIdeas", "Word Ideas", "Cmd+-", true},
                      {"WindowAlphabet", "Alphabet", "Cmd+0", true},
                      {"UntitledItem", "-", "", true},
                  });
}

// Help
void Untitled4(QMenuBar* bar) {
  QMenu* help = AddMenu(bar, "HelpMenu", "&Help");
  AddRows(help, {
                    {"AppAbout", "About Wordloom...", "", true},
                    {"HelpWordloomHelp", "Wordloom Help", "Cmd+?", true},
                    {"HelpTour", "Wordloom Tour", "", true},
                    {"HelpForum", "Wordloom Forum...", "", true},
                    {"HelpSupport", "Email Tech Support...", "", true},
                });
  MainMenu::Item(bar->window(), "HelpTour")->setCheckable(true);
}

}  // namespace

namespace MainMenu {

void Build(QMenuBar* bar) {
  Untitled1(bar);
  Untitled2(bar);
  Untitled3(bar);
  Untitled4(bar);
  Menus::UpdateBeforeShowing(bar);
}

QAction* Item(QWidget* window, const QString& itemName) {
  if (!window) return nullptr;
  for (QAction* item : window->findChildren<QAction*>(itemName)) {
    if (!item->isSeparator()) return item;
  }
  return nullptr;
}

QMenu* Menu(QWidget* window, const QString& itemName) {
  return window ? window->findChild<QMenu*>(itemName) : nullptr;
}

QKeySequence Shortcut(const QString& text) {
  if (text.isEmpty()) return QKeySequence();
  QStringList parts = text.split('+');
  // "Cmd++" would split into empty parts; the key itself is always the last text.
  QString key = parts.takeLast();
  if (key.isEmpty()) key = QStringLiteral("+");
  QStringList modifiers;
  for (const QString& word : parts) {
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
