#pragma once
// The document window as the puzzle model sees it. The document window implements it; entries,
// masks and grid-state snapshots reach their document only through it.
#include <QString>

class ClueAndAnswer;
class ClueEditorPane;
class GridCoord;
class PuzzleState;
class QWidget;

class PuzzleWindow {
public:
  virtual ~PuzzleWindow() = default;

  // The document's puzzle; none only while the window is being set up.
  virtual PuzzleState* GetPuzzleState() = 0;
  virtual ClueEditorPane& EditorPane() = 0;
  // The parent of the window-modal questions (sheets) the model asks about this document.
  virtual QWidget* DialogParent() = 0;

  // An answer as typed turned into its grid form under the document's language set.
  virtual QString ApplyGridWordPrefs(const QString& answer) = 0;
  // Whether the document's language set is written right to left.
  virtual bool IsTextRightToLeft() = 0;

  // Hands a change of an entry's clue (which 0) or answer (which 1) to the document's undo
  // state as one undoable step; with warn set the step may warn before blanking a made puzzle.
  virtual void SubmitClueChange(ClueAndAnswer& clue, int which, const QString& text, bool warn) = 0;

  // Resizes the grid and the mask to the given upper bounds, keeping what lies inside them, and
  // makes (maxX + 1, maxY + 1) the next puzzle size.
  virtual void ResizePuzzle(int maxX, int maxY, bool repaint) = 0;
  virtual void RepaintPreview() = 0;
  virtual void UpdatePuzzleInfoWindow() = 0;
  virtual void UpdatePuzzleMaskEditor() = 0;

  // The letter of the word-grid cell at the coordinate; empty outside the grid.
  QString GetGridLetter(const GridCoord& coord);
  // The document's word-search seed; 1 while the document has no puzzle settings.
  int RandomSeed();
  // Stores the seed; 0 stores the fixed seed that stands for it (Globals::WordSearchSeed).
  void SetRandomSeed(int seed);
};
