/*
 * Checks the weighted edit distance between a checked word and a candidate, and the letter costs
 * beneath it. A table of word pairs runs through Distance with the limit that SuggesterLimit
 * derives from the checked word, while two further tests choose their own limits to reach the
 * early exit and long words. The last test ties NearMiss to ComputeCost: 0.9 for a near pair, 1.0
 * otherwise.
 */
#include "spelling/DictionaryCore.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// The suggester's limit: the whole part of a third of the checked word's length, plus 1.
double SuggesterLimit(const QByteArray& checked) { return double(checked.size() / 3 + 1); }

// The lengths passed are byte counts, so a UTF-8 letter such as é takes two positions. Argument
// order matters: a has y as a near letter but y does not have a, so swapping the words can change
// the result.
double Distance(const QByteArray& checked, const QByteArray& candidate, double limit) {
  return DictionaryCore::HighResEditDistance(checked.constData(), int(checked.size()), candidate.constData(),
                                             int(candidate.size()), limit);
}

struct Case {
  const char* checked;
  const char* candidate;
  double expected;
  const char* shows;
};

const Case kCases[] = {
    {"cat", "cat", 0.0, "same word"},
    {"cat", "cot", 0.9, "o is near a"},
    {"cat", "cut", 1.0, "u is not in a's row"},
    {"a", "e", 0.9, "near letters"},
    {"y", "a", 1.0, "the table is not symmetric"},
    {"cat", "cats", 1.0, "an insertion"},
    {"cats", "cat", 1.0, "a deletion"},
    {"seperate", "separate", 0.9, "one near replacement"},
    {"wierd", "weird", 1.8, "two near replacements"},
    {"recieve", "receive", 1.8, "two near replacements"},
    {"teh", "the", 2.0, "an exchange is two replacements"},
    {"abcd", "bcd", 0.0, "first column starts at i - 1"},
    {"apple", "bapple", 0.0, "first row is all zeros"},
    {"abc", "xyz", 3.0, "no row minimum reaches the limit"},
    {"ab", "abcd", 1.0, "length difference at the limit gives the limit"},
    {"hello", "help", 1.9, "a deletion and o replaced by its near p"},
    {"", "", 0.0, "two empty words"},
    {"puzle", "puzzle", 1.0, "a deletion: the row check must not give up on it"},
    {"recieve", "receeve", 0.9, "one near replacement behind the row minimum"},
    {"Cat", "cat", 1.0, "bytes differ by case: no near letter of itself"},
    {"caf\xc3\xa9", "cafe", 2.0, "a two-byte letter is two positions, near nothing"},
};

TEST(EditDistanceTest, WeightedDistancesWithTheSuggesterLimit) {
  for (const Case& c : kCases) {
    const QByteArray checked(c.checked);
    // The limit depends on the checked word alone, in integer division: "ab" gives 2 / 3 + 1 = 1,
    // "wierd" gives 5 / 3 + 1 = 2. It does not cap the result: abc / xyz runs with limit 2 and
    // still expects 3.0.
    EXPECT_DOUBLE_EQ(Distance(checked, c.candidate, SuggesterLimit(checked)), c.expected)
        << c.checked << " / " << c.candidate << ": " << c.shows;
  }
}

TEST(EditDistanceTest, GivesUpAtTheEndOfAHopelessRow) {
  // Without a tight limit the comparison runs to 3; with 2 the second row's minimum (1) plus
  // the one byte still to insert reaches the limit.
  EXPECT_DOUBLE_EQ(Distance("aaa", "bbbb", 10), 3.0);
  EXPECT_DOUBLE_EQ(Distance("aaa", "bbbb", 2), 2.0);
}

TEST(EditDistanceTest, CandidateLongerThanTheRowIsMeasuredSafely) {
  const QByteArray word(40, 'a');
  QByteArray candidate = word;
  // Only the last of the 40 bytes differs, so the 0.9 shows that a replacement at the far end
  // still counts.
  candidate[39] = 'e';
  EXPECT_DOUBLE_EQ(Distance(word, candidate, 20), 0.9);
  EXPECT_DOUBLE_EQ(Distance(word, word + "bb", 20), 2.0);
}

TEST(EditDistanceTest, NearLettersAndCosts) {
  using DictionaryCore::ComputeCost;
  using DictionaryCore::NearMiss;
  struct NearCase {
    const char16_t* checked;
    const char16_t* candidate;
    bool near;
  };
  // "ab" is not near y although a alone is: a text that is empty or longer than one letter expects
  // no near match.
  const NearCase cases[] = {
      {u"a", u"y", true},  {u"y", u"a", false}, {u"c", u"f", true},  {u"x", u"s", false},
      {u"A", u"Y", true},  {u"a", u"a", false}, {u"ab", u"y", false}, {u"", u"y", false},
      {u"z", u"s", true},  {u"é", u"e", false}, {u"\u212A", u"c", true},
  };
  for (const NearCase& c : cases) {
    const QString checked = QString::fromUtf16(c.checked);
    const QString candidate = QString::fromUtf16(c.candidate);
    EXPECT_EQ(NearMiss(checked, candidate), c.near) << checked.toStdString() << " / " << candidate.toStdString();
    EXPECT_DOUBLE_EQ(ComputeCost(checked, candidate), c.near ? 0.9 : 1.0);
  }
}

}  // namespace
