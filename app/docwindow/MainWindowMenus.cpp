// The window's menu commands and their enabling.
#include "docwindow/MainWindow.h"

#include "docfile/OpenDialogs.h"
#include "docwindow/CommandDialogs.h"
#include "docwindow/SpellingService.h"
#include "framework/KeyState.h"
#include "docwindow/SpecialCharPaletteService.h"
#include "framework/MenuItemNames.h"
#include "framework/Menus.h"
#include "shell/FileTypes.h"
#include "undo/GridActions.h"
#include "undo/PageSetupActions.h"
#include "undo/StyledEditField.h"
#include "undo/UndoState.h"

#include <QAction>

namespace {

// Every handler tells the routing that the command was handled.
MenuHandlers::Handler Handled(std::function<void()> command) {
  // The closure owns the command it was given. It reports true whatever the command did, so a
  // dialog the user cancels or a service that is absent still counts as handled.
  return [command = std::move(command)] {
    command();
    return true;
  };
}

}  // namespace

// Each handler captures the window and reads its members when the command runs, not when it is
// added here. The export handler, for example, uses the value mLastExportPanel has at that moment.
void MainWindow::AddMenuHandlers() {
  MenuHandlers& handlers = MenuHandlers::Of(this);
  handlers.SetEnableMenuItems([this] { Event_EnableMenuItems(); });

  // These four hand their own result to the routing instead of going through Handled, so a false
  // from them reaches it.
  handlers.Add(MenuItemNames::kFileClose, [this] { return _FileClose_Action(); });
  handlers.Add(MenuItemNames::kFileSave, [this] { return _FileSave_Action(); });
  handlers.Add(MenuItemNames::kFileSaveAs, [this] { return _FileSaveAs_Action(); });
  handlers.Add(MenuItemNames::kFileRevert, [this] { return _FileRevert_Action(); });

  handlers.Add(MenuItemNames::kFilePrint, Handled([this] { HandlePrint(); }));
  handlers.Add(MenuItemNames::kFileImport, Handled([this] { Import(true); }));
  handlers.Add(MenuItemNames::kFileImportFromClipboard, Handled([this] { Import(false); }));
  handlers.Add(MenuItemNames::kFileExport, Handled([this] { HandleExport(mLastExportPanel); }));
  handlers.Add(MenuItemNames::kFileWebPreview, Handled([this] { HandlePreview(); }));
  handlers.Add(MenuItemNames::kFilePageSetup, Handled([this] {
                 // Each run makes a new action object, so no two runs of the command share one in
                 // the undo state.
                 mUndoState->DoAction(std::make_shared<PageSetupAction>(ActionWindow()));
               }));
  handlers.Add(MenuItemNames::kFilePageMargins, Handled([this] {
                 mUndoState->DoAction(std::make_shared<PageMarginsAction>(ActionWindow()));
               }));

  // The item follows at once, so a second Undo shortcut before the next menu update finds it
  // already disabled.
  handlers.Add(MenuItemNames::kEditUndo, Handled([this] {
                 mUndoState->UndoIt();
                 Menus::EnableItem(this, MenuItemNames::kEditUndo, mUndoState->CanUndo());
               }));
  handlers.Add(MenuItemNames::kEditRedo, Handled([this] {
                 mUndoState->RedoIt();
                 Menus::EnableItem(this, MenuItemNames::kEditRedo, mUndoState->CanRedo());
               }));
  // The pane's button runs its own checks before it asks the window to make the puzzle.
  handlers.Add(MenuItemNames::kEditMakePuzzle,
               Handled([this] { EditorPane().PushMakePuzzleButton(); }));
  handlers.Add(MenuItemNames::kEditUpdatePuzzle, Handled([this] { UpdatePuzzle(); }));
  // The arguments are the horizontal and the vertical step in cells, with y growing downward: (-1,
  // 0) is left and (0, -1) is up.
  handlers.Add(MenuItemNames::kEditShiftLeft, Handled([this] { ShiftPuzzleUndoably(-1, 0); }));
  handlers.Add(MenuItemNames::kEditShiftRight, Handled([this] { ShiftPuzzleUndoably(1, 0); }));
  handlers.Add(MenuItemNames::kEditShiftUp, Handled([this] { ShiftPuzzleUndoably(0, -1); }));
  handlers.Add(MenuItemNames::kEditShiftDown, Handled([this] { ShiftPuzzleUndoably(0, 1); }));
  handlers.Add(MenuItemNames::kEditTrimPuzzle, Handled([this] {
                 mUndoState->DoAction(std::make_shared<TrimPuzzleAction>(ActionWindow()));
               }));
  handlers.Add(MenuItemNames::kEditEditPuzzleMask, Handled([this] { ShowPuzzleMaskEditor(); }));
  handlers.Add(MenuItemNames::kEditCheckSpelling, Handled([this] { _EditCheckSpelling_Action(); }));
  handlers.Add(MenuItemNames::kWindowAlphabet, Handled([this] {
                 // The palette is looked up at each use, so one registered after the handlers were
                 // added is still found.
                 if (SpecialCharPaletteService* palette = Seam::Find<SpecialCharPaletteService>())
                   palette->ToggleVisible();
                 else
                   ShowNotAvailableYet(QStringLiteral("Alphabet"));
               }));
}

