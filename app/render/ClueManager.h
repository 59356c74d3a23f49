#pragma once
// Lays out and draws what a puzzle page shows below the grid: the after-grid text (word-search
// instructions or the crossword word bank, with the bonus clue line), the crossword clue columns
// or the word list, over as many pages as needed. One object serves one drawing; it also leaves
// the page count, the column titles and the plain-text clue lists on the document window.
#include "render/PageRenderer.h"
#include "model/ClueAndAnswer.h"

#include <QString>

class PreviewDocumentWindow;
class PuzzleSettings;
class StyledEditField;
class SubGraphics;

class ClueManager {
 public:
  explicit ClueManager(PreviewDocumentWindow& window);
  virtual ~ClueManager() = default;

  // Lays out and draws from startY on, on as many pages as needed, placed by the page origin.
  virtual void Draw(SubGraphics& g, const PuzzleSettings& settings, int startY, PageOrigin origin);
  // Origin, titles, after-grid text, clue lists and column geometry of the first page.
  virtual void FirstPage(SubGraphics& g, const PuzzleSettings& settings, int startY,
                         PageOrigin origin);
  // Ends the current page and starts the next.
  virtual void NewPage(SubGraphics& g, const PuzzleSettings& settings);
  // Draws word-list item index in column (from 1) at mCol1Y; its height, or -1 when it does not
  // fit (nothing drawn).
  virtual int DrawNextWordSearchClue(SubGraphics& g, const PuzzleSettings& settings, int index,
                                     int column);
  // Rebuilds the window's six plain-text clue lists from this layout's clue arrays.
  virtual void CompileClues4Export();
  // The height of a text block with its top at y, drawn when draw is set; enlarged blocks (the
  // column titles) are two points larger and bold.
  virtual int MeasureAndDrawColumnTitle(SubGraphics& g, int x, int y, const QString& text,
                                        bool draw, bool enlarged);
  // Places the text block at mCol1Y when it is lower than maxHeight; otherwise the page counts
  // as full.
  virtual bool TryDrawColumnTitle(SubGraphics& g, int x, const QString& text, int maxHeight,
                                  bool enlarged);
  // Draws crossword clue index in column 0 (across) or 1 (down) at y, which advances; false
  // when it does not fit (nothing drawn, y unchanged).
  virtual bool DrawNextClueInColumn(SubGraphics& g, int& y, const PuzzleSettings& settings,
                                    int index, int column);

  ClueList mAcrossClues;
  ClueList mDownClues;
  int mX = 0;
  int mPageHeight = 0;
  int mColumnWidth = 0;
  ClueList mWordSearchClues;
  PreviewDocumentWindow* mMainWindow;

 protected:
  int mCol1Y = 0;
  int mCol2Y = 0;
  int mFirstAcrossClueOnPage = 0;
  int mFirstDownClueOnPage = 0;
  int mFirstWordSearchClueOnPage = 0;
  int mColumnCount = 0;

 private:
  void SetGraphicsFromEdit(SubGraphics& g, const StyledEditField& field);
  void CalculateIdealColumnWidth(SubGraphics& g, const PuzzleSettings& settings);
  QString GetAnswerText(const ClueAndAnswer& clue) const;
  // The clue, with the word lengths of its answer after it when the settings ask for them.
  static QString CrosswordClueText(const ClueAndAnswer& clue, const PuzzleSettings& settings);
  void AddBonusClueText(QString& text, const PuzzleSettings& settings);
  void AttemptDrawAfterGridText(SubGraphics& g, const PuzzleSettings& settings);
  QString GetWSItemText(int index, const PuzzleSettings& settings);
  void CalculateWSCenteringAdjust(SubGraphics& g, const PuzzleSettings& settings);
  int GetLastClueNumber(const ClueList& clues) const;

  void DrawCrosswordColumns(SubGraphics& g, const PuzzleSettings& settings);
  void DrawWordList(SubGraphics& g, const PuzzleSettings& settings);
  // The answer style for a plain word list, the clue style otherwise.
  void SetWordListStyle(SubGraphics& g, const PuzzleSettings& settings);
  int PuzzleType() const;

  int mContentTop = 0;  // the surface position of a page's content top
  int mSpaceBetweenColumns = 0;
  bool mAfterGridTextDrawn = false;
  bool mWordBankDrawn = false;
  int mColumnsInset = 0;
  int mWSCenteringAdjustment = 0;
};
