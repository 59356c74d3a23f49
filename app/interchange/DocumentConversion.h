#pragma once
// A document's puzzle as the neutral puzzle of the outside formats: the grid as the preview shows
// it (a word search's filler letters drawn from the document's own seed), its clue numbers as
// the grid drawing gives them, its titles.
#include "interchange/InterchangePuzzle.h"

class PreviewDocumentWindow;

namespace Interchange {

// The puzzle of the window's document as it stands: the placed answers of a crossword numbered in
// reading order (from the right for a right-to-left language), across before down at a number;
// a word search's placed words in list order. The document is not changed.
InterchangePuzzle PuzzleFromDocument(PreviewDocumentWindow& window);

}  // namespace Interchange
