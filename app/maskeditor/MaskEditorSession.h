#pragma once
// What the mask editor's canvas knows and does, apart from its widgets: the working copy of the
// document's mask with the tools, draw values and symmetry partners that change it, the commit
// that hands it to the document as one undoable step, the active cell with typing, movement and
// paste, and the zoom arithmetic that maps pane pixels to cells. The canvas widget draws what
// this holds and turns events into its calls.
#include "model/GridCoord.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class GridMask;
class MainWindow;
class PuzzleSettings;

class MaskEditorSession {
 public:
  // Tool codes, shared with the editor's buttons.
  enum Tool : int { PencilTool = 0, LetterInsertionTool = 1, FloodFillTool = 2 };
  // The draw values that are not mask values.
  static const QString kToggleValue;     // "-1": cycle open, blocked, hidden
  static const QString kFixLetterValue;  // "\"-2\"": fix the cell's puzzle letter
  // The zoom menu's values in row order; -1 is "size to fit".
  static const std::vector<int> kSizes;
  // The menu and caption text of a zoom value: "size to fit" or the percentage with "%".
  static QString GetSizeText(int size);

  // Where the grid sits in the pane at one zoom.
  struct Zoom {
    int mBlockSize = 20;
    int mHScrollMax = 0;
    int mVScrollMax = 0;
    int mBWidth = 0;
    int mBHeight = 0;
    int mOffsetX = 0;
    int mOffsetY = 0;
  };
  // The zoom for a grid of columns by rows in a pane of that size: size is a percentage of the
  // document's block width, or -1 to fit the pane. Cells are at least one pixel, so a pane
  // smaller than the grid still maps pixels to cells.
  static Zoom ComputeZoom(int columns, int rows, int paneWidth, int paneHeight, int size,
                          int documentBlockWidth);

  MaskEditorSession();
  ~MaskEditorSession();
  MaskEditorSession(const MaskEditorSession&) = delete;
  MaskEditorSession& operator=(const MaskEditorSession&) = delete;

  // Set by the canvas: the whole pane must be drawn again; only these cells must.
  std::function<void()> mRepaintPane;
  std::function<void(const std::vector<GridCoord>&)> mRepaintCells;
  // Asked for the Tab key: true when the editor takes the key for itself.
  std::function<bool()> mTabKeyOverride;

  // --- Binding: fresh copies of the document's mask and settings; the tool, the switches, the
  // caret and the highlight stay.
  void SetMainWindow(MainWindow& window);
  MainWindow* GetMainWindow() const { return mMainWindow; }
  // The working copy itself; none before the first binding.
  GridMask* GetGridMask() const { return mGridMask.get(); }
  PuzzleSettings* GetPuzzleSettings() const { return mPuzzleSettings.get(); }
  int OriginalBlockSize() const { return mOriginalBlockSize; }
  bool IsTextRightToLeft() const { return mIsTextRightToLeft; }

  // --- Zoom and the cell under a pixel
  // Recomputes the zoom from the document's block width for a pane of that size; nothing while
  // unbound. The scroll values are those the scroll bars hold after their new maxima.
  void ZoomToSize(int paneWidth, int paneHeight);
  void UpdateTrueOffsets(int hScrollValue, int vScrollValue);
  void SetSize(int size) { mSize = size; }
  int GetSize() const { return mSize; }
  const Zoom& CurrentZoom() const { return mZoom; }
  int TrueOffsetX() const { return mTrueOffsetX; }
  int TrueOffsetY() const { return mTrueOffsetY; }
  // The cell under the pane pixel, rounding down, so a pixel left of or above the grid lies
  // outside it; may lie outside the mask.
  GridCoord GetGridCoord(int x, int y) const;

  // --- Tools and symmetry
  void SetCurrentTool(int tool) { mCurrentTool = tool; }
  int GetCurrentTool() const { return mCurrentTool; }
  void SetSymmetry(bool h, bool v, bool d);
  bool GetSymmetryH() const { return mSymmetryH; }
  bool GetSymmetryV() const { return mSymmetryV; }
  bool GetSymmetryD() const { return mSymmetryD; }
  // The cell first, then its mirrors under the switches that are on, each position once.
  std::vector<GridCoord> SymmetryPartners(const GridCoord& cell) const;

