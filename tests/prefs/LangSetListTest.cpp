/*
 * Checks the visible and hidden lists of language sets and how they are built at start.
 * LoadLanguages discards what both lists held, loads the built-in sets, merges the stored blocks
 * over them and then looks up the active language by name. A merge updates a matching visible set
 * in place, appends an unknown one, or moves the match to the hidden list if the set read is
 * marked hidden. Finding free names and falling back from an unknown language are covered too. The
 * lists and the default index are shared globals, and positions shift when a set is hidden.
 */
#include "prefs/Prefs.h"

#include "PrefsTestSupport.h"
#include "prefs/SettingsGlobals.h"

#include "framework/Resources.h"
#include "framework/SystemLog.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace PrefsTest;

namespace {

// In the order of the resource, so a position here is the set's index after loading; the tests
// drop the last one, Svenska, with mid(0, 7).
const QStringList kBuiltInNames = {
    "English", QStringLiteral("Espa\u00F1ol"), QStringLiteral("Fran\u00E7ais"), "Deutsch",
    "Italiano", "Nederlands", QStringLiteral("Portugu\u00EAs"), "Svenska"};

class LangSetListTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSettings(); }
  void TearDown() override { ResetSettings(); }

  // Merges a set that a block would have given.
  int Merge(const std::shared_ptr<LangItem>& set) { return Prefs::MergePref(set); }
  std::shared_ptr<LangItem> Hidden(const QString& xml, const QString& name) {
    auto set = MakeSet(xml, name);
    set->hidden = true;
    return set;
  }

  // Stands in for the running application and counts the popup reloads that LoadLanguages sets
  // off.
  InstalledApplication installed;
};

