#include "Gridwell/PuzzleEngineCore/CandidateStartCache.h"

#include "GridwellTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace Gridwell;
using namespace GridwellTest;

// After every word laid, each answer the cache gives (kept or computed afresh) is the one the
// column bits compute on the spot, on grids of one and of several words of bits per column.
TEST(CandidateStartCache, AnswersAgreeWithTheColumnBitsAfterEveryWordLaid) {
  struct Case {
    const char* name;
    int32_t width;
    int32_t height;
  };
  const std::vector<Case> cases = {{"one word per column", 13, 11}, {"three words per column", 6, 150}};
  const std::vector<XString> words = Words({"CAT", "TACT", "ACE", "ETA", "TEA", "CATACT", "EE", "TATTAC"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(11);
    const auto run = GridwellTest::Run(words, c.width, c.height);
    GridColumnBits bits(*run);
    std::vector<uint64_t> storage;
    std::vector<uint8_t> known;
    CandidateStartCache cache(*run, bits, storage, known);
    std::vector<uint64_t> expected(static_cast<size_t>(bits.WordsPerColumn()));
    for (int32_t round = 0; round < 30; ++round) {
      // Any letters at all will do: the cache must follow whatever the bits hold.
      const GridWordVector& laid = run->Words()[random() % words.size()];
      const int32_t d = static_cast<int32_t>(random() % 2);
      const GridCoord step = StepForDirection(d);
      const int32_t x = static_cast<int32_t>(random() % static_cast<uint32_t>(c.width));
      const int32_t y = static_cast<int32_t>(random() % static_cast<uint32_t>(c.height));
      int32_t lastX = x;
      for (int32_t i = 0; i < laid.letterCount; ++i) {
        const int32_t cx = x + i * step.x;
        const int32_t cy = y + i * step.y;
        if (cx >= c.width || cy >= c.height) break;
        bits.AddLetter(cx, cy, run->LettersOf(laid)[i], d);
        lastX = cx;
      }
      cache.ForgetColumns(x, lastX);
      for (const GridWordVector& word : run->Words()) {
        for (int32_t direction = 0; direction < 2; ++direction) {
          for (int32_t column = 0; column < c.width; ++column) {
            bits.LinkableStarts(run->LettersOf(word), word.letterCount, direction, column, expected.data());
            const uint64_t* kept = cache.LinkableStarts(word.clueIndex, direction, column);
            for (size_t k = 0; k < expected.size(); ++k)
              ASSERT_EQ(kept[k], expected[k]) << "word " << word.clueIndex << " direction " << direction << " column "
                                              << column << " after round " << round;
          }
        }
      }
    }
  }
}

// A skipped column stays skipped until letters laid in a column it reads make the cache forget
// it: across, the word's own columns and one either side; down, its column and one either side.
TEST(CandidateStartCache, ASkippedColumnComesBackOnceLettersAreLaidWhereItReads) {
  const std::vector<XString> words = Words({"CAT", "TACT"});
  const auto run = GridwellTest::Run(words, 12, 9);
  GridColumnBits bits(*run);
  std::vector<uint64_t> storage;
  std::vector<uint8_t> known;
  CandidateStartCache cache(*run, bits, storage, known);
  struct Case {
    int32_t direction;
    int32_t laidColumn;
    bool forgotten;
  };
  // Word 1 ("TACT") at column 4: across it reads columns 3 to 8, down columns 3 to 5.
  const std::vector<Case> cases = {{0, 2, false}, {0, 3, true},  {0, 8, true}, {0, 9, false},
                                   {1, 2, false}, {1, 3, true},  {1, 5, true}, {1, 6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction << ", letters in column " << c.laidColumn);
    cache.SkipColumn(1, c.direction, 4);
    EXPECT_EQ(cache.LinkableStarts(1, c.direction, 4), nullptr);
    cache.ForgetColumns(c.laidColumn, c.laidColumn);
    EXPECT_EQ(cache.LinkableStarts(1, c.direction, 4) != nullptr, c.forgotten);
    cache.ForgetColumns(0, 11);
  }
}
