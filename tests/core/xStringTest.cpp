#include "core/xString.h"

#include "framework/Resources.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

// A small table: the acute accent, the diaeresis and the combining grapheme joiner.
const QByteArray kSmallTable = "769\r776\r847\r";

QString U(char32_t c) { return QString::fromUcs4(&c, 1); }

QStringList Clusters(const xString& s) { return s.GetData(); }

class xStringTest : public ::testing::Test {
 protected:
  void SetUp() override { xString::InitCombiningMarks(kSmallTable, false); }
};

TEST_F(xStringTest, BuildsClustersFromMarksJoinersAndNuls) {
  struct Case {
    const char* what;
    QString text;
    QStringList clusters;
  };
  const QString e_acute = "e" + U(0x301);
  const Case cases[] = {
      {"empty text", "", {}},
      {"NUL dropped", QString("A") + QChar(0) + "B", {"A", "B"}},
      {"listed mark joins its base", e_acute + "x", {e_acute, "x"}},
      {"mark at the start stands alone", U(0x301) + "ab", {U(0x301), "a", "b"}},
      {"joiner binds the next character", "A" + U(0x200D) + "BC", {"A" + U(0x200D) + "B", "C"}},
      {"joiner at the end", "A" + U(0x200D), {"A" + U(0x200D)}},
      {"joiner first", U(0x200D) + "AB", {U(0x200D) + "A", "B"}},
      {"bound character is not examined: a joiner after a joiner is taken as the bound one",
       "A" + U(0x200D) + U(0x200D) + "B", {"A" + U(0x200D) + U(0x200D), "B"}},
      {"mark after a bound character stays",
       "A" + U(0x200D) + "B" + U(0x301) + "C", {"A" + U(0x200D) + "B" + U(0x301), "C"}},
      {"chained joiners", "A" + U(0x200D) + "B" + U(0x200D) + "C",
       {"A" + U(0x200D) + "B" + U(0x200D) + "C"}},
      {"grapheme joiner works like a joiner", "A" + U(0x34F) + "B", {"A" + U(0x34F) + "B"}},
      {"characters outside the basic plane stay whole", U(0x1F600) + U(0x1F601),
       {U(0x1F600), U(0x1F601)}},
      {"joiner binds a character outside the basic plane",
       U(0x1F468) + U(0x200D) + U(0x1F469) + "x", {U(0x1F468) + U(0x200D) + U(0x1F469), "x"}},
      {"unlisted mark is its own cluster", "e" + U(0x300), {"e", U(0x300)}},
  };
  for (const Case& c : cases) {
    const xString s(c.text);
    EXPECT_EQ(Clusters(s), c.clusters) << c.what;
    EXPECT_EQ(s.Len(), c.clusters.size()) << c.what;
    EXPECT_EQ(s.IsEmpty(), c.clusters.isEmpty()) << c.what;
    EXPECT_EQ(QString(s), c.clusters.join("")) << c.what;
  }
}

TEST_F(xStringTest, TableDecidesWhatJoins) {
  const QString e_acute = "e" + U(0x301);
  xString::InitCombiningMarks("776\r", false);
  EXPECT_EQ(xString(e_acute).Len(), 2);
  // Spacing modifier letters join only when asked for.
  const QString withModifier = "k" + U(0x2B0);
  EXPECT_EQ(xString(withModifier).Len(), 2);
  xString::InitCombiningMarks("776\r", true);
  EXPECT_EQ(xString(withModifier).Len(), 1);
  EXPECT_EQ(xString("k" + U(0x2FF)).Len(), 1);
  EXPECT_EQ(xString("k" + U(0x300)).Len(), 2);
  // Lines that are not numbers, and numbers that name no code point, are harmless.
  xString::InitCombiningMarks("abc\r-5\r99999999999\r\r769", false);
  EXPECT_EQ(xString(e_acute).Len(), 1);
}

