/*
 * Checks a word placement's direction and reversal flag, and the sums and lookups of a cluster of
 * placements. Placements are either built from a fake document's entry, with a pointer to the
 * letters laid, or made bare with only a crossing count. Clusters are filled by appending, so a
 * member's index is its place in that order.
 */
#include "engine/GridWordVector.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFakes.h"

namespace {

GridWordVector Member(int crossings) {
  GridWordVector v;
  v.intersectionCount = crossings;
  return v;
}

TEST(GridWordVector, DirectionFromSteps) {
  struct Case {
    int xInc, yInc, direction;
  };
  // The last pair steps right while y falls, a diagonal that must stay apart from the one where
  // both grow.
  for (const Case& c : {Case{1, 0, 0}, Case{0, 1, 1}, Case{1, 1, 2}, Case{1, -1, 3}}) {
    GridWordVector v(nullptr, nullptr, 0, 0, 0, c.xInc, c.yInc);
    EXPECT_EQ(v.GetDirection(), c.direction) << c.xInc << "," << c.yInc;
  }
}

TEST(GridWordVector, BackwardsOnlyForTheReversalOfANonPalindrome) {
  FakeDocument doc(5, 5);
  auto cat = doc.AddClue("CAT");
  auto level = doc.AddClue("LEVEL");
  EXPECT_FALSE(GridWordVector(cat.get(), &cat->answerPrepared4Grid, 0, 0, 0, 1, 0).GetBackwards());
  EXPECT_TRUE(GridWordVector(cat.get(), cat->answerReversed.get(), 0, 0, 0, 1, 0).GetBackwards());
  // LEVEL reads the same reversed, so even its own reversed form does not count as backwards.
  EXPECT_FALSE(GridWordVector(level.get(), level->answerReversed.get(), 1, 0, 0, 1, 0).GetBackwards());
  // Letters equal to one of the forms but held apart from the entry count alike.
  const xString reversed = *cat->answerReversed, forward = cat->answerPrepared4Grid, other("CAB");
  EXPECT_TRUE(GridWordVector(cat.get(), &reversed, 0, 0, 0, 1, 0).GetBackwards());
  EXPECT_FALSE(GridWordVector(cat.get(), &forward, 0, 0, 0, 1, 0).GetBackwards());
  // CAB is neither CAT nor TAC: letters matching no form are not backwards.
  EXPECT_FALSE(GridWordVector(cat.get(), &other, 0, 0, 0, 1, 0).GetBackwards());
}

TEST(GridWordVectorCluster, EmptyCluster) {
  GridWordVectorCluster cluster;
  EXPECT_EQ(cluster.Count(), 0);
  EXPECT_EQ(cluster.LastIndex(), -1);
  EXPECT_EQ(cluster.TotalLinkScore(), 0);
  EXPECT_EQ(cluster.TotalIntersectionCount(), 0);
}

TEST(GridWordVectorCluster, TwoMembersWithTwoCrossingsCountOne) {
  struct Case {
    std::vector<int> crossings;
    int total;
  };
  // Only two members summing to exactly 2 are reduced to 1: {1, 1, 0} also sums to 2 but has three
  // members, and {2} has one.
  const Case cases[] = {{{2, 0}, 1}, {{1, 1}, 1}, {{1, 1, 0}, 2}, {{3, 0}, 3}, {{2}, 2}};
  for (const Case& c : cases) {
    GridWordVectorCluster cluster;
    for (int n : c.crossings) cluster.Append(Member(n));
    EXPECT_EQ(cluster.TotalIntersectionCount(), c.total) << c.crossings.size() << " members";
  }
  GridWordVectorCluster cluster;
  cluster.Append(Member(2));
  cluster.Append(Member(3));
  EXPECT_EQ(cluster.Pop().intersectionCount, 3);
  // Popping leaves a single member, so its 2 is counted in full.
  EXPECT_EQ(cluster.TotalIntersectionCount(), 2);
}

TEST(GridWordVectorCluster, LinkScoreOfTheAnswerTriedAndLookupByIdentity) {
  FakeDocument doc(5, 5);
  auto first = doc.AddClue("CAT");
  auto second = doc.AddClue("DOG");
  auto twin = doc.AddClue("CAT");
  first->mLetterFrequencyScore = 7;
  second->mLetterFrequencyScore = 50;
  GridWordVectorCluster cluster;
  cluster.Append(GridWordVector(first.get(), &first->answerPrepared4Grid, 0, 0, 0, 1, 0));
  cluster.Append(GridWordVector(second.get(), &second->answerPrepared4Grid, 1, 0, 0, 0, 1));
  // The second member's 50 is left out; a plain sum would give 57.
  EXPECT_EQ(cluster.TotalLinkScore(), 7);
  EXPECT_EQ(cluster.ClusterIndexOfClue(second.get()), 1);
  // The twin has the same letters as the first member but is another entry, so it is not found.
  EXPECT_EQ(cluster.ClusterIndexOfClue(twin.get()), -1);
}

}  // namespace
