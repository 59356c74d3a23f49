#pragma once
// The puzzle mask editor as the document window sees it. The editor belongs to the mask editor
// library, which sits above the window: it installs its service with Seam::StandIn, and while
// none is installed "Edit Puzzle Mask..." tells the user that the editor is not available yet.
#include "framework/Seam.h"

class MainWindow;
class QWidget;

// The one mask editor of a document window. The window holds it from its making until the
// editor's close, which tells the window through MainWindow::ForgetPuzzleMaskEditor.
class PuzzleMaskEditorView {
 public:
  virtual ~PuzzleMaskEditorView() = default;
  // Takes fresh copies of the window's mask and settings; no zoom, no repaint, no new title.
  virtual void SetMainWindow(MainWindow& window) = 0;
  // Binds again, then zooms and takes the window's title into its own.
  virtual void UpdatePuzzleMaskEditorWithMainWindowState(MainWindow& window) = 0;
  // False while one of the editor's own dialogs is up.
  virtual bool HidesWhenParentDeactivates() const = 0;
  // The editor's floating window, for showing and hiding it.
  virtual QWidget& EditorWindow() = 0;
  // Closes the editor, shown or hidden: it commits what it still holds, the window forgets it,
  // and it goes.
  virtual void CloseEditor() = 0;
};

class MaskEditorService {
 public:
  virtual ~MaskEditorService() = default;
  // A new editor bound to the window, placed, zoomed and titled, still hidden; the window's
  // child, so it goes with the window at the latest.
  virtual PuzzleMaskEditorView& CreatePuzzleMaskEditor(MainWindow& window) = 0;
};
