#include "core/MyRandom.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MyRandomTest, StepsTheStoredSeedWithTheDocumentArithmetic) {
  MyRandom random;
  random.randSeed = 1;
  EXPECT_EQ(random.NewNumber(), 16807 / 1048576.0);
  EXPECT_EQ(random.randSeed, 16807);
  EXPECT_EQ(random.NewNumber(), 0.6558780670166016);
  const std::vector<int32_t> seeds = {157910185, 139045081, 153603772};
  for (int32_t expected : seeds) {
    const double r = random.NewNumber();
    EXPECT_EQ(random.randSeed, expected);
    EXPECT_EQ(r, (expected & 0xFFFFF) / 1048576.0);
  }
}

TEST(MyRandomTest, SequenceFromAStoredSeed) {
  MyRandom random;
  random.randSeed = 123456789;
  for (int32_t expected : {69129468, 18131112, 100599291, 177938712}) {
    random.NewNumber();
    EXPECT_EQ(random.randSeed, expected);
  }
}

TEST(MyRandomTest, WrapsLargeAndNegativeSeedsIntoRange) {
  MyRandom random;
  random.randSeed = 2147483647;
  random.NewNumber();
  EXPECT_EQ(random.randSeed, 1842933254);
  for (int32_t seed : {-1, -2147483647 - 1, -12773, 12773, 2147483646}) {
    random.randSeed = seed;
    const double r = random.NewNumber();
    EXPECT_GE(random.randSeed, 1) << seed;
    EXPECT_LT(r, 1.0) << seed;
    EXPECT_GE(r, 0.0) << seed;
  }
}

TEST(MyRandomTest, SameSeedSameSequence) {
  MyRandom a;
  MyRandom b;
  a.randSeed = b.randSeed = 987654321;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.NewNumber(), b.NewNumber()) << i;
}

TEST(MyRandomTest, UnseededGeneratorSeedsItselfFromTheClock) {
  MyRandom random;
  const double r = random.NewNumber();
  EXPECT_GE(r, 0.0);
  EXPECT_LT(r, 1.0);
  EXPECT_NE(random.randSeed, 0);
  random.Randomize();
  EXPECT_GE(random.randSeed, 1);
}

TEST(MyRandomTest, StoredSeedRedrawsTheSameFillerLetters) {
  xString::InitCombiningMarks("769\r771\r", false);
  const xString latin("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  struct Case {
    int32_t seed;
    xString alphabet;
    QStringList letters;
  };
  const QString eAcute = QString("E") + QChar(0x301);
  const QString nTilde = QString("N") + QChar(0x303);
  const Case cases[] = {
      {1, latin, QString("ARPPMWIEGG").split("", Qt::SkipEmptyParts)},
      {123456789, latin, QString("YHYSULBRDK").split("", Qt::SkipEmptyParts)},
      {2147483647, latin, QString("OWBIYWCNFG").split("", Qt::SkipEmptyParts)},
      // Letters are clusters: a letter with its mark is drawn whole.
      {42, xString("A" + eAcute + nTilde + "O"),
       {nTilde, "A", "O", nTilde, eAcute, "A", "A", nTilde}},
  };
  Globals::gRandom = std::make_unique<MyRandom>();
  for (const Case& c : cases) {
    for (int pass = 0; pass < 2; ++pass) {
      Globals::gRandom->randSeed = c.seed;
      QStringList drawn;
      for (qsizetype i = 0; i < c.letters.size(); ++i)
        drawn.append(Globals::DrawFillerLetter(*Globals::gRandom, c.alphabet));
      EXPECT_EQ(drawn, c.letters) << c.seed << " pass " << pass;
    }
  }
  Globals::gRandom.reset();
}

TEST(MyRandomTest, FillerLetterPositionCoversTheWholeAlphabet) {
  EXPECT_EQ(Globals::FillerLetterPosition(0.0, 26), 1);
  EXPECT_EQ(Globals::FillerLetterPosition(1048575 / 1048576.0, 26), 26);
  EXPECT_EQ(Globals::FillerLetterPosition(0.5, 26), 14);
  EXPECT_EQ(Globals::FillerLetterPosition(0.99, 1), 1);
}

}  // namespace
