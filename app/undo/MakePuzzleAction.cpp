#include "undo/MakePuzzleAction.h"

#include "framework/AccessibleControls.h"
#include "framework/Dialogs.h"
#include "model/PuzzleState.h"
#include "framework/CooperativeThread.h"
#include "undo/DocumentWindowServices.h"
#include "undo/PuzzleMakingServices.h"

#include <QApplication>
#include <QWidget>

namespace {

QString MakeDescription(int32_t mode) {
  return mode == 1 ? QStringLiteral("Update Puzzle") : QStringLiteral("Make Puzzle");
}

}  // namespace

MakePuzzleAction::MakePuzzleAction(DocumentWindowServices& window, int32_t mode)
    : Action(&window, MakeDescription(mode)), mHowToRemake(mode) {
  if (mode == 1 && !window.PuzzleEngineManager().DoesPuzzleNeedUpdate()) {
    mFailed = true;
    QApplication::beep();
    return;
  }
}

void MakePuzzleAction::DoIt() {
  if (mPuzzleMade) {
    mNewPuzzleState.Restore(GridStateSaver::PuzzleSize::Keep);
    return;
  }
  if (!mMainWindow->PuzzleEngineManager().MakeOrUpdatePuzzle(mHowToRemake, shared_from_this())) mFailed = true;
}

void MakePuzzleAction::DidIt() {
  // The controller stored the puzzle before its run began: a snapshot of its own, taken before
  // the status window could come, held the window for a tenth of a second on a long list.
  mOriginalPuzzleState = mMainWindow->PuzzleEngineManager().PuzzleBeforeRun();
  mPuzzleMade = true;
  mMainWindow->UpdatePuzzleMaskEditor();
  // A blind user waits for the end of a run as others watch the status window go.
  if (QWidget* window = mMainWindow->DialogParent())
    AccessibleControls::Announce(*window->window(), QStringLiteral("The puzzle is made."));
}

void MakePuzzleAction::UndoIt() {
  // The made puzzle is recorded when it is undone rather than when the run ends: every later
  // step has been undone by then, so the document is as the run left it, and the end of a run
  // on a long list is spared a snapshot.
  if (mPuzzleMade) mNewPuzzleState.Store(*mMainWindow);
  mOriginalPuzzleState.Restore(GridStateSaver::PuzzleSize::Restore);
}

bool MakePuzzleAction::WarnUserAboutPuzzleInit(DocumentWindowServices& window) {
  MessageDialog dialog;
  dialog.Message = QStringLiteral(
      "This action changes a word that is already placed in the puzzle.  If you proceed, the "
      "puzzle will be blanked out and will have to be remade.");
  dialog.Explanation = QStringLiteral("If you change your mind, you can undo the change.");
  dialog.ActionVisible = true;
  dialog.CancelVisible = true;
  return Dialogs::ShowSheet(dialog, window.DialogParent()) == MessageButton::Action;
}

UpdatePuzzleIncludeSelectedAction::UpdatePuzzleIncludeSelectedAction(DocumentWindowServices& window,
                                                                     ClueList selectedClues)
    : Action(&window, GetDefaultDescription()) {
  if (selectedClues.empty() && !window.PuzzleEngineManager().DoesPuzzleNeedUpdate()) {
    mFailed = true;
    QApplication::beep();
    return;
  }
  mSelectedClues = std::move(selectedClues);
  mOriginalWSRandomSeed = window.RandomSeed();
  mOriginalPuzzleGrid = WordGridCopy(window.GetPuzzleState()->mWordGrid);
  mOriginalClues.Save(window);
}

QString UpdatePuzzleIncludeSelectedAction::GetDefaultDescription() {
  return QStringLiteral("Update Puzzle (New, Changed, or Selected)");
}

void UpdatePuzzleIncludeSelectedAction::DoIt() {
  DocumentWindowServices& window = Window();
  if (mPuzzleMade) {
    window.SetRandomSeed(mNewWSRandomSeed);
    mNewPuzzleGrid.RestoreInto(window.GetPuzzleState()->mWordGrid);
    mNewClues.Restore(window, ClueListSnapshot::Form::Plain);
    window.RepaintPreview();
    return;
  }
  // The marks make the update place the chosen clues again, like new or changed ones.
  std::vector<bool> wasDirty;
  for (const auto& clue : mSelectedClues) {
    wasDirty.push_back(clue->IsPositionDirty());
    clue->SetPositionDirty(true);
    Threads::Yield();
  }
  if (!window.PuzzleEngineManager().MakeOrUpdatePuzzle(1, shared_from_this())) {
    // A refused update leaves no undo step, so it must not leave its marks behind either.
    for (size_t i = 0; i < mSelectedClues.size(); ++i) mSelectedClues[i]->SetPositionDirty(wasDirty[i]);
    mFailed = true;
  }
}

void UpdatePuzzleIncludeSelectedAction::DidIt() {
  DocumentWindowServices& window = Window();
  mNewWSRandomSeed = window.RandomSeed();
  mNewPuzzleGrid = WordGridCopy(window.GetPuzzleState()->mWordGrid);
  mNewClues.Save(window);
  mPuzzleMade = true;
}

void UpdatePuzzleIncludeSelectedAction::UndoIt() {
  DocumentWindowServices& window = Window();
  window.SetRandomSeed(mOriginalWSRandomSeed);
  mOriginalPuzzleGrid.RestoreInto(window.GetPuzzleState()->mWordGrid);
  mOriginalClues.Restore(window, ClueListSnapshot::Form::Plain);
  window.RepaintPreview();
}
