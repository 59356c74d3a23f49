#pragma once
// The built-in spell checker: a word is spelled right when the user's lists or the phonetic
// dictionary "PhoneticDict.txt" (words listed by Double Metaphone code) hold it; otherwise the
// words under its codes, ranked by weighted edit distance, are its suggestions.
#include "spelling/SpellingSuggestion.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace DictionarySpellPhon {

// The suggestions of the last check that found a misspelling: ascending by score, at most ten.
extern QList<SpellingSuggestion> mSuggestions;

// True when the word (as the text spells it, possessive included) is misspelled; mSuggestions
// then holds its suggestions, and so does suggestions when given. A caller that yields before it
// reads the list should pass its own, since another check may run meanwhile. Reads the
// dictionary resource at the first word that the user's lists do not hold.
bool SuggestSpelling(const QString& word, QList<SpellingSuggestion>* suggestions = nullptr);

// Reads the dictionary from the program's resource "PhoneticDict.txt"; a missing or unreadable
// file (the latter is logged) gives an empty dictionary.
void LoadPhonDictionary();
// Takes the dictionary from the text of such a file: lines separated by carriage returns, each a
// code, "/" and the code's words separated by single spaces; the last line of a code wins.
void LoadPhonDictionary(const QByteArray& text);
bool IsPhonDictionaryLoaded();
// Drops the dictionary, so that the next check reads the resource again.
void UnloadPhonDictionary();

// Inserts the suggestion after every entry of a lower or equal score, unless an entry before
// that place already holds the word (letter case ignored).
void AddSuggestion(QList<SpellingSuggestion>& suggestions, const QString& word, double score);
// Keeps at most the first ten suggestions and ends the list before the first score that lies
// more than 1 above the score before it (a score of 0 is not jumped from).
void CutSuggestions(QList<SpellingSuggestion>& suggestions);

}  // namespace DictionarySpellPhon
