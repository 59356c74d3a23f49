// Letter case of the grid and the filler letters of word searches.
#include "PreviewFakes.h"
#include "RecordingSubGraphics.h"

#include "core/MyRandom.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class GridLettersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Globals::gRandom) Globals::gRandom = std::make_unique<MyRandom>();
  }
  // A word search of the size with every cell empty, drawn once; the drawn letters in order.
  QStringList DrawWordSearch(FakePreviewDocument& doc) {
    RecordingSubGraphics g;
    doc.state->mPuzzleType = PuzzleState::WordSearch;
    doc.renderer.DrawGrid(doc.state->mMasterClues, g, doc.Settings(), 0, 0);
    return g.DrawnTexts();
  }
  // The letters the generator gives from the seed, one per draw, out of the alphabet: the
  // draw r picks the letter at r x the alphabet's length, fraction dropped.
  static QStringList Expected(int seed, int count, const QStringList& alphabet) {
    MyRandom random;
    random.randSeed = seed;
    QStringList letters;
    for (int i = 0; i < count; ++i)
      letters << alphabet[qsizetype(random.NewNumber() * double(alphabet.size()))];
    return letters;
  }
  static QStringList Split(const QString& text) {
    QStringList letters;
    for (QChar c : text) letters << QString(c);
    return letters;
  }

  ScopedLanguageSet language;
};

TEST_F(GridLettersTest, ApplyCaseToGridFollowsTheSetsLetterCase) {
  FakePreviewDocument doc(3, 1);
  doc.Cell(0, 0).c = "a";
  doc.Cell(1, 0).c = "\u00e9";
  doc.Cell(2, 0).c = "";

  language.set->capitalization = 0;
  doc.renderer.ApplyCaseToGrid();
  EXPECT_EQ(doc.Cell(0, 0).c, "A");
  EXPECT_EQ(doc.Cell(1, 0).c, "\u00c9");
  EXPECT_EQ(doc.Cell(2, 0).c, "");

  language.set->capitalization = 1;
  doc.renderer.ApplyCaseToGrid();
  EXPECT_EQ(doc.Cell(0, 0).c, "a");

  // "As typed" leaves the grid in the case it has.
  language.set->capitalization = 2;
  doc.renderer.ApplyCaseToGrid();
  EXPECT_EQ(doc.Cell(0, 0).c, "a");
  EXPECT_EQ(doc.Cell(1, 0).c, "\u00e9");
}

