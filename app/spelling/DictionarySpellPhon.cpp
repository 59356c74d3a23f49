// The phonetic dictionary and the suggestions of the built-in spell checker.
#include "spelling/DictionarySpellPhon.h"

#include "spelling/DictionaryCore.h"

#include "framework/CooperativeThread.h"
#include "framework/RegularFile.h"
#include "framework/Resources.h"
#include "framework/Text.h"

#include <QByteArrayView>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>


namespace DictionarySpellPhon {

QList<SpellingSuggestion> mSuggestions;

namespace {

// Words are compared on their first bytes only; the limit of the distance grows with the length.
constexpr int kComparedBytes = 28;
constexpr int kMostSuggestions = 10;

// The resource's text and, for each code, its word list as a slice of that text.
struct PhoneticDictionary {
  QByteArray mPhoneticWordsString;
  QHash<QByteArrayView, QByteArrayView> mWordLists;

  std::optional<QStringList> Words(const QString& code) const {
    const QByteArray key = code.toUtf8();
    const auto found = mWordLists.constFind(QByteArrayView(key));
    if (found == mWordLists.constEnd()) return std::nullopt;
    // An empty word list holds no words.
    if (found->isEmpty()) return QStringList();
    return QString::fromUtf8(*found).split(u' ');
  }
};

// Shared, so that a check that yields keeps the dictionary it started with.
std::shared_ptr<const PhoneticDictionary> mPhoneticDictionary;

// The word's first bytes in a buffer, and how many of them take part.
int CopyComparedBytes(const QString& word, std::array<char, kComparedBytes>& buffer) {
  const QByteArray bytes = word.toUtf8();
  const int length = int(std::min<qsizetype>(kComparedBytes, bytes.size()));
  std::memcpy(buffer.data(), bytes.constData(), size_t(length));
  return length;
}

}  // namespace

void LoadPhonDictionary() {
  const QString path = Resources::Path(QStringLiteral("PhoneticDict.txt"));
  LoadPhonDictionary(RegularFile::Read(path).value_or(QByteArray()));
}

void LoadPhonDictionary(const QByteArray& text) {
  auto dictionary = std::make_shared<PhoneticDictionary>();
  dictionary->mPhoneticWordsString = text;
  const QByteArrayView all(dictionary->mPhoneticWordsString);
  qsizetype start = 0;
  for (;;) {
    qsizetype end = all.indexOf('\r', start);
    if (end < 0) end = all.size();
    const QByteArrayView line = all.sliced(start, end - start);
    const qsizetype slash = line.indexOf('/');
    if (slash < 0) {
      dictionary->mWordLists.insert(line, QByteArrayView());
    } else {
      const QByteArrayView rest = line.sliced(slash + 1);
      const qsizetype secondSlash = rest.indexOf('/');
      dictionary->mWordLists.insert(line.first(slash), secondSlash < 0 ? rest : rest.first(secondSlash));
    }
    Threads::Yield();
    if (end == all.size()) break;
    start = end + 1;
  }
  mPhoneticDictionary = std::move(dictionary);
}

bool IsPhonDictionaryLoaded() { return mPhoneticDictionary != nullptr; }

void UnloadPhonDictionary() { mPhoneticDictionary.reset(); }

void AddSuggestion(QList<SpellingSuggestion>& suggestions, const QString& word, double score) {
  qsizetype place = suggestions.size();
  for (qsizetype i = 0; i < suggestions.size(); ++i) {
    if (Text::Equal(suggestions[i].word, word)) return;
    if (score < suggestions[i].score) {
      place = i;
      break;
    }
    Threads::Yield();
  }
  suggestions.insert(place, SpellingSuggestion(word, score));
}

void CutSuggestions(QList<SpellingSuggestion>& suggestions) {
  const qsizetype last = std::min<qsizetype>(kMostSuggestions - 1, suggestions.size() - 1);
  qsizetype kept = last + 1;
  double previous = 0;
  for (qsizetype k = 0; k <= last; ++k) {
    if (previous != 0 && suggestions[k].score > previous + 1) {
      kept = k;
      break;
    }
    previous = suggestions[k].score;
  }
  suggestions.erase(suggestions.begin() + kept, suggestions.end());
}

bool SuggestSpelling(const QString& word, QList<SpellingSuggestion>* suggestions) {
  using namespace DictionaryCore;
  if (IsWordInUserWordList(word)) return false;
  const int caseCode = AnalyzeCase(word);
  const QString stripped = StripPossesives(word);
  if (!mPhoneticDictionary) LoadPhonDictionary();
  const std::shared_ptr<const PhoneticDictionary> dictionary = mPhoneticDictionary;

  const QString lower = stripped.toLower();
  QString primary;
  QString secondary;
  Metaphone(lower, primary, secondary);
  QStringList candidates;
  if (std::optional<QStringList> words = dictionary->Words(primary)) {
    candidates = *words;
    if (FindWord(candidates, lower)) return false;
  }

  std::array<char, kComparedBytes> checked{};
  const int checkedLength = CopyComparedBytes(lower, checked);
  const double limit = checkedLength / 3 + 1;
  if (!Text::Equal(secondary, primary)) {
    if (std::optional<QStringList> words = dictionary->Words(secondary)) candidates += *words;
  }

  // Built apart and published at the end, so a check that runs during this one's yields
  // cannot mix its suggestions into these.
  QList<SpellingSuggestion> found;
  std::array<char, kComparedBytes> candidateBytes{};
  for (const QString& candidate : candidates) {
    // Two spaces in a row or one at the end of a word list make an empty candidate; suggested,
    // it would let a Replace delete the word.
    if (candidate.isEmpty()) continue;
    const int candidateLength = CopyComparedBytes(candidate, candidateBytes);
    const double distance =
        HighResEditDistance(checked.data(), checkedLength, candidateBytes.data(), candidateLength, limit);
    AddSuggestion(found, ChangeCase(candidate, caseCode), distance);
  }
  CutSuggestions(found);
  mSuggestions = found;
  if (suggestions) *suggestions = found;
  return true;
}

}  // namespace DictionarySpellPhon
