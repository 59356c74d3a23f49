#pragma once
// The document window and its editor pane as the document file sees them: what the writer reads,
// the setters the reader applies each loaded value through (force flag set, outside the undo
// state), and what new, open, save, revert and close ask of the window and the application.
// The document window and the editor pane implement it; the setters the undo actions already use
// come from DocumentWindowServices.
#include "framework/FileStamp.h"
#include "undo/DocumentWindowServices.h"
#include "undo/EditorPaneServices.h"

#include <QColor>
#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <exception>
#include <optional>

class PageSetup;
class PrinterSetup;
class StyledEditField;
class UndoState;

// How often the web player lets the solver ask for a letter, a word or the whole puzzle (hints)
// or have it checked; -1 unlimited, 0 off.
struct DocumentWebLimits {
  int32_t mLetterLimit = -1;
  int32_t mWordLimit = -1;
  int32_t mAllLimit = -1;
  friend bool operator==(const DocumentWebLimits&, const DocumentWebLimits&) = default;
};

// The web player settings a document stores, with the values a document without them gets.
struct DocumentWebSettings {
  DocumentWebLimits mHintLimits;
  DocumentWebLimits mCheckLimits;
  QString mName;
  bool mUseClueAccordion = true;
  bool mShowTimer = false;
  QString mClueListPosition = QStringLiteral("bottom");
  int32_t mHypeLevel = 2;
  QColor mPageColor = QColor(0xFF, 0xFF, 0xFF);
  QColor mControlAccentColor = QColor(0x6F, 0xA8, 0xFF);
  friend bool operator==(const DocumentWebSettings&, const DocumentWebSettings&) = default;
};

class DocumentFilePane : public EditorPaneServices {
 public:
  // 0 the puzzle title, 1 the secondary title.
  virtual StyledEditField& TitleEdit(int32_t index) = 0;

  // The option controls the writer reads; the window's setters keep them equal to the model.
  // CrosswordOptions: 0 "Show word bank", 1 "Show clues".
  virtual bool CrosswordOptionsIsOn(int32_t index) const = 0;
  // "Allow islands in puzzle grid".
  virtual bool AllowIslandsBoxIsOn() const = 0;
  // WordSearchOptions: 0 "Allow diagonal words", 1 "Allow reversed words".
  virtual bool WordSearchOptionsIsOn(int32_t index) const = 0;
  // The row the word-search menu shows: 0 "clues", 1 "word bank".
  virtual int32_t WSCluesWordBankToggleRow() const = 0;
  // WordBankScramble: 0 crossword, 1 word search, 2 "Scramble match words".
  virtual bool WordBankScrambleIsOn(int32_t index) const = 0;
  // The desired block size as typed.
  virtual QString BlockSizeEditText() const = 0;

  // Refills the language menu and selects the document's language in it.
  virtual void LoadActiveLanguagePopup() = 0;
  // The record view's Next button.
  virtual void SetNextButtonEnabled(bool enabled) = 0;
  // The index of the clue the record view shows.
  virtual void SetCurrentClue(int32_t index) = 0;
  // Enables the record view's First, Previous, Next and Last buttons from the current clue.
  virtual void EnableDisableFirstPreviousNextLast() = 0;
  // Pushes the Make Puzzle button: a new puzzle is made from the clue list.
  virtual void PushMakePuzzleButton() = 0;
};

class DocumentFileWindow : public DocumentWindowServices {
 public:
  using DocumentWindowServices::SetDirtyFlag;

  DocumentFilePane& EditorPane() override = 0;

  // --- The document's language
  // An index into Prefs::gLangSet; an index no longer valid is first reset to 0.
  virtual int32_t GetLanguage() = 0;
  virtual void SetActiveLanguage(int32_t index) = 0;

  // --- Setters: each applies the value when it differs from the document's or force is set,
  // sets its pane control with the control's events suppressed and marks the document changed.
  virtual void Act_SetAnswersVisible(bool visible, bool force) = 0;
  // 0 "Center", 1 "Scale", 2 "Tile", 3 "Fill".
  virtual void Act_SetImagePlacement(int32_t placement, bool force) = 0;
  virtual void Act_SetBackdropColor(const QColor& colour, bool force) = 0;
  // 0 diagonal words, 1 reversed words.
  virtual void Act_SetWSPlacementOptions(int32_t index, bool allow, bool force) = 0;
  virtual void Act_SetAllowIslandsCW(bool allow, bool force) = 0;
  virtual void Act_SetShowWordLengths(bool show, bool force) = 0;
  // 0 show word bank, 1 show clues.
  virtual void Act_SetShowOptions(int32_t index, bool show, bool force) = 0;
  // 0 the word search lists its clues, 1 its word bank.
  virtual void Act_ToggleCluesAndWordBank(int32_t index, bool force) = 0;
  virtual void Act_SetWordBankScramble(int32_t index, bool scramble, bool force) = 0;
  virtual void Act_SetMinMaxAnswerCount(int32_t minimum, int32_t maximum, bool force) = 0;
  virtual void Act_SetDesiredBlockSize(int32_t size, bool force) = 0;