TEST_F(GridLettersTest, FillerLettersComeFromTheSeedOnePerCell) {
  FakePreviewDocument doc(4, 3);
  const QStringList alphabet = Split("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  const QStringList first = DrawWordSearch(doc);
  EXPECT_EQ(first, Expected(12345, 12, alphabet));
  // Drawn again, the same letters; another seed, other letters.
  EXPECT_EQ(DrawWordSearch(doc), first);
  doc.Settings().mWordSearchRandomSeed = 999;
  EXPECT_EQ(DrawWordSearch(doc), Expected(999, 12, alphabet));
}

TEST_F(GridLettersTest, FillerAlphabetTakesTheSetsLettersAndCase) {
  struct Case {
    const char* name;
    QString letterSet;
    int capitalization;
    QStringList alphabet;
  };
  const Case cases[] = {
      {"empty set fills with A to Z", "", 0, Split("ABCDEFGHIJKLMNOPQRSTUVWXYZ")},
      {"empty set in lower case fills with a to z", "", 1, Split("abcdefghijklmnopqrstuvwxyz")},
      {"own letters, cased", "xyz", 0, Split("XYZ")},
      {"a repeated letter counts twice", "AAB", 2, Split("AAB")},
      {"letters with combining marks stay whole", "e\u0301o\u0301u\u0301", 2,
       {"e\u0301", "o\u0301", "u\u0301"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    language.set->wordSearchLetterSet = c.letterSet;
    language.set->capitalization = c.capitalization;
    FakePreviewDocument doc(5, 2);
    EXPECT_EQ(DrawWordSearch(doc), Expected(12345, 10, c.alphabet));
  }
}

TEST_F(GridLettersTest, RightToLeftDrawsTheLettersInTheOtherOrderWithinARow) {
  FakePreviewDocument doc(3, 1);
  doc.rightToLeft = true;
  RecordingSubGraphics g;
  doc.state->mPuzzleType = PuzzleState::WordSearch;
  doc.renderer.DrawGrid(doc.state->mMasterClues, g, doc.Settings(), 0, 0);
  // The first letter drawn is the rightmost cell's.
  const QStringList letters = Expected(12345, 3, Split("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  const int xc = (576 - 60) / 2;
  const QStringList draws = g.Calls("DrawString");
  ASSERT_EQ(draws.size(), 3);
  EXPECT_EQ(draws[0], QString("DrawString '%1' %2 14 0").arg(letters[0]).arg(xc + 40 + 7));
  EXPECT_EQ(draws[2], QString("DrawString '%1' %2 14 0").arg(letters[2]).arg(xc + 7));
}

TEST_F(GridLettersTest, CellsWithLettersAndHiddenCellsStillTakeADraw) {
  FakePreviewDocument doc(3, 1);
  doc.Cell(0, 0).c = "Q";
  doc.GetGridMask().SetCoordValue(GridCoord(1, 0), "2");
  const QStringList letters = Expected(12345, 3, Split("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  EXPECT_EQ(DrawWordSearch(doc), QStringList({"Q", letters[2]}));
}

TEST_F(GridLettersTest, StoredSeedsDrawTheirOwnLetters) {
  // The letters stored word searches have always shown for these seeds.
  struct Case {
    int seed;
    QString letters;
  };
  const Case cases[] = {
      {1, "ARPPMWIEGG"},
      {123456789, "YHYSULBRDK"},
      {2147483647, "OWBIYWCNFG"},
  };
  for (const auto& [seed, letters] : cases) {
    SCOPED_TRACE(seed);
    FakePreviewDocument doc(10, 1);
    doc.Settings().mWordSearchRandomSeed = seed;
    EXPECT_EQ(DrawWordSearch(doc).join(QString()), letters);
  }
}

TEST_F(GridLettersTest, ASeedOfZeroDrawsTheSameLettersEveryTime) {
  FakePreviewDocument doc(6, 2);
  doc.Settings().mWordSearchRandomSeed = 0;
  const QStringList first = DrawWordSearch(doc);
  EXPECT_EQ(DrawWordSearch(doc), first);
  // They are the letters of the seed a document without one is read with.
  EXPECT_EQ(first, Expected(242395, 12, Split("ABCDEFGHIJKLMNOPQRSTUVWXYZ")));
}

TEST_F(GridLettersTest, GetRandomLetterUsesTheAlphabetOfTheLastDrawing) {
  language.set->wordSearchLetterSet = "K";
  FakePreviewDocument doc(1, 1);
  // Before any drawing, the letters A to Z.
  EXPECT_EQ(doc.renderer.GetRandomLetter().size(), 1);
  DrawWordSearch(doc);
  const int seed = Globals::gRandom->randSeed;
  EXPECT_EQ(doc.renderer.GetRandomLetter(), "K");
  EXPECT_NE(Globals::gRandom->randSeed, seed);  // one generator step per letter
}

TEST_F(GridLettersTest, TheSmallestAndLargestDrawsPickTheFirstAndLastLetter) {
  // A generator that gives the draws it is told, one per step.
  struct FixedDraws : MyRandom {
    std::vector<double> draws;
    double NewNumber() override {
      const double r = draws.front();
      draws.erase(draws.begin());
      return r;
    }
  };
  auto generator = std::make_unique<FixedDraws>();
  generator->draws = {0.0, 1048575 / 1048576.0, 0.5};
  auto saved = std::exchange(Globals::gRandom, std::move(generator));
  language.set->wordSearchLetterSet = "e\u0301XYZu\u0301";
  FakePreviewDocument doc(3, 1);
  const QStringList letters = DrawWordSearch(doc);
  Globals::gRandom = std::move(saved);
  EXPECT_EQ(letters, QStringList({"E\u0301", "U\u0301", "Y"}));
}

}  // namespace
