#pragma once
// The word lengths newspapers print after a clue whose answer is more than one word: "(6,4)" for
// CARSON CITY, "(3-4)" for a hyphenated answer. The grid loses the spaces and hyphens, so the
// lengths come from the answer as the user typed it.
#include <QString>

namespace AnswerEnumeration {
// The lengths in brackets, words apart by blanks joined by ",", by a hyphen by "-"; "" for an
// answer of one word. A word's length counts its characters that hold a letter or a digit, one
// per user-perceived character, so an apostrophe or a full stop adds nothing.
QString Of(const QString& typedAnswer);
// The clue with the answer's lengths after it, one blank between; the clue alone for one word.
QString AfterClue(const QString& clue, const QString& typedAnswer);
}  // namespace AnswerEnumeration
