/*
 * Works out how the words in the grid differ from the clue list, and puts chosen grid words in the
 * place of list entries. The comparison first pairs grid words with entries, then proposes
 * removing the entries left unpaired; it writes nothing to the list itself. The replacing is a
 * separate undoable action that takes clues and list indices as two parallel arrays.
 */
#include "maskeditor/SyncMask.h"

#include "core/Assertions.h"
#include "docwindow/MainWindow.h"
#include "model/GridMask.h"
#include "model/PuzzleState.h"
#include "undo/DocumentWindowServices.h"
#include "undo/PuzzleMakingServices.h"

#include <algorithm>

namespace SyncMask {

QString GetLocationString(int32_t location) {
  switch (location) {
    case MaskOnly: return QStringLiteral("Mask Only");
    case WordListOnly: return QStringLiteral("Word List Only");
    case WordListAndMask: return QStringLiteral("Word List & Mask");
    default: return QString();
  }
}

QString GetSyncActionString(int32_t action) {
  switch (action) {
    case Add: return QStringLiteral("Add");
    case UpdatePosition: return QStringLiteral("Update Position");
    case Remove: return QStringLiteral("Remove");
    case DoNothing: return QStringLiteral("Do Nothing");
    default: return QString();
  }
}

std::vector<SyncAction> CompareGridWithWordList(MainWindow& window, bool& found) {
  PuzzleState& state = *window.GetPuzzleState();
  const ClueList words = state.mGridMask->GetGridWords(window.ModelWindow());
  found = !words.empty();
  std::vector<SyncAction> actions;
  if (!found) return actions;
  std::vector<int> matched;
  for (const auto& word : words) {
    const int index = state.FindClue(*word, PuzzleState::FindPolicy::MostlyEqual);
    // An entry can pair with one grid word only. If the search gives index 4 for two grid words,
    // the first takes the entry and the second is proposed as an Add, just like a word with no
    // entry.
    if (index < 0 || std::find(matched.begin(), matched.end(), index) != matched.end()) {
      actions.emplace_back(word, MaskOnly, Add, false);
      continue;
    }
    matched.push_back(index);
    const auto& entry = state.mMasterClues[size_t(index)];
    if (entry->Positioned()) continue;
    // The grid word is what goes into the list if the proposal is carried out, so it takes over
    // the entry's clue here; otherwise the clue would be lost with the entry.
    word->clue = entry->clue;
    actions.emplace_back(word, WordListAndMask, UpdatePosition, false);
    actions.back().mAlternateCAPair = entry;
  }
  for (size_t index = 0; index < state.mMasterClues.size(); ++index) {
    if (std::find(matched.begin(), matched.end(), int(index)) != matched.end()) continue;
    const auto& entry = state.mMasterClues[index];
    // Removal starts switched on only for a crossword entry without a clue; otherwise the user
    // must choose it, so typed clues do not vanish by default.
    const bool on = entry->clue.isEmpty() && state.mPuzzleType == PuzzleState::Crossword;
    actions.emplace_back(entry, WordListOnly, Remove, !on);
  }
  return actions;
}

ReplaceCluesAtIndicesAction::ReplaceCluesAtIndicesAction(MainWindow& window, ClueList clues,
                                                         std::vector<int32_t> indices)
    : PuzzleAction(window.ActionWindow(), QStringLiteral("Replace Clue At Index")),
      mReplacementClues(std::move(clues)),
      mReplacementIndices(std::move(indices)),
      mIndexCount(int32_t(mReplacementClues.size()) - 1) {
  Globals::Assert(int32_t(mReplacementIndices.size()) - 1 == mIndexCount,
                  QStringLiteral("ReplaceCluesAtIndices needs to be called with equal sized arrays"));
}

bool ReplaceCluesAtIndicesAction::DoSpecificAction() {
  DocumentWindowServices& window = Window();
  ClueList& master = window.GetPuzzleState()->mMasterClues;
  const size_t count = std::min(mReplacementClues.size(), mReplacementIndices.size());
  for (size_t i = 0; i < count; ++i) {
    const int32_t index = mReplacementIndices[i];
    if (index < 0 || size_t(index) >= master.size()) continue;
    // The list gets a clone, so later edits of the entry do not reach the clue this action holds.
    auto clone = mReplacementClues[i]->Clone();
    clone->mMainWindow = &window;
    master[size_t(index)] = std::move(clone);
  }
  PuzzleMakingServices& manager = window.PuzzleEngineManager();
  manager.SynchronizePuzzleEngineManager(1);
  manager.ReAddAllWordsToGrid();
  return true;
}

}  // namespace SyncMask
