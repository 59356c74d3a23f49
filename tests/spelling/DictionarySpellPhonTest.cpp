/*
 * Checks the phonetic speller: reading its dictionary, deciding whether a word is correct, and
 * collecting, scoring, ordering and cutting suggestions. Each dictionary line holds a sound code,
 * a slash and the words listed under that code. SuggestSpelling returns true for a misspelled word
 * and then fills the global mSuggestions; for a correct word it returns false and leaves that list
 * alone. Lower scores mean closer words. Since the loaded dictionary, the suggestions and the two
 * user lists are all shared, tests clear or unload them, and the last group reads the shipped
 * dictionary instead of a small one.
 */
#include "spelling/DictionarySpellPhon.h"

#include "spelling/DictionaryCore.h"

#include "framework/Resources.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using DictionarySpellPhon::mSuggestions;

// Lower-cases the word before encoding and drops the secondary code. Tests use it to place words
// under the right code without spelling that code out.
QString Primary(const QString& word) {
  QString primary;
  QString secondary;
  DictionaryCore::Metaphone(word.toLower(), primary, secondary);
  return primary;
}

// Builds one dictionary line in UTF-8, with the words separated by single spaces as the caller
// passes them.
QByteArray Line(const QString& code, const QString& words) { return (code + u'/' + words).toUtf8(); }

QStringList Words(const QList<SpellingSuggestion>& suggestions) {
  QStringList words;
  for (const SpellingSuggestion& suggestion : suggestions) words << suggestion.word;
  return words;
}

QList<double> Scores(const QList<SpellingSuggestion>& suggestions) {
  QList<double> scores;
  for (const SpellingSuggestion& suggestion : suggestions) scores << suggestion.score;
  return scores;
}

class DictionarySpellPhonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DictionaryCore::mUserDictionary.clear();
    DictionaryCore::mIgnoreWordList.clear();
    mSuggestions.clear();
  }
  // Unloading matters as much as clearing: a small test dictionary left in memory would otherwise
  // answer for the shipped one in later tests.
  void TearDown() override {
    SetUp();
    DictionarySpellPhon::UnloadPhonDictionary();
  }
  // Joins the lines with carriage returns and puts none after the last, the form the loader must
  // accept.
  static void Load(const QList<QByteArray>& lines) { DictionarySpellPhon::LoadPhonDictionary(lines.join('\r')); }
};

