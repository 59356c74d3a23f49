#pragma once
// The page routines that every output draws a puzzle with: page composition, title block,
// backdrop, grid, word-search answer outlines, bonus letter marks, filler letters and the clue
// columns (through ClueManager). The preview pane, printing, the picture, PDF and web exports, the
// mask editor and the batch modes all draw through the renderer of the document window, so that
// a puzzle looks the same everywhere. A renderer is a plain object: drawing a page never needs a
// widget.
#include "render/SubGraphics.h"
#include "model/ClueAndAnswer.h"
#include "core/xString.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class GridClass;
class KeptGridPicture;
class PreviewDocumentWindow;
class QPrinter;
class PuzzleSettings;
class QWidget;
class UberStyleRun;

// How far the preview is scrolled, the page origin of a drawing on the screen (margin type 0).
// Drawings on other surfaces ignore it.
struct ScrollOffset {
  int x = 0;
  int y = 0;
};

// The pair every page routine subtracts from page positions: the point (px, py) of the printable
// area, whose (0, 0) is its top-left corner, is drawn at (px - x, py - y) on the surface.
struct PageOrigin {
  int x = 0;
  int y = 0;
};

// Why a job was not printed: the file it was to be written to (empty for a print queue) and
// the system's reason.
struct PrintFailure {
  QString file;
  QString reason;
};

class PageRenderer {
 public:
  // Word-search answer styles (the preference gWSAnswerStyle).
  enum WSAnswerStyle { RoundedRectangle = 0, StrikeThrough = 1, Rectangle = 2, CircledLetters = 3 };

  // Draws the document of that window; the filler alphabet starts as A to Z.
  explicit PageRenderer(PreviewDocumentWindow& window);

  // --- Page composition
  // One whole page by the settings' margin type and export layout; a screen drawing is placed by
  // the scroll offset, and its grid may come from the pixels kept of the last one. Nothing
  // without a surface or settings; failures are reported and end the page.
  void DrawCluesAndGrid(ClueList& clues, SubGraphics* g, PuzzleSettings* settings,
                        ScrollOffset scroll = {}, KeptGridPicture* keptGrid = nullptr);
  // The origin of a page drawn with the settings' margin type.
  PageOrigin GetPageOrigin(const PuzzleSettings& settings, ScrollOffset scroll);
  // The title block: top comes in as a page position and goes out as the surface position
  // below the block. With draw false only top is computed.
  void DrawTitle(SubGraphics& g, int& top, int originX, int originY, bool draw);
  // One title field (index 0 or 1) from y, which advances by the field's height.
  void DrawTitleCore(int index, SubGraphics& g, int& y, int originX, bool draw);
  // The clue columns from top, pages placed by the origin; the window then learns the new page
  // count.
  void DrawClues(SubGraphics& g, const PuzzleSettings& settings, int top, PageOrigin origin);
  // The backdrop picture in the grid box; -1 when nothing was drawn, else the top of the
  // grid's last row. scale is the canvas zoom of the mask editor, 1 elsewhere.
  int DrawBackDropPicture(SubGraphics& g, const PuzzleSettings& settings, int originX, int top,
                          double scale);
  // Whitens the hidden cells over a backdrop drawn with the grid's top-left corner at (left, top).
  void MaskBackdropPicture(SubGraphics& g, int left, int top);
  // Prints the pages through the print dialog, on the paper and margins of the document's page
  // setup unless the user chooses another paper there; the settings become printer settings.
  // The document is not changed. A cancelled dialog beeps. None when printed, else why not.
  // The pages are drawn in turns; their progress window, when it comes, stands over the window
  // of over (the whole program when null).
  [[nodiscard]] std::optional<PrintFailure> HandlePrint(ClueList& clues, PuzzleSettings& settings,
                                                        QWidget* over = nullptr);

  // --- Grid drawing
  // Draws the document's grid with its top edge at gridTop, every x moved left by scrollX, and
  // numbers the clues as it goes. Returns the y at which content below the grid may start.
  // With kept pixels, the grid is put on their picture from them where they are the same.
  int DrawGrid(ClueList& clues, SubGraphics& g, const PuzzleSettings& settings, int scrollX,
               int gridTop, KeptGridPicture* kept = nullptr);
  // Whether a grid drawn with these display settings puts a white copy under each letter: a word
  // search on a filled backdrop that is not plain white, where black letters would be lost.
  static bool GridLettersHaveWhiteCopy(bool wordSearch, const PuzzleSettings& settings);
  // The text centred in the rectangle, over a white copy one point right and down when asked;
  // a colour other than black replaces the answer style's colour.
  void DrawGridLetter(SubGraphics& g, int x, int y, int width, int height, const QString& text,
                      bool whiteCopy, RGBColor colour);
  void SetupGridLetterFont(SubGraphics& g, double blockHeight);
  // x and y come in as the cell's top-left corner and go out as the number's baseline point.
  void SetUpGridNumberFont(SubGraphics& g, int& x, int& y, const PuzzleSettings& settings,
                           bool leftToRight, int number);
  // Gives the number to every clue through the cell that has none yet, and then to the cell.
  void StoreDirectionNumber(ClueList& clues, GridClass& cell, int number);
  // The surface y of the last grid's bottom edge, for the web page writer; 0 before the first
  // grid.
  int WebCluesStartPos() const { return mWebCluesStartPos; }

