// Words, letter case, the user dictionary and the ignore list, and the user dictionary file.
#include "spelling/DictionaryCore.h"

#include "prefs/Prefs.h"

#include "framework/AtomicFile.h"
#include "framework/CooperativeThread.h"
#include "framework/RegularFile.h"
#include "framework/Text.h"

#include <QChar>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <optional>

Q_LOGGING_CATEGORY(lcSpelling, "wordloom.spelling")

namespace DictionaryCore {

QStringList mUserDictionary;
QStringList mIgnoreWordList;

namespace {

constexpr QChar kWordSeparator = u'\r';

QString UserDictionaryFileName() { return QStringLiteral("User Dictionary (Eng).txt"); }

// The words the file held when it was last read, or was written with when it was last saved;
// what differs from them in memory was learned or removed since.
QStringList gFileWords;

bool IsDelimiterCodePoint(char32_t character) {
  const char32_t lower = QChar::toLower(character);
  const bool letter = lower >= U'a' && lower <= U'z';
  // Every character outside ASCII (typographic quotes and dashes too) belongs to a word.
  return !(letter || lower == U'\'' || lower >= 128);
}

// The code point at a 1-based position, or none (a delimiter) outside the text.
bool IsDelimiterAt(const QList<uint>& characters, int position) {
  if (position < 1 || position > characters.size()) return true;
  return IsDelimiterCodePoint(characters[position - 1]);
}

void BacktrackToWordStart(const QList<uint>& characters, int& position) {
  for (int n = position; n >= 1; --n) {
    if (IsDelimiterAt(characters, n)) {
      position = n;
      return;
    }
    Threads::Yield();
  }
  position = 0;
}

bool IsCapital(const QString& character) { return character.toUpper() == character; }

QString CodePointText(char32_t character) { return QString::fromUcs4(&character, 1); }

QString TitleCase(const QString& word) {
  QString result;
  result.reserve(word.size());
  bool atWordStart = true;
  for (const uint character : word.toUcs4()) {
    if (QChar::isSpace(character)) {
      atWordStart = true;
      result += CodePointText(character);
    } else if (atWordStart && QChar::isLetter(character)) {
      atWordStart = false;
      result += CodePointText(QChar::toTitleCase(character));
    } else {
      result += CodePointText(character);
    }
  }
  return result;
}

QStringList SplitWords(const QString& words) {
  if (words.isEmpty()) return {};
  // The file is ours with carriage returns, but one edited elsewhere may end its lines with
  // CR LF or LF; a line feed kept in a word would make it match nothing.
  static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
  return words.split(kLineBreak);
}

// Every word of from that the list does not hold, letter case ignored.
QStringList WordsMissingFrom(const QStringList& from, const QStringList& list) {
  QStringList missing;
  for (const QString& word : from) {
    if (!FindWord(list, word)) missing << word;
  }
  return missing;
}

bool Fail(QString* errorMessage, const QString& message) {
  qCWarning(lcSpelling).noquote() << message;
  if (errorMessage) *errorMessage = message;
  return false;
}

}  // namespace

bool IsCharDelimiter(const QString& character) {
  if (character.isEmpty()) return true;
  return IsDelimiterCodePoint(character.toUcs4().first());
}

void BacktrackToWordStart(const QString& text, int& position) {
  BacktrackToWordStart(text.toUcs4(), position);
}

QString GetNextWord(const QString& text, int& position) {
  const QList<uint> characters = text.toUcs4();
  const int length = int(characters.size());
  BacktrackToWordStart(characters, position);
  QString word;
  for (int n = position; n <= length; ++n) {
    if (!IsDelimiterAt(characters, n)) {
      word += CodePointText(characters[n - 1]);
    } else if (!word.isEmpty()) {
      position = n;
      return word;
    }
    Threads::Yield();
  }
  position = length + 1;
  return word;
}

QString DelimitTextWithSpace(const QString& text) {
  QString result;
  int position = 1;
  for (;;) {
    const QString word = GetNextWord(text, position);
    if (word.isEmpty()) return result;
    result += word;
    result += u' ';
    Threads::Yield();
  }
}

QString StripPossesives(const QString& word) {
  if (word.endsWith(QStringLiteral("'s"), Qt::CaseSensitive)) return word.chopped(2);
  return word;
}

int AnalyzeCase(const QString& word) {
  const QList<uint> characters = word.toUcs4();
  if (characters.isEmpty()) return 0;
  if (!IsCapital(CodePointText(characters[0]))) return 0;
  if (characters.size() > 1 && IsCapital(CodePointText(characters[1]))) return 1;
  return 2;
}

QString ChangeCase(const QString& word, int caseCode) {
  switch (caseCode) {
    case 1:
      return word.toUpper();
    case 2:
      return TitleCase(word);
    default:
      return word;
  }
}

bool FindWord(const QStringList& list, const QString& word) {
  for (const QString& element : list) {
    if (Text::Equal(element, word)) return true;
    Threads::Yield();
  }
  return false;
}

bool IsWordIgnored(const QString& word) { return FindWord(mIgnoreWordList, word); }

bool IsWordInUserWordList(const QString& word) {
  return IsWordIgnored(word) || FindWord(mUserDictionary, word);
}

QString GetUserDictionary() { return mUserDictionary.join(kWordSeparator); }

void SetUserDictionary(const QString& words) { mUserDictionary = SplitWords(words); }

bool LegacySaveUserDictionary(QString* errorMessage) {
  // A dictionary that was never filled must not wipe a file that could not be read this time.
  if (mUserDictionary.isEmpty() && gFileWords.isEmpty()) return true;
  const std::optional<QString> path = Prefs::LegacyGetPrefsFile(UserDictionaryFileName(), true);
  if (!path) {
    return Fail(errorMessage, QStringLiteral("The user dictionary could not be saved: the system names no configuration folder."));
  }
  const QByteArray bytes = GetUserDictionary().toUtf8();
  if (const QString reason = AtomicFile::Replace(*path, WriteTarget::UsersFile, bytes); !reason.isEmpty()) {
    return Fail(errorMessage, QStringLiteral("The user dictionary could not be saved to \"%1\": %2").arg(*path, reason));
  }
  gFileWords = mUserDictionary;
  return true;
}

bool LegacyLoadUserDictionary(QString* errorMessage) {
  const std::optional<QString> path = Prefs::LegacyGetPrefsFile(UserDictionaryFileName(), false);
  if (!path) return true;
  QString whyNot;
  const std::optional<QByteArray> text = RegularFile::Read(*path, &whyNot);
  if (!text && whyNot.isEmpty()) return true;
  if (!text) return Fail(errorMessage, QStringLiteral("The user dictionary \"%1\" could not be read: %2").arg(*path, whyNot));
  const QStringList fileWords = SplitWords(QString::fromUtf8(*text));
  const QStringList learned = WordsMissingFrom(mUserDictionary, gFileWords);
  const QStringList removed = WordsMissingFrom(gFileWords, mUserDictionary);
  QStringList words = WordsMissingFrom(fileWords, removed);
  words += WordsMissingFrom(learned, fileWords);
  mUserDictionary = words;
  gFileWords = fileWords;
  return true;
}

}  // namespace DictionaryCore
