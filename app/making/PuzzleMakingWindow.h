#pragma once
// The document window as the puzzle-making controller sees it: the document's other faces (as
// the engine, the undo actions and the model reach it), its undo state, the grid operations and
// editor-pane services a request uses, and the application services reached through it. The
// document window implements it.
#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <exception>
#include <optional>

class DocumentWindowServices;
class EngineDocumentWindow;
class PuzzleEngineManager;
class UberReadable;
class UberWriteable;
class UndoState;

class PuzzleMakingWindow {
 public:
  virtual ~PuzzleMakingWindow() = default;

  // The same window as the in-process engine reaches it (its model and language faces too).
  virtual EngineDocumentWindow& EngineWindow() = 0;
  // The same window as the undo actions reach it.
  virtual DocumentWindowServices& ActionWindow() = 0;
  virtual UndoState& GetUndoState() = 0;
  // The window's own controller.
  virtual PuzzleEngineManager& GetPuzzleEngineManager() = 0;

  // Resizes the puzzle to the largest column and row when both are 0 or more, without moving
  // words; then, when initialise is set, blanks the grid (InitGrid).
  virtual void InitGridWithNewSize(int32_t maxX, int32_t maxY, bool initialise) = 0;
  // Update type 1 takes the entry's index out of every cell and blanks the cells no entry
  // passes through any more.
  virtual void UpdateGrid(int32_t clueIndex, int32_t updateType) = 0;
  virtual void CalculateActualBlockSize() = 0;
  // Tries the last word-search run used.
  virtual int32_t LastWSTryCount() = 0;
  // The document's file; none while it has never been saved.
  virtual std::optional<QFileInfo> GetProjectFolder() = 0;

  // --- the editor pane
  // The dialog that no puzzle can be made without answers.
  virtual void WarnUserNoPuzzleData() = 0;
  // The puzzle title (the first title field).
  virtual QString PuzzleTitle() = 0;
  virtual void SetPuzzleTitle(const QString& title) = 0;
  // The document writer and reader; the folder is where a backdrop picture missing at its
  // stored path is looked for by name.
  virtual void HandleSaveCore(UberWriteable& stream) = 0;
  virtual bool HandleOpenCore(UberReadable& stream, const std::optional<QFileInfo>& folder) = 0;

  // --- the application
  // A new document window with a new document, listed in the Window menu; none when it
  // could not be made.
  virtual PuzzleMakingWindow* NewMainWindow(bool visible) = 0;
  // The application's internal-error report of an unexpected failure.
  virtual void HandleException(std::exception_ptr failure) = 0;
};
