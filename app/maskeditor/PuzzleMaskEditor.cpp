/*
 * Runs the window around the mask canvas: it lays out the tool, mirror and file buttons and turns
 * their actions into calls on the canvas and its MaskEditorSession, which holds the working copy
 * of the mask. The constructor builds the children, binds the document window, and then sets the
 * zoom, title and pencil. Clearing, importing and closing each end by committing the working copy
 * to the document. Handlers that open dialogs first create a KeepShown, because Event_Deactivate
 * may otherwise hide the editor. The word list update passes two checks in turn, and either can
 * stop it.
 */
#include "maskeditor/PuzzleMaskEditor.h"

#include "core/FileHelpers.h"
#include "core/FolderItemExtensions.h"
#include "core/UberTextOutputStream.h"
#include "docfile/OpenDialogs.h"
#include "docwindow/MainWindow.h"
#include "framework/AtomicFile.h"
#include "framework/ControlFit.h"
#include "framework/Dialogs.h"
#include "framework/KeyCodes.h"
#include "framework/KeyState.h"
#include "framework/Resources.h"
#include "framework/WindowLayers.h"
#include "maskeditor/ClearGridWindow.h"
#include "maskeditor/GridCanvasControl.h"
#include "maskeditor/SyncMaskWindow.h"
#include "model/GridMask.h"
#include "model/InputLimits.h"
#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "shell/SuperWindow.h"
#include "shell/UberButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>

namespace {

QImage LoadIcon(const char* fileName) {
  return QImage(Resources::Path(QString::fromLatin1(fileName)));
}

// A cursor from its picture, its hot spot where the tool touches the cell.
QCursor ToolCursor(const char* fileName, int hotX, int hotY) {
  const QPixmap picture(Resources::Path(QString::fromLatin1(fileName)));
  // A picture that cannot be loaded gives a null pixmap, and the cross then stands in for it.
  return picture.isNull() ? QCursor(Qt::CrossCursor) : QCursor(picture, hotX, hotY);
}

// Lays the button into a row of 50 pixel wide buttons; lefts 55 apart (9, 64, 119) leave gaps of
// 5. The type is a plain string for UberButton: "sticky" for the three tools, of which
// SetCurrentTool turns the others off, "toggle" for the mirrors, and "normal" for Clear.
UberButton* ToolButton(QWidget* parent, const char* name, int left, const char* icon, const char* caption,
                       const char* type) {
  auto* button = new UberButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(left, 15, 50, 56);
  button->Icon = LoadIcon(icon);
  button->mText = QString::fromLatin1(caption);
  button->mButtonType = QString::fromLatin1(type);
  return button;
}

QPushButton* PushButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  // Push buttons in a QDialog are auto-default, so Return could press one of them while the user
  // types into the grid.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// While one of the editor's dialogs is up the document window is deactivated, and the editor
// that opened the dialog must stay in view.
class PuzzleMaskEditor::KeepShown {
 public:
  // The flag is down for exactly the life of this object, so an early return in a handler cannot
  // leave it down. The destructor sets it to true rather than to its earlier value, so these
  // scopes must not be nested: the inner one would end the protection of the outer.
  explicit KeepShown(PuzzleMaskEditor& editor) : mEditor(editor) { mEditor.mHideWhenParentDeactivates = false; }
  ~KeepShown() { mEditor.mHideWhenParentDeactivates = true; }
  KeepShown(const KeepShown&) = delete;
  KeepShown& operator=(const KeepShown&) = delete;

