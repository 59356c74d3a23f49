#include "Gridwell/PuzzleEngineCore/GridColumnBits.h"

#include "Gridwell/PuzzleEngineCore/PuzzleEngineCore.h"

#include "GridwellTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace Gridwell;
using namespace GridwellTest;

namespace {

// A grid the starts are checked on: tall grids hold several 64-row words per column.
struct GridCase {
  const char* name;
  int32_t width;
  int32_t height;
  bool masked;
};

// The candidate test cell by cell, as the search itself judges a start on letters laid for good.
bool ReferenceStart(const PuzzleEngineCore& core, const Letter* letters, int32_t length, int32_t direction, int32_t x,
                    int32_t y, bool mustTouch) {
  const GridCoord step = StepForDirection(direction);
  if (!core.WillWordFitOnGridAtPos(letters, length, x, step.x, y, step.y)) return false;
  const auto cell = [&](int32_t cx, int32_t cy) -> const GridSpotX2Data* {
    if (cx < 0 || cy < 0 || cx >= core.Width() || cy >= core.Height()) return nullptr;
    return &core.Grid()[static_cast<size_t>(cy * core.Width() + cx)];
  };
  bool touches = false;
  for (int32_t i = 0; i < length; ++i) {
    const int32_t cx = x + i * step.x;
    const int32_t cy = y + i * step.y;
    const GridSpotX2Data& here = *cell(cx, cy);
    if (here.spotChar != kNoLetter) {
      if (here.spotChar != letters[i] || here.wordIndex[direction] >= 0) return false;
      touches = true;
    }
    for (int32_t side : {-1, 1}) {
      const GridSpotX2Data* beside = direction == 0 ? cell(cx, cy + side) : cell(cx + side, cy);
      touches = touches || (beside && beside->spotChar != kNoLetter);
    }
  }
  return touches || !mustTouch;
}

}  // namespace

// Every start the bits offer or refuse is judged alike cell by cell, over grids of one word of
// bits per column and of several (taller than 64 rows), with and without a mask.
// Lays a word drawn at random at a random start where the cell-by-cell test lets it, both into
// the grid and into the bits.
void LayRandomWordWhereItFits(PuzzleEngineCore& core, GridColumnBits& bits, std::mt19937& random) {
  const PreparedRun& run = core.Run();
  const int32_t w = static_cast<int32_t>(random() % core.Words().size());
  const int32_t d = static_cast<int32_t>(random() % 2);
  const int32_t x = static_cast<int32_t>(random() % static_cast<uint32_t>(core.Width()));
  const int32_t y = static_cast<int32_t>(random() % static_cast<uint32_t>(core.Height()));
  const GridWordVector& entry = core.Words()[static_cast<size_t>(w)];
  const Letter* letters = run.LettersOf(entry);
  if (!ReferenceStart(core, letters, entry.letterCount, d, x, y, false)) return;
  core.AddAnswerToGrid(GridWordVector::Construct(w, {x, y}, d));
  const GridCoord step = StepForDirection(d);
  for (int32_t i = 0; i < entry.letterCount; ++i) bits.AddLetter(x + i * step.x, y + i * step.y, letters[i], d);
}

TEST(GridColumnBits, StartsAgreeWithTheCellByCellTest) {
  const std::vector<GridCase> cases = {
      {"one word per column", 12, 11, false},
      {"one word per column, masked", 12, 11, true},
      {"three words per column", 7, 150, false},
      {"three words per column, masked", 7, 150, true},
      {"exactly 64 rows", 9, 64, true},
  };
  const std::vector<XString> words = Words({"CAT", "TACT", "ACE", "ETA", "TEA", "CATACT", "EE", "TATTAC"});
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(7);
    std::vector<std::string> mask;
    if (c.masked) {
      for (int32_t i = 0; i < c.width * c.height; ++i) {
        const uint32_t draw = random() % 10;
        mask.push_back(draw == 0 ? "1" : draw == 1 ? "3A" : draw == 2 ? "3T" : "");
      }
    }
    const auto run = GridwellTest::Run(words, c.width, c.height, mask);
    PuzzleEngineCore core(run, false);
    GridColumnBits bits(*run);
    std::vector<uint64_t> starts(static_cast<size_t>(bits.WordsPerColumn()));
    for (int32_t round = 0; round < 40; ++round) {
      LayRandomWordWhereItFits(core, bits, random);
      for (const GridWordVector& word : core.Words()) {
        const Letter* own = run->LettersOf(word);
        for (int32_t direction = 0; direction < 2; ++direction) {
          for (bool mustTouch : {false, true}) {
            for (int32_t column = 0; column < c.width; ++column) {
              bits.CandidateStarts(own, word.letterCount, direction, column, mustTouch, starts.data());
              for (int32_t row = 0; row < c.height; ++row) {
                const bool offered = ((starts[static_cast<size_t>(row / 64)] >> (row % 64)) & 1) != 0;
                ASSERT_EQ(offered, ReferenceStart(core, own, word.letterCount, direction, column, row, mustTouch))
                    << "word " << word.clueIndex << " direction " << direction << " at " << column << "," << row
                    << (mustTouch ? " touching" : "") << " after round " << round;
              }
            }
          }
        }
      }
    }
  }
}

