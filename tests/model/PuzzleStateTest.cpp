/*
 * Checks the starting values of a new puzzle document and its settings, how settings are cloned,
 * and the document's queries for clues and grid blocks. The first tests build the state or
 * settings directly. The later ones share a fixture whose fake window owns the state and adds
 * clues to it, and the queries are then made on that state. Positions are zero-based and a grid's
 * limits are its highest indexes, so a limit of 24 means 25 columns.
 */
#include "model/PuzzleState.h"

#include "FakePuzzleWindow.h"

#include <gtest/gtest.h>

namespace {

// An empty subclass is enough here: the test only needs an object of its own whose address it can
// recognise inside the state.
class MarkedWebSettings : public WebPlayerSettings {};

TEST(PuzzleStateTest, NewStateHasTheDocumentDefaults) {
  auto web = std::make_unique<MarkedWebSettings>();
  // The raw pointer is taken before the move, since web is null afterwards. Comparing it later
  // shows that the state kept the object it was given.
  WebPlayerSettings* webSettings = web.get();
  PuzzleState state(std::move(web));
  EXPECT_EQ(state.mWordGrid.MaxX(), 24);
  EXPECT_EQ(state.mWordGrid.MaxY(), 16);
  // A new grid has its size but no cells yet; both corners are null, so code that reads a new
  // document must expect null cells.
  EXPECT_EQ(state.mWordGrid.At(0, 0), nullptr);
  EXPECT_EQ(state.mWordGrid.At(24, 16), nullptr);
  EXPECT_TRUE(state.mMasterClues.empty());
  EXPECT_EQ(state.mPuzzleType, 0);
  EXPECT_EQ(state.mWLMLiveSettings.get(), webSettings);
  ASSERT_NE(state.mGridMask, nullptr);
  // A highest index of -1 means that the new mask has no columns at all, unlike the word grid,
  // which starts at full size.
  EXPECT_EQ(state.mGridMask->GetGridMaxX(), -1);
  EXPECT_TRUE(state.mGridMask->IsClear());

  const PuzzleSettings& settings = *state.mPuzzleSettings;
  EXPECT_TRUE(settings.mAnswersVisible);
  EXPECT_TRUE(settings.mBackdropHasSolidColorFill);
  EXPECT_FALSE(settings.mBackdropHasImageFill);
  EXPECT_EQ(settings.mDPI, 72);
  EXPECT_EQ(settings.mMarginType, 0);
  EXPECT_EQ(settings.mExportLayout, 0);
  EXPECT_TRUE(settings.mCWShowClues);
  EXPECT_FALSE(settings.mCWShowWordBank);
  EXPECT_EQ(settings.mBackdropColor, QColor(0, 0, 0));
  EXPECT_GT(settings.mWordSearchRandomSeed, 0);
  // A new document starts with the solid colour flag set and so reports type 1, whereas bare
  // PuzzleSettings below have neither flag and report 0.
  EXPECT_EQ(settings.GetPuzzleBackdropType(), 1);
}

TEST(PuzzleSettingsTest, NewSettingsShowCluesAndOtherwiseStartOffOrZero) {
  PuzzleSettings settings;
  EXPECT_TRUE(settings.mCWShowClues);
  EXPECT_GT(settings.mWordSearchRandomSeed, 0);
  EXPECT_EQ(settings.GetPuzzleBackdropType(), 0);
  EXPECT_EQ(settings.mBackdropImage, nullptr);
  EXPECT_TRUE(settings.mBackdropImagePath.isEmpty());
  EXPECT_EQ(settings.mBackdropColor, QColor(0, 0, 0));
  EXPECT_EQ(settings.mWordBankScramble, (std::array<bool, 3>{false, false, false}));
  // Gathering the flags in an array lets one loop check them. A setting added to the class is not
  // covered until it is listed here.
  const bool flags[] = {settings.mAnswersVisible,         settings.mBackdropHasSolidColorFill,
                        settings.mBackdropHasImageFill,   settings.mWSShowClues,
                        settings.mCWShowWordBank,         settings.mAllowDiagonalPlacement,
                        settings.mAllowBackwardPlacement, settings.mAllowIslandsCW};
  for (bool flag : flags) EXPECT_FALSE(flag);
  const int numbers[] = {settings.mMarginType,       settings.mDPI,           settings.mExportLayout,
                         settings.mImagePlacement,   settings.mActiveLang,    settings.mNextPuzzleWidth,
                         settings.mNextPuzzleHeight, settings.mDesiredBlockSize, settings.mBlockWidth,
                         settings.mBlockHeight,      settings.mMaxAnswerCount, settings.mMinAnswerCount};
  for (int number : numbers) EXPECT_EQ(number, 0);
}

TEST(PuzzleSettingsTest, BackdropType) {
  PuzzleSettings settings;
  settings.mBackdropHasImageFill = true;
  EXPECT_EQ(settings.GetPuzzleBackdropType(), 2);
  // With both flags set the solid colour wins, so the result goes from 2 to 1 although the image
  // flag is still on.
  settings.mBackdropHasSolidColorFill = true;
  EXPECT_EQ(settings.GetPuzzleBackdropType(), 1);
}

TEST(PuzzleSettingsTest, CloneSharesThePictureButNotTheScrambleFlags) {
  PuzzleSettings settings;
  settings.mBackdropImage = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
  settings.mBackdropImagePath = "Disk:Pictures:sky.jpg";
  settings.mBackdropColor = QColor(10, 20, 30);
  settings.mWordSearchRandomSeed = 12345;
  settings.mNextPuzzleWidth = 15;
  settings.mMinAnswerCount = 3;
  settings.mMaxAnswerCount = 30;
  settings.mAllowIslandsCW = true;
  settings.mWordBankScramble = {true, false, true};
  auto clone = settings.Clone();
  // The pointers are equal, so a clone costs no second copy of the pixels. Replacing the picture
  // in one settings object is fine, but both see the same image.
  EXPECT_EQ(clone->mBackdropImage, settings.mBackdropImage);
  EXPECT_EQ(clone->mBackdropImagePath, "Disk:Pictures:sky.jpg");
  EXPECT_EQ(clone->mBackdropColor, QColor(10, 20, 30));
  EXPECT_EQ(clone->mWordSearchRandomSeed, 12345);
  EXPECT_EQ(clone->mNextPuzzleWidth, 15);
  EXPECT_EQ(clone->mMinAnswerCount, 3);
  EXPECT_EQ(clone->mMaxAnswerCount, 30);
  EXPECT_TRUE(clone->mAllowIslandsCW);
  // The source holds true, false, true. Setting the clone's middle flag must leave the source's
  // middle flag false, which shows that the array was copied.
  clone->mWordBankScramble[1] = true;
  EXPECT_FALSE(settings.mWordBankScramble[1]);
  EXPECT_TRUE(clone->mWordBankScramble[2]);
}

class PuzzleStateWithClues : public ::testing::Test {
protected:
  void SetUp() override { InitTestCombiningMarks(); }
  FakePuzzleWindow window;
  PuzzleState& state = *window.state;
};

TEST_F(PuzzleStateWithClues, FindClueByObjectOrByMostlyEqual) {
  window.AddClue("Pet", "DOG");
  auto cat = window.AddClue("Pet", "CAT");
  window.AddClue("", "cat");
  auto clone = cat->Clone();
  EXPECT_EQ(state.FindClue(*cat, PuzzleState::FindPolicy::SameObject), 1);
  // The clone has equal contents but another address, so the search by object misses it while the
  // search by contents finds the original at index 1.
  EXPECT_EQ(state.FindClue(*clone, PuzzleState::FindPolicy::SameObject), -1);
  EXPECT_EQ(state.FindClue(*clone, PuzzleState::FindPolicy::MostlyEqual), 1);
  // The second argument here is a start index. Starting at 2 skips the match at index 1, and the
  // remaining "cat" has another clue text and another case, so nothing is found.
  EXPECT_EQ(state.FindClue(*clone, 2), -1);
  ClueAndAnswer stranger(&window);
  stranger.answer = "OWL";
  EXPECT_EQ(state.FindClue(stranger, PuzzleState::FindPolicy::MostlyEqual), -1);
}

TEST_F(PuzzleStateWithClues, NormalAnswerCountLeavesOutBonusAndDecoys) {
  window.AddClue("", "ONE");
  window.AddClue("", "BONUS", ClueAndAnswer::Bonus);
  window.AddClue("", "TWO");
  window.AddClue("", "DECOY", ClueAndAnswer::WordBankDecoy);
  // Of the four entries only "ONE" and "TWO" were added without a special kind, which gives 2.
  EXPECT_EQ(state.GetNormalAnswerCount(), 2);
}

TEST_F(PuzzleStateWithClues, BlockContentsOptionallyIncludeTheMask) {
  window.SetUpGrid(2, 2);
  state.mGridMask->SetCoordValue(GridCoord(1, 1), "1");
  EXPECT_FALSE(state.GridBlockHasContents(1, 1, false));
  EXPECT_TRUE(state.GridBlockHasContents(1, 1, true));
  EXPECT_FALSE(state.GridBlockHasContents(0, 0, true));
  state.mWordGrid.At(0, 0)->nums = {3};
  // A cell without a letter still counts as filled when its number list is not empty.
  EXPECT_TRUE(state.GridBlockHasContents(0, 0, false));
  state.mWordGrid.At(2, 0)->c = "A";
  EXPECT_TRUE(state.GridBlockHasContents(2, 0, false));
}

TEST_F(PuzzleStateWithClues, BlockContentsOutsideTheWordGridComeOnlyFromTheMask) {
  window.SetUpGrid(1, 1);
  // The grid has two columns, so an unchecked row-major index for (2, 0) would be 0 * 2 + 2 = 2,
  // which is this cell at (0, 1). The letter would then be reported for a block outside the grid.
  state.mWordGrid.At(0, 1)->c = "A";
  state.mGridMask->Resize(3, 3);
  state.mGridMask->SetCoordValue(GridCoord(3, 1), "1");
  struct Case {
    int x;
    int y;
    bool withMask;
    bool contents;
  };
  // (3, 1) and (2, 0) lie past the grid's columns, where a row-major index would reach the
  // letter cell of the next row.
  const Case cases[] = {{3, 1, false, false}, {3, 1, true, true}, {2, 0, false, false},
                        {2, 0, true, false},  {9, 9, true, false}, {-1, 0, true, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(state.GridBlockHasContents(c.x, c.y, c.withMask), c.contents) << c.x << "," << c.y << " " << c.withMask;
  }
}

}  // namespace
