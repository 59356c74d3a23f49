/*
 * Checks how LangItem::ApplyTextDirection sets an entry's mBackwards from the puzzle type, the
 * language set's writing direction and the arguments. The fixture adds one set to the emptied
 * global list, where the window's language index 0 finds it. Tests then vary that set and the
 * window's puzzle.
 */
#include "prefs/LangItem.h"

#include "model/ClueAndAnswer.h"
#include "PrefsTestSupport.h"

#include <gtest/gtest.h>

using namespace PrefsTest;

namespace {

class TextDirectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals::ResetSettingsToDefaults();
    set = AddVisible("Hebrew", "Hebrew");
  }
  void TearDown() override { Globals::ResetSettingsToDefaults(); }

  std::shared_ptr<LangItem> set;
  FakeWindow window;
};

struct DirectionCase {
  int puzzleType;
  bool backwards;
  int direction;
  bool plainSet;    // mBackwards with a left-to-right set
  bool rightToLeft; // mBackwards with a right-to-left set
};

TEST_F(TextDirectionTest, EngineChoiceCombinesWithWritingDirection) {
  // Only puzzle type 1 takes over the backwards argument; the others start from false. A
  // right-to-left set then reverses the result, except for direction 1. So {1, true, 0} gives true
  // reversed to false, while {1, true, 1} stays true.
  const DirectionCase cases[] = {
      {1, false, 0, false, true}, {1, false, 2, false, true}, {1, false, 3, false, true},
      {1, true, 0, true, false},  {1, true, 2, true, false},  {1, true, 3, true, false},
      {1, false, 1, false, false}, {1, true, 1, true, true},
      {0, false, 0, false, true}, {0, true, 0, false, true}, {2, true, 3, false, true},
      {0, false, 1, false, false}, {0, true, 1, false, false}, {2, true, 1, false, false},
  };
  for (const DirectionCase& c : cases) {
    window.puzzle.mPuzzleType = c.puzzleType;
    for (bool rightToLeft : {false, true}) {
      set->rightToLeftText = rightToLeft;
      ClueAndAnswer entry(nullptr);
      // Starts opposite to the argument, so an entry left untouched fails the type 1 cases with a
      // left-to-right set.
      entry.mBackwards = !c.backwards;
      LangItem::ApplyTextDirection(window, entry, c.direction, c.backwards);
      EXPECT_EQ(entry.mBackwards, rightToLeft ? c.rightToLeft : c.plainSet)
          << "type " << c.puzzleType << " backwards " << c.backwards << " direction "
          << c.direction << " right to left " << rightToLeft;
    }
  }
}

TEST_F(TextDirectionTest, WithNullSetKeepsThePuzzleTypeRule) {
  // The slot still exists, so index 0 stays valid but leads to no set; nothing is reversed.
  Prefs::gLangSet[0] = nullptr;
  window.puzzle.mPuzzleType = 1;
  ClueAndAnswer entry(nullptr);
  LangItem::ApplyTextDirection(window, entry, 0, true);
  EXPECT_TRUE(entry.mBackwards);
}

class WindowBeingSetUp : public FakeWindow {
 public:
  PuzzleState* GetPuzzleState() override { return nullptr; }
};

TEST_F(TextDirectionTest, WindowWithoutPuzzleIsAnError) {
  WindowBeingSetUp empty;
  ClueAndAnswer entry(nullptr);
  EXPECT_THROW(LangItem::ApplyTextDirection(empty, entry, 0, false), std::logic_error);
}

}  // namespace
