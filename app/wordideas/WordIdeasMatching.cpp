// The pattern engine of the word-ideas windows: checking and correcting pattern words, their
// length-specific forms, the word lists and the matching.
#include "wordideas/WordIdeas.h"

#include "core/TextHelpers.h"
#include "core/xString.h"
#include "framework/CooperativeThread.h"
#include "shell/FileTypes.h"

namespace {

// Strings, not single QChars, because they are compared with user-perceived characters, which can
// take several code units.
const QString kStar = QStringLiteral("*");
const QString kAny = QStringLiteral("?");
const QString kShared = QStringLiteral("%");

// The leading and trailing runs of stars of a pattern word's characters; a word made only of
// stars is all leading run.
struct StarRuns {
  int leading = 0;
  int trailing = 0;
};

// The trailing run stops where the leading one ended, so no star counts twice: "**a*" gives 2 and
// 1, "***" gives 3 and 0. Counted from both ends, "***" would be searched at up to six characters.
StarRuns FindStarRuns(const QStringList& characters) {
  StarRuns runs;
  const int count = int(characters.size());
  while (runs.leading < count && characters[runs.leading] == kStar) ++runs.leading;
  while (runs.trailing < count - runs.leading && characters[count - 1 - runs.trailing] == kStar) ++runs.trailing;
  return runs;
}

// Walks the positions of the pattern and does not compare the lengths; SuggestWords passes it the
// word list of the pattern's own length.
bool MatchCharacters(const QStringList& pattern, const QStringList& candidate, QString& sharedChar) {
  for (int position = 0; position < pattern.size(); ++position) {
    const QString& symbol = pattern[position];
    const QString letter = position < candidate.size() ? candidate[position] : QString();
    if (symbol == kShared) {
      // Set even if a later position fails, so the value counts only when the result is true.
      // "ca%" against "cat" gives "t".
      sharedChar = letter;
    } else if (symbol != kAny && symbol.compare(letter, Qt::CaseInsensitive) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Corrects in two passes, first the stars between the outer runs, then each "%" after the first:
// "*a*b%c%*" becomes "*a?b%c?*". The corrected form passes when checked again.
bool WordIdeas::IsPatternValid(QString& pattern) {
  QStringList characters = xString(pattern).GetData();
  const StarRuns runs = FindStarRuns(characters);
  bool wellFormed = true;
  for (int position = runs.leading; position < int(characters.size()) - runs.trailing; ++position) {
    if (characters[position] == kStar) {
      characters[position] = kAny;
      wellFormed = false;
    }
  }
  bool sharedSeen = false;
  for (QString& character : characters) {
    if (character != kShared) continue;
    if (sharedSeen) {
      character = kAny;
      wellFormed = false;
    }
    sharedSeen = true;
  }
  if (!wellFormed) pattern = characters.join(QString());
  return wellFormed;
}

QStringList WordIdeas::GetLengthSpecificPatterns(const QString& pattern) {
  const QStringList characters = xString(pattern).GetData();
  const StarRuns runs = FindStarRuns(characters);
  const QString core = characters.mid(runs.leading, characters.size() - runs.leading - runs.trailing).join(QString());
  QStringList patterns;
  for (int leading = runs.leading; leading >= 0; --leading) {
    for (int trailing = runs.trailing; trailing >= 0; --trailing) {
      patterns << Globals::RepeatString(kAny, leading) + core + Globals::RepeatString(kAny, trailing);
    }
  }
  return patterns;
}

QStringList WordIdeas::LoadWordListOfLength(int length, const QString& language) {
  // The bundle refuses a name with a path separator or "..", so a language code cannot lead
  // the search out of the data folder.
  QString text = AppFiles::GetStringResourceNamed(QStringLiteral("wordList_") + language + Globals::IntStr(length) +
                                                  QStringLiteral(".txt"));
  // Splitting an empty text would give one empty candidate instead of none.
  if (text.isEmpty()) return {};
  // Has to come before the lone carriage returns are replaced, or each "\r\n" would turn into two
  // line feeds with an empty candidate between them.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text.split(QLatin1Char('\n'));
}

bool WordIdeas::MatchPatternToWord(const QString& pattern, const QString& candidate, QString& sharedChar) {
  return MatchCharacters(xString(pattern).GetData(), xString(candidate).GetData(), sharedChar);
}

int WordIdeas::MatchPatternToList(const QString& pattern, const QStringList& candidates, WordIdeasResults& results,
                                  int patternIndex, int limit) {
  // Split once here, where calling MatchPatternToWord would split the pattern again for each
  // candidate.
  const QStringList symbols = xString(pattern).GetData();
  int count = results.Count();
  for (const QString& candidate : candidates) {
    Threads::Yield();
    // New for each candidate, so that no character is carried over from the one before.
    QString sharedChar;
    if (!MatchCharacters(symbols, xString(candidate).GetData(), sharedChar)) continue;
    // Words with the same shared character go into one entry, whichever pattern word they fit. The
    // pointer is used at once, before another Add can move the entries.
    StringListPair* pair = results.Find(sharedChar);
    if (pair == nullptr) pair = &results.Add(sharedChar);
    pair->AddString(candidate, patternIndex);
    if (++count >= limit) break;
  }
  return count;
}

WordIdeasResults WordIdeas::SuggestWords(WordIdeasResults results, const QStringList& patterns, int index, int limit,
                                         const QString& language) {
  if (index < 0 || index >= patterns.size()) return results;
  for (const QString& pattern : GetLengthSpecificPatterns(patterns[index])) {
    Threads::Yield();
    const QStringList candidates = LoadWordListOfLength(xString(pattern).Len(), language);
    // Reaching the limit also ends the search of the remaining lengths.
    if (MatchPatternToList(pattern, candidates, results, index, limit) >= limit) break;
  }
  return results;
}
