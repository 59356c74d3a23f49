#pragma once
// The parts of a document window the writer and the reader both reach, each checked on the way:
// a missing one stops the work with std::runtime_error.
#include "docfile/DocumentFileWindow.h"
#include "model/PuzzleState.h"

#include <stdexcept>

namespace DocumentFile {

inline PuzzleState& PuzzleOf(DocumentFileWindow& window) {
  PuzzleState* state = window.GetPuzzleState();
  if (!state || !state->mPuzzleSettings) throw std::runtime_error("the window has no puzzle");
  return *state;
}

}  // namespace DocumentFile
