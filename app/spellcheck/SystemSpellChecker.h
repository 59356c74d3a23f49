#pragma once
// The system spell checker: Hunspell with the dictionaries installed on the system (folders such
// as /usr/share/hunspell), reached through a seam so that tests put a checker of their own in its
// place. One checker and its language serve every document window, like the spelling panel.
#include "framework/Seam.h"

#include <QString>
#include <QStringList>

#include <future>
#include <memory>

class LangItem;

class SystemSpellCheckerService {
 public:
  virtual ~SystemSpellCheckerService() = default;
  // Whether a dictionary for the language code (for example "en_US", "nl") can be loaded.
  virtual bool HasDictionary(const QString& language) = 0;
  // Switches to the language's dictionary; an empty code or one without a dictionary leaves no
  // dictionary loaded. Languages() names the codes that have one.
  virtual void SetLanguage(const QString& language) = 0;
  // The code of the loaded dictionary; empty when none is loaded.
  virtual QString Language() = 0;
  virtual QStringList Languages() = 0;
  // Whether the loaded dictionary rejects the word; false without a dictionary.
  virtual bool IsMisspelled(const QString& word) = 0;
  // The dictionary's guesses for the word, best first.
  virtual QStringList Guesses(const QString& word) = 0;
  // Starts reading the language's dictionary beside the program while none is loaded, so that
  // the first SetLanguage to it finds it read; a checker that reads at once does nothing here.
  virtual void Preload(const QString& /*language*/) {}
};

template <>
SystemSpellCheckerService& Seam::RealService<SystemSpellCheckerService>();

// The real service: Hunspell over the dictionaries (a code's ".aff" and ".dic" files) in the
// folders, searched in order.
class HunspellSpellChecker : public SystemSpellCheckerService {
 public:
  // The system's dictionary folders.
  static QStringList SystemDictionaryFolders();

  explicit HunspellSpellChecker(QStringList folders = SystemDictionaryFolders());
  ~HunspellSpellChecker() override;
  HunspellSpellChecker(const HunspellSpellChecker&) = delete;
  HunspellSpellChecker& operator=(const HunspellSpellChecker&) = delete;

  bool HasDictionary(const QString& language) override;
  void SetLanguage(const QString& language) override;
  QString Language() override { return mLanguage; }
  QStringList Languages() override;
  bool IsMisspelled(const QString& word) override;
  QStringList Guesses(const QString& word) override;
  void Preload(const QString& language) override;

 private:
  struct Loaded;
  // The dictionary's path without its extension, or empty when no folder holds both files.
  QString DictionaryBase(const QString& language) const;
  // Reads the dictionary at the path without its extension; on any thread.
  static std::unique_ptr<Loaded> ReadDictionary(const QString& base);
  // The dictionary being read beside the program, once read: the checker's to use or drop.
  std::unique_ptr<Loaded> TakePreloaded();

  QStringList mFolders;
  QString mLanguage;
  Loaded* mLoaded = nullptr;
  QString mPreloadLanguage;
  std::future<std::unique_ptr<Loaded>> mPreload;
};

namespace SystemSpellChecker {

// The checker's language for a language set, by its English name (letter case ignored):
// Dutch "nl", English "en_US", French "fr_FR", German "de_DE", Italian "it_IT", Portuguese
// "pt_PT", Spanish "es_ES", Swedish "sv_SE", any other name "en_US"; empty for no set.
QString GetLanguageAbbreviation(const LangItem* item);
// Sets the checker's language; empty leaves none.
void SetDictionary(const QString& language);
// Nothing for no set; otherwise the set's language.
void SetDictionaryFromLangItem(const LangItem* item);
QString GetDictionary();
// Whether the checker flags the word. Typographic apostrophes become plain ones first, as the
// dictionaries spell them.
bool FindNextMisspelling(const QString& word);
QStringList Guesses(const QString& word);
// The word with its typographic apostrophes (U+2019, U+2018) made plain.
QString NormaliseApostrophes(QString word);

}  // namespace SystemSpellChecker
