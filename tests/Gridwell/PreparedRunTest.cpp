#include "Gridwell/PuzzleEngineCore/PreparedRun.h"

#include "GridwellTestSupport.h"

#include <gtest/gtest.h>

using namespace Gridwell;
using namespace GridwellTest;

namespace {

// The letters of a text as the run numbered them, as bits.
uint64_t LetterBits(const PreparedRun& run, const std::string& letters) {
  uint64_t bits = 0;
  for (char letter : letters) bits |= uint64_t{1} << run.FindLetter(std::string(1, letter));
  return bits;
}

}  // namespace

// What a free cell may take with letters beside it is exactly the letters forming a part some
// normal word holds, with the letter before, after or both; other clue types hold no parts.
TEST(PreparedRun, PartLettersAreTheLettersFormingAPartSomeWordHolds) {
  std::vector<XString> words = Words({"CAT", "ACE", "TEA"});
  words.push_back(Word("ZAX", 1));
  const auto run = GridwellTest::Run(words, 9, 9);
  ASSERT_TRUE(run->HasPartLetters());
  struct Case {
    const char* name;
    const char* before;
    const char* after;
    const char* letters;
  };
  const std::vector<Case> cases = {
      {"nothing beside: every letter", "", "", "CATEZX"},
      {"a letter before", "A", "", "TC"},
      {"a letter after", "", "A", "CE"},
      {"letters on both sides", "A", "E", "C"},
      {"a part only a word of another clue type holds", "Z", "", ""},
      {"a part no word holds", "E", "C", ""},
  };
  const auto letter = [&](const char* text) { return *text ? run->FindLetter(text) : kNoLetter; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run->PartLetters(letter(c.before), letter(c.after)), LetterBits(*run, c.letters));
  }
}

TEST(PreparedRun, LargeAlphabetsKeepNoPartLetters) {
  std::string many;
  for (int i = 0; i < PreparedRun::kMostLettersForPartLetters; ++i) many += static_cast<char>('!' + i);
  const auto run = GridwellTest::Run(Words({many}), 9, 9);
  EXPECT_FALSE(run->HasPartLetters());
}

// A run asked to stop while it is prepared gives up the preparation, which on a long list would
// keep the stop waiting for a good part of a second; a stop flag left clear changes nothing.
TEST(PreparedRun, AStopWhileItIsBuiltGivesUpTheBuilding) {
  const std::vector<XString> words = Words({"CAT", "ACE", "TEA"});
  std::atomic<bool> stop{true};
  EXPECT_THROW(PreparedRun(words, {}, 9, 9, &stop), PreparedRun::Stopped);
  stop = false;
  const PreparedRun watched(words, {}, 9, 9, &stop);
  const auto unwatched = GridwellTest::Run(words, 9, 9);
  EXPECT_EQ(watched.LetterCount(), unwatched->LetterCount());
  for (const char* part : {"CA", "AT", "EA", "TEA"}) {
    std::vector<Letter> letters;
    for (const char* c = part; *c; ++c) letters.push_back(watched.FindLetter(std::string(1, *c)));
    EXPECT_FALSE(watched.FindPart(letters.data(), static_cast<int32_t>(letters.size())).empty()) << part;
  }
}