 private:
  PuzzleMaskEditor& mEditor;
};

PuzzleMaskEditor::PuzzleMaskEditor(MainWindow& window) : UberWindow(&window, Qt::Tool) {
  WindowLayers::SetTitleButtons(*this, WindowLayers::kCloseButton | WindowLayers::kMinimizeButton);
  setObjectName(QStringLiteral("PuzzleMaskEditor"));
  // Closing deletes the window, so a pointer to it must not be used after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Puzzle Mask Editor"));
  setMinimumSize(500, 230);
  setSizeGripEnabled(false);
  // The window is still hidden, so Qt holds the resize event back until it is shown. That matters
  // because resizeEvent uses children that are only created below.
  resize(598, 518);

  mSheetToolbar = new QWidget(this);
  mSheetToolbar->setObjectName(QStringLiteral("SheetToolbar"));
  mPencilButton = ToolButton(mSheetToolbar, "PencilButton", 9, "PencilImage.png", "Draw", "sticky");
  mLetterInsertionButton = ToolButton(mSheetToolbar, "LetterInsertionButton", 64, "Stencil_AZ_img.png", "Write", "sticky");
  mFloodFillButton = ToolButton(mSheetToolbar, "FloodFillButton", 119, "PaintBucketImage.png", "Fill", "sticky");
  mSymmetryHorizButton = ToolButton(mSheetToolbar, "SymmetryHorizButton", 174, "SymmetryHorizImage.png", "H Mirror", "toggle");
  mSymmetryVertButton = ToolButton(mSheetToolbar, "SymmetryVertButton", 229, "SymmetryVertImage.png", "V Mirror", "toggle");
  mSymmetryDiagButton = ToolButton(mSheetToolbar, "SymmetryDiagButton", 284, "SymmetryDiagImage.png", "D Mirror", "toggle");
  // 537 is the default width 598 less 61, the place resizeEvent gives the button at any width.
  mClearButton = ToolButton(mSheetToolbar, "ClearButton", 537, "SqueegeeImage.png", "Clear", "normal");
  mGridCanvas = new GridCanvasControl(this);
  mLoadMask = PushButton(this, "LoadMask", "Import Mask...");
  mSaveMask = PushButton(this, "SaveMask", "Export Mask...");
  mUpdateWordListButton = PushButton(this, "UpdateWordListButton", "Update Word List...");
  setTabOrder(&mGridCanvas->GridPane(), mLoadMask);
  setTabOrder(mLoadMask, mSaveMask);
  setTabOrder(mSaveMask, mUpdateWordListButton);

  connect(mPencilButton, &UberButton::Action, this, [this] { PencilButton_Action(); });
  connect(mLetterInsertionButton, &UberButton::Action, this, [this] { LetterInsertionButton_Action(); });
  connect(mFloodFillButton, &UberButton::Action, this, [this] { FloodFillButton_Action(); });
  connect(mSymmetryHorizButton, &UberButton::Action, this, [this] { SymmetryHorizButton_Action(); });
  connect(mSymmetryVertButton, &UberButton::Action, this, [this] { SymmetryVertButton_Action(); });
  connect(mSymmetryDiagButton, &UberButton::Action, this, [this] { SymmetryDiagButton_Action(); });
  connect(mClearButton, &UberButton::Action, this, [this] { ClearButton_Action(); });
  connect(mLoadMask, &QPushButton::clicked, this, [this] { LoadMask_Action(); });
  connect(mSaveMask, &QPushButton::clicked, this, [this] { SaveMask_Action(); });
  connect(mUpdateWordListButton, &QPushButton::clicked, this, [this] { UpdateWordListButton_Action(); });
  mGridCanvas->TabKeyOverride = [this] { return GridCanvas_TabKeyOverride(); };
  mGridCanvas->MouseDownOnFrame = [this] { TakeFocus(); };

  // Must follow the creation of the canvas, which it binds too, and come before the state update
  // below, which reads mMainWindow for the title.
  SetMainWindow(window);
  // Centred across the document window and flush with its top, then moved to the nearest place
  // where it covers none of the document windows' title bars, menu bars and tool bars (below
  // them, where the screen has room): the user goes on with the tool bar beside the editor.
  const QRect frame = window.geometry();
  // A frame 1000 wide with its left edge at 100 puts a 598 wide editor at 100 + 402 / 2 = 301. If
  // the frame is narrower than the editor, the offset is negative and the editor sticks out on
  // both sides.
  const QRect centred(QPoint(frame.left() + (frame.width() - width()) / 2, frame.top()), size());
  setGeometry(QRect(SuperWindow::ClearPlace(centred, false, this), size()));
  SetCurrentTool(MaskEditorSession::PencilTool);
  // SetCurrentTool only turns the other tools' buttons off. A click turns the chosen one on by
  // itself, but here there was no click.
  mPencilButton->TurnOn();
  UpdatePuzzleMaskEditorWithMainWindowState();
}

PuzzleMaskEditor::~PuzzleMaskEditor() = default;

// Splits the height into the tool bar, the canvas from 72 down, and 52 pixels for the file
// buttons. At 518 high the canvas is 394 and ends at 466, and the buttons run from 478 to 498. At
// the minimum width of 500 the export button's slot ends at 322 and the word list button's begins
// at 335, so a wider slot or a smaller minimum would make them meet.
void PuzzleMaskEditor::resizeEvent(QResizeEvent* event) {
  UberWindow::resizeEvent(event);
  const int w = width();
  const int h = height();
  mSheetToolbar->setGeometry(0, 0, w, 71);
  mClearButton->move(w - 61, 15);
  mGridCanvas->setGeometry(0, 72, w, h - 124);
  ControlFit::Place(*mLoadMask, QRect(20, h - 40, 145, 20));
  ControlFit::Place(*mSaveMask, QRect(177, h - 40, 145, 20));
  ControlFit::Place(*mUpdateWordListButton, QRect(w - 165, h - 40, 145, 20), ControlFit::Anchor::Right);
}

// The editor's pointer and the canvas must be bound to the same document: the title and word list
// checks use the pointer, while the mask comes from the canvas.
void PuzzleMaskEditor::SetMainWindow(MainWindow& window) {
  mMainWindow = &window;
  mGridCanvas->SetMainWindow(window);
}

void PuzzleMaskEditor::UpdatePuzzleMaskEditorWithMainWindowState(MainWindow& window) {
  SetMainWindow(window);
  UpdatePuzzleMaskEditorWithMainWindowState();
}

// Refreshes zoom and title for the window already bound, without binding again; mMainWindow must
// be set.
void PuzzleMaskEditor::UpdatePuzzleMaskEditorWithMainWindowState() {
  mGridCanvas->ZoomToSize();
  setWindowTitle(QStringLiteral("Puzzle Mask Editor (") + mMainWindow->WindowName() + QStringLiteral(")"));
}

void PuzzleMaskEditor::CloseEditor() {
  // A hidden dialog is not closed by close(); done() ends it either way.
  done(QDialog::Rejected);
  // Deletion waits for the event loop, so a handler of this window that is still running can
  // finish. A second request for the same object does no harm.
  deleteLater();
}

// Sets the cursor over tool bar and canvas and turns off the buttons of the other two tools, which
// keeps at most one tool lit. A code outside the enum changes neither cursor nor buttons, yet is
// still passed to the canvas.
void PuzzleMaskEditor::SetCurrentTool(int tool) {
  const QCursor pencil = ToolCursor("pencil.png", 2, 29);
  const QCursor bucket = ToolCursor("paint_bucket.png", 27, 25);
  switch (tool) {
    case MaskEditorSession::PencilTool:
      mSheetToolbar->setCursor(pencil);
      mGridCanvas->setCursor(pencil);
      mFloodFillButton->TurnOff();
      mLetterInsertionButton->TurnOff();
      break;
    case MaskEditorSession::LetterInsertionTool:
      mSheetToolbar->setCursor(Qt::IBeamCursor);
      mGridCanvas->setCursor(Qt::IBeamCursor);
      mPencilButton->TurnOff();
      mFloodFillButton->TurnOff();
      break;
    case MaskEditorSession::FloodFillTool:
      mSheetToolbar->setCursor(bucket);
      mGridCanvas->setCursor(bucket);
      mPencilButton->TurnOff();
      mLetterInsertionButton->TurnOff();
      break;
    default:
      break;
  }
  mGridCanvas->SetCurrentTool(tool);
}

// The window is activated first, because a widget receives keys only while its window is the
// active one.
void PuzzleMaskEditor::TakeFocus() {
  activateWindow();
  mGridCanvas->GridPane().setFocus(Qt::OtherFocusReason);
}

void PuzzleMaskEditor::PencilButton_Action() { SetCurrentTool(MaskEditorSession::PencilTool); }

void PuzzleMaskEditor::LetterInsertionButton_Action() {
  SetCurrentTool(MaskEditorSession::LetterInsertionTool);
  // Writing needs the keyboard in the grid pane at once, or letters would go to whatever had the
  // focus before the click.
  TakeFocus();
}

void PuzzleMaskEditor::FloodFillButton_Action() { SetCurrentTool(MaskEditorSession::FloodFillTool); }

// Each mirror handler reads its own button and passes the other two switches back as the session
// holds them, so one click changes one switch. With only V on, turning H on calls
// SetSymmetry(true, true, false).
void PuzzleMaskEditor::SymmetryHorizButton_Action() {
  MaskEditorSession& s = mGridCanvas->Session();
  s.SetSymmetry(mSymmetryHorizButton->IsTurnedOn(), s.GetSymmetryV(), s.GetSymmetryD());
}

void PuzzleMaskEditor::SymmetryVertButton_Action() {
  MaskEditorSession& s = mGridCanvas->Session();
  s.SetSymmetry(s.GetSymmetryH(), mSymmetryVertButton->IsTurnedOn(), s.GetSymmetryD());
}

void PuzzleMaskEditor::SymmetryDiagButton_Action() {
  MaskEditorSession& s = mGridCanvas->Session();
  s.SetSymmetry(s.GetSymmetryH(), s.GetSymmetryV(), mSymmetryDiagButton->IsTurnedOn());
}

// True tells the canvas that the editor took the key: focus leaves the grid for the first button
// in the tab order. Without the Control modifier Tab stays with the grid.
bool PuzzleMaskEditor::GridCanvas_TabKeyOverride() {
  // Option-Tab on the original keyboard; Alt-Tab belongs to the window manager here.
  if (!(KeyState::Modifiers() & Qt::ControlModifier)) return false;
  mLoadMask->setFocus(Qt::TabFocusReason);
  return true;
}

void PuzzleMaskEditor::ClearButton_Action() {
  KeepShown keep(*this);
  MaskEditorSession& session = mGridCanvas->Session();
  {
    // The inner block destroys the dialog before the grid is repainted and the commit runs. A
    // cancelled dialog changes nothing itself, but the commit below still runs and records any
    // earlier change in the working copy.
    ClearGridWindow dialog(this);
    dialog.exec();
    if (!dialog.mCanceled) {
      if (dialog.ClearMaskBox().isChecked()) session.ClearMask();
      // Only notes the consent in the session, so it must be set before the commit below.
      if (dialog.ClearPuzzleBox().isChecked()) session.mWillClearPuzzle = true;
    }
  }
  mGridCanvas->GridPane().update();
  session.UpdatePuzzleWithAnyGridMaskChanges();
}

// Exports the working copy, so the file also holds changes not yet committed to the document.
void PuzzleMaskEditor::SaveMask_Action() {
  GridMask* mask = mGridCanvas->GetGridMask();
  if (!mask) return;
  KeepShown keep(*this);
  QString name = QStringLiteral("Untitled [WIDTH]x[HEIGHT] Mask");
  // GetGridMaxX and GetGridMaxY give the highest index, hence the + 1: 14 and 9 suggest "Untitled
  // 15x10 Mask".
  name.replace(QStringLiteral("[WIDTH]"), QString::number(mask->GetGridMaxX() + 1))
      .replace(QStringLiteral("[HEIGHT]"), QString::number(mask->GetGridMaxY() + 1));
  const std::optional<QFileInfo> chosen = Globals::GetSaveAsFolderItem(
      nullptr, QStringLiteral("Text (*.txt)"), name + QStringLiteral(".txt"), std::nullopt, QString(), QString(),
      QString());
  if (!chosen) return;
  const std::optional<QFileInfo> file = FolderItemExtensions::GetFolderItemWithExtension(chosen, QStringLiteral(".txt"));
  // The save dialog asked about the name the user typed, not about the one with ".txt".
  if (!FolderItemExtensions::Equals(*file, chosen) && file->exists() && !Globals::WantToReplaceFolderItem(file, this))
    return;
  auto target = std::make_unique<AtomicFile>(file->absoluteFilePath(), WriteTarget::UsersFile);
  QString reason;
  if (target->open(QIODevice::WriteOnly)) {
    // The stream now owns the file and target is null, so from here errors must be read from the
    // stream. Only a failed open may still ask target.
    UberTextOutputStream stream(std::move(target));
    mask->Save(stream);
    // A write that failed on the way shows in the result of Close, so success is not known before
    // it.
    if (!stream.Close()) reason = stream.ErrorString();
  } else {
    reason = target->errorString();
  }
  if (!reason.isEmpty())
    Dialogs::ShowMessage(QStringLiteral("The puzzle mask could not be exported."),
                         QStringLiteral("Wordloom could not write the file \"") + file->fileName() +
                             QStringLiteral("\". ") + Globals::WriteFailureReason(*file, reason),
                         this);
}

void PuzzleMaskEditor::LoadMask_Action() {
  // Read before the file dialog opens, since the user will have let go of the keys by the time it
  // returns. Shift or Alt selects the legacy form of loading.
  const Qt::KeyboardModifiers held = KeyState::Modifiers();
  const bool legacy = (held & Qt::ShiftModifier) || (held & Qt::AltModifier);
  GridMask* mask = mGridCanvas->GetGridMask();
  if (!mask) return;
  KeepShown keep(*this);
  OpenDialogRequest request;
  request.FileTypes = QStringLiteral("Text (*.txt)");
  request.Prompt = QStringLiteral("Choose a previously exported puzzle mask file to import.");
  if (const std::optional<QString> path = Seam::Current<OpenDialogService>().AskWhichFileToOpen(request)) {
    QFile file(*path);
    // Tested before readAll, so that an oversized file is never read into memory. A file that does
    // not exist has size 0 and falls through to the exists test.
    if (file.size() > InputLimits::kMaxFileBytes) {
      Dialogs::ShowMessage(QStringLiteral("The puzzle mask could not be imported."),
                           QStringLiteral("The file is larger than the %1 MB a puzzle mask file can have.  "
                                          "The puzzle mask was not changed.")
                               .arg(InputLimits::kMaxFileBytes / (1024 * 1024)),
                           this);
    } else if (file.exists() && file.open(QIODevice::ReadOnly)) {
      // Load changes the working copy in place. The repaint comes before the notice about
      // shortened entries, so that the grid behind the notice can already show the new mask.
      const QStringList shortened = mask->Load(file.readAll(), legacy, this);
      mGridCanvas->GridPane().update();
      InputLimits::ShowShortened(shortened, QStringLiteral("the puzzle mask file"), this);
    }
  }
  // Reached after a cancelled dialog too; the session records nothing when the copy equals the
  // document's mask.
  mGridCanvas->Session().UpdatePuzzleWithAnyGridMaskChanges();
}

// Asks about islands first and compares with the word list second; a false from either ends the
// update. The second check fills the actions that the sync window is then opened with.
void PuzzleMaskEditor::UpdateWordListButton_Action() {
  KeepShown keep(*this);
  if (!CheckIfIslandsNeeded()) return;
  std::vector<SyncMask::SyncAction> actions;
  if (!CheckIfNeedsToSync(actions)) return;
  SyncMaskWindow window(*mMainWindow, actions);
  window.exec();
}

// True means carry on, not that islands are needed. When the document already allows islands, the
// search is skipped.
bool PuzzleMaskEditor::CheckIfIslandsNeeded() {
  if (mMainWindow->GetPuzzleState()->mPuzzleSettings->mAllowIslandsCW) return true;
  if (CheckIfIslandsNeededCore()) return ShowIslandsNeededMessage();
  return true;
}

// Fills the region around one open cell of a clone and then looks for another open cell; one that
// is left lies in a region the fill could not reach. In a 5 by 5 mask whose middle column is
// blocked, filling one side leaves the other to be found, giving true. A mask with no open cell
// gives false. The clone keeps the fill out of the working copy.
bool PuzzleMaskEditor::CheckIfIslandsNeededCore() {
  const std::unique_ptr<GridMask> copy = mGridCanvas->GetGridMask()->Clone();
  const std::optional<GridCoord> start = copy->FindAnUnblockedCoord();
  if (!start) return false;
  copy->FloodFill(mMainWindow->ModelWindow(), *start, QStringLiteral("-3"), QStringLiteral("1"));
  return copy->FindAnUnblockedCoord().has_value();
}

bool PuzzleMaskEditor::ShowIslandsNeededMessage() {
  MessageDialog dialog;
  dialog.Message = QStringLiteral(
      "Regions of this puzzle grid are unreachable by a fully connected puzzle.  It is advised that you allow "
      "puzzle islands so that Wordloom's puzzle engine can put words in these regions.");
  dialog.Explanation =
      QStringLiteral("You can always manually enable (or disable) puzzle islands from within the \"Puzzle\" tab.");
  dialog.ActionCaption = QStringLiteral("Allow Islands");
  dialog.AlternateCaption = QStringLiteral("Don't Allow Islands");
  dialog.AlternateVisible = true;
  dialog.CancelCaption = QStringLiteral("Cancel");
  dialog.CancelVisible = true;
  switch (Dialogs::ShowSheet(dialog, this)) {
    case MessageButton::Action:
      // Ticks the box in the document window's own pane instead of writing mAllowIslandsCW here.
      mMainWindow->EditorPane().AllowIslandsBox()->setChecked(true);
      return true;
    case MessageButton::Alternate:
      return true;
    // Cancel, or any other way out of the sheet, stops the word list update, while declining
    // islands lets it go on.
    default:
      return false;
  }
}

// Needs both results of the comparison: found with actions continues, found without actions
// reports that all is in sync, and not found explains how to enter words. The last two return
// false.
bool PuzzleMaskEditor::CheckIfNeedsToSync(std::vector<SyncMask::SyncAction>& actions) {
  bool found = false;
  actions = SyncMask::CompareGridWithWordList(*mMainWindow, found);
  if (found && !actions.empty()) return true;
  ShowNeedsToSyncMessage(found);
  return false;
}

void PuzzleMaskEditor::ShowNeedsToSyncMessage(bool found) {
  MessageDialog dialog;
  if (found) {
    dialog.Message = QStringLiteral("The puzzle and word list are already in sync with the puzzle mask.");
  } else {
    dialog.Message = QStringLiteral(
        "The \"Update Word List\" feature requires that words be entered manually into the puzzle grid.");
    dialog.Explanation = QStringLiteral(
        "Use the \"Write\" tool to add letters. You can lock letters already in the puzzle by clicking on them with "
        "the \"Fill\" or \"Draw\" tool.");
  }
  Dialogs::ShowSheet(dialog, this);
  // The message took the keyboard; giving it back to the grid lets the user type letters straight
  // away.
  TakeFocus();
}

void PuzzleMaskEditor::Event_Close() {
  // The close steps run once, even if the event arrives again.
  if (mClosed) return;
  mClosed = true;
  mGridCanvas->Session().UpdatePuzzleWithAnyGridMaskChanges();
  mOldFocusControl = nullptr;
  mOldFocusWindow = nullptr;
  // The document forgets its editor only if that is still this one, so closing an old editor
  // cannot unhook a newer one.
  if (mMainWindow && mMainWindow->PuzzleMaskEditor() == this) mMainWindow->ForgetPuzzleMaskEditor();
  if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == this) focus->clearFocus();
}

