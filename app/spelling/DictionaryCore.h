#pragma once
// The spelling engine's shared functions: cutting texts into words, letter-case patterns, the
// user dictionary and the ignore list with the user dictionary file, the Double Metaphone
// encoder and the weighted edit distance.
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string>
#include <string_view>

namespace DictionaryCore {

// --- Words and positions. Positions are 1-based code point positions; position 0 and any
// position past the end read as a delimiter.

// The learned words in the order they were added (duplicates allowed). Learn appends here.
extern QStringList mUserDictionary;
// The words ignored since the last new document, never saved. Ignore appends here.
extern QStringList mIgnoreWordList;

// True for a delimiter: a character whose lower-case form does not begin with a letter a to z,
// an apostrophe or a byte outside ASCII (so digits and punctuation delimit, accents do not).
bool IsCharDelimiter(const QString& character);
// Moves the position back to the delimiter before the word that holds it (0 at the text's start).
void BacktrackToWordStart(const QString& text, int& position);
// The word at or after the position, as the text spells it; empty when no word is left. The
// position comes back at the delimiter after the word (the length + 1 at the end of the text).
QString GetNextWord(const QString& text, int& position);
// Every word of the text in order, each followed by one space; empty for a text without words.
QString DelimitTextWithSpace(const QString& text);
// The word without a trailing "'s" (ASCII apostrophe, lower-case s); otherwise unchanged.
QString StripPossesives(const QString& word);

// The letter-case pattern of a word: 0 not capitalised (or empty), 1 its first two characters
// are capitals, 2 capitalised otherwise. A character without case counts as a capital.
int AnalyzeCase(const QString& word);
// The word in the pattern: 1 all capitals, 2 each word capitalised, anything else unchanged.
QString ChangeCase(const QString& word, int caseCode);

// Whether an element of the list equals the word, letter case ignored.
bool FindWord(const QStringList& list, const QString& word);
bool IsWordIgnored(const QString& word);
// Whether the word is ignored or learned.
bool IsWordInUserWordList(const QString& word);

// The user dictionary as the file holds it: the words joined with carriage returns.
QString GetUserDictionary();
// Replaces the user dictionary with the words of such a text; an empty text holds no words.
void SetUserDictionary(const QString& words);

// The user dictionary file is "User Dictionary (Eng).txt" beside the preferences file.
// Replaces the file with the user dictionary, atomically. An empty dictionary leaves an existing
// file alone, unless the words it was read with or last saved with have all been removed since.
// True when nothing had to be written or the file was written; false, with the reason in
// errorMessage and in the log, when the folder or the file could not be written.
[[nodiscard]] bool LegacySaveUserDictionary(QString* errorMessage = nullptr);
// Reads the file into the user dictionary. Words learned and removed in memory since the file
// was last read or saved are kept that way, so reloading the preferences loses no learned word.
// A missing folder or file leaves the list alone and is no failure; false, with the reason in
// errorMessage and in the log, when a file exists but cannot be read.
bool LegacyLoadUserDictionary(QString* errorMessage = nullptr);

// --- Double Metaphone. The working text is the upper-cased word (one code point per
// character) followed by one space; positions are 1-based.

// The word's primary and secondary codes, full length; the secondary equals the primary when
// no rule offered an alternative. An empty word gives two empty codes.
void Metaphone(const QString& word, QString& primary, QString& secondary);
// Whether the character at the position is one of AEIOUY (letter case ignored); false for
// positions outside the text (the appended space is no vowel either).
bool MIsVowel(std::u32string_view text, int position);
// Whether the length characters from start (fewer where the text ends, a single space when start
// lies past the end) equal one of the candidates, letter case ignored; false for a start below 1.
bool MStringAt(std::u32string_view text, int start, int length,
               std::initializer_list<std::u32string_view> candidates);

// --- Weighted edit distance over bytes.

// The distance between the first length1 bytes of word1 (the checked word) and the first
// length2 bytes of word2 (a candidate): insertions and deletions cost 1, replacing a letter by
// one of its near letters 0.9, any other replacement 1. Gives the limit itself as soon as the
// distance cannot stay below it.
double HighResEditDistance(const char* word1, int length1, const char* word2, int length2,
                           double limit);
// 0.9 for a near letter, otherwise 1.0.
double ComputeCost(const QString& checkedLetter, const QString& candidateLetter);
// Whether the candidate's letter is a keyboard or sound neighbour of the checked word's letter
// (not symmetric; letter case ignored; anything but a single letter a to z is near nothing).
bool NearMiss(const QString& checkedLetter, const QString& candidateLetter);

}  // namespace DictionaryCore
