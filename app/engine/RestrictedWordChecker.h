#pragma once
// The check of a finished word search for restricted words: inside the answers, and in the
// letter grid as the page will show it, filler letters included.
#include <QString>
#include <QStringList>

#include <cstdint>

#include "engine/RestrictedWordScan.h"

class EngineDocumentWindow;

namespace RestrictedWordChecker {

// Runs the whole check with its messages and log lines. A word in the grid is reported with
// its place and the user may ask for another puzzle; in the batch modes up to ten retries in
// a row are taken without asking, counted in forceCount (the puzzle's own count). Answers
// whether a new make should follow once the current run has ended.
bool CheckForRestrictedWords(EngineDocumentWindow& window, int32_t& forceCount);

// The answers check, then the grid scan when the answers hold none: the restricted word found
// in the grid (as it matched: the word or its reversal) with its first cell and direction,
// or an empty text.
QString CheckForRestrictedWordsCore(EngineDocumentWindow& window, RestrictedWordHit& hit);
// Each restricted word followed by its reversal, one user-perceived character per element.
std::vector<QStringList> RestrictedWordList(EngineDocumentWindow& window);
// Shows the message and answers true when some answer holds one of the words.
bool CheckInUserWords(EngineDocumentWindow& window, const std::vector<QStringList>& words);
// The grid's letters with the filler letters the page renderer draws for empty cells.
LetterGrid CopyLetterGrid(EngineDocumentWindow& window);

}  // namespace RestrictedWordChecker
