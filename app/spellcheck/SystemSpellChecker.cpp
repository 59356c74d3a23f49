/*
 * Checks words with Hunspell, using dictionaries found as pairs of .aff and .dic files in a list
 * of folders. SetLanguage loads a dictionary, or takes over one that Preload has been reading on
 * another thread, and IsMisspelled and Guesses then work on it. The SystemSpellChecker functions
 * at the end send their requests to whichever service the Seam has current, after turning curly
 * apostrophes into straight ones.
 */
#include "spellcheck/SystemSpellChecker.h"

#include "prefs/LangItem.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

#include <array>
#include <memory>
#include <optional>

// Hunspell works on bytes in its dictionary's encoding, so the two are kept together and every
// word is converted on the way in and out.
struct HunspellSpellChecker::Loaded {
  std::unique_ptr<Hunspell> checker;
  // The dictionary's own encoding; Latin-1 when Qt does not know it.
  std::optional<QStringConverter::Encoding> encoding;

  std::string Encode(const QString& text) const {
    if (encoding) {
      QStringEncoder encoder(*encoding);
      const QByteArray bytes = encoder.encode(text);
      return bytes.toStdString();
    }
    return text.toLatin1().toStdString();
  }
  QString Decode(const std::string& bytes) const {
    if (encoding) {
      QStringDecoder decoder(*encoding);
      return decoder.decode(QByteArray::fromStdString(bytes));
    }
    return QString::fromLatin1(bytes);
  }
};

// A tenth of a second and more: the word list is parsed whole.
std::unique_ptr<HunspellSpellChecker::Loaded> HunspellSpellChecker::ReadDictionary(const QString& base) {
  // Runs on the preload thread as well as on the caller's, so it works from its argument alone and
  // must not touch the checker's members.
  auto loaded = std::make_unique<HunspellSpellChecker::Loaded>();
  const QByteArray aff = QFile::encodeName(base + QStringLiteral(".aff"));
  const QByteArray dic = QFile::encodeName(base + QStringLiteral(".dic"));
  loaded->checker = std::make_unique<Hunspell>(aff.constData(), dic.constData());
  const QString encodingName = QString::fromStdString(loaded->checker->get_dict_encoding());
  loaded->encoding = QStringConverter::encodingForName(encodingName.toLatin1().constData());
  return loaded;
}

QStringList HunspellSpellChecker::SystemDictionaryFolders() {
  return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell/dicts"),
          QStringLiteral("/usr/share/myspell")};
}

HunspellSpellChecker::HunspellSpellChecker(QStringList folders) : mFolders(std::move(folders)) {}

HunspellSpellChecker::~HunspellSpellChecker() {
  // Waits for a dictionary still being read, then drops it.
  TakePreloaded();
  delete mLoaded;
}

QString HunspellSpellChecker::DictionaryBase(const QString& language) const {
  // A code is a file name: nothing that could lead out of the folder.
  if (language.isEmpty() || language.contains(QLatin1Char('/')) || language.startsWith(QLatin1Char('.')))
    return QString();
  for (const QString& folder : mFolders) {
    const QString base = QDir(folder).filePath(language);
    // Hunspell needs both files: a folder with en_US.dic but no en_US.aff is passed over, and the
    // first folder with the pair wins.
    if (QFileInfo::exists(base + QStringLiteral(".aff")) && QFileInfo::exists(base + QStringLiteral(".dic")))
      return base;
  }
  return QString();
}

bool HunspellSpellChecker::HasDictionary(const QString& language) { return !DictionaryBase(language).isEmpty(); }

void HunspellSpellChecker::SetLanguage(const QString& language) {
  if (mLoaded && language == mLanguage) return;
  // Copied first, because TakePreloaded clears the member.
  const QString preloaded = mPreloadLanguage;
  std::unique_ptr<Loaded> loaded = TakePreloaded();
  delete mLoaded;
  mLoaded = nullptr;
  mLanguage.clear();
  const QString base = DictionaryBase(language);
  // Without a dictionary the checker stays unloaded: no word counts as misspelled and there are no
  // guesses. As mLoaded is null, the next call looks for the files again, even for the same
  // language.
  if (base.isEmpty()) return;
  // A preload for another language is of no use: if fr_FR was read ahead and de_DE is asked for,
  // the call has waited for fr_FR and now reads de_DE itself.
  if (!loaded || preloaded != language) loaded = ReadDictionary(base);
  mLoaded = loaded.release();
  mLanguage = language;
}