void PuzzleMaskEditor::Event_Activate() {
  mGridCanvas->GridPane().setFocus(Qt::ActiveWindowFocusReason);
  // The zoom is derived from the document's block width, which may have changed while another
  // window was active.
  mGridCanvas->ZoomToSize();
}

void PuzzleMaskEditor::Event_Deactivate() {
  // Going to another document window hides this one's editor, as the document window's own
  // deactivation would had the editor not had the keyboard.
  auto* other = qobject_cast<MainWindow*>(QApplication::activeWindow());
  // When the active window is a dialog, or belongs to another application, the cast gives null and
  // the editor stays.
  if (other && other != mMainWindow && mHideWhenParentDeactivates) hide();
}

// Remembers who had the keyboard before taking it for the grid, so Event_MouseExit can return it.
// If the editor is already active, the earlier memory is kept, as it would otherwise record
// itself.
void PuzzleMaskEditor::Event_MouseEnter() {
  QWidget* front = QApplication::activeWindow();
  if (front != this) {
    mOldFocusWindow = front;
    mOldFocusControl = front ? front->focusWidget() : nullptr;
  }
  TakeFocus();
}

void PuzzleMaskEditor::Event_MouseExit() {
  // The keyboard goes back only to a window that is still visible and had a focused widget;
  // otherwise the editor keeps it.
  if (mOldFocusWindow && mOldFocusWindow->isVisible() && mOldFocusControl) {
    mOldFocusWindow->activateWindow();
    mOldFocusControl->setFocus(Qt::OtherFocusReason);
  }
}

// Sees keys that the focused child did not use. With Control held, V pastes and other keys are
// dropped. Keys pressed while a button has the focus go to the session, so typing still reaches
// the grid.
void PuzzleMaskEditor::keyPressEvent(QKeyEvent* event) {
  // A dialog would close on Escape; this window stays until its close box or its document goes.
  if (event->key() == Qt::Key_Escape) return;
  const auto key = KeyCodes::KeyDownText(*this, *event);
  if (!key) return;
  if (event->modifiers() & Qt::ControlModifier) {
    if (event->key() == Qt::Key_V) mGridCanvas->HandlePaste();
    return;
  }
  // Keys the grid pane left alone have had their answer already.
  if (QApplication::focusWidget() == &mGridCanvas->GridPane()) return;
  mGridCanvas->Session().HandleKeyDown(*key, false);
}

// The editor is returned without being shown. The reference is good only until the close, when
// Event_Close has the document forget it.
PuzzleMaskEditorView& PuzzleMaskEditorService::CreatePuzzleMaskEditor(MainWindow& window) {
  // The document window is the parent and so the owner; the editor deletes itself on close.
  return *new PuzzleMaskEditor(window);
}
