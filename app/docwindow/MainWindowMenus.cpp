// The window's menu commands and their enabling.
#include "docwindow/MainWindow.h"

#include "docfile/OpenDialogs.h"
#include "docwindow/CommandDialogs.h"
#include "docwindow/SpellingService.h"
#include "framework/KeyState.h"
#include "docwindow/SpecialCharPaletteService.h"
#include "framework/Menus.h"
#include "shell/FileTypes.h"
#include "undo/GridActions.h"
#include "undo/PageSetupActions.h"
#include "undo/StyledEditField.h"
#include "undo/UndoState.h"

#include <QAction>

namespace {

// The item of that name in the window's menu bar; null when the bar has none. Separators share
// names, so they never count.
QAction* MenuItem(const QWidget& window, const QString& itemName) {
  for (QAction* item : window.findChildren<QAction*>(itemName))
    if (!item->isSeparator()) return item;
  return nullptr;
}

void SetItemEnabled(const QWidget& window, const QString& itemName, bool enabled) {
  if (QAction* item = MenuItem(window, itemName)) item->setEnabled(enabled);
}

// Every handler tells the routing that the command was handled.
MenuHandlers::Handler Handled(std::function<void()> command) {
  return [command = std::move(command)] {
    command();
    return true;
  };
}

}  // namespace