// Only while no dictionary is loaded: the checker then uses no Hunspell of its own while the
// other is read, and the program holds one dictionary at a time.
void HunspellSpellChecker::Preload(const QString& language) {
  // A preload that has finished but has not been taken still counts as valid, so a second one does
  // not start before SetLanguage collects the first.
  if (mLoaded || mPreload.valid()) return;
  const QString base = DictionaryBase(language);
  if (base.isEmpty()) return;
  mPreloadLanguage = language;
  // The async policy forces a separate thread; the default policy could put the reading off until
  // get. The path is captured by value because this call returns before the reading ends.
  mPreload = std::async(std::launch::async, [base] { return ReadDictionary(base); });
}

std::unique_ptr<HunspellSpellChecker::Loaded> HunspellSpellChecker::TakePreloaded() {
  mPreloadLanguage.clear();
  if (!mPreload.valid()) return nullptr;
  // Blocks until the reading is done and leaves the future invalid, which lets Preload start
  // again.
  return mPreload.get();
}

QStringList HunspellSpellChecker::Languages() {
  QSet<QString> seen;
  QStringList languages;
  for (const QString& folder : mFolders) {
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.dic")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
      const QString code = QFileInfo(file).completeBaseName();
      // Skips a code already found in an earlier folder, and a .dic file with no .aff beside it in
      // any of the folders.
      if (seen.contains(code) || !HasDictionary(code)) continue;
      seen.insert(code);
      languages << code;
    }
  }
  // Each folder's files come sorted, but the folders are joined one after another, so the whole
  // list is sorted again.
  languages.sort();
  return languages;
}

bool HunspellSpellChecker::IsMisspelled(const QString& word) {
  // With no dictionary loaded every word passes, so a missing dictionary does not flag the whole
  // text.
  if (!mLoaded || word.isEmpty()) return false;
  return !mLoaded->checker->spell(mLoaded->Encode(word));
}

QStringList HunspellSpellChecker::Guesses(const QString& word) {
  QStringList guesses;
  if (!mLoaded || word.isEmpty()) return guesses;
  for (const std::string& guess : mLoaded->checker->suggest(mLoaded->Encode(word))) {
    const QString text = mLoaded->Decode(guess);
    if (!text.isEmpty()) guesses << text;
  }
  return guesses;
}

template <>
SystemSpellCheckerService& Seam::RealService<SystemSpellCheckerService>() {
  // Made at the first call and kept until the program ends, so its callers share one loaded
  // dictionary.
  static HunspellSpellChecker checker;
  return checker;
}

namespace SystemSpellChecker {

// Matches the name without regard to case: "german" gives de_DE. A name outside the table gives
// en_US, while a null item gives an empty code.
QString GetLanguageAbbreviation(const LangItem* item) {
  if (!item) return QString();
  static const std::array<std::pair<const char*, const char*>, 8> kLanguages = {{
      {"Dutch", "nl"},
      {"English", "en_US"},
      {"French", "fr_FR"},
      {"German", "de_DE"},
      {"Italian", "it_IT"},
      {"Portuguese", "pt_PT"},
      {"Spanish", "es_ES"},
      {"Swedish", "sv_SE"},
  }};
  for (const auto& [name, code] : kLanguages) {
    if (item->xmlLangName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return QLatin1String(code);
  }
  return QStringLiteral("en_US");
}

void SetDictionary(const QString& language) { Seam::Current<SystemSpellCheckerService>().SetLanguage(language); }

void SetDictionaryFromLangItem(const LangItem* item) {
  // A null item keeps the dictionary in use; passing on its empty code would make the Hunspell
  // checker unload it.
  if (item) SetDictionary(GetLanguageAbbreviation(item));
}

QString GetDictionary() { return Seam::Current<SystemSpellCheckerService>().Language(); }

// Maps the curly quotes U+2019 and U+2018 to the plain apostrophe, one character for one, so the
// word keeps its length.
QString NormaliseApostrophes(QString word) {
  word.replace(QChar(0x2019), QLatin1Char('\''));
  word.replace(QChar(0x2018), QLatin1Char('\''));
  return word;
}

// Judges the one word it is given and searches no further; true means misspelled.
bool FindNextMisspelling(const QString& word) {
  return Seam::Current<SystemSpellCheckerService>().IsMisspelled(NormaliseApostrophes(word));
}

QStringList Guesses(const QString& word) {
  return Seam::Current<SystemSpellCheckerService>().Guesses(NormaliseApostrophes(word));
}

}  // namespace SystemSpellChecker
