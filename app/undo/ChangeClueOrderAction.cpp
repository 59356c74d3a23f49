#include "undo/ChangeClueOrderAction.h"

#include "core/Assertions.h"
#include "framework/Text.h"
#include "model/PuzzleState.h"
#include "undo/DocumentWindowServices.h"

#include <algorithm>
#include <random>

namespace {

QString OrderDescription(int32_t kind) {
  switch (kind) {
    case ChangeClueOrderAction::Alphabetize: return QStringLiteral("Alphabetize Answers");
    case ChangeClueOrderAction::Randomize: return QStringLiteral("Randomize Answers");
    default: return QString();
  }
}

// Random orders never draw from the program's seeded generator, which word-search fillers use.
void ShuffleClues(ClueList& clues) {
  std::mt19937 generator(std::random_device{}());
  std::shuffle(clues.begin(), clues.end(), generator);
}

}  // namespace

ChangeClueOrderAction::ChangeClueOrderAction(DocumentWindowServices& window, int32_t kind)
    : Action(&window, OrderDescription(kind)) {
  if (kind != Alphabetize && kind != Randomize) {
    Globals::Assert(false, QStringLiteral("Unknown reordering requested"));
    mFailed = true;
    return;
  }
  mHowToReorder = kind;
  mOriginalWSRandomSeed = window.RandomSeed();
  mOriginalPuzzleGrid.CopyFrom(window.GetPuzzleState()->mWordGrid, true);
  mOriginalClues.Save(window);
}

void ChangeClueOrderAction::DoIt() {
  DocumentWindowServices& window = *mMainWindow;
  PuzzleState& state = *window.GetPuzzleState();
  if (mPuzzleMade) {
    // A redo puts back exactly the order of the first run; nothing is sorted or shuffled again.
    window.SetRandomSeed(mNewWSRandomSeed);
    state.mWordGrid.CopyFrom(mNewPuzzleGrid, true);
    mNewClues.Restore(window, ClueListSnapshot::Form::Plain);
    window.RepaintPreview();
    return;
  }
  if (mHowToReorder == Alphabetize)
    AlphabetizeClues(state.mMasterClues);
  else
    ShuffleClues(state.mMasterClues);
  window.EditorPane().UpdateDataViews();
  window.InitGrid();
  mNewWSRandomSeed = window.RandomSeed();
  mNewPuzzleGrid.CopyFrom(state.mWordGrid, true);
  mNewClues.Save(window);
  mPuzzleMade = true;
  window.RepaintPreview();
}

void ChangeClueOrderAction::UndoIt() {
  DocumentWindowServices& window = *mMainWindow;
  window.SetRandomSeed(mOriginalWSRandomSeed);
  window.GetPuzzleState()->mWordGrid.CopyFrom(mOriginalPuzzleGrid, true);
  mOriginalClues.Restore(window, ClueListSnapshot::Form::Plain);
  window.RepaintPreview();
}

void ChangeClueOrderAction::AlphabetizeClues(ClueList& clues) {
  for (const auto& clue : clues) clue->SyncAnswerPrepared4Grid();
  // Keys are compared the ordinary way, letter case ignored; entries with equal keys keep
  // their order.
  std::stable_sort(clues.begin(), clues.end(), [](const auto& a, const auto& b) {
    return Text::Compare(a->answerPrepared4Grid.ToText(), b->answerPrepared4Grid.ToText()) < 0;
  });
}
