#include "engine/ClueOrdering.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "tests/support/EngineFakes.h"
#include "tests/support/FixedRandom.h"

namespace {

class ClueOrdering : public ::testing::Test {
 protected:
  ClueOrdering() : doc(5, 5) {}
  void Add(const QStringList& answers) {
    for (const QString& a : answers) doc.AddClue(a);
  }
  ClueList& clues() { return doc.state->mMasterClues; }

  ScopedRandomizing randomizingOff{false};
  FakeDocument doc;
};

TEST_F(ClueOrdering, EmptyAndSingleListsUnderEveryStrategy) {
  for (int strategy = 1; strategy <= 5; ++strategy)
    EXPECT_TRUE(Globals::SortCluesInIndexArray(clues(), strategy, false).empty()) << strategy;
  Add({"ONE"});
  for (int strategy = 1; strategy <= 5; ++strategy)
    EXPECT_EQ(Globals::SortCluesInIndexArray(clues(), strategy, false), IndexArray{0}) << strategy;
}

TEST_F(ClueOrdering, ByLengthLongestFirstKeepingListOrderAmongEqualLengths) {
  Add({"FIVES", "SEVENSS", "FIVEX", "SEVENXX"});
  EXPECT_EQ(Globals::SortCluesInIndexArray(clues(), 3, false), (IndexArray{1, 3, 0, 2}));
}

TEST_F(ClueOrdering, ListOrderWithoutRandomizing) {
  Add({"A", "BBB", "CC", "DDDD"});
  EXPECT_EQ(Globals::SortCluesInIndexArray(clues(), 5, false), (IndexArray{0, 1, 2, 3}));
}

TEST_F(ClueOrdering, LengthThenScoreForNewCrosswords) {
  // XYZW and QRST share nothing; ABCD shares letters with DCBA.
  Add({"XYZW", "ABCD", "QR", "DCBA"});
  EXPECT_EQ(Globals::SortCluesInIndexArray(clues(), 4, false), (IndexArray{1, 3, 0, 2}));
  // Equal lengths and equal scores keep the list order.
  FakeDocument other(5, 5);
  other.AddClue("ABC");
  other.AddClue("CAB");
  EXPECT_EQ(Globals::SortCluesInIndexArray(other.state->mMasterClues, 4, false), (IndexArray{0, 1}));
}

TEST_F(ClueOrdering, UpdateOrderTakesTheRightHandEntryAgainstAPlacedOneAndNeverShuffles) {
  ScopedRandomizing randomizingOn(true);
  FixedRandom random(9);
  ScopedEngineRandom installed(random);
  Add({"ABC", "XYZ", "CAB", "BCA"});
  clues()[2]->SetPosition(0, 0, 0, false, false);
  // Scores: ABC 6, XYZ 0, CAB 6, BCA 6; CAB is placed. Runs of one: (0 1) (3 2); then
  // 0 beats 3 on a tie, 1 loses to 3, and 1 against the placed 2 takes 2.
  for (int run = 0; run < 5; ++run)
    EXPECT_EQ(Globals::SortCluesInIndexArray(clues(), 2, false), (IndexArray{0, 3, 2, 1}));
}

TEST_F(ClueOrdering, RandomizingShufflesOnlyWhereTheStrategySaysSo) {
  ScopedRandomizing randomizingOn(true);
  FixedRandom random(4);
  ScopedEngineRandom installed(random);
  Add({"A", "B", "C", "D", "E", "F", "G", "H"});
  bool moved = false;
  for (int run = 0; run < 5 && !moved; ++run)
    moved = Globals::SortCluesInIndexArray(clues(), 5, false) != IndexArray{0, 1, 2, 3, 4, 5, 6, 7};
  EXPECT_TRUE(moved);
  IndexArray sorted = Globals::SortCluesInIndexArray(clues(), 3, false);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (IndexArray{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ClueOrdering, LetterFrequencyScores) {
  struct Case {
    QStringList answers;
    bool wordLength;
    std::vector<int> scores;
  };
  const Case cases[] = {
      {{"ABC", "CAB", "XYZ"}, false, {3, 3, 0}},
      {{"ABC", "CAB", "XYZ"}, true, {3, 3, 3}},
      {{"AA", "B"}, false, {0, 0}},
      {{"AAB", "A"}, false, {2, 2}},
  };
  for (const Case& c : cases) {
    FakeDocument d(5, 5);
    for (const QString& a : c.answers) d.AddClue(a);
    Globals::ComputeLetterFrequencyScores(d.state->mMasterClues, c.wordLength);
    for (size_t i = 0; i < c.scores.size(); ++i)
      EXPECT_EQ(d.state->mMasterClues[i]->mLetterFrequencyScore, c.scores[i])
          << c.answers.join(",").toStdString() << " entry " << i;
  }
}

TEST_F(ClueOrdering, FrequencyTableCountsEveryEntryWhateverItsType) {
  Add({"ABA"});
  doc.AddClue("AC", ClueAndAnswer::Bonus);
  const LetterFrequencyTable table = Globals::PopulateLetterFrequencyTable(clues());
  EXPECT_EQ(table.value("A"), 3);
  EXPECT_EQ(table.value("B"), 1);
  EXPECT_EQ(table.value("C"), 1);
  EXPECT_EQ(table.size(), 3);
}

TEST_F(ClueOrdering, DoneAndCluesLeft) {
  // An empty list is never done, whatever the target.
  for (int32_t target : {-1, 0, 1}) EXPECT_FALSE(Globals::AreWeDoneYet(clues(), target)) << target;
  Add({"ONE", "TWO", "SIX"});
  doc.AddClue("BONUS", ClueAndAnswer::Bonus);
  EXPECT_FALSE(Globals::AreWeDoneYet(clues(), 0));
  clues()[0]->SetPosition(0, 0, 0, false, false);
  EXPECT_TRUE(Globals::AreWeDoneYet(clues(), 1));
  EXPECT_FALSE(Globals::AreWeDoneYet(clues(), 2));
  clues()[1]->SetPosition(0, 1, 0, false, false);
  clues()[2]->SetPosition(0, 2, 0, false, false);
  // Every normal entry placed, but the bonus entry counts towards the list's length.
  EXPECT_FALSE(Globals::AreWeDoneYet(clues(), 0));

  clues()[2]->SetPositioned(false, true);
  EXPECT_EQ(Globals::GetCluesLeft(clues(), 0, false), ClueList{clues()[2]});
  EXPECT_EQ(Globals::GetCluesLeft(clues(), 2, false), ClueList{});
  EXPECT_EQ(Globals::GetCluesLeft(clues(), 2, true), ClueList{clues()[3]});
}

// The swap loop whose order SortCluesByNumber keeps, written out as it runs: for every i and
// every other j, entries i and j change places when i's number is below j's.
void SortByNumberSwapLoop(ClueList& clues) {
  for (size_t i = 0; i < clues.size(); ++i) {
    for (size_t j = 0; j < clues.size(); ++j) {
      if (i != j && clues[i]->number < clues[j]->number) std::swap(clues[i], clues[j]);
    }
  }
}

// The answers of the list after it is sorted both ways; each answer names its first place.
std::pair<QStringList, QStringList> BothOrders(const std::vector<int>& numbers) {
  ClueList clues;
  for (size_t k = 0; k < numbers.size(); ++k) {
    auto clue = std::make_shared<ClueAndAnswer>(nullptr);
    clue->answer = QString::number(k);
    clue->number = numbers[k];
    clues.push_back(clue);
  }
  ClueList loop = clues;
  SortByNumberSwapLoop(loop);
  Globals::SortCluesByNumber(clues);
  std::pair<QStringList, QStringList> answers;
  for (const auto& clue : clues) answers.first << clue->answer;
  for (const auto& clue : loop) answers.second << clue->answer;
  return answers;
}

TEST(SortCluesByNumber, NamedCases) {
  struct Case {
    const char* name;
    std::vector<int> numbers;
    QStringList order;  // first places, as the swap loop leaves them
  };
  const Case cases[] = {
      {"empty", {}, {}},
      {"one", {7}, {"0"}},
      {"three distinct", {3, 1, 2}, {"1", "2", "0"}},
      {"already ascending", {1, 2, 3}, {"0", "1", "2"}},
      // Not stable and not reversed: each insertion of a smaller number turns the runs above it.
      {"equal pairs", {2, 1, 2, 1}, {"1", "3", "2", "0"}},
      {"a run turned by smaller ones", {5, 5, 5, 1, 1}, {"3", "4", "2", "0", "1"}},
      {"all equal", {4, 4, 4, 4}, {"0", "1", "2", "3"}},
      {"unnumbered among numbered", {0, 3, 0, 1, 3, 0}, {"0", "2", "5", "3", "4", "1"}},
      {"negative and largest", {-2, 2147483647, -2, -2147483647 - 1}, {"3", "2", "0", "1"}},
  };
  for (const Case& c : cases) {
    const auto [sorted, loop] = BothOrders(c.numbers);
    EXPECT_EQ(loop, c.order) << c.name << ": the case's own order";
    EXPECT_EQ(sorted, loop) << c.name;
  }
}

TEST(SortCluesByNumber, SameOrderAsTheSwapLoopOnRandomNumbers) {
  std::mt19937 random(20261217);
  for (int table = 0; table < 400; ++table) {
    const int length = std::uniform_int_distribution<int>(0, 300)(random);
    // Few distinct numbers give long runs of equal ones; many give mostly distinct ones.
    const int distinct = std::uniform_int_distribution<int>(1, table % 2 ? 6 : 400)(random);
    std::vector<int> numbers;
    for (int k = 0; k < length; ++k) numbers.push_back(std::uniform_int_distribution<int>(0, distinct - 1)(random));
    const auto [sorted, loop] = BothOrders(numbers);
    ASSERT_EQ(sorted, loop) << "table " << table << " of " << length << " entries, " << distinct << " numbers";
  }
}

TEST(IncrementingLoopTest, RunsUpDownAndNotAtAllForEmptyRanges) {
  struct Case {
    int low, high;
    bool descending;
    std::vector<int> visited;
  };
  const Case cases[] = {
      {2, 4, false, {2, 3, 4}},
      {2, 4, true, {4, 3, 2}},
      {5, 3, false, {}},
      {5, 3, true, {}},
  };
  for (const Case& c : cases) {
    bool first = true;
    int32_t index = -99;
    std::vector<int> visited;
    while (Globals::IncrementingLoopTest(first, index, c.low, c.high, c.descending)) visited.push_back(index);
    EXPECT_EQ(visited, c.visited) << c.low << ".." << c.high << (c.descending ? " down" : " up");
  }
}

}  // namespace
