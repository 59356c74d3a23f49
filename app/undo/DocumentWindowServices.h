#pragma once
// The document window as the undo actions see it: the setters and grid operations through which
// every action changes its document, and the panes and controller it reaches. The document
// window implements it.
#include "model/PuzzleWindow.h"
#include "undo/EditorPaneServices.h"

#include <QString>

#include <cstdint>
#include <memory>

class GridMask;
class PuzzleMakingServices;
class PuzzleSettings;
class StyledEditField;
class StylePaneServices;
class QWidget;

class DocumentWindowServices : public PuzzleWindow {
 public:
  // A copy of the window's page setup and printer setup together, made by the window; the
  // page actions keep such copies so that undo and redo put back exactly what was there.
  class PageSetupCopy {
   public:
    virtual ~PageSetupCopy() = default;
  };

  EditorPaneServices& EditorPane() override = 0;
  virtual StylePaneServices& FontPane() = 0;
  virtual PuzzleMakingServices& PuzzleEngineManager() = 0;

  // Marks the document changed and shows the window's modified mark.
  virtual void SetDirtyFlag() = 0;
  // Makes the control visible in its pane by selecting the tab that holds it; nothing for null.
  virtual void RevealControl(QWidget* control) = 0;
  // Draws what is waiting to be drawn in the window at once.
  virtual void UpdateNow() = 0;

  // Re-creates every grid cell empty at the grid's size and prepares every clue for a new
  // puzzle: unplaced, last position and bonus positions cleared.
  virtual void InitGrid() = 0;
  // Clears a mask that is not clear, then removes the empty rows and columns around the placed
  // answers. Beeps when there is nothing to trim. Returns whether anything changed.
  virtual bool TrimPuzzle() = 0;
  // Clears a mask that is not clear, then moves every placed answer and letter dx columns right
  // and dy rows down. Beeps when the letters already touch an edge the move goes towards.
  // Returns whether anything changed.
  virtual bool ShiftPuzzle(int32_t dx, int32_t dy, bool repaint) = 0;
  // With clearPuzzle first re-initialises the grid; then copies the mask into the document's
  // mask and repaints the preview.
  virtual void SetGridMask(const GridMask& mask, bool clearPuzzle) = 0;

  // Applies every setting through the single setters; each acts only when its value differs
  // from the document's or force is set.
  virtual void Act_SetAllPuzzleSettings(const PuzzleSettings& settings, bool force) = 0;
  // Switches the puzzle type and blanks the grid at the next puzzle size.
  virtual void Act_SetPuzzleType(int32_t type, bool force) = 0;
  // 0 no backdrop, 1 solid colour, 2 picture.
  virtual void Act_SetBackdropType(int32_t type, bool force) = 0;
  // Writes the text into the title field, stores it as the title and marks the document changed.
  virtual void Act_SetTitle(StyledEditField& field, const QString& text) = 0;
  virtual void Act_SetTitleAlignment(StyledEditField& field, int32_t alignment) = 0;

  // A copy of the window's current page setup and printer setup.
  virtual std::unique_ptr<PageSetupCopy> CopyPageSetup() = 0;
  // Installs copies of the two setups held by the copy, recalculates the block size and marks
  // the document changed.
  virtual void Act_SetPageSetup(const PageSetupCopy& setup) = 0;
  // Show the Page Setup or the Page Margins dialog; true when the user confirmed and the new
  // setup is installed, false on Cancel or without a printer setup.
  virtual bool HandlePageSetup() = 0;
  virtual bool HandlePageMargins() = 0;
};