TEST_F(DictionarySpellPhonTest, ReadsTheLineFormat) {
  // Lines: a KT list with text after a second slash, KS without a slash, an empty line, a later
  // KT list, and a last line without a carriage return.
  QFile file(QStringLiteral(WL_TEST_DATA "/PhoneticDict-format.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  DictionarySpellPhon::LoadPhonDictionary(file.readAll());
  using DictionarySpellPhon::SuggestSpelling;
  ASSERT_TRUE(SuggestSpelling(QStringLiteral("cat"))) << "the later KT line replaced the first";
  EXPECT_EQ(Words(mSuggestions), (QStringList{"cut", "kit"}));
  EXPECT_FALSE(SuggestSpelling(QStringLiteral("kit")));
  EXPECT_FALSE(SuggestSpelling(QStringLiteral("receive")));
  ASSERT_TRUE(SuggestSpelling(QStringLiteral("kiss"))) << "a line without a slash lists no words";
  EXPECT_TRUE(mSuggestions.isEmpty());
  EXPECT_TRUE(SuggestSpelling(QStringLiteral("ignored")));
}

TEST_F(DictionarySpellPhonTest, ListedUnderItsPrimaryCodeIsCorrect) {
  Load({Line(Primary("seat"), "seat set"), Line(Primary("cat"), "cot")});
  ASSERT_TRUE(DictionarySpellPhon::SuggestSpelling(QStringLiteral("cat")));
  // A copy taken while "cot" is the suggestion for "cat", to show that the two correct words that
  // follow do not touch the list.
  const QList<SpellingSuggestion> previous = mSuggestions;
  EXPECT_FALSE(DictionarySpellPhon::SuggestSpelling(QStringLiteral("Seat")));
  EXPECT_FALSE(DictionarySpellPhon::SuggestSpelling(QStringLiteral("seat's"))) << "the possessive is stripped";
  EXPECT_EQ(Words(mSuggestions), Words(previous)) << "a correct word leaves the last list alone";
}

TEST_F(DictionarySpellPhonTest, UserListsAreAskedBeforeTheDictionaryIsRead) {
  // With no dictionary in memory, a look-up that got past the user lists would have to read it.
  // The final check shows that neither word did, although both differ in letter case from the
  // listed form.
  DictionarySpellPhon::UnloadPhonDictionary();
  DictionaryCore::mUserDictionary << QStringLiteral("wordloom");
  DictionaryCore::mIgnoreWordList << QStringLiteral("xyzzy");
  EXPECT_FALSE(DictionarySpellPhon::SuggestSpelling(QStringLiteral("WordLoom")));
  EXPECT_FALSE(DictionarySpellPhon::SuggestSpelling(QStringLiteral("XYZZY")));
  EXPECT_FALSE(DictionarySpellPhon::IsPhonDictionaryLoaded());
}

TEST_F(DictionarySpellPhonTest, ListedOnlyUnderItsSecondaryCodeIsItsOwnFirstSuggestion) {
  // smith codes as SM0 / XMT.
  Load({"SM0/smooth", "XMT/smith schmidt"});
  // The optional second argument receives the same suggestions as the global list.
  QList<SpellingSuggestion> own;
  ASSERT_TRUE(DictionarySpellPhon::SuggestSpelling(QStringLiteral("smith"), &own));
  // A word found only under its secondary code is still reported as misspelled, but it heads its
  // own list with a score of 0. "schmidt" has 7 letters against 5, which gives the limit of 2.0.
  EXPECT_EQ(Words(mSuggestions), (QStringList{"smith", "smooth", "schmidt"}));
  // smooth lies 1.9 from smith (o near i, one insertion); schmidt's length differs by the limit.
  EXPECT_EQ(Scores(mSuggestions), (QList<double>{0.0, 1.9, 2.0})) << "no jump is measured from a score of 0";
  EXPECT_EQ(Words(own), Words(mSuggestions));
}

TEST_F(DictionarySpellPhonTest, SuggestionsTakeTheCheckedWordsLetterCase) {
  // recieve codes as RSF / RXF, receive as RSF.
  Load({"RSF/receive"});
  const std::pair<const char*, const char*> cases[] = {
      {"Recieve", "Receive"}, {"RECIEVE", "RECEIVE"}, {"recieve", "receive"}};
  for (const auto& [word, suggestion] : cases) {
    ASSERT_TRUE(DictionarySpellPhon::SuggestSpelling(QString::fromUtf8(word))) << word;
    EXPECT_EQ(Words(mSuggestions), QStringList{QString::fromUtf8(suggestion)}) << word;
    // The swapped i and e make two differing places at 0.9 each, together 1.8. The fallback of -1
    // makes an empty list fail the comparison instead of being read out of range.
    EXPECT_DOUBLE_EQ(mSuggestions.value(0, {{}, -1}).score, 1.8);
  }
  ASSERT_TRUE(DictionarySpellPhon::SuggestSpelling(QStringLiteral("Recieve's")));
  EXPECT_EQ(Words(mSuggestions), QStringList{"Receive"}) << "the possessive is not given back";
}

TEST_F(DictionarySpellPhonTest, UnknownCodesGiveAMisspellingWithoutSuggestions) {
  Load({"RSF/receive"});
  // A leftover entry that must disappear, because a misspelled word replaces the list even when it
  // has no candidates.
  mSuggestions << SpellingSuggestion(QStringLiteral("stale"), 1);
  ASSERT_TRUE(DictionarySpellPhon::SuggestSpelling(QStringLiteral("zzyzx")));
  EXPECT_TRUE(mSuggestions.isEmpty());
}

TEST_F(DictionarySpellPhonTest, EmptyDictionaryFlagsEveryWord) {
  // An empty dictionary counts as loaded. The shipped one knows "receive", so the word being
  // flagged shows that it was not read in place of the empty one.
  DictionarySpellPhon::LoadPhonDictionary(QByteArray());
  EXPECT_TRUE(DictionarySpellPhon::SuggestSpelling(QStringLiteral("receive")));
  EXPECT_TRUE(mSuggestions.isEmpty());
}

TEST_F(DictionarySpellPhonTest, CandidateUnderBothCodesIsSuggestedOnce) {
  // Both codes of "smith" lead to "smyth", so the same candidate comes up twice and the second
  // must be dropped as a repeat.
  Load({"SM0/smyth", "XMT/smyth"});
  ASSERT_TRUE(DictionarySpellPhon::SuggestSpelling(QStringLiteral("smith")));
  EXPECT_EQ(Words(mSuggestions), QStringList{"smyth"});
}

TEST_F(DictionarySpellPhonTest, TwelveEqualCandidatesGiveTheFirstTen) {
  // Each candidate differs from "cat" in its middle letter alone and scores 1.0. Equal scores keep
  // the order of the dictionary line, so the cut to ten drops "cmt" and "cnt".
  const QStringList candidates = {"cbt", "cct", "cdt", "cft", "cgt", "cht", "cit", "cjt", "ckt", "clt", "cmt", "cnt"};
  Load({Line(Primary("cat"), candidates.join(u' '))});
  ASSERT_TRUE(DictionarySpellPhon::SuggestSpelling(QStringLiteral("cat")));
  EXPECT_EQ(Words(mSuggestions), candidates.first(10));
  EXPECT_EQ(Scores(mSuggestions), QList<double>(10, 1.0));
}

TEST_F(DictionarySpellPhonTest, LongWordsAreComparedOnTheirFirst28Bytes) {
  const QString word = QStringLiteral("abcdefghijklmnopqrstuvwxyzabcd");  // 30 bytes
  // Differs from the word only after byte 28, so the comparison sees two equal texts and scores
  // 0.0.
  const QString sameStart = word.left(28) + QStringLiteral("qq");
  const QString shorter(18, u'x');  // 10 bytes shorter than 28: the limit 10, not 11
  // The farther word is listed first, so the expected order can come only from the scores. It
  // survives the cut because a jump from 0 is not counted.
  Load({Line(Primary(word), shorter + u' ' + sameStart)});
  ASSERT_TRUE(DictionarySpellPhon::SuggestSpelling(word));
  EXPECT_EQ(Words(mSuggestions), (QStringList{sameStart, shorter}));
  EXPECT_EQ(Scores(mSuggestions), (QList<double>{0.0, 10.0}));
}

TEST_F(DictionarySpellPhonTest, EmptyCandidateIsNeverSuggested) {
  // Two spaces in a row and one at the end: two empty candidates, neither suggested, since a
  // Replace with an empty suggestion would delete the word.
  Load({Line(Primary("at"), "ot  ")});
  ASSERT_TRUE(DictionarySpellPhon::SuggestSpelling(QStringLiteral("at")));
  EXPECT_EQ(Words(mSuggestions), (QStringList{"ot"}));
  EXPECT_EQ(Scores(mSuggestions), (QList<double>{0.9}));
}

// Equal scores keep the order of arrival, so "c" goes after "b". Repeats are found regardless of
// letter case, but only up to the place the new score leads to: "B" at 1.5 would land where "b"
// stands and is dropped, while "C" at 0.1 goes to the front, ahead of "c", and both remain.
TEST(SuggestionListTest, AddSuggestionKeepsScoreOrderAndDropsRepeats) {
  QList<SpellingSuggestion> list;
  DictionarySpellPhon::AddSuggestion(list, QStringLiteral("b"), 2);
  DictionarySpellPhon::AddSuggestion(list, QStringLiteral("a"), 1);
  DictionarySpellPhon::AddSuggestion(list, QStringLiteral("c"), 2);
  DictionarySpellPhon::AddSuggestion(list, QStringLiteral("A"), 0.5);  // "a" stands before its place
  DictionarySpellPhon::AddSuggestion(list, QStringLiteral("C"), 3);
  EXPECT_EQ(Words(list), (QStringList{"a", "b", "c"}));
  DictionarySpellPhon::AddSuggestion(list, QStringLiteral("B"), 1.5);  // "b" stands at its place
  EXPECT_EQ(Words(list), (QStringList{"a", "b", "c"}));
  DictionarySpellPhon::AddSuggestion(list, QStringLiteral("C"), 0.1);  // "c" stands after its place
  EXPECT_EQ(Words(list), (QStringList{"C", "a", "b", "c"}));
}

TEST(SuggestionListTest, CutAtTheFirstJumpOfMoreThanOne) {
  struct Case {
    QList<double> scores;
    qsizetype kept;
  };
  // A cut needs a jump of more than 1 from a score above 0, which is why 5.0 stays after two
  // zeros. Independently of jumps, no more than ten entries remain.
  const Case cases[] = {
      {{1.0, 1.8, 3.0}, 2},  // 3.0 lies 1.2 above 1.8
      {{0.0, 2.7, 4.0}, 2},  // no jump from 0; 4.0 lies 1.3 above 2.7
      {{1.0, 2.0, 3.0}, 3},  // a jump of exactly 1 does not cut
      {{}, 0},
      {{0.0, 0.0, 5.0}, 3},
      {QList<double>(12, 1.0), 10},
  };
  for (const Case& c : cases) {
    QList<SpellingSuggestion> list;
    // The current size serves as the word, which gives every entry a different name.
    for (const double score : c.scores) list << SpellingSuggestion(QString::number(list.size()), score);
    DictionarySpellPhon::CutSuggestions(list);
    EXPECT_EQ(list.size(), c.kept);
  }
}

TEST(ShippedPhoneticDictionaryTest, KnowsEnglishAndSuggestsFromIt) {
  DictionaryCore::mUserDictionary.clear();
  DictionaryCore::mIgnoreWordList.clear();
  // Forces the first look-up below to read the shipped file, which the loaded check after the loop
  // confirms.
  DictionarySpellPhon::UnloadPhonDictionary();
  // Besides plain words the list covers a leading capital, a possessive and a letter outside
  // ASCII.
  for (const char* word : {"receive", "The", "separate", "weird", "Paris", "children's", "café", "knight"}) {
    EXPECT_FALSE(DictionarySpellPhon::SuggestSpelling(QString::fromUtf8(word))) << word;
  }
  EXPECT_TRUE(DictionarySpellPhon::IsPhonDictionaryLoaded());
  ASSERT_TRUE(DictionarySpellPhon::SuggestSpelling(QStringLiteral("Recieve")));
  EXPECT_TRUE(Words(mSuggestions).contains(QStringLiteral("Receive"))) << Words(mSuggestions).join(u' ').toStdString();
  ASSERT_TRUE(DictionarySpellPhon::SuggestSpelling(QStringLiteral("seperate")));
  EXPECT_EQ(Words(mSuggestions).value(0), QStringLiteral("separate"));
  DictionarySpellPhon::UnloadPhonDictionary();
}

// A look-up goes by the code it computes, so a word filed under another code would not be found as
// correct. This walks the whole resource and compares each word's place with the encoder's result.
TEST(ShippedPhoneticDictionaryTest, EveryWordStandsUnderTheEncodersPrimaryCode) {
  QFile file(Resources::Path(QStringLiteral("PhoneticDict.txt")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  int words = 0;
  int misplaced = 0;
  for (const QByteArray& line : file.readAll().split('\r')) {
    const qsizetype slash = line.indexOf('/');
    // Every line must have a slash. An empty line fails here too, including the one that a
    // carriage return at the end of the file would produce.
    ASSERT_GE(slash, 0) << line.toStdString();
    const QString code = QString::fromUtf8(line.first(slash));
    for (const QString& word : QString::fromUtf8(line.sliced(slash + 1)).split(u' ')) {
      ++words;
      // The second condition is evaluated only for a misplaced word, so the counter covers all of
      // them while the log names just the first five.
      if (Primary(word) != code && ++misplaced <= 5) ADD_FAILURE() << word.toStdString() << " under " << code.toStdString();
    }
  }
  EXPECT_EQ(misplaced, 0) << "regenerate the resource with tools/make-phonetic-dict.sh";
  // Without a minimum, a nearly empty resource would pass the check for misplaced words.
  EXPECT_GT(words, 50000);
}

}  // namespace