  // --- Painting the working copy
  // The letter the document's puzzle shows in the cell; none once the user agreed to clear it.
  QString GetGridLetter(const GridCoord& cell) const;
  // What a pencil click on the cell applies.
  QString GetSituationAppropriateToggleValueForPosition(const GridCoord& cell) const;
  // Applies a draw value to the cell and its partners; unless forced, not again to the cell the
  // stroke painted last.
  void DrawAtGridCoord(const GridCoord& cell, const QString& value, bool force);
  void FloodFillAtGridCoord(const GridCoord& cell);
  void ClearMask();
  // The press, drags and release of one stroke on the grid pane.
  void MouseDown(const GridCoord& cell);
  void MouseDrag(const GridCoord& cell);
  void MouseUp();

  // --- The clear-puzzle consent and the commit
  bool mWillClearPuzzle = false;
  // Asks whether the current puzzle may be cleared so a letter can replace a puzzle letter.
  bool ShowCantSetMaskOnLetterWarning();
  // Whether a commit has anything to record; a copy of another size than the document's
  // mask always has.
  bool IsDirty() const;
  // Hands a changed copy to the document as one "Puzzle Mask Change"; records nothing when
  // nothing changed.
  void UpdatePuzzleWithAnyGridMaskChanges();

  // --- The active cell, typing and paste
  // The pointer or a key made the cell active; a cell outside the mask leaves none.
  void MoveActiveGridBlock(const std::optional<GridCoord>& cell, bool force);
  // The pointer left the pane.
  void EraseOldHighlightedCoords();
  std::optional<GridCoord> GetCurrentCoords() const;
  const std::vector<GridCoord>& HighlightedCoords() const { return mLastHighlightedCoords; }
  // Whether the caret bar shows on the highlighted cells now.
  bool CaretVisible() const { return mCaretOn; }
  int KeyAdvanceDirection() const { return mKeyAdvanceDirection; }
  // One tick of the caret timer: the active cell in the current phase, then the other phase.
  void CursorBlink();
  bool mCursorBlinkStateVisible = false;
  void UpdateCurrentGridBlock();
  // One step along the typing direction (1 forward, -1 back), wrapping across the mask.
  void AdvanceActiveGridBlock(int amount);
  void AdvanceActiveGridBlock(int dx, int dy, bool allowWrap);
  static int WrapInteger(int value, int max);
  // A key as one character: letters as typed, and the codes 1 Home, 4 End, 8 Backspace, 9 Tab,
  // 11 Page Up, 12 Page Down, 13 and 10 Return, 28 to 31 the arrows, 127 Delete. Shift-Space
  // writes a locked blank. True when the key was used.
  bool HandleKeyDown(const QString& key, bool forced);
  // Types the text one character at a time; always handled.
  bool HandlePaste(const QString& text);

 private:
  bool HandleMovementKeys(const GridCoord& cell, int code);
  void RepaintPane();
  void RepaintCells(const std::vector<GridCoord>& cells);

  MainWindow* mMainWindow = nullptr;
  std::unique_ptr<GridMask> mGridMask;
  std::unique_ptr<PuzzleSettings> mPuzzleSettings;
  bool mIsTextRightToLeft = false;
  int mOriginalBlockSize = 0;

  int mSize = 100;
  Zoom mZoom;
  int mTrueOffsetX = 0;
  int mTrueOffsetY = 0;

  int mCurrentTool = PencilTool;
  bool mSymmetryH = false;
  bool mSymmetryV = false;
  bool mSymmetryD = false;
  std::optional<GridCoord> mOldGC;
  QString mLastDrawValue;

  std::vector<GridCoord> mLastHighlightedCoords;
  std::optional<GridCoord> mLastHighlighted;
  bool mCaretOn = false;
  int mKeyAdvanceDirection = 0;  // 0 across, 1 down
};