// Both ways out return true, and Handled drops the result anyway. Without a spelling service the
// undo state is left alone, so typing can go on combining with the last action.
bool MainWindow::_EditCheckSpelling_Action() {
  SpellingService* spelling = Seam::Find<SpellingService>();
  if (!spelling) {
    ShowNotAvailableYet(QStringLiteral("Check Spelling..."));
    return true;
  }
  // Typing that follows the pass's corrections must not merge into them.
  mUndoState->LastActionNoMoreCombines();
  spelling->CheckSpelling(*this, KeyState::IsShiftDown());
  return true;
}

// The pending timers must fire before the states below are read: a number that takes effect can
// change the dirty flag and what can be undone, and the items would otherwise show the state
// before it.
void MainWindow::Event_EnableMenuItems() {
  // A number typed less than a delay ago takes effect before any command of the menu runs.
  FirePendingTimers();

  Menus::EnableItem(this, MenuItemNames::kFileSave, mDirtyFlag);
  Menus::EnableItem(this, MenuItemNames::kFileSaveAs, true);
  // The item is fetched once because its text changes along with its enabling: it names the action
  // that would be undone next.
  if (QAction* undo = Menus::Item(this, MenuItemNames::kEditUndo)) {
    undo->setEnabled(mUndoState->CanUndo());
    undo->setText(mUndoState->GetNextUndoText());
  }
  if (QAction* redo = Menus::Item(this, MenuItemNames::kEditRedo)) {
    redo->setEnabled(mUndoState->CanRedo());
    redo->setText(mUndoState->GetNextRedoText());
  }
  for (QLatin1String shift : {MenuItemNames::kEditShiftLeft, MenuItemNames::kEditShiftRight,
                              MenuItemNames::kEditShiftUp, MenuItemNames::kEditShiftDown})
    Menus::EnableItem(this, shift, !mGridEmpty);
  // Revert needs both a file to go back to and something in the undo list. It does not follow
  // mDirtyFlag as Save does, so the two items can differ.
  Menus::EnableItem(this, MenuItemNames::kFileRevert,
                 mProjectFolder.has_value() && !mUndoState->UndoListEmpty());

  // The panes are neither the frontmost window nor, mostly, the focused control, so the menu
  // update does not reach them by itself.
  EditorPane().Event_EnableMenuItems();
  PreviewPane_EnableMenuItems();
  if (QAction* alphabet = Menus::Item(this, MenuItemNames::kWindowAlphabet)) {
    SpecialCharPaletteService* palette = Seam::Find<SpecialCharPaletteService>();
    // Only a checkable action can show a check mark, so this comes before the mark is set. Without
    // a palette service the item is simply unchecked.
    alphabet->setCheckable(true);
    alphabet->setChecked(palette && palette->IsVisible());
  }
}

void MainWindow::PreviewPane_EnableMenuItems() {
  Menus::EnableItem(this, MenuItemNames::kEditTrimPuzzle, !mGridEmpty);
}

// The importer is looked for before the file dialog opens, so the user is not asked to choose a
// file that nothing could import. An empty answer from that dialog ends the command without a
// message.
void MainWindow::Import(bool fromFile) {
  ImportDialogService* importer = Seam::Find<ImportDialogService>();
  if (!importer) {
    ShowNotAvailableYet(fromFile ? QStringLiteral("&Import...")
                                 : QStringLiteral("Import From Clipboard..."));
    return;
  }
  if (fromFile) {
    if (const std::optional<QString> file = GetImportFile()) ImportFile(*file);
    return;
  }
  std::unique_ptr<ImportDialog> dialog = importer->CreateImportDialog(*this);
  // When the setup fails, the dialog is destroyed here unshown, and the keyboard focus stays where
  // it was.
  if (!dialog->SetupImport()) return;
  RunImport(*dialog);
}

// Takes a path already chosen, so it looks up the importer itself and does not rely on the check
// in Import.
void MainWindow::ImportFile(const QString& path) {
  ImportDialogService* importer = Seam::Find<ImportDialogService>();
  if (!importer) {
    ShowNotAvailableYet(QStringLiteral("&Import..."));
    return;
  }
  std::unique_ptr<ImportDialog> dialog = importer->CreateImportDialog(*this);
  if (!dialog->SetupImport(path)) return;
  RunImport(*dialog);
}

// The caller owns the dialog and must keep it alive throughout, since Proceed and HandleImport are
// called on it after it has closed. The focus moves to the clue field even when nothing was
// imported.
void MainWindow::RunImport(ImportDialog& dialog) {
  dialog.ShowModal();
  // The import action marks the document changed when it adds clues; a dialog closed without
  // importing changes nothing.
  if (dialog.Proceed()) dialog.HandleImport();
  EditorPane().ClueEditField(1).SetFocus();
}

std::optional<QString> MainWindow::GetImportFile() {
  OpenDialogRequest request;
  request.Parent = this;
  request.Title = QStringLiteral("Import");
  request.Prompt = QStringLiteral("Choose a text file (.txt or .csv) to import from.");
  // The three types' names are joined with semicolons into one filter entry, so files of all three
  // show together under a single label.
  request.FileTypes = FileTypes::DialogFilter(FileTypes::Text().Name + ';' + FileTypes::CommaSeparatedValue().Name +
                                                   ';' + FileTypes::OutsidePuzzle().Name,
                                               QStringLiteral("Text, CSV and Puzzles"));
  // The dialog service is used without a null test, unlike the ones looked up with Find, so it has
  // to be installed before this runs.
  return Seam::Current<OpenDialogService>().AskWhichFileToOpen(request);
}