  // --- Window fields the reader sets directly
  virtual void SetIdealBlockWidth(int32_t width) = 0;
  virtual void SetIdealBlockHeight(int32_t height) = 0;
  virtual DocumentWebSettings GetWebSettings() = 0;
  // Stores the settings in the puzzle's web player settings; the document is not marked changed.
  virtual void SetWebSettings(const DocumentWebSettings& settings) = 0;
  // The window's page setup and printer setup, read and changed in place; the window has both
  // from its construction on.
  virtual PageSetup& GetPageSetup() = 0;
  virtual PrinterSetup& GetPrinterSetup() = 0;
  // Both scroll bars of the preview pane to 0.
  virtual void ScrollPreviewToOrigin() = 0;
  // Lets the user choose the backdrop picture.
  virtual void GetBackgroundPicture() = 0;

  // --- Changed flag, undo state, drawing
  virtual void SetDirtyFlag(bool dirty) = 0;
  virtual void ClearDirtyFlag() = 0;
  virtual bool GetDirtyFlag() = 0;
  virtual UndoState& GetUndoState() = 0;
  // While set, RepaintPreview draws nothing.
  virtual void SetSuppressDrawing(bool suppress) = 0;
  // From work in turns that has just read a document: draws ahead what the window's next paint
  // will show where that takes long: the preview's page, so that the paint finds the grid's
  // pixels kept.
  virtual void PrepareNextPaint() = 0;

  // --- New documents
  // The number of pages the last clue layout took.
  virtual void SetPuzzlePageCount(int32_t count) = 0;
  // Forgets the words the spell checker was told to ignore (program-wide).
  virtual void ClearSpellingIgnoreList() = 0;
  // The field that text and style commands act on.
  virtual void SetCurrentEditField(StyledEditField* field) = 0;
  // Resizes the puzzle to the upper bounds without repainting; with blank also empties every
  // cell and prepares the clues for a new puzzle.
  virtual void InitGridWithNewSize(int32_t maxX, int32_t maxY, bool blank) = 0;
  // The cell size every grid is drawn with, from the desired size and the page.
  virtual void CalculateActualBlockSize() = 0;

  // --- Opened documents
  // Brings the controller's in-process engine in line with the document.
  virtual void SynchronizePuzzleEngine() = 0;
  // Lays every positioned answer into a fresh grid at its stored place; an answer that no longer
  // fits there is left unplaced. True when some answer was left unplaced.
  virtual bool ReAddAllWordsToGrid() = 0;
  // Makes the window visible, in front of the others with the keyboard.
  virtual void ShowWindow() = 0;

  // --- The document's file
  // None for a document never saved.
  virtual std::optional<QFileInfo> GetProjectFolder() = 0;
  // Sets the file, the window title (a fresh untitled name for none) and the proxy icon.
  virtual void SetProjectFolder(const std::optional<QFileInfo>& file) = 0;
  // What the document's file was when the window last read or wrote it, and under which name:
  // a plain save over a file that another program replaced or rewrote since asks first.
  struct FileAsRead {
    QString path;
    FileStamp stamp;
  };
  std::optional<FileAsRead> mFileAsRead;
  // When answers changed since the last make or update, asks whether to go on with the action
  // (its menu text); true to go on.
  virtual bool WarnUserAboutDirtyAnswerPositions(const QString& actionName) = 0;

  // --- The application
  // True when some document window already has the file; that window comes to the front.
  virtual bool IsProjectAlreadyOpen(const QFileInfo& file) = 0;
  // Puts the file first in the Open Recent menu.
  virtual void AddRecentItem(const QFileInfo& file) = 0;
  // The application's save-changes question for this window: true when the window may close.
  virtual bool AskSaveChanges() = 0;
  // Closes the window's mask editor when one is open.
  virtual void ClosePuzzleMaskEditor() = 0;
  // Cancels the window's puzzle-making run, if one is under way or about to start, and waits
  // for it to end: the document it works on is going.
  virtual void EndPuzzleMaking() = 0;
  // The window leaves the application's window list and Window menu.
  virtual void RemoveMainWindow() = 0;
  // Shows the application's internal-error report for the error; the caller goes on.
  virtual void HandleException(std::exception_ptr error) = 0;
};
