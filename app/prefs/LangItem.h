#pragma once
// A language set: the headings and word-search texts a puzzle is printed with, the letters that
// fill a word search, how a typed answer becomes grid text, the writing direction and the words
// that must never appear. The program-wide lists of sets are Prefs::gLangSet and gHiddenLangSet.
#include <QString>
#include <QStringList>

class ClueAndAnswer;
class LanguageWindow;

class LangItem {
 public:
  // The answer as typed in the letter case of the window's language set.
  static QString ApplyCase(const QString& text, LanguageWindow& window);
  // The grid form of an answer as typed: blanks, line breaks and the set's symbols removed as
  // the window's language set asks, then its letter case applied.
  static QString ApplyGridWordPrefs(const QString& text, LanguageWindow& window);
  // Sets the entry's mBackwards for a word placed in the given direction (0 across, 1 down,
  // 2 diagonal down-right, 3 diagonal up-right): the engine's choice in a word search, plain
  // writing otherwise, inverted for the horizontal directions of a right-to-left language.
  static void ApplyTextDirection(LanguageWindow& window, ClueAndAnswer& entry, int direction,
                                 bool backwards);

  QString acrossLabel;
  QString downLabel;
  QString langName;             // display name; the second merge and look-up key
  QString wordSearchLetterSet;  // filler letters; empty draws from A to Z
  QString wordSearchLabel;      // instructions printed below a word-search grid
  bool extractSpaces = false;
  // 0 upper case, 1 lower case, 2 (or any other value) as typed.
  int capitalization = 0;
  QString xmlLangName;  // fixed English name; the first merge and look-up key
  bool animatePuzzleSolving = false;  // never stored
  bool builtInLanguage = false;       // deleting such a set hides it instead
  bool rightToLeftText = false;
  QStringList restrictedWordList;  // kept as typed
  // What the block this set was read from said; the list holding a set says whether it is hidden.
  bool hidden = false;
  bool extractSymbols = false;
  QString extractSymbolSet;  // each code point stands for itself

 private:
  // The document's set, looked up afresh on every call; may be none. An empty list throws
  // std::out_of_range, since a document's language falls back to index 0.
  static LangItem* WindowSet(LanguageWindow& window);
};
