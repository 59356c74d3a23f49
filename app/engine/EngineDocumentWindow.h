#pragma once
// The document window as the in-process engine reaches it: the document's puzzle, the grid
// operations the engine asks for, repaints and the few window figures a run reads or sets.
// The document window implements it.
#include <QString>

#include <cstdint>

class LanguageWindow;
class PuzzleWindow;

class EngineDocumentWindow {
 public:
  virtual ~EngineDocumentWindow() = default;

  // The same window as the puzzle model reaches it: the document's puzzle, its text
  // direction, its word-search seed, the preview repaint and the grid-state snapshots.
  virtual PuzzleWindow& ModelWindow() = 0;
  // The same window as the language-set operations reach it: the document's language set.
  virtual LanguageWindow& LanguageSetWindow() = 0;

  // While set, RepaintPreview does nothing, so edits elsewhere do not draw a half-built grid.
  virtual void SetSuppressDrawing(bool suppress) = 0;
  // Re-creates every cell of the grid empty at its current size and has the controller
  // prepare every clue for a new puzzle.
  virtual void InitGrid() = 0;
  // Sum over cells of the square of the answers through the cell, divided by width x height x
  // the puzzle's direction count.
  virtual float GetDensityRatio() = 0;
  // Moves the filled area of the grid to its centre.
  virtual void CenterPuzzleInGrid() = 0;
  // Numbers the clues from their positions in the grid.
  virtual void ResetClueNumbering() = 0;
  // Draws the page preview at once, even while drawing is suppressed (answer animation).
  virtual void PaintPreviewNow() = 0;
  // Reloads the editor pane's clue views from the master clue list.
  virtual void UpdateDataViews() = 0;

  // The number of the last word-search try (50 unless a batch mode raised it).
  virtual int32_t MaxWSTryCount() = 0;
  virtual void SetLastWSTryCount(int32_t tryNumber) = 0;

  // The preview pane's next filler letter, drawn from the program's seeded generator out of
  // the document's word-search alphabet exactly as the page renderer draws it.
  virtual QString GetRandomLetter() = 0;
  // Redraws the preview pane now, so a question about the grid shows the grid asked about.
  virtual void RedrawPreviewPane() = 0;

  // True in the batch modes: warnings go to the log instead of questions to the user.
  virtual bool LogsErrorsWarningsMessages() = 0;
  // Appends one line to the program's log.
  virtual void LogErrorsWarningsMessages(const QString& text) = 0;
  // Pushes the editor pane's Make Puzzle button once the run in progress has ended, so a new
  // make never starts inside the one that asked for it.
  virtual void QueueMakePuzzle() = 0;
};
