/*
 * Prepares what picture and text exports take from a document window: the grid's size, altered
 * clones of its settings, and its titles, word bank and clues as one string. One guarded pointer
 * holds the module's current window. The text operations without a window argument read it through
 * Current(), so a window must be set before they run; TitleText, WordBankText and ClueText use the
 * window they are given and leave that pointer alone.
 */
#include "web/WebSaveModule.h"

#include "web/WebExportContext.h"

#include "docwindow/MainWindow.h"
#include "framework/CooperativeThread.h"
#include "model/PuzzleState.h"
#include "render/MissingObjectError.h"
#include "undo/StyledEditField.h"

#include <QPointer>

namespace WebSaveModule {
namespace {

// Guarded, so that a closed window is never reached through it.
QPointer<MainWindow> gMainWindow;

// The clue lists of the page layout end their lines with the platform line end; the title
// fields separate their lines with carriage returns. The text keeps one line end throughout.
const QString kLineEnd = QStringLiteral("\n");

}  // namespace

MainWindow& Current() {
  // A window destroyed since it was set has left the pointer null, so it throws here just as if
  // none had been set.
  if (!gMainWindow) throw MissingObjectError("the web-save module has no current window");
  return *gMainWindow;
}

namespace {

std::unique_ptr<PuzzleSettings> PictureSettings(MainWindow& window) {
  gMainWindow = &window;
  // The changes go into a clone the caller owns, so the document keeps its own margin type and
  // resolution.
  std::unique_ptr<PuzzleSettings> settings = window.GetPuzzleState()->mPuzzleSettings->Clone();
  settings->mMarginType = 1;
  settings->mDPI = 72;
  return settings;
}

QString FieldText(StyledEditField& field) {
  QString text = field.GetText(0);
  text.replace(QLatin1Char('\r'), kLineEnd);
  return text;
}

}  // namespace

MainWindow* CurrentWindow() {
  return gMainWindow;
}

void SetCurrentWindow(MainWindow& window) {
  gMainWindow = &window;
}

void GetGridSizeInPixels(MainWindow& window, int& width, int& height) {
  gMainWindow = &window;
  const PuzzleState& state = *window.GetPuzzleState();
  // MaxX and MaxY are the highest indices, hence the + 1: MaxX 14 with blocks 20 wide gives 15 *
  // 20 = 300.
  width = (state.mWordGrid.MaxX() + 1) * state.mPuzzleSettings->mBlockWidth;
  height = (state.mWordGrid.MaxY() + 1) * state.mPuzzleSettings->mBlockHeight;
}

std::unique_ptr<PuzzleSettings> GetBackdropPuzzleSettings(MainWindow& window) {
  std::unique_ptr<PuzzleSettings> settings = PictureSettings(window);
  settings->mExportLayout = 1;
  return settings;
}

std::unique_ptr<PuzzleSettings> GetWholePuzzleSettings(MainWindow& window) {
  return PictureSettings(window);
}

QString GetWYSIWYGExportText(MainWindow& window, bool withAnswers) {
  gMainWindow = &window;
  return GetWYSIWYGTitleText() + GetWYSIWYGWBText() + GetWYSIWYGClueText(withAnswers);
}

QString GetWYSIWYGTitleText() {
  return TitleText(Current());
}

QString GetWYSIWYGWBText() {
  return WordBankText(Current());
}

QString GetWYSIWYGClueText(bool withAnswers) {
  return ClueText(Current(), withAnswers);
}

QString TitleText(MainWindow& window) {
  // An empty title still gives its line, an empty subtitle none: two empty fields yield a single
  // line end.
  QString text = FieldText(window.TitleEdit(0)) + kLineEnd;
  const QString subtitle = FieldText(window.TitleEdit(1));
  if (!subtitle.isEmpty()) text += subtitle + kLineEnd;
  return text;
}

QString WordBankText(MainWindow& window) {
  const PuzzleState& state = *window.GetPuzzleState();
  // Both line ends are added whatever the puzzle, so without a word bank this section is exactly
  // two line ends.
  QString text = kLineEnd;
  if (state.mPuzzleType == 0 && state.mPuzzleSettings->mCWShowWordBank) {
    for (const auto& clue : state.mMasterClues) {
      if (clue->InWordBank()) text += window.GetWordBankAnswer(*clue) + QStringLiteral("   ");
      Threads::Yield();
    }
  }
  return text + kLineEnd;
}

QString ClueText(MainWindow& window, bool withAnswers) {
  const ClueLayoutResults& lists = window.LayoutResults();
  // Type 0 has across and down lists; every other type takes the word-search texts.
  if (window.GetPuzzleState()->mPuzzleType == 0) {
    return kLineEnd + lists.mAcrossText + kLineEnd +
           (withAnswers ? lists.mAcrossCluesWAnswers : lists.mAcrossClues) + kLineEnd +
           lists.mDownText + kLineEnd + (withAnswers ? lists.mDownCluesWAnswers : lists.mDownClues);
  }
  return kLineEnd + lists.mWordSearchInstructions + kLineEnd +
         (withAnswers ? lists.mWordSearchWordsWAnswers : lists.mWordSearchWords);
}

}  // namespace WebSaveModule
