/*
 * Puts the master clue list into a new order as one undoable step, along two separate paths.
 * Sorting and shuffling run once and blank the grid; the resulting order, grid and random seed are
 * then saved, so a redo restores that result. A move has both orders worked out in its
 * constructor, and DoMove renumbers the grid cells to match. mPuzzleMade tells the first run from
 * a redo on both paths, and UndoIt puts back what the constructors recorded before any change.
 */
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
  // Move is refused here as well, since this constructor gets no entries to move. After a failure
  // no state has been saved, so the action must not be run.
  if (kind != Alphabetize && kind != Randomize) {
    Globals::Assert(false, QStringLiteral("Unknown reordering requested"));
    mFailed = true;
    return;
  }
  mHowToReorder = kind;
  mOriginalWSRandomSeed = window.RandomSeed();
  mOriginalPuzzleGrid = WordGridCopy(window.GetPuzzleState()->mWordGrid);
  mOriginalClues.Save(window);
}

ChangeClueOrderAction::ChangeClueOrderAction(DocumentWindowServices& window, const ClueList& entries,
                                             int32_t index)
    : Action(&window, QStringLiteral("Drag and Drop")), mHowToReorder(Move) {
  const ClueList& master = window.GetPuzzleState()->mMasterClues;
  mOriginalOrder = master;
  ClueList block;
  ClueList rest;
  // The pass follows the master list, so the block keeps list order however the caller ordered its
  // entries. With A B C D, entries D and B and index 1, the block is B D, the rest is A C, and the
  // new order is A B D C.
  for (const auto& entry : master)
    (std::find(entries.begin(), entries.end(), entry) != entries.end() ? block : rest).push_back(entry);
  // The index counts places in the shortened list. A negative one means the front.
  const size_t at = index < 0 ? 0 : std::min(size_t(index), rest.size());
  mNewOrder = rest;
  mNewOrder.insert(mNewOrder.begin() + ptrdiff_t(at), block.begin(), block.end());
  // Dropping B of A B C at index 1 rebuilds A B C, which counts as no move.
  if (block.empty() || mNewOrder == mOriginalOrder) mFailed = true;
  mOriginalPuzzleGrid = WordGridCopy(window.GetPuzzleState()->mWordGrid);
}

void ChangeClueOrderAction::DoMove() {
  DocumentWindowServices& window = *mMainWindow;
  PuzzleState& state = *window.GetPuzzleState();
  if (!mPuzzleMade) {
    // The cells name their answers by list index: each index follows its entry to its new place.
    std::vector<int> newIndexOf(mOriginalOrder.size(), -1);
    // Both orders hold the same entries, so the search succeeds. When A B C D becomes A B D C, old
    // index 2 maps to 3 and 3 to 2.
    for (size_t i = 0; i < mOriginalOrder.size(); ++i) {
      const auto found = std::find(mNewOrder.begin(), mNewOrder.end(), mOriginalOrder[i]);
      newIndexOf[i] = int(found - mNewOrder.begin());
    }
    WordGrid& grid = state.mWordGrid;
    // The maxima are valid coordinates, hence the inclusive bounds. Each number is looked up once
    // from its old value, so swapped indexes cannot be mapped twice; negative numbers stay as they
    // are.
    for (int x = 0; x <= grid.MaxX(); ++x)
      for (int y = 0; y <= grid.MaxY(); ++y)
        if (GridClass* cell = grid.At(x, y))
          for (int& num : cell->nums)
            if (num >= 0 && num < int(newIndexOf.size())) num = newIndexOf[size_t(num)];
    mNewPuzzleGrid = WordGridCopy(grid);
    mPuzzleMade = true;
  } else {
    mNewPuzzleGrid.RestoreInto(state.mWordGrid);
  }
  // Grid and list have to change together, because the renumbered cells are right only against the
  // new order.
  state.mMasterClues = mNewOrder;
  window.EditorPane().UpdateDataViews();
  window.RepaintPreview();
}

void ChangeClueOrderAction::DoIt() {
  if (mHowToReorder == Move) {
    DoMove();
    return;
  }
  DocumentWindowServices& window = *mMainWindow;
  PuzzleState& state = *window.GetPuzzleState();
  if (mPuzzleMade) {
    // A redo puts back exactly the order of the first run; nothing is sorted or shuffled again.
    window.SetRandomSeed(mNewWSRandomSeed);
    mNewPuzzleGrid.RestoreInto(state.mWordGrid);
    mNewClues.Restore(window, ClueListSnapshot::Form::Plain);
    window.RepaintPreview();
    return;
  }
  if (mHowToReorder == Alphabetize)
    AlphabetizeClues(state.mMasterClues);
  else
    ShuffleClues(state.mMasterClues);
  window.InitGrid();
  // After the blanking, so that no row still shows where its answer was placed.
  window.EditorPane().UpdateDataViews();
  // Seed, grid and clues are read after the blanking, so a redo lands on the finished state.
  mNewWSRandomSeed = window.RandomSeed();
  mNewPuzzleGrid = WordGridCopy(state.mWordGrid);
  mNewClues.Save(window);
  mPuzzleMade = true;
  window.RepaintPreview();
}

void ChangeClueOrderAction::UndoIt() {
  DocumentWindowServices& window = *mMainWindow;
  // DoMove leaves the random seed alone, so a move puts back just the grid and the list.
  if (mHowToReorder == Move) {
    mOriginalPuzzleGrid.RestoreInto(window.GetPuzzleState()->mWordGrid);
    window.GetPuzzleState()->mMasterClues = mOriginalOrder;
    window.EditorPane().UpdateDataViews();
    window.RepaintPreview();
    return;
  }
  window.SetRandomSeed(mOriginalWSRandomSeed);
  mOriginalPuzzleGrid.RestoreInto(window.GetPuzzleState()->mWordGrid);
  mOriginalClues.Restore(window, ClueListSnapshot::Form::Plain);
  window.RepaintPreview();
}

void ChangeClueOrderAction::AlphabetizeClues(ClueList& clues) {
  // The comparison below only reads the prepared answers, so they are brought up to date for every
  // entry first.
  for (const auto& clue : clues) clue->SyncAnswerPrepared4Grid();
  // Keys are compared the ordinary way, letter case ignored; entries with equal keys keep
  // their order.
  std::stable_sort(clues.begin(), clues.end(), [](const auto& a, const auto& b) {
    return Text::Compare(a->answerPrepared4Grid.ToText(), b->answerPrepared4Grid.ToText()) < 0;
  });
}
