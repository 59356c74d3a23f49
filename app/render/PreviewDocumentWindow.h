#pragma once
// The document window as the page renderer and the preview pane reach it: the document, its
// page geometry, title and text-style fields, language, and the few window services a drawing
// uses. The document window implements it.
#include "model/ClueAndAnswer.h"
#include "prefs/LanguageWindow.h"

#include <QString>

class GridMask;
class PageSetup;
class PageRenderer;
class PrinterSetup;
class QObject;
class StyledEditField;

// What the last clue-column layout left on the window: the pages it used, the column titles and
// word-search instructions of the current language, and the six plain-text clue lists that the
// text and web exports read. Each list has one clue per line, every line ending in the platform
// line end.
struct ClueLayoutResults {
  int mPuzzlePageCount = 1;
  QString mAcrossText;
  QString mDownText;
  QString mWordSearchInstructions;
  QString mAcrossClues;
  QString mAcrossCluesWAnswers;
  QString mDownClues;
  QString mDownCluesWAnswers;
  QString mWordSearchWords;
  QString mWordSearchWordsWAnswers;
};

class PreviewDocumentWindow : public LanguageWindow {
 public:
  // LanguageWindow gives GetLanguage (an invalid index is first reset to 0) and GetPuzzleState.

  // The window's page renderer, through which the preview and every output draw its pages.
  virtual PageRenderer& GetPageRenderer() = 0;
  virtual PageSetup& GetPageSetup() = 0;
  // The printer setup kept with the document; its page-left and page-top offsets place printed
  // pages, and the print dialog starts from it.
  virtual PrinterSetup& GetPrinterSetup() = 0;
  virtual GridMask& GetGridMask() = 0;
  // The document's name, as the window's title shows it; a print job carries it.
  virtual QString WindowName() const = 0;
  // The editor pane's title field 0 (puzzle title) or 1 (second title).
  virtual StyledEditField& TitleEdit(int index) = 0;
  // The record view's clue field (0) or answer field (1): the clue and answer text styles.
  virtual StyledEditField& ClueEdit(int index) = 0;

  // Makes that language set the document's active one (an invalid index falls back to
  // "English").
  virtual void SetActiveLanguage(int index) = 0;
  virtual bool IsTextRightToLeft() = 0;
  // The clue's answer, or its scrambled form when the document scrambles its word bank.
  virtual QString GetWordBankAnswer(const ClueAndAnswer& clue) = 0;
  // The puzzle-making controller's lists for the clue columns: placed across and placed down
  // clues of a crossword sorted by number (one empty clue each when nothing is placed), and the
  // word-list clues of a word search in list order.
  virtual void SortCluesForGridOld(ClueList& across, ClueList& down, ClueList& wordSearch) = 0;

  // Set by the layout, read by the preview and the exports.
  virtual ClueLayoutResults& LayoutResults() = 0;
  // The clue layout has just set the page count (LayoutResults().mPuzzlePageCount), whatever the
  // surface: the preview pane's scroll ranges follow it (PreviewPaneControl::SetScrollBars).
  virtual void PuzzlePageCountChanged() = 0;
  // A positive value limits the number of word-list columns; -1 for no limit.
  virtual int MaxColumnCount() = 0;
  // Whether word lists are centred in their columns.
  virtual bool CenterWSColumns() = 0;

  // The grid-empty flag that drives the toolbar's puzzle buttons.
  virtual void SetGridEmpty(bool empty) = 0;
  // Asks the preview canvas to repaint without erasing, unless drawing is suppressed.
  virtual void RepaintPreview() = 0;
  // Enables the toolbar's puzzle buttons by whether the grid is empty.
  virtual void EnableToolbar() = 0;
  // Hands an undoable shift of the puzzle by columns and rows to the document's undo state.
  virtual void ShiftPuzzleUndoably(int columns, int rows) = 0;

  // The window's event suppressor: nestable per-control suppression of change events.
  virtual bool AreEventsSuppressed(const QObject* control) = 0;
  virtual void Suppress(const QObject* control) = 0;
  virtual void Unsuppress(const QObject* control) = 0;
};