void MainWindow::AddMenuHandlers() {
  MenuHandlers& handlers = MenuHandlers::Of(this);
  handlers.SetEnableMenuItems([this] { Event_EnableMenuItems(); });

  handlers.Add(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
  handlers.Add(QStringLiteral("FileSave"), [this] { return _FileSave_Action(); });
  handlers.Add(QStringLiteral("FileSaveAs"), [this] { return _FileSaveAs_Action(); });
  handlers.Add(QStringLiteral("FileRevert"), [this] { return _FileRevert_Action(); });

  handlers.Add(QStringLiteral("FilePrint"), Handled([this] { HandlePrint(); }));
  handlers.Add(QStringLiteral("FileImport"), Handled([this] { Import(true); }));
  handlers.Add(QStringLiteral("FileImportFromClipboard"), Handled([this] { Import(false); }));
  handlers.Add(QStringLiteral("FileExport"), Handled([this] { HandleExport(mLastExportPanel); }));
  handlers.Add(QStringLiteral("FileWebPreview"), Handled([this] { HandlePreview(); }));
  handlers.Add(QStringLiteral("FilePageSetup"), Handled([this] {
                 mUndoState->DoAction(std::make_shared<PageSetupAction>(ActionWindow()));
               }));
  handlers.Add(QStringLiteral("FilePageMargins"), Handled([this] {
                 mUndoState->DoAction(std::make_shared<PageMarginsAction>(ActionWindow()));
               }));

  // The item follows at once, so a second Undo shortcut before the next menu update finds it
  // already disabled.
  handlers.Add(QStringLiteral("EditUndo"), Handled([this] {
                 mUndoState->UndoIt();
                 SetItemEnabled(*this, QStringLiteral("EditUndo"), mUndoState->CanUndo());
               }));
  handlers.Add(QStringLiteral("EditRedo"), Handled([this] {
                 mUndoState->RedoIt();
                 SetItemEnabled(*this, QStringLiteral("EditRedo"), mUndoState->CanRedo());
               }));
  // The pane's button runs its own checks before it asks the window to make the puzzle.
  handlers.Add(QStringLiteral("EditMakePuzzle"),
               Handled([this] { EditorPane().PushMakePuzzleButton(); }));
  handlers.Add(QStringLiteral("EditUpdatePuzzle"), Handled([this] { UpdatePuzzle(); }));
  handlers.Add(QStringLiteral("EditShiftLeft"), Handled([this] { ShiftPuzzleUndoably(-1, 0); }));
  handlers.Add(QStringLiteral("EditShiftRight"), Handled([this] { ShiftPuzzleUndoably(1, 0); }));
  handlers.Add(QStringLiteral("EditShiftUp"), Handled([this] { ShiftPuzzleUndoably(0, -1); }));
  handlers.Add(QStringLiteral("EditShiftDown"), Handled([this] { ShiftPuzzleUndoably(0, 1); }));
  handlers.Add(QStringLiteral("EditTrimPuzzle"), Handled([this] {
                 mUndoState->DoAction(std::make_shared<TrimPuzzleAction>(ActionWindow()));
               }));
  handlers.Add(QStringLiteral("EditEditPuzzleMask"), Handled([this] { ShowPuzzleMaskEditor(); }));
  handlers.Add(QStringLiteral("EditCheckSpelling"), Handled([this] { _EditCheckSpelling_Action(); }));
  handlers.Add(QStringLiteral("WindowAlphabet"), Handled([] {
                 if (SpecialCharPaletteService* palette = Seam::Find<SpecialCharPaletteService>())
                   palette->ToggleVisible();
                 else
                   ShowNotAvailableYet(QStringLiteral("Alphabet"));
               }));
}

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

void MainWindow::Event_EnableMenuItems() {
  // A number typed less than a delay ago takes effect before any command of the menu runs.
  FirePendingTimers();

  SetItemEnabled(*this, QStringLiteral("FileSave"), mDirtyFlag);
  SetItemEnabled(*this, QStringLiteral("FileSaveAs"), true);
  if (QAction* undo = MenuItem(*this, QStringLiteral("EditUndo"))) {
    undo->setEnabled(mUndoState->CanUndo());
    undo->setText(mUndoState->GetNextUndoText());
  }
  if (QAction* redo = MenuItem(*this, QStringLiteral("EditRedo"))) {
    redo->setEnabled(mUndoState->CanRedo());
    redo->setText(mUndoState->GetNextRedoText());
  }
  for (const char* shift : {"EditShiftLeft", "EditShiftRight", "EditShiftUp", "EditShiftDown"})
    SetItemEnabled(*this, QLatin1String(shift), !mGridEmpty);
  SetItemEnabled(*this, QStringLiteral("FileRevert"),
                 mProjectFolder.has_value() && !mUndoState->UndoListEmpty());

  // The panes are neither the frontmost window nor, mostly, the focused control, so the menu
  // update does not reach them by itself.
  EditorPane().Event_EnableMenuItems();
  PreviewPane_EnableMenuItems();
  if (QAction* alphabet = MenuItem(*this, QStringLiteral("WindowAlphabet"))) {
    SpecialCharPaletteService* palette = Seam::Find<SpecialCharPaletteService>();
    alphabet->setCheckable(true);
    alphabet->setChecked(palette && palette->IsVisible());
  }
}

void MainWindow::PreviewPane_EnableMenuItems() {
  SetItemEnabled(*this, QStringLiteral("EditTrimPuzzle"), !mGridEmpty);
}

void MainWindow::Import(bool fromFile) {
  ImportDialogService* importer = Seam::Find<ImportDialogService>();
  if (!importer) {
    ShowNotAvailableYet(fromFile ? QStringLiteral("&Import...")
                                 : QStringLiteral("Import From Clipboard..."));
    return;
  }
  std::unique_ptr<ImportDialog> dialog = importer->CreateImportDialog(*this);
  if (fromFile) {
    const std::optional<QString> file = GetImportFile();
    if (!file || !dialog->SetupImport(*file)) return;
  } else if (!dialog->SetupImport()) {
    return;
  }
  dialog->ShowModal();
  // The import action marks the document changed when it adds clues; a dialog closed without
  // importing changes nothing.
  if (dialog->Proceed()) dialog->HandleImport();
  EditorPane().ClueEditField(1).SetFocus();
}

std::optional<QString> MainWindow::GetImportFile() {
  OpenDialogRequest request;
  request.Parent = this;
  request.Title = QStringLiteral("Import");
  request.Prompt = QStringLiteral("Choose a text file (.txt or .csv) to import from.");
  request.FileTypes =
      FileTypes::DialogFilter(FileTypes::Text().Name + ';' + FileTypes::CommaSeparatedValue().Name);
  return Seam::Current<OpenDialogService>().AskWhichFileToOpen(request);
}