namespace {

// Whether a free cell of the word has letters beside it, across the word, forming with the
// word's letter a part no normal word contains.
bool FormsAbsentPart(const PuzzleEngineCore& core, const Letter* letters, int32_t length, int32_t direction, int32_t x,
                     int32_t y) {
  const GridCoord step = StepForDirection(direction);
  const auto letterAt = [&](int32_t cx, int32_t cy) {
    if (cx < 0 || cy < 0 || cx >= core.Width() || cy >= core.Height()) return kNoLetter;
    return core.Grid()[static_cast<size_t>(cy * core.Width() + cx)].spotChar;
  };
  for (int32_t i = 0; i < length; ++i) {
    const int32_t cx = x + i * step.x;
    const int32_t cy = y + i * step.y;
    if (letterAt(cx, cy) != kNoLetter) continue;
    Letter part[3];
    int32_t partLength = 0;
    const Letter first = direction == 0 ? letterAt(cx, cy - 1) : letterAt(cx - 1, cy);
    const Letter second = direction == 0 ? letterAt(cx, cy + 1) : letterAt(cx + 1, cy);
    if (first != kNoLetter) part[partLength++] = first;
    part[partLength++] = letters[i];
    if (second != kNoLetter) part[partLength++] = second;
    if (partLength > 1 && core.Run().FindPart(part, partLength).empty()) return true;
  }
  return false;
}

}  // namespace

// The linkable starts are the touching starts less those forming a part no word contains or
// putting a letter into a free cell closed to it, on a word list whose parts are few, so that
// many starts form absent parts; tall and masked grids as above. A cell closed to a letter stays
// closed while free, whatever letters come beside it.
TEST(GridColumnBits, LinkableStartsLeaveOutExactlyTheStartsFormingAbsentPartsOrClosed) {
  const std::vector<GridCase> cases = {
      {"one word per column", 12, 11, false},
      {"three words per column, masked", 7, 150, true},
  };
  const std::vector<XString> words = Words({"CAT", "TACT", "DOG", "GOD", "ODD", "CATTAC", "DOT", "GODDOG"});
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(5);
    std::vector<std::string> mask;
    if (c.masked) {
      for (int32_t i = 0; i < c.width * c.height; ++i) mask.push_back(random() % 8 == 0 ? "1" : "");
    }
    const auto run = GridwellTest::Run(words, c.width, c.height, mask);
    PuzzleEngineCore core(run, false);
    GridColumnBits bits(*run);
    std::vector<uint64_t> starts(static_cast<size_t>(bits.WordsPerColumn()));
    struct Closed {
      GridCoord at;
      Letter letter;
      int32_t direction;
    };
    std::vector<Closed> closed;
    const auto isClosed = [&](const Letter* letters, int32_t length, int32_t direction, int32_t x, int32_t y) {
      for (const Closed& cell : closed) {
        if (cell.direction != direction) continue;
        const int32_t i = direction == 0 ? cell.at.x - x : cell.at.y - y;
        const bool covered = i >= 0 && i < length && (direction == 0 ? cell.at.y == y : cell.at.x == x);
        const bool free = core.Grid()[static_cast<size_t>(cell.at.y * c.width + cell.at.x)].spotChar == kNoLetter;
        if (covered && free && letters[i] == cell.letter) return true;
      }
      return false;
    };
    int32_t leftOut = 0;
    for (int32_t round = 0; round < 40; ++round) {
      if (round % 3 == 0) {
        const GridCoord at{static_cast<int32_t>(random() % static_cast<uint32_t>(c.width)),
                           static_cast<int32_t>(random() % static_cast<uint32_t>(c.height))};
        const GridWordVector& word = core.Words()[random() % words.size()];
        const Closed cell{at, run->LettersOf(word)[0], static_cast<int32_t>(random() % 2)};
        if (core.Grid()[static_cast<size_t>(at.y * c.width + at.x)].spotChar == kNoLetter) closed.push_back(cell);
        bits.CloseCell(at.x, at.y, cell.letter, cell.direction);
      }
      LayRandomWordWhereItFits(core, bits, random);
      for (const GridWordVector& word : core.Words()) {
        const Letter* own = run->LettersOf(word);
        for (int32_t direction = 0; direction < 2; ++direction) {
          for (int32_t column = 0; column < c.width; ++column) {
            bits.LinkableStarts(own, word.letterCount, direction, column, starts.data());
            for (int32_t row = 0; row < c.height; ++row) {
              const bool offered = ((starts[static_cast<size_t>(row / 64)] >> (row % 64)) & 1) != 0;
              const bool touching = ReferenceStart(core, own, word.letterCount, direction, column, row, true);
              const bool absent = FormsAbsentPart(core, own, word.letterCount, direction, column, row) ||
                                  isClosed(own, word.letterCount, direction, column, row);
              leftOut += touching && absent ? 1 : 0;
              ASSERT_EQ(offered, touching && !absent) << "word " << word.clueIndex << " direction " << direction
                                                      << " at " << column << "," << row << " after round " << round;
            }
          }
        }
      }
    }
    EXPECT_GT(leftOut, 0);
  }
}
