#include "wordideas/WordIdeas.h"

#include "core/xString.h"

#include <gtest/gtest.h>

namespace {

class WordIdeasMatchingTest : public ::testing::Test {
 protected:
  WordIdeasMatchingTest() {
    // The data folder holds the lists of the language "tt"; set before the first look-up.
    qputenv("WORDLOOM_RESOURCES", WL_TEST_DATA);
    xString::InitCombiningMarks("769\r776\r", false);
  }

  static QStringList Words(const WordIdeasResults& results, const QString& key, int index) {
    for (const WordIdeasResults::Entry& entry : results.Entries())
      if (entry.key.compare(key, Qt::CaseInsensitive) == 0 && int(entry.pair.mStringList.size()) > index &&
          entry.pair.mStringList[index])
        return *entry.pair.mStringList[index]->mList;
    return {};
  }
};

TEST_F(WordIdeasMatchingTest, MalformedPatternWordsAreCorrected) {
  struct Case {
    QString pattern;
    bool wellFormed;
    QString corrected;
  };
  const Case cases[] = {
      {"fr?g", true, "fr?g"},          {"**?ing", true, "**?ing"},     {"*%*", true, "*%*"},
      {"***", true, "***"},            {"", true, ""},                 {"c*t", false, "c?t"},
      {"**c*t*", false, "**c?t*"},     {"a%b%c%", false, "a%b?c?"},    {"c*%t%", false, "c?%t?"},
  };
  for (const Case& c : cases) {
    QString pattern = c.pattern;
    EXPECT_EQ(WordIdeas::IsPatternValid(pattern), c.wellFormed) << c.pattern.toStdString();
    EXPECT_EQ(pattern, c.corrected) << c.pattern.toStdString();
  }
}

TEST_F(WordIdeasMatchingTest, StarsExpandIntoLengthSpecificPatternsLongestFirst) {
  EXPECT_EQ(WordIdeas::GetLengthSpecificPatterns("*a*"), QStringList({"?a?", "?a", "a?", "a"}));
  EXPECT_EQ(WordIdeas::GetLengthSpecificPatterns("**?ing"), QStringList({"???ing", "??ing", "?ing"}));
  EXPECT_EQ(WordIdeas::GetLengthSpecificPatterns("cat"), QStringList({"cat"}));
  EXPECT_EQ(WordIdeas::GetLengthSpecificPatterns("***"), QStringList({"???", "??", "?", ""}));
}

TEST_F(WordIdeasMatchingTest, PatternsMatchUserPerceivedCharactersIgnoringCaseButNotAccents) {
  const QString eAcute = QStringLiteral("e\u0301");  // a letter and its combining mark: one position
  struct Case {
    QString pattern;
    QString candidate;
    bool fits;
    QString shared;
  };
  const Case cases[] = {
      {"fr?g", "frog", true, ""},
      {"CAT", "cat", true, ""},
      {"cat", "cot", false, ""},
      {"ca%", "cab", true, "b"},
      {"%ar", "Bar", true, "B"},
      {"caf?", "caf" + eAcute, true, ""},          // "?" takes the letter with its mark
      {"r%el", "r" + eAcute + "el", true, eAcute},  // the shared character keeps its mark
      {"cafe", "caf" + eAcute, false, ""},          // accents count
      {"caf\u00e9", "caf\u00c9", true, ""},         // letter case does not
      {"ab?", "ab", true, ""},                      // past the candidate's end only "?" and "%" pass
      {"abc", "ab", false, ""},
      {"", "anything", true, ""},
  };
  for (const Case& c : cases) {
    QString shared;
    EXPECT_EQ(WordIdeas::MatchPatternToWord(c.pattern, c.candidate, shared), c.fits)
        << c.pattern.toStdString() << " / " << c.candidate.toStdString();
    if (c.fits) {
      EXPECT_EQ(shared, c.shared) << c.pattern.toStdString();
    }
  }
}

TEST_F(WordIdeasMatchingTest, WordListsAreReadByLengthWithAnyLineEnds) {
  EXPECT_EQ(WordIdeas::LoadWordListOfLength(3, "tt"), QStringList({"cab", "cat", "CAR", "bar", "tar", "tab"}));
  // Lengths count user-perceived characters: "réel" is a four-letter word.
  EXPECT_EQ(WordIdeas::LoadWordListOfLength(4, "tt").size(), 4);
  EXPECT_TRUE(WordIdeas::LoadWordListOfLength(9, "tt").isEmpty());
  // A language code that would lead out of the data folder reads nothing.
  for (const QString language : {"../data/wordList_tt", "x/tt", ".."})
    EXPECT_TRUE(WordIdeas::LoadWordListOfLength(3, language).isEmpty()) << language.toStdString();
}

TEST_F(WordIdeasMatchingTest, TheLimitBoundsEachScanFromTheEntriesAlreadyFound) {
  const QStringList words = {"aa", "ab", "ac", "ad", "ae"};
  WordIdeasResults results;
  EXPECT_EQ(WordIdeas::MatchPatternToList("a?", words, results, 0, 3), 3);
  EXPECT_EQ(Words(results, "", 0), QStringList({"aa", "ab", "ac"}));
  // The count starts at the number of shared characters (one), not of words.
  EXPECT_EQ(WordIdeas::MatchPatternToList("a?", words, results, 0, 3), 3);
  EXPECT_EQ(Words(results, "", 0).size(), 5);

  WordIdeasResults grouped;
  EXPECT_EQ(WordIdeas::MatchPatternToList("a%", words, grouped, 0, 10), 5);
  EXPECT_EQ(grouped.Count(), 5);
}

TEST_F(WordIdeasMatchingTest, OneWordSearchesTheLongestListFirstAndListsRepeats) {
  const WordIdeasResults results = WordIdeas::SuggestWords(WordIdeasResults(), {"*a*"}, 0, 500, "tt");
  // "?a?" finds cab..tab, then the two-letter lists: "aa" fits both "?a" and "a?".
  EXPECT_EQ(Words(results, "", 0),
            QStringList({"cab", "cat", "CAR", "bar", "tar", "tab", "ba", "aa", "ab", "aa"}));
}

TEST_F(WordIdeasMatchingTest, TwoPatternWordsPairByTheirSharedCharacter) {
  const QStringList patterns = {"ca%", "%ar"};
  WordIdeasResults results = WordIdeas::SuggestWords(WordIdeasResults(), patterns, 0, 2000, "tt");
  results = WordIdeas::SuggestWords(std::move(results), patterns, 1, 2000, "tt");
  EXPECT_EQ(Words(results, "b", 0), QStringList({"cab"}));
  EXPECT_EQ(Words(results, "b", 1), QStringList({"bar"}));
  EXPECT_EQ(Words(results, "t", 0), QStringList({"cat"}));
  EXPECT_EQ(Words(results, "t", 1), QStringList({"tar"}));
  // "car" and "CAR" share the key "r" whatever its case; no second-word match has it.
  EXPECT_EQ(Words(results, "R", 0), QStringList({"CAR"}));
  EXPECT_TRUE(Words(results, "r", 1).isEmpty());
}

TEST(StringListPairTest, PositionsGrowTheSlotsAndANegativeOneCountsAsZero) {
  StringListPair pair;
  pair.AddString("bar", 1);
  ASSERT_EQ(pair.mStringList.size(), 2u);
  EXPECT_EQ(pair.mStringList[0], nullptr);
  pair.AddString("cab", -1);
  EXPECT_EQ(*pair.mStringList[0]->mList, QStringList({"cab"}));
  EXPECT_EQ(pair.mStringList[1]->UBound(), 0);
}

}  // namespace