// The shipped table keeps together what a reader sees as one character, in the scripts the
// program's users write, as Unicode's grapheme cluster rules do.
TEST_F(xStringTest, ShippedTableKeepsEachCharacterAReaderSeesInOneCluster) {
  QFile file(Resources::Path("CombiningCodePoints.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray table = file.readAll();
  EXPECT_FALSE(table.contains('\n'));
  EXPECT_TRUE(table.endsWith('\r'));
  xString::InitCombiningMarks(table, true);
  struct Case {
    const char* what;
    QString text;
    QStringList clusters;
  };
  const Case cases[] = {
      {"Latin with a combining diaeresis", "nai" + U(776) + "ve", {"n", "a", "i" + U(776), "v", "e"}},
      {"an enclosing circle", "A" + U(0x20DD) + "B", {"A" + U(0x20DD), "B"}},
      // น้ำ: the tone mark and SARA AM, a letter by category, stay with NO NU; SARA AA does not.
      {"Thai", QString::fromUtf8("น้ำตา"), {QString::fromUtf8("น้ำ"), QString::fromUtf8("ต"), QString::fromUtf8("า")}},
      {"Lao", QString::fromUtf8("ນ້ຳ"), {QString::fromUtf8("ນ້ຳ")}},
      // क्षि: KA, virama, SSA, vowel sign I; the virama joins KA, the vowel sign joins SSA.
      {"Devanagari with a virama and a vowel sign", QString::fromUtf8("क्षि"),
       {QString::fromUtf8("क्"), QString::fromUtf8("षि")}},
      {"Devanagari with a nukta and a vowel sign", QString::fromUtf8("ज़ी"), {QString::fromUtf8("ज़ी")}},
      {"Hebrew with points", QString::fromUtf8("שָׁלוֹם"),
       {QString::fromUtf8("שָׁ"), QString::fromUtf8("ל"), QString::fromUtf8("וֹ"), QString::fromUtf8("ם")}},
      {"Arabic with a shadda and a fatha", QString::fromUtf8("شدّة"),
       {QString::fromUtf8("ش"), QString::fromUtf8("دّ"), QString::fromUtf8("ة")}},
      {"an emoji with a skin tone", U(0x1F44D) + U(0x1F3FD) + "x", {U(0x1F44D) + U(0x1F3FD), "x"}},
      {"an emoji with its presentation selector", U(0x2764) + U(0xFE0F), {U(0x2764) + U(0xFE0F)}},
      {"a subdivision flag's tags", U(0x1F3F4) + U(0xE0067) + U(0xE0062) + U(0xE0065) + U(0xE006E) + U(0xE0067) + U(0xE007F),
       {U(0x1F3F4) + U(0xE0067) + U(0xE0062) + U(0xE0065) + U(0xE006E) + U(0xE0067) + U(0xE007F)}},
      {"a Persian zero-width non-joiner stays with the letter before it", QString::fromUtf8("می\u200Cخ"),
       {QString::fromUtf8("م"), QString::fromUtf8("ی\u200C"), QString::fromUtf8("خ")}},
      {"a halfwidth katakana voiced mark", QString::fromUtf8("ｶﾞ"), {QString::fromUtf8("ｶﾞ")}},
      {"flags are pairs of regional indicators", U(0x1F1EB) + U(0x1F1F7) + U(0x1F1E9) + U(0x1F1EA) + U(0x1F1EE) + "x",
       {U(0x1F1EB) + U(0x1F1F7), U(0x1F1E9) + U(0x1F1EA), U(0x1F1EE), "x"}},
      {"a flag after a letter and a joined indicator", "a" + U(0x1F1EB) + U(0x1F1F7),
       {"a", U(0x1F1EB) + U(0x1F1F7)}},
      // MAN as conjoining jamo, then HAN as a precomposed syllable with a trailing jamo, then A.
      {"Hangul jamo make one syllable", U(0x1106) + U(0x1161) + U(0x11AB) + U(0xD55C) + U(0x11AB) + "A",
       {U(0x1106) + U(0x1161) + U(0x11AB), U(0xD55C) + U(0x11AB), "A"}},
      {"a leading jamo takes a precomposed syllable, a syllable with a final takes no vowel",
       U(0x1100) + U(0xAC00) + U(0x1161) + U(0xAC01) + U(0x1161),
       {U(0x1100) + U(0xAC00) + U(0x1161), U(0xAC01), U(0x1161)}},
      {"lone vowel and trailing jamo", U(0x1161) + U(0x11A8) + U(0x11A8) + U(0x1100),
       {U(0x1161) + U(0x11A8) + U(0x11A8), U(0x1100)}},
      // Myanmar's tall AA is a spacing mark Unicode's rules leave out; in a grid it stays with its letter.
      {"Myanmar with a tall AA", QString::fromUtf8("ဂါ"), {QString::fromUtf8("ဂါ")}},
  };
  for (const Case& c : cases) EXPECT_EQ(Clusters(xString(c.text)), c.clusters) << c.what;
  // The joiner is bound by the clusters themselves, not listed.
  EXPECT_FALSE(xString::IsCombiningMark(0x200D));
  EXPECT_FALSE(xString::IsCombiningMark('a'));
  EXPECT_FALSE(xString::IsCombiningMark(0x0E32));
}

TEST_F(xStringTest, ElCountsFromOneAndRejectsOutsidePositions) {
  const xString s("e" + U(0x301) + "xy");
  EXPECT_EQ(s.El(1), QString("e" + U(0x301)));
  EXPECT_EQ(s.El(3), QString("y"));
  EXPECT_THROW(s.El(0), std::out_of_range);
  EXPECT_THROW(s.El(4), std::out_of_range);
  EXPECT_THROW(xString().El(1), std::out_of_range);
  EXPECT_EQ(xString("Q").El(1), QString("Q"));
}

TEST_F(xStringTest, ReverseKeepsEachClusterInOrder) {
  const xString s("e" + U(0x301) + "x");
  const xString r = s.Reverse();
  EXPECT_EQ(Clusters(r), QStringList({"x", "e" + U(0x301)}));
  EXPECT_EQ(Clusters(s), QStringList({"e" + U(0x301), "x"}));
  EXPECT_TRUE(xString().Reverse().IsEmpty());
  EXPECT_EQ(QString(xString("abc").Reverse()), "cba");
}

TEST_F(xStringTest, ComparesWithTextIgnoringCaseAndWithClustersCountingCase) {
  EXPECT_EQ(xString("abc").Compare(QString("ABC")), 0);
  EXPECT_TRUE(xString("abc") == QString("ABC"));
  EXPECT_TRUE(QString("ABC") == xString("abc"));
  EXPECT_NE(xString("abc").Compare(xString("ABC")), 0);
  EXPECT_FALSE(xString("abc") == xString("ABC"));
  EXPECT_EQ(xString("AB").Compare(xString("ABC")), -1);
  EXPECT_EQ(xString("ABC").Compare(xString("AB")), 1);
  EXPECT_TRUE(xString("AB") < xString("ABC"));
  EXPECT_TRUE(xString("ABC") > xString("AB"));
  EXPECT_EQ(xString("A" + U(0x301)).Compare(xString("A" + U(0x301))), 0);
  EXPECT_EQ(xString("abd").Compare(QString("ABC")), 1);
  EXPECT_EQ(xString("abb").Compare(QString("ABC")), -1);
  // An answer that reads the same backwards.
  const xString level("level");
  EXPECT_TRUE(level == level.Reverse());
  EXPECT_FALSE(xString("levee") == xString("levee").Reverse());
}

TEST_F(xStringTest, FindsPatternsIgnoringCaseWithOverlaps) {
  const xString aaab("AAAB");
  const xString aab("aab");
  EXPECT_EQ(aaab.xInStr0(aab, 0), 1);
  EXPECT_EQ(aaab.xInStr0(aab, 1), 1);
  EXPECT_EQ(aaab.xInStr0(aab, 2), -1);
  EXPECT_EQ(aaab.xInStr0(aab, 10), -1);
  EXPECT_EQ(xString("AAAA").xInStr0All(xString("AA")), QList<int>({0, 1, 2}));
  EXPECT_TRUE(xString("AB").xInStr0All(xString("C")).isEmpty());
  EXPECT_TRUE(xString("A").xInStr0All(xString("AA")).isEmpty());
  // A cluster matches only as a whole: the bare base does not match a base with its mark.
  const xString word("e" + U(0x301) + "te");
  EXPECT_EQ(word.xInStr0All(xString("e")), QList<int>({2}));
  EXPECT_EQ(word.xInStr0All(xString("E" + U(0x301))), QList<int>({0}));
}

TEST_F(xStringTest, ScrambleTurnsBlanksIntoUnderscoresAndKeepsTheClusters) {
  const xString s(QString("A B"));
  QSet<QString> orders;
  for (int i = 0; i < 200; ++i) {
    const xString scrambled = s.Scramble();
    QStringList clusters = Clusters(scrambled);
    orders.insert(clusters.join(","));
    clusters.sort();
    ASSERT_EQ(clusters, QStringList({"A", "B", "_"}));
  }
  EXPECT_GT(orders.size(), 1);
  EXPECT_EQ(QString(s), "A B");
}

// Scramble and Reverse build their clusters and keys from the string's own rather than from a
// new text: both must agree with the text of blanks turned underscores (or reversed) read
// afresh, also under a table that lets a blank join the cluster before it.
TEST_F(xStringTest, ScrambleAndReverseAgreeWithTheirTextReadAfresh) {
  const QString e_acute = "e" + U(0x301);
  const QStringList texts = {"A B", " " + e_acute + " x", "A" + U(0x200D) + " B", "a " + U(0x301) + "b ", "Ab" + U(0x1D400)};
  for (const QByteArray& table : {kSmallTable, kSmallTable + "32\r"}) {
    xString::InitCombiningMarks(table, false);
    for (const QString& text : texts) {
      const xString s(text);
      QStringList expected = Clusters(xString(QString(text).replace(' ', '_')));
      expected.sort();
      const xString scrambled = s.Scramble();
      QStringList clusters = Clusters(scrambled);
      clusters.sort();
      EXPECT_EQ(clusters, expected) << text.toStdString() << " with table " << table.size();
      const xString reversed = s.Reverse();
      QStringList backwards = Clusters(s);
      std::reverse(backwards.begin(), backwards.end());
      EXPECT_EQ(Clusters(reversed), backwards);
      for (const xString* built : {&scrambled, &reversed})
        for (int k = 1; k <= built->Len(); ++k) EXPECT_EQ(built->KeyAt(k), xString::LetterKey(built->El(k)));
    }
  }
}

// A string tells whether it still holds what a text makes: only when it was made from that very
// text (or copied from such a string) and the cluster rules were not built again since.
TEST_F(xStringTest, KnowsWhetherItIsMadeFromAText) {
  const QString e_acute = "e" + U(0x301);
  const xString made(e_acute + "x");
  xString appended(QString("ab"));
  appended.Append(xString("c"));
  struct Case {
    const char* what;
    xString string;
    QString text;
    bool madeFrom;
  };
  const Case cases[] = {
      {"made from the text", made, e_acute + "x", true},
      {"a copy", made.Clone(), e_acute + "x", true},
      {"another text", made, "ex", false},
      {"a text that differs in case", xString("ab"), "AB", false},
      {"the text with a NUL, which is dropped", xString(QString("a") + QChar(0) + "b"), QString("a") + QChar(0) + "b", false},
      {"the empty text", xString(""), "", true},
      {"never made from a text", xString(), "", false},
      {"a reversal", xString("aba").Reverse(), "aba", false},
      {"a scramble", xString("aa").Scramble(), "aa", false},
      {"appended to", appended, "abc", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.string.IsMadeFrom(c.text), c.madeFrom) << c.what;
  // Built again, even with the same table, the rules may make other clusters of the same text.
  xString::InitCombiningMarks(kSmallTable, false);
  EXPECT_FALSE(made.IsMadeFrom(e_acute + "x"));
  EXPECT_TRUE(xString(e_acute + "x").IsMadeFrom(e_acute + "x"));
}

TEST_F(xStringTest, TellsItsReversal) {
  const QString e_acute = "e" + U(0x301);
  const xString word(e_acute + "xy");
  EXPECT_TRUE(word.Reverse().IsReverseOf(word));
  EXPECT_TRUE(xString("yx" + e_acute).IsReverseOf(word));
  EXPECT_TRUE(xString("").IsReverseOf(xString("")));
  EXPECT_FALSE(word.IsReverseOf(word));
  EXPECT_FALSE(xString("YX" + e_acute).IsReverseOf(word));  // letter case counts
  EXPECT_FALSE(xString("yx").IsReverseOf(word));
  EXPECT_TRUE(xString("aba").IsReverseOf(xString("aba")));
}

// A lone character's key is its case folding, also where it is worked out without asking.
TEST_F(xStringTest, ALoneCharactersKeyIsItsCaseFolding) {
  for (char32_t c = 1; c < 0x250; ++c)
    ASSERT_EQ(xString::LetterKey(U(c)), QChar::toCaseFolded(c)) << static_cast<uint32_t>(c);
  ASSERT_EQ(xString::LetterKey(U(0x1D400)), QChar::toCaseFolded(char32_t(0x1D400)));
  EXPECT_EQ(xString::LetterKey("e" + U(0x301)), xString::kComplexLetter);
}

TEST_F(xStringTest, TellsWhetherItHoldsTheClustersOfAScramble) {
  const QString e_acute = "e" + U(0x301);
  const xString word("aab" + e_acute);
  struct Case {
    const char* what;
    xString string;
    xString of;
    bool scramble;
  };
  const Case cases[] = {
      {"a scramble", word.Scramble(), word, true},
      {"the same order", word, word, true},
      {"another order", xString(e_acute + "aba"), word, true},
      {"a letter of another case", xString(e_acute + "abA"), word, false},
      {"both cases of a letter, each once", xString("Aab"), xString("baA"), true},
      {"a letter once too often", xString("abbb"), xString("aabb"), false},
      {"a letter too few", xString("aab"), word, false},
      {"a base without its mark", xString("aabe"), xString("aab" + e_acute), false},
      {"the other has a blank", xString("a_b"), xString("a b"), false},
      {"both empty", xString(""), xString(""), true},
      {"64 clusters", xString(QString(64, 'a')), xString(QString(64, 'a')), true},
      {"65 clusters", xString(QString(65, 'a')), xString(QString(65, 'a')), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.string.IsScrambleOf(c.of), c.scramble) << c.what;
}

// A new order of the clusters, each still with its key, in a text that joins them.
TEST_F(xStringTest, ShufflingTheClustersKeepsThemWithTheirKeys) {
  const QString e_acute = "e" + U(0x301);
  xString s("Ab" + e_acute + "c" + U(0x1D400));
  QSet<QString> orders;
  for (int i = 0; i < 100; ++i) {
    s.ShuffleClusters();
    const QStringList clusters = Clusters(s);
    orders.insert(clusters.join(","));
    EXPECT_EQ(QString(s), clusters.join(QString()));
    for (int k = 1; k <= s.Len(); ++k) ASSERT_EQ(s.KeyAt(k), xString::LetterKey(s.El(k)));
    QStringList sorted = clusters;
    sorted.sort();
    ASSERT_EQ(sorted, QStringList({"A", "b", "c", e_acute, U(0x1D400)}));
  }
  EXPECT_GT(orders.size(), 1);
}

TEST_F(xStringTest, CopiesNeverShareClusters) {
  xString a("ab");
  const xString clone = a.Clone();
  QStringList data = a.GetData();
  data[0] = "z";
  a.Append(xString("c"));
  EXPECT_EQ(Clusters(a), QStringList({"a", "b", "c"}));
  EXPECT_EQ(Clusters(clone), QStringList({"a", "b"}));
  a.Append(a);
  EXPECT_EQ(QString(a), "abcabc");
  EXPECT_EQ(a.Len(), 6);
  xString b("q");
  b.Copy(clone);
  EXPECT_EQ(Clusters(b), QStringList({"a", "b"}));
  b = QString("xyz");
  EXPECT_EQ(b.Len(), 3);
}

}  // namespace
