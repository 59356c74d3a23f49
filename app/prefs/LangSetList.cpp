// The two program-wide lists of language sets: the built-in sets, the merge of every block read,
// the look-ups by name and the unique name of a new set.
#include "prefs/Prefs.h"

#include "prefs/PrefsApplication.h"
#include "prefs/SettingsGlobals.h"
#include "core/XMLToolbox.h"

#include "framework/CooperativeThread.h"
#include "framework/RegularFile.h"
#include "framework/Resources.h"
#include "framework/SystemLog.h"
#include "framework/Text.h"
#include "model/InputLimits.h"

#include <algorithm>

namespace Prefs {

LangItemList gLangSet;
LangItemList gHiddenLangSet;

namespace {

const QString kDefaultLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// The built-in default sets, read once; a missing resource gives no sets for the whole run.
const QByteArray& BuiltInDefaultText() {
  static const QByteArray text =
      RegularFile::Read(Resources::Path(QStringLiteral("LANGSETFILE_DEFAULT_EN.txt"))).value_or(QByteArray());
  return text;
}

// Hands every LangSet block of the text to LoadLangItem, first to last. The walk ends only
// where no further whole block follows: an empty block in a damaged file is skipped and logged,
// so the sets after it (the user's own among them) are still read.
void LoadLangSetBlocks(const QByteArray& text) {
  int position = 0;
  for (;;) {
    const int blockStart = position;
    const QByteArray content = XMLToolbox::GetXMLTagRegion(text, "LangSet", position);
    if (position == blockStart) break;
    if (content.isEmpty()) {
      SystemLog::Write(SystemLogLevel::Warning,
                       QStringLiteral("An empty language set was skipped; the sets after it are read."));
    } else {
      QStringList shortened;
      LoadLangItem(content, shortened);
      if (!shortened.isEmpty()) {
        SystemLog::Write(SystemLogLevel::Warning,
                         QStringLiteral("Some texts of a language set are longer than Wordloom takes; they were "
                                        "shortened. ") +
                             InputLimits::Summary(shortened));
      }
    }
    Threads::Yield();
  }
}

// Whether a set answers to the name, by either of its names; an empty place answers to none.
bool NamedBy(const std::shared_ptr<LangItem>& set, const QString& name) {
  return set && (Text::Equal(name, set->xmlLangName) || Text::Equal(name, set->langName));
}

void UpdateFrom(LangItem& visible, const LangItem& read) {
  if (visible.langName.isEmpty()) visible.langName = read.langName;
  visible.extractSpaces = read.extractSpaces;
  visible.capitalization = read.capitalization;
  visible.rightToLeftText = read.rightToLeftText;
  if (!read.extractSymbolSet.isEmpty()) {
    visible.extractSymbols = read.extractSymbols;
    visible.extractSymbolSet = read.extractSymbolSet;
  }
  if (!read.acrossLabel.isEmpty()) visible.acrossLabel = read.acrossLabel;
  if (!read.downLabel.isEmpty()) visible.downLabel = read.downLabel;
  if (!read.wordSearchLabel.isEmpty()) visible.wordSearchLabel = read.wordSearchLabel;
  if (!read.wordSearchLetterSet.isEmpty()) visible.wordSearchLetterSet = read.wordSearchLetterSet;
  if (!read.restrictedWordList.isEmpty()) visible.restrictedWordList = read.restrictedWordList;
}

}  // namespace

bool LoadDefaultLangSetsIfNeeded() {
  const QByteArray& text = BuiltInDefaultText();
  if (!gLangSet.empty()) return false;
  LoadLangSetBlocks(text);
  Globals::gNewPuzzleDefaultLanguage = FindLangNum(QStringLiteral("English"));
  return true;
}

void LoadLanguages(const QByteArray& text) {
  gLangSet.clear();
  gHiddenLangSet.clear();
  LoadDefaultLangSetsIfNeeded();
  // Stored blocks merge over the built-in sets: changes of a built-in set are carried into it,
  // the user's own sets are appended, and hidden blocks hide the built-in sets again.
  LoadLangSetBlocks(text);
  LoadDefaultLangSetsIfNeeded();
  QString name = QString::fromUtf8(XMLToolbox::GetXMLTagRegion(text, "ActiveLanguageString"));
  if (name.isEmpty()) name = QStringLiteral("English");
  Globals::gNewPuzzleDefaultLanguage = FindLangNum(name);
  Application().LoadActiveLanguagePopups();
}

int MergePref(const std::shared_ptr<LangItem>& set) {
  const QString key = set->xmlLangName.isEmpty() ? set->langName : set->xmlLangName;
  for (size_t i = 0; i < gLangSet.size(); ++i) {
    if (!NamedBy(gLangSet[i], key)) {
      Threads::Yield();
      continue;
    }
    if (set->hidden) {
      gHiddenLangSet.push_back(gLangSet[i]);
      gLangSet.erase(gLangSet.begin() + i);
      return -1;
    }
    UpdateFrom(*gLangSet[i], *set);
    return int(i);
  }
  if (set->hidden) return -1;
  if (set->wordSearchLetterSet.isEmpty()) set->wordSearchLetterSet = kDefaultLetters;
  gLangSet.push_back(set);
  return int(gLangSet.size()) - 1;
}

namespace {

// Whether two sets give a puzzle the same headings, letters, rules and restricted words.
bool SameContents(const LangItem& one, const LangItem& other) {
  return one.acrossLabel == other.acrossLabel && one.downLabel == other.downLabel &&
         one.wordSearchLetterSet == other.wordSearchLetterSet && one.wordSearchLabel == other.wordSearchLabel &&
         one.extractSpaces == other.extractSpaces && one.capitalization == other.capitalization &&
         one.rightToLeftText == other.rightToLeftText && one.restrictedWordList == other.restrictedWordList &&
         one.extractSymbols == other.extractSymbols && one.extractSymbolSet == other.extractSymbolSet;
}

// Whether the name is the base followed by one "*" or more, as MakeLanguageItemUnique names a
// set apart.
bool NamedApartFrom(const QString& name, const QString& base) {
  if (name.size() <= base.size() || !Text::Equal(name.left(base.size()), base)) return false;
  return std::all_of(name.begin() + base.size(), name.end(), [](QChar c) { return c == u'*'; });
}

}  // namespace

int MergeDocumentSet(const std::shared_ptr<LangItem>& set) {
  if (set->hidden) return -1;
  const QString key = set->xmlLangName.isEmpty() ? set->langName : set->xmlLangName;
  const int named = FindLangNumCore(key);
  if (named < 0) return MergePref(set);
  // What a merge would have made of the user's set is what the document asks for.
  LangItem asked = *gLangSet[size_t(named)];
  UpdateFrom(asked, *set);
  if (SameContents(asked, *gLangSet[size_t(named)])) return named;
  const QString base = gLangSet[size_t(named)]->langName.isEmpty() ? key : gLangSet[size_t(named)]->langName;
  for (size_t i = 0; i < gLangSet.size(); ++i) {
    if (NamedApartFrom(gLangSet[i]->langName, base) && SameContents(*gLangSet[i], asked)) return int(i);
    Threads::Yield();
  }
  auto own = std::make_shared<LangItem>(asked);
  own->langName = base;
  own->builtInLanguage = false;
  own->hidden = false;
  MakeLanguageItemUnique(*own);
  // Its fixed name is its own as well, so that the preferences never merge it into the user's.
  own->xmlLangName = own->langName;
  gLangSet.push_back(own);
  return int(gLangSet.size()) - 1;
}

void MakeLanguageItemUnique(LangItem& set) {
  // The name must differ from both names of every set, hidden ones included: at the next start
  // a stored set is merged by name, so one named like another set would be merged into it (or
  // hidden with it) and lost. A set already put in a list does not clash with itself; counting
  // it would rename it for ever.
  const auto taken = [&set] {
    for (const LangItemList* list : {&gLangSet, &gHiddenLangSet}) {
      for (const auto& other : *list) {
        if (other.get() != &set && NamedBy(other, set.langName)) return true;
      }
    }
    return false;
  };
  while (taken()) {
    set.langName += u'*';
    Threads::Yield();
  }
}

int FindLangNumCore(const QString& name) {
  const int last = int(gLangSet.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    if (NamedBy(gLangSet[i], name)) return i;
    Threads::Yield();
  }
  return -1;
}

int FindLangNum(const QString& name) {
  const int found = FindLangNumCore(name);
  if (ValidLangIndex(found)) return found;
  if (ValidLangIndex(Globals::gNewPuzzleDefaultLanguage)) return Globals::gNewPuzzleDefaultLanguage;
  const int english = FindLangNumCore(QStringLiteral("English"));
  if (ValidLangIndex(english)) return english;
  return 0;
}

bool ValidLangIndex(int index) { return index >= 0 && index < int(gLangSet.size()); }

}  // namespace Prefs
