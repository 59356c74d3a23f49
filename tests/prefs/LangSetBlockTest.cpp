/*
 * Checks the text form of one language set in both directions: BlockText writes a set as a block
 * of sixteen lines, BlockContent prepares that block for reading, and Prefs::LoadLangItem turns it
 * into a visible set. Loading merges by name, so tests that load several times give each set a
 * name of its own. Element order, damaged values, length limits and the carriage return inside one
 * tag name are covered, along with the defaults for what is absent. The visible list is shared and
 * reset around each test.
 */
#include "prefs/Prefs.h"

#include "PrefsTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace PrefsTest;

namespace {

// A file that cannot be opened gives an empty array, which the golden comparison rules out before
// it compares.
QByteArray ReadData(const QString& name) {
  QFile file(QStringLiteral(WL_TEST_DATA) + '/' + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The set from the golden block.
LangItem GoldenSet() {
  LangItem set;
  set.xmlLangName = "Test";
  // The accented letter, the ampersand, the angle brackets and, further down, the quotes and the
  // line feed have to survive writing and reading; the capitalization of -3 shows that a negative
  // number is stored too.
  set.langName = QStringLiteral("T\u00E9st & <Co>");
  set.acrossLabel = "Across";
  set.downLabel = "Down";
  set.wordSearchLabel = "Find \"them\"\nnow";
  set.extractSpaces = true;
  set.extractSymbols = false;
  set.extractSymbolSet = "-&<>\"";
  set.capitalization = -3;
  set.rightToLeftText = true;
  set.wordSearchLetterSet = "ABC";
  set.restrictedWordList = QStringList{"foo", "bar"};
  set.animatePuzzleSolving = true;  // never written
  set.hidden = false;               // the writer's argument decides
  return set;
}

class LangSetBlockTest : public ::testing::Test {
 protected:
  void SetUp() override { Globals::ResetSettingsToDefaults(); }
  void TearDown() override { Globals::ResetSettingsToDefaults(); }

  // The visible set a block content became; fails the test when it became none.
  LangItem& Loaded(const QByteArray& content) {
    // Clears the notes first, so that shortened tells of this call alone. The fallback set is
    // static because the method returns a reference, which has to outlive the call even when
    // nothing was loaded.
    shortened.clear();
    const int index = Prefs::LoadLangItem(content, shortened);
    EXPECT_TRUE(Prefs::ValidLangIndex(index)) << content.constData();
    static LangItem none;
    return Prefs::ValidLangIndex(index) ? *Prefs::gLangSet[index] : none;
  }
  QStringList shortened;  // what the latest Loaded noted
};

TEST_F(LangSetBlockTest, WritesTheSixteenLinesByteForByte) {
  const QByteArray golden = ReadData("LangSetBlock.txt");
  ASSERT_FALSE(golden.isEmpty());
  EXPECT_EQ(BlockText(GoldenSet(), true), golden);
  // Just line feeds are counted; the carriage return inside the ExtractSymbols tag is part of the
  // element's name and not a line end.
  EXPECT_EQ(golden.count('\n'), 16);
  EXPECT_TRUE(golden.contains("<ExtractSymbols\rSet>-&amp;&lt;&gt;&quot;</ExtractSymbols\rSet>"));
}

TEST_F(LangSetBlockTest, HiddenLineComesFromTheWritersArgument) {
  LangItem set = GoldenSet();
  set.hidden = true;
  EXPECT_TRUE(BlockText(set, false).contains("<Hidden>False</Hidden>"));
  set.hidden = false;
  EXPECT_TRUE(BlockText(set, true).contains("<Hidden>True</Hidden>"));
}

TEST_F(LangSetBlockTest, ReadsBackEveryStoredField) {
  const LangItem written = GoldenSet();
  const LangItem& read = Loaded(BlockContent(BlockText(written, false)));
  EXPECT_EQ(read.xmlLangName, written.xmlLangName);
  EXPECT_EQ(read.langName, written.langName);
  EXPECT_EQ(read.acrossLabel, written.acrossLabel);
  EXPECT_EQ(read.downLabel, written.downLabel);
  EXPECT_EQ(read.wordSearchLabel, written.wordSearchLabel);
  EXPECT_EQ(read.extractSpaces, written.extractSpaces);
  EXPECT_EQ(read.extractSymbols, written.extractSymbols);
  EXPECT_EQ(read.extractSymbolSet, written.extractSymbolSet);
  EXPECT_EQ(read.capitalization, written.capitalization);
  EXPECT_EQ(read.rightToLeftText, written.rightToLeftText);
  EXPECT_EQ(read.wordSearchLetterSet, written.wordSearchLetterSet);
  EXPECT_EQ(read.restrictedWordList, written.restrictedWordList);
  EXPECT_FALSE(read.builtInLanguage);
  // True in the set written, but it has no element in the block, so it comes back false.
  EXPECT_FALSE(read.animatePuzzleSolving);
  EXPECT_FALSE(read.hidden);
}

TEST_F(LangSetBlockTest, BlockMarkedHiddenIsNotAdded) {
  // With no visible set to match, a block marked hidden is dropped: it gives -1 and enters neither
  // list.
  EXPECT_EQ(Prefs::LoadLangItem(BlockContent(ReadData("LangSetBlock.txt")), shortened), -1);
  EXPECT_TRUE(Prefs::gLangSet.empty());
  EXPECT_TRUE(Prefs::gHiddenLangSet.empty());
}

TEST_F(LangSetBlockTest, RestrictedWordsAreSplitAtBlanks) {
  LangItem set;
  set.xmlLangName = "A";
  set.restrictedWordList = QStringList{"two words", "x"};
  // The list is joined with blanks, so the reader cannot tell a word holding a blank from two
  // words: two entries come back as three. Runs of blanks and a blank at the end give no empty
  // words.
  EXPECT_TRUE(BlockText(set, false).contains("<RestrictedWords>two words x</RestrictedWords>"));
  EXPECT_EQ(Loaded(BlockContent(BlockText(set, false))).restrictedWordList,
            (QStringList{"two", "words", "x"}));
  EXPECT_EQ(Loaded("<XMLLangName>B</XMLLangName><RestrictedWords>a  b </RestrictedWords>").restrictedWordList,
            (QStringList{"a", "b"}));
}

TEST_F(LangSetBlockTest, OverlongTextsAreKeptToTheirLimitsAndNoted) {
  LangItem set;
  set.xmlLangName = QString(5000, u'X');
  set.langName = QString(5000, u'n');
  set.acrossLabel = QString(5000, u'a');
  set.downLabel = QString(5000, u'd');
  set.wordSearchLabel = QString(5000, u'w');
  set.extractSymbolSet = QString(5000, u'-');
  set.wordSearchLetterSet = QString(5000, u'L');
  // The limit is inclusive: 1000 characters stay, 1001 drop the word. The other texts are cut
  // instead, at 1000, or at 2000 for the word search label.
  set.restrictedWordList = QStringList{"kept", QString(1001, u'r'), QString(1000, u'k')};
  const LangItem& read = Loaded(BlockContent(BlockText(set, false)));
  EXPECT_EQ(read.xmlLangName, QString(1000, u'X'));
  EXPECT_EQ(read.langName, QString(1000, u'n'));
  EXPECT_EQ(read.acrossLabel, QString(1000, u'a'));
  EXPECT_EQ(read.downLabel, QString(1000, u'd'));
  EXPECT_EQ(read.wordSearchLabel, QString(2000, u'w'));
  EXPECT_EQ(read.extractSymbolSet, QString(1000, u'-'));
  EXPECT_EQ(read.wordSearchLetterSet, QString(1000, u'L'));
  // A restricted word longer than any answer could never be met in a grid, so it goes whole.
  EXPECT_EQ(read.restrictedWordList, (QStringList{"kept", QString(1000, u'k')}));
  // Seven texts are cut and one restricted word is dropped, which makes eight notes, the fixed
  // name's first and the word's last.
  ASSERT_EQ(shortened.size(), 8) << shortened.join(u'\n').toStdString();
  EXPECT_EQ(shortened.first(), "The language set's fixed name had 5000 characters and keeps its first 1000.");
  EXPECT_TRUE(shortened.last().contains("1001 characters")) << shortened.last().toStdString();

  Loaded(BlockContent(BlockText(GoldenSet(), false)));
  EXPECT_TRUE(shortened.isEmpty());
}

TEST_F(LangSetBlockTest, SymbolSetIsTrimmedAndEmptyMeansTheDefault) {
  EXPECT_EQ(Prefs::DefaultSymbolSet().size(), 24);
  EXPECT_EQ(Prefs::DefaultSymbolSet().toUtf8().size(), 38);
  LangItem set;
  set.xmlLangName = "A";
  EXPECT_TRUE(BlockText(set, false).contains("<ExtractSymbols\rSet></ExtractSymbols\rSet>"));
  EXPECT_EQ(Loaded(BlockContent(BlockText(set, false))).extractSymbolSet, Prefs::DefaultSymbolSet());
  // A new name for each round, so that the set is appended afresh rather than merged into the one
  // before.
  set.xmlLangName = "B";
  // Blanks and carriage returns are trimmed at the ends, giving -+; a text of nothing else trims
  // to nothing and so takes the default.
  set.extractSymbolSet = "  -+ \r";
  EXPECT_EQ(Loaded(BlockContent(BlockText(set, false))).extractSymbolSet, "-+");
  set.xmlLangName = "C";
  set.extractSymbolSet = " \r ";
  EXPECT_EQ(Loaded(BlockContent(BlockText(set, false))).extractSymbolSet, Prefs::DefaultSymbolSet());
  set.xmlLangName = "D";
  set.extractSymbolSet = "\t-";  // a tab is stored as a character number, so it is no white space
  EXPECT_EQ(Loaded(BlockContent(BlockText(set, false))).extractSymbolSet, "\t-");
}

TEST_F(LangSetBlockTest, SymbolSetNamedWithoutItsCarriageReturnIsNotFound) {
  // The name without the carriage return is unknown to the reader, so + is passed over and the
  // default set is used, while the flag beside it is read as usual.
  const LangItem& read = Loaded(
      "<XMLLangName>A</XMLLangName><ExtractSymbols>True</ExtractSymbols>"
      "<ExtractSymbolsSet>+</ExtractSymbolsSet>");
  EXPECT_TRUE(read.extractSymbols);
  EXPECT_EQ(read.extractSymbolSet, Prefs::DefaultSymbolSet());
}

TEST_F(LangSetBlockTest, ElementsAreFoundInAnyOrder) {
  const LangItem& read = Loaded(
      "<RestrictedWords>w</RestrictedWords>\n<Capitalization>1</Capitalization>\n"
      "<ExtractSymbols>True</ExtractSymbols><ExtractSymbols\rSet>+</ExtractSymbols\rSet>"
      "<LangName>Name</LangName><AcrossLabel>Ac</AcrossLabel><XMLLangName>Xml</XMLLangName>"
      "<BuiltInLanguage>true</BuiltInLanguage><RightToLeftText>TRUE</RightToLeftText>");
  EXPECT_EQ(read.xmlLangName, "Xml");
  EXPECT_EQ(read.langName, "Name");
  EXPECT_EQ(read.acrossLabel, "Ac");
  EXPECT_EQ(read.capitalization, 1);
  EXPECT_TRUE(read.extractSymbols);
  EXPECT_EQ(read.extractSymbolSet, "+");
  EXPECT_TRUE(read.builtInLanguage);
  EXPECT_TRUE(read.rightToLeftText);
  EXPECT_EQ(read.restrictedWordList, QStringList{"w"});
}

TEST_F(LangSetBlockTest, SymbolSetBeforeItsFlagHidesTheFlag) {
  // The start tag of the symbol set is also one of "ExtractSymbols": whichever stands first wins.
  EXPECT_FALSE(Loaded("<XMLLangName>A</XMLLangName><ExtractSymbols\rSet>+</ExtractSymbols\rSet>"
                      "<ExtractSymbols>True</ExtractSymbols>").extractSymbols);
  // Even with no flag element the symbol set's tag is taken for it, and + is no boolean word, so
  // the flag is false.
  EXPECT_FALSE(Loaded("<XMLLangName>B</XMLLangName><ExtractSymbols\rSet>+</ExtractSymbols\rSet>")
                   .extractSymbols);
}

TEST_F(LangSetBlockTest, DamagedValuesTakeTheDefaults) {
  struct Case {
    const char* name;
    QByteArray elements;
    bool extractSpaces;
    int capitalization;
  };
  const Case cases[] = {
      {"nothing at all", "", false, 0},
      {"booleans in any case", "<ExtractSpaces>tRuE</ExtractSpaces>", true, 0},
      {"blank around a boolean", "<ExtractSpaces> True</ExtractSpaces>", false, 0},
      {"no boolean word", "<ExtractSpaces>yes</ExtractSpaces>", false, 0},
      {"a digit is no boolean", "<ExtractSpaces>1</ExtractSpaces>", false, 0},
      {"fraction dropped", "<Capitalization>2.9</Capitalization>", false, 2},
      {"leading number", "<Capitalization>1x</Capitalization>", false, 1},
      {"negative", "<Capitalization>-1</Capitalization>", false, -1},
      {"no number", "<Capitalization>up</Capitalization>", false, 0},
  };
  // Each row loads under its own number as name. Under a shared name the second row would merge
  // into the first row's set, and the test would see a mixture instead of plain defaults.
  int n = 0;
  for (const Case& c : cases) {
    const QByteArray name = QByteArray::number(n++);
    const LangItem& read = Loaded("<XMLLangName>" + name + "</XMLLangName>\n" + c.elements);
    EXPECT_EQ(read.extractSpaces, c.extractSpaces) << c.name;
    EXPECT_EQ(read.capitalization, c.capitalization) << c.name;
    EXPECT_EQ(read.langName, "") << c.name;
    EXPECT_TRUE(read.restrictedWordList.isEmpty()) << c.name;
  }
}

TEST_F(LangSetBlockTest, EmptyContentReadsNothingButALineEndReadsDefaults) {
  EXPECT_EQ(Prefs::LoadLangItem(QByteArray(), shortened), -1);
  EXPECT_TRUE(Prefs::gLangSet.empty());

  // One line end is enough to count as content, so a set with empty names is appended with default
  // values; zero bytes give no set.
  const LangItem& read = Loaded("\n");
  EXPECT_EQ(read.xmlLangName, "");
  EXPECT_EQ(read.langName, "");
  EXPECT_EQ(read.extractSymbolSet, Prefs::DefaultSymbolSet());
  EXPECT_EQ(read.capitalization, 0);
  EXPECT_EQ(read.wordSearchLetterSet, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // given to an appended set
}

}  // namespace