  // --- Word-search answers and bonus letters
  // Outlines every placed answer of a word-search answer key; grid's top-left corner at (ox, oy).
  void ShowWordSearchAnswersAll(SubGraphics& g, const ClueList& clues,
                                const PuzzleSettings& settings, int ox, int oy);
  void ShowWordSearchAnswer(SubGraphics& g, const ClueAndAnswer& answer, int ox, int oy);
  // Marks the cell (x, y), drawn at (px, py), when it holds the bonus clue's next letter; k
  // counts the letters marked, and bonusClue becomes none after the last.
  void MarkBonusClueLetters(SubGraphics& g, std::shared_ptr<ClueAndAnswer>& bonusClue, int& k,
                            const PuzzleSettings& settings, int x, int y, int px, int py);
  // Whether the cell (x, y) holds the bonus clue's next letter, the k-th: the cell that
  // MarkBonusClueLetters marks.
  static bool HoldsNextBonusLetter(const std::shared_ptr<ClueAndAnswer>& bonusClue, int k, int x, int y);

  // --- Grid letters
  // Rewrites the grid's letters in the letter case of the document's language set.
  void ApplyCaseToGrid();
  // One filler letter from the alphabet of the last grid drawing: one step of Globals::gRandom.
  // Every output that shows a word-search grid takes its letters from here, after reseeding the
  // generator with Globals::SeedFillerLetters.
  QString GetRandomLetter();
  // Restarts the filler letters as the grid drawing does, from the document's seed and its
  // language set's alphabet, for the outputs that write a grid without drawing it.
  void StartFillerLetters(int32_t documentSeed);
  // The filler letters of the grid's next row, by column: one letter per cell, used or not, taken
  // in the order of Globals::FillerLetterColumn for the document's text direction.
  QStringList NextRowOfFillerLetters(int columns);

 private:
  struct GridPass;

  // HandlePrint's drawing once the dialog has set up the printer: on the queue, or into the file.
  std::optional<PrintFailure> DrawPrintJob(ClueList& clues, PuzzleSettings& settings, QPrinter& printer);

  // DrawGrid's walk over every cell, drawing on g what shows; failures go to the caller.
  int WalkGrid(ClueList& clues, SubGraphics& g, const PuzzleSettings& settings, int scrollX, int gridTop);
  void SetupAlphaSet();
  // The same row of filler letters as their positions in the alphabet (see FillerLetter).
  void NextRowOfFillerPositions(int columns, std::vector<int>& positions);
  // One generator step: a letter's position in the alphabet, 1 and up, or 0 when it is empty.
  int NextFillerPosition();
  // The letter at that position; the empty text for 0.
  const QString& FillerLetter(int position) const {
    static const QString kNoLetter;
    return position == 0 ? kNoLetter : mXAlphaSet.El(position);
  }
  // The answer style's letter font at the block height, as SetupGridLetterFont sets it.
  void SetupGridLetterFont(SubGraphics& g, double blockHeight, const UberStyleRun& answerStyle);
  // The same with the style's font and colour, as a drawing of many letters works them out once.
  void SetupGridLetterFont(SubGraphics& g, double blockHeight, const QString& font, RGBColor colour);
  // DrawGridLetter once the letter font is set up and the text measured in it.
  void DrawSetUpGridLetter(SubGraphics& g, int x, int y, int width, int height, const QString& text,
                           bool whiteCopy, RGBColor colour, double textWidth, int ascent);
  // The text state of the clue numbers, as SetUpGridNumberFont sets it.
  void SetGridNumberTextState(SubGraphics& g, const PuzzleSettings& settings);
  // The text state and colour that cells the surface could not show left in the pass, put on
  // the surface before anything is drawn.
  void ApplyDeferredState(GridPass& pass, SubGraphics& g);
  // shown false: the surface cannot show the cell.
  void DrawGridCell(GridPass& pass, SubGraphics& g, ClueList& clues, int x, int y, bool shown);
  // With shown false the cell lies where the surface cannot show it: everything but the drawing
  // itself is done (numbers, flags), and the text state and colour the drawing would leave are
  // kept in the pass until something is drawn.
  // fillerPosition: the text's position in the filler alphabet when it is a filler letter, else 0.
  void DrawLetterCell(GridPass& pass, SubGraphics& g, ClueList& clues, GridClass& cell, int x,
                      int y, const QString& text, int fillerPosition, bool shown);
  void DrawEmptyCell(GridPass& pass, SubGraphics& g, GridClass& cell, int x, int y,
                     const QString& maskValue, bool shown);

  PreviewDocumentWindow& mMainWindow;
  xString mXAlphaSet;
  int mWebCluesStartPos = 0;
};