TEST_F(LangSetListTest, NewSetIsAppendedWithDefaultFillerLetters) {
  AddVisible("English", "English");
  auto set = MakeSet("Klingon", "tlhIngan");
  // The merge returns the set's index in the visible list and stores the object it was given, not
  // a copy. An empty letter set becomes A to Z; a filled one stays.
  EXPECT_EQ(Merge(set), 1);
  EXPECT_EQ(Prefs::gLangSet[1], set);
  EXPECT_EQ(set->wordSearchLetterSet, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  auto own = MakeSet("Own", "Own");
  own->wordSearchLetterSet = "XYZ";
  EXPECT_EQ(Merge(own), 2);
  EXPECT_EQ(own->wordSearchLetterSet, "XYZ");
}

TEST_F(LangSetListTest, ChangedSetUpdatesTheVisibleSetFieldByField) {
  auto visible = AddVisible("English", "English");
  visible->builtInLanguage = true;
  visible->acrossLabel = "Across";
  visible->downLabel = "Down";
  visible->wordSearchLabel = "Find";
  visible->wordSearchLetterSet = "ABC";
  visible->restrictedWordList = QStringList{"old"};
  visible->extractSymbols = true;
  visible->extractSymbolSet = "-";

  auto read = MakeSet("ENGLISH", "Anglais");  // names in other letter case still match
  read->acrossLabel = "Horizontal";
  read->extractSpaces = true;
  read->capitalization = 2;
  read->rightToLeftText = true;
  // Flags such as this one are taken over even when false, so the visible set's true is turned
  // off, while empty texts and lists leave the old value. builtInLanguage and animatePuzzleSolving
  // keep their values.
  read->extractSymbols = false;
  read->extractSymbolSet = "+";
  read->animatePuzzleSolving = true;

  EXPECT_EQ(Merge(read), 0);
  ASSERT_EQ(Prefs::gLangSet.size(), 1u);
  EXPECT_EQ(Prefs::gLangSet[0], visible);  // the same object every holder sees
  EXPECT_EQ(visible->xmlLangName, "English");
  EXPECT_EQ(visible->langName, "English");  // kept: only an empty display name is taken
  EXPECT_TRUE(visible->builtInLanguage);
  EXPECT_EQ(visible->acrossLabel, "Horizontal");
  EXPECT_EQ(visible->downLabel, "Down");  // empty in the set read
  EXPECT_EQ(visible->wordSearchLabel, "Find");
  EXPECT_EQ(visible->wordSearchLetterSet, "ABC");
  EXPECT_EQ(visible->restrictedWordList, QStringList{"old"});  // an empty list changes nothing
  EXPECT_TRUE(visible->extractSpaces);
  EXPECT_EQ(visible->capitalization, 2);
  EXPECT_TRUE(visible->rightToLeftText);
  EXPECT_FALSE(visible->extractSymbols);
  EXPECT_EQ(visible->extractSymbolSet, "+");
  EXPECT_FALSE(visible->animatePuzzleSolving);

  auto words = MakeSet("English", "");
  words->restrictedWordList = QStringList{"new", "words"};
  Merge(words);
  EXPECT_EQ(visible->restrictedWordList, (QStringList{"new", "words"}));
}

TEST_F(LangSetListTest, EmptyDisplayNameIsFilledByTheMerge) {
  auto visible = AddVisible("English", "");
  Merge(MakeSet("English", "Anglais"));
  EXPECT_EQ(visible->langName, "Anglais");
}

// The key is xmlLangName, or the display name when that is empty. It is compared with both names
// of the visible sets without regard to case, accented letters included.
TEST_F(LangSetListTest, MergeKeyMatchesEitherNameOfAVisibleSet) {
  AddVisible("English", "English");
  AddVisible("Spanish", QStringLiteral("Espa\u00F1ol"));
  // Without an xmlLangName the display name is the key, and it may equal another set's name.
  EXPECT_EQ(Merge(MakeSet("", QStringLiteral("ESPA\u00D1OL"))), 1);
  EXPECT_EQ(Merge(MakeSet("", "spanish")), 1);
  // With one, the display name read plays no part.
  EXPECT_EQ(Merge(MakeSet("Other", "English")), 2);
}

TEST_F(LangSetListTest, SetWithoutNamesMergesIntoTheFirstNamelessSet) {
  AddVisible("English", "English");
  EXPECT_EQ(Merge(MakeSet("", "")), 1);  // none yet: appended with empty names
  AddVisible("Spanish", "Spanish");
  EXPECT_EQ(Merge(MakeSet("", "")), 1);
  EXPECT_EQ(Prefs::gLangSet.size(), 3u);
}

TEST_F(LangSetListTest, HiddenSetMovesTheMatchingVisibleSet) {
  AddVisible("English", "English");
  auto spanish = AddVisible("Spanish", "Spanish");
  AddVisible("German", "Deutsch");
  // The result is -1 both when a set is moved to the hidden list and when nothing matches, so it
  // does not tell the two apart.
  EXPECT_EQ(Merge(Hidden("spanish", "")), -1);
  EXPECT_EQ(VisibleNames(), (QStringList{"English", "Deutsch"}));
  ASSERT_EQ(Prefs::gHiddenLangSet.size(), 1u);
  EXPECT_EQ(Prefs::gHiddenLangSet[0], spanish);  // the visible set itself, not the one read
  EXPECT_EQ(Prefs::FindLangNumCore("German"), 1);  // the sets after it move up

  EXPECT_EQ(Merge(Hidden("Klingon", "Klingon")), -1);  // matches nothing: dropped
  EXPECT_EQ(VisibleNames(), (QStringList{"English", "Deutsch"}));
  EXPECT_EQ(HiddenNames(), QStringList{"Spanish"});
}

TEST_F(LangSetListTest, BuiltInResourceHoldsTheEightLanguages) {
  EXPECT_TRUE(Prefs::LoadDefaultLangSetsIfNeeded());
  EXPECT_EQ(VisibleNames(), kBuiltInNames);
  const QStringList xmlNames = {"English", "Spanish", "French", "German",
                                "Italian", "Dutch", "Portuguese", "Swedish"};
  for (int i = 0; i < xmlNames.size(); ++i) {
    const LangItem& set = *Prefs::gLangSet[i];
    EXPECT_EQ(set.xmlLangName, xmlNames[i]);
    EXPECT_TRUE(set.builtInLanguage) << i;
    EXPECT_FALSE(set.hidden) << i;
    EXPECT_FALSE(set.acrossLabel.isEmpty()) << i;
    EXPECT_FALSE(set.downLabel.isEmpty()) << i;
    EXPECT_FALSE(set.wordSearchLabel.isEmpty()) << i;
    EXPECT_TRUE(set.extractSpaces && set.extractSymbols) << i;
    EXPECT_EQ(set.extractSymbolSet, Prefs::DefaultSymbolSet()) << i;
  }
  EXPECT_EQ(Prefs::gLangSet[1]->wordSearchLetterSet, QStringLiteral("ABCDEFGHIJKLMN\u00D1OPQRSTUVWXYZ"));
  EXPECT_EQ(Prefs::gLangSet[7]->wordSearchLetterSet, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00C5\u00C4\u00D6"));
  EXPECT_EQ(Globals::gNewPuzzleDefaultLanguage, 0);
  EXPECT_FALSE(Prefs::LoadDefaultLangSetsIfNeeded());  // only into an empty list
}

TEST_F(LangSetListTest, BuiltInResourceIsWrittenAsTheProgramWritesBlocks) {
  QFile file(Resources::Path("LANGSETFILE_DEFAULT_EN.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray resource = file.readAll();
  Prefs::LoadDefaultLangSetsIfNeeded();
  QByteArray rewritten;
  // Written in list order with the hidden mark off, the sets must give the resource back byte for
  // byte. A change to the block format therefore needs the same change in the resource.
  for (const auto& set : Prefs::gLangSet) rewritten += BlockText(*set, false);
  EXPECT_EQ(rewritten, resource);
}

TEST_F(LangSetListTest, LoadLanguagesMergesStoredBlocksOverTheBuiltInSets) {
  auto changedEnglish = MakeSet("English", "Mine");
  changedEnglish->acrossLabel = "Over";
  auto own = MakeSet("", "Pirate");
  // The active name stands before the block that defines it, so it has to be looked up after the
  // blocks are merged. Pirate is appended at 8, then moves to 7 when Swedish is hidden, and 7 is
  // the index expected.
  QByteArray text = "<ActiveLanguageString>Pirate</ActiveLanguageString>\n";
  text += BlockText(*changedEnglish, false) + BlockText(*own, false);
  // The second of these matches no visible set and is dropped, so just Svenska ends up hidden.
  text += BlockText(*MakeSet("Swedish", "Svenska"), true) + BlockText(*MakeSet("Nothing", ""), true);
  AddVisible("Stale", "Stale");
  Prefs::gHiddenLangSet.push_back(MakeSet("Stale", "Stale"));

  Prefs::LoadLanguages(text);

  QStringList expected = kBuiltInNames.mid(0, 7);
  expected << "Pirate";
  EXPECT_EQ(VisibleNames(), expected);
  EXPECT_EQ(HiddenNames(), QStringList{"Svenska"});
  EXPECT_EQ(Prefs::gLangSet[0]->langName, "English");  // the built-in display name stays
  EXPECT_EQ(Prefs::gLangSet[0]->acrossLabel, "Over");
  EXPECT_EQ(Globals::gNewPuzzleDefaultLanguage, 7);
  EXPECT_EQ(installed.app.popupReloads, 1);
}

TEST_F(LangSetListTest, AnEmptyBlockIsSkippedAndLoggedAndTheSetsAfterItAreRead) {
  RecordingSystemLog log;
  QByteArray text = BlockText(*MakeSet("", "Pirate"), false);
  text += "<LangSet></LangSet>\n";
  text += BlockText(*MakeSet("", "Klingon"), false);
  text += BlockText(*MakeSet("Swedish", ""), true);
  text += "<ActiveLanguageString>Klingon</ActiveLanguageString>\n";
  // A block cut off at the end of the file ends the reading.
  text += "<LangSet>\n<LangName>Cut</LangName>\n";

  Prefs::LoadLanguages(text);

  QStringList expected = kBuiltInNames.mid(0, 7);
  expected << "Pirate" << "Klingon";
  EXPECT_EQ(VisibleNames(), expected);
  EXPECT_EQ(HiddenNames(), QStringList{"Svenska"}) << "a hidden block after the damage still counts";
  // Pirate and Klingon come in at 8 and 9 behind the eight built-in sets; hiding Swedish at 7
  // moves them to 7 and 8.
  EXPECT_EQ(Globals::gNewPuzzleDefaultLanguage, 8);
  // Just the empty block is logged; the one cut off ends the reading without an entry.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Level, SystemLogLevel::Warning);
  EXPECT_TRUE(log.Entries()[0].Line.contains("empty language set"));
}

TEST_F(LangSetListTest, LoadLanguagesWithoutBlocksGivesTheBuiltInSetsAndEnglish) {
  for (const QByteArray& text : {QByteArray("<HypeLevel>1</HypeLevel>"),
                                 QByteArray("<ActiveLanguageString></ActiveLanguageString>")}) {
    // Starts from a different index, so that the 0 expected below has to be set by the load and is
    // not left over.
    Globals::gNewPuzzleDefaultLanguage = 5;
    Prefs::LoadLanguages(text);
    EXPECT_EQ(VisibleNames(), kBuiltInNames);
    EXPECT_TRUE(Prefs::gHiddenLangSet.empty());
    EXPECT_EQ(Globals::gNewPuzzleDefaultLanguage, 0) << text.constData();
  }
}

TEST_F(LangSetListTest, HidingEveryBuiltInSetBringsThemBack) {
  QByteArray text;
  for (const char* name : {"English", "Spanish", "French", "German", "Italian", "Dutch",
                           "Portuguese", "Swedish"}) {
    text += BlockText(*MakeSet(name, ""), true);
  }
  // Hiding all eight empties the visible list, so the built-in sets are loaded again. The hidden
  // list keeps its eight, and each name then stands in both.
  Prefs::LoadLanguages(text);
  EXPECT_EQ(VisibleNames(), kBuiltInNames);
  EXPECT_EQ(HiddenNames(), kBuiltInNames);
}

TEST_F(LangSetListTest, MakeLanguageItemUniqueFindsAFreeName) {
  AddVisible("", "Mine*");
  AddVisible("", "Mine");
  LangItem set;
  // Stars are added until no name matches, without regard to case: mine meets Mine, mine* meets
  // Mine*, and mine** is free.
  set.langName = "mine";
  Prefs::MakeLanguageItemUnique(set);
  EXPECT_EQ(set.langName, "mine**");

  ResetSettings();
  for (const char* name : {"A", "A*", "A**", "A***"}) AddVisible("", name);
  set.langName = "A";
  Prefs::MakeLanguageItemUnique(set);
  EXPECT_EQ(set.langName, "A****");

  set.langName = "Free";
  Prefs::MakeLanguageItemUnique(set);
  EXPECT_EQ(set.langName, "Free");
  EXPECT_EQ(set.xmlLangName, "");
}

TEST_F(LangSetListTest, MakeLanguageItemUniqueAvoidsNamesThatWouldMergeAtTheNextStart) {
  AddVisible("Spanish", QStringLiteral("Espa\u00F1ol"));
  // A set without xmlLangName merges by its display name, so that name has to differ from both
  // names of the visible sets and from the hidden ones as well.
  Prefs::gHiddenLangSet.push_back(MakeSet("English", "English"));
  LangItem set;
  set.langName = "Spanish";  // would merge into the Spanish set
  Prefs::MakeLanguageItemUnique(set);
  EXPECT_EQ(set.langName, "Spanish*");
  set.langName = "English";  // would be hidden with the deleted English set
  Prefs::MakeLanguageItemUnique(set);
  EXPECT_EQ(set.langName, "English*");
}

TEST_F(LangSetListTest, MakeLanguageItemUniqueIgnoresTheSetItself) {
  // A caller that appends the set before asking must not hang on the set's own name.
  AddVisible("", "Mine");
  auto set = AddVisible("", "Mine");
  // The set is told apart by identity, not by name: it meets the other Mine and becomes Mine*, and
  // a second call finds no other set with that name and keeps it.
  Prefs::MakeLanguageItemUnique(*set);
  EXPECT_EQ(set->langName, "Mine*");
  Prefs::MakeLanguageItemUnique(*set);
  EXPECT_EQ(set->langName, "Mine*");
}

TEST_F(LangSetListTest, FindLangNumFallsBackInOrder) {
  AddVisible("Spanish", QStringLiteral("Espa\u00F1ol"));
  AddVisible("English", "English");
  AddVisible("German", "Deutsch");
  Globals::gNewPuzzleDefaultLanguage = 2;
  EXPECT_EQ(Prefs::FindLangNumCore(QStringLiteral("espa\u00F1ol")), 0);
  EXPECT_EQ(Prefs::FindLangNumCore("Klingon"), -1);
  EXPECT_EQ(Prefs::FindLangNum("english"), 1);
  // An unknown name gives the default language while its index is valid. With 3, past the last of
  // three sets, English at 1 is taken; with English gone, the first set.
  EXPECT_EQ(Prefs::FindLangNum("Klingon"), 2);
  Globals::gNewPuzzleDefaultLanguage = 3;
  EXPECT_EQ(Prefs::FindLangNum("Klingon"), 1);
  Prefs::gLangSet.erase(Prefs::gLangSet.begin() + 1);
  EXPECT_EQ(Prefs::FindLangNum("Klingon"), 0);
  Prefs::gLangSet.clear();
  // 0 comes back even for an empty list, where it is no valid index, so the result alone does not
  // prove that a set exists; ValidLangIndex tells.
  EXPECT_EQ(Prefs::FindLangNum("English"), 0);
}

TEST_F(LangSetListTest, ValidLangIndexIsTheVisibleRange) {
  EXPECT_FALSE(Prefs::ValidLangIndex(0));
  AddVisible("A", "A");
  AddVisible("B", "B");
  EXPECT_FALSE(Prefs::ValidLangIndex(-1));
  EXPECT_TRUE(Prefs::ValidLangIndex(0));
  EXPECT_TRUE(Prefs::ValidLangIndex(1));
  EXPECT_FALSE(Prefs::ValidLangIndex(2));
}

}  // namespace
