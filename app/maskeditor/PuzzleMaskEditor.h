#pragma once
// The floating mask editor of one document window: the tool strip (Draw, Write, Fill, the three
// mirrors, Clear), the grid canvas, and the buttons that import and export mask files and bring
// the word list into line with the grid. It edits a copy of the document's mask; every finished
// gesture that changed the copy becomes one undoable "Puzzle Mask Change".
#include "docwindow/MaskEditorService.h"
#include "maskeditor/SyncMask.h"
#include "shell/UberWindow.h"

#include <QPointer>

#include <vector>

class GridCanvasControl;
class MainWindow;
class QPushButton;
class UberButton;

class PuzzleMaskEditor : public UberWindow, public PuzzleMaskEditorView {
  Q_OBJECT

 public:
  // Bound to the window, centred across it and flush with its top, zoomed and titled; hidden
  // until the window shows it.
  explicit PuzzleMaskEditor(MainWindow& window);
  ~PuzzleMaskEditor() override;

  // PuzzleMaskEditorView
  void SetMainWindow(MainWindow& window) override;
  void UpdatePuzzleMaskEditorWithMainWindowState(MainWindow& window) override;
  bool HidesWhenParentDeactivates() const override { return mHideWhenParentDeactivates; }
  QWidget& EditorWindow() override { return *this; }
  void CloseEditor() override;

  // Zoom and title from the bound window.
  void UpdatePuzzleMaskEditorWithMainWindowState();

  // Controls
  QWidget& SheetToolbar() const { return *mSheetToolbar; }
  UberButton& PencilButton() const { return *mPencilButton; }
  UberButton& LetterInsertionButton() const { return *mLetterInsertionButton; }
  UberButton& FloodFillButton() const { return *mFloodFillButton; }
  UberButton& SymmetryHorizButton() const { return *mSymmetryHorizButton; }
  UberButton& SymmetryVertButton() const { return *mSymmetryVertButton; }
  UberButton& SymmetryDiagButton() const { return *mSymmetryDiagButton; }
  UberButton& ClearButton() const { return *mClearButton; }
  GridCanvasControl& GridCanvas() const { return *mGridCanvas; }
  QPushButton& LoadMask() const { return *mLoadMask; }
  QPushButton& SaveMask() const { return *mSaveMask; }
  QPushButton& UpdateWordListButton() const { return *mUpdateWordListButton; }

  // Handlers
  void PencilButton_Action();
  void LetterInsertionButton_Action();
  void FloodFillButton_Action();
  void SymmetryHorizButton_Action();
  void SymmetryVertButton_Action();
  void SymmetryDiagButton_Action();
  void ClearButton_Action();
  void LoadMask_Action();
  void SaveMask_Action();
  void UpdateWordListButton_Action();
  bool GridCanvas_TabKeyOverride();

  // The islands check of the word list update: false when the user cancelled it.
  bool CheckIfIslandsNeeded();
  // Whether the open cells of the editor's mask fall apart into more than one region.
  bool CheckIfIslandsNeededCore();
  bool ShowIslandsNeededMessage();
  // Fills the proposals; false, after telling the user why, when there are none.
  bool CheckIfNeedsToSync(std::vector<SyncMask::SyncAction>& actions);
  void ShowNeedsToSyncMessage(bool found);

 protected:
  void Event_Close() override;
  void Event_Activate() override;
  void Event_Deactivate() override;
  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetCurrentTool(int tool);
  // The window takes the keyboard: its grid pane gets the focus.
  void TakeFocus();
  // Clears the hide flag until it goes out of scope, however the handler ends.
  class KeepShown;

  MainWindow* mMainWindow = nullptr;
  QPointer<QWidget> mOldFocusControl;
  QPointer<QWidget> mOldFocusWindow;
  bool mHideWhenParentDeactivates = true;
  bool mClosed = false;

  QWidget* mSheetToolbar = nullptr;
  UberButton* mPencilButton = nullptr;
  UberButton* mLetterInsertionButton = nullptr;
  UberButton* mFloodFillButton = nullptr;
  UberButton* mSymmetryHorizButton = nullptr;
  UberButton* mSymmetryVertButton = nullptr;
  UberButton* mSymmetryDiagButton = nullptr;
  UberButton* mClearButton = nullptr;
  GridCanvasControl* mGridCanvas = nullptr;
  QPushButton* mLoadMask = nullptr;
  QPushButton* mSaveMask = nullptr;
  QPushButton* mUpdateWordListButton = nullptr;
};

// Makes the editors of the document windows; the application installs it.
class PuzzleMaskEditorService : public MaskEditorService {
 public:
  PuzzleMaskEditorView& CreatePuzzleMaskEditor(MainWindow& window) override;
};
