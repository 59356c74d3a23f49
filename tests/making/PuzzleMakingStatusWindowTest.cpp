// The status window: its timing display, its sizing rule, its two layouts, the remembered
// position and details, and its buttons, box and Quit.
#include "MakingFakes.h"

#include "framework/Clock.h"
#include "framework/Menus.h"
#include "making/MakingGlobals.h"
#include "making/PuzzleMakingStatusWindow.h"
#include "making/StatusWindowLogic.h"
#include "prefs/SettingsGlobals.h"
#include "undo/MakePuzzleAction.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The clock runs at 60 ticks to the second, so tick 150 is 2.5 seconds and shows as 2. An unset
// optional means the label keeps the text it has.
TEST(StatusWindowTimingTest, ElapsedAndRemainingTime) {
  struct Step {
    int64_t now;
    int32_t progress;
    std::optional<QString> elapsed;
    std::optional<QString> timeLeft;
  };
  // Start at tick 0, preparation over at tick 60, maximum 100 attempts.
  const std::vector<Step> steps = {
      {30, 1, std::nullopt, std::nullopt},  // 0 whole seconds: the memory stays unset
      {90, 1, std::nullopt, std::nullopt},  // 1 second: now the memory is set, no change yet
      {150, 2, "Elapsed Time: 2 seconds ", std::nullopt},
      // 6 seconds: 5 of work for 10 of 100 attempts make 50, less 6 elapsed: about 44 s, shown as 30.
      {360, 10, "Elapsed Time: 6 seconds ", "Estimated Time Remaining (Worst Case): about 30 seconds "},
      {400, 10, std::nullopt, std::nullopt},  // the memory moved to 6: under a second since
      {780, 50, "Elapsed Time: 13 seconds ", "Estimated Time Remaining (Worst Case): about 10 seconds "},
  };
  // One object serves all the steps, because each result depends on the second remembered from the
  // steps before. At tick 780, 12 seconds of work for 50 of 100 attempts make 24 in all; less 13
  // elapsed leaves 11, shown as about 10.
  StatusWindowTiming timing;
  for (const Step& step : steps) {
    const StatusWindowTiming::Refresh refresh = timing.Update(step.now, 0, 60, step.progress, 100, true);
    EXPECT_EQ(refresh.elapsedText, step.elapsed) << step.now;
    EXPECT_EQ(refresh.timeLeftText, step.timeLeft) << step.now;
    EXPECT_FALSE(refresh.processEvents);
  }
}

TEST(StatusWindowTimingTest, NoEstimateWithoutProgressOrWithoutAMaximumOrWhenNearlyDone) {
  struct Case {
    const char* name;
    int32_t progress;
    int32_t maximum;
  };
  // Ten seconds have passed at tick 600. At 96 of 100 attempts the whole would take about 10.4
  // seconds, which leaves less than the five an estimate needs; at 100 of 100 nothing is left.
  const std::vector<Case> cases = {
      {"progress 1", 1, 100}, {"maximum 0", 50, 0}, {"past the worst case", 100, 100}, {"under five seconds", 96, 100}};
  for (const Case& c : cases) {
    // Each case needs a fresh object and a first call that only sets the memory. Without that
    // call, the one at tick 600 would return no text for that reason alone, and the case would not
    // reach its own rule.
    StatusWindowTiming timing;
    timing.Update(60, 0, 0, c.progress, c.maximum, true);  // memory set to 1
    EXPECT_FALSE(timing.Update(600, 0, 0, c.progress, c.maximum, true).timeLeftText) << c.name;
  }
}

// Five passes a second are one every 12 ticks: 111 is 11 after the first and is refused, 112 is
// due. A refused call must not move the remembered tick, or 112 would count as one tick after 111.
TEST(StatusWindowTimingTest, WithoutThreadsTheEventLoopGetsAPassFiveTimesASecond) {
  StatusWindowTiming timing;
  EXPECT_TRUE(timing.Update(100, 0, 0, 1, 10, false).processEvents);
  EXPECT_FALSE(timing.Update(111, 0, 0, 1, 10, false).processEvents);
  EXPECT_TRUE(timing.Update(112, 0, 0, 1, 10, false).processEvents);
}

// Shown, the height is the first measure plus 13 (292 + 13 = 305). Hidden, it is the second plus
// 16: 131 + 16 = 147 and 98 + 16 = 114, the closed heights of the two layouts.
TEST(StatusWindowLogicTest, HeightOfTheDetailsShownAndHidden) {
  EXPECT_EQ(StatusWindowLogic::WindowHeight(true, 292, 131), 305);
  EXPECT_EQ(StatusWindowLogic::WindowHeight(false, 292, 131), 147);
  EXPECT_EQ(StatusWindowLogic::WindowHeight(false, 292, 98), 114);
}

// The leading counts between lines but not after the last, so five lines of 16 at a spacing of 17
// take 5 * 17 - 1 = 84. One line is kept even where it does not fit.
TEST(StatusWindowLogicTest, TheUnplacedWordsListHoldsWholeLines) {
  struct Case {
    const char* name;
    int32_t lineHeight;
    int32_t lineSpacing;
    int32_t height;
  };
  const std::vector<Case> cases = {
      {"lines of 17 fill 85 of the 88", 17, 17, 85},
      {"lines of 22 fill all 88", 22, 22, 88},
      {"a leading of 1 between lines of 16", 16, 17, 84},
      {"a line taller than the list still shows", 100, 100, 100},
  };
  for (const Case& c : cases) EXPECT_EQ(StatusWindowLogic::WholeLinesHeight(88, c.lineHeight, c.lineSpacing), c.height) << c.name;
}

class PuzzleMakingStatusWindowTest : public ::testing::Test {
 protected:
  // The remembered details setting is static and outlives the window, so it is cleared on both
  // sides of a test; otherwise a test that opens the details would change the starting height of
  // the next.
  PuzzleMakingStatusWindowTest() : window(9, 9) { PuzzleMakingStatusWindow::SetDiscloseDetails(false); }
  ~PuzzleMakingStatusWindowTest() override { PuzzleMakingStatusWindow::SetDiscloseDetails(false); }

  MakingTestEnvironment environment;
  ScriptedDialogs dialogs;
  FakeMakingWindow window;
};

TEST_F(PuzzleMakingStatusWindowTest, TheStandardLayout) {
  PuzzleMakingStatusWindow status(window);
  EXPECT_EQ(status.windowTitle(), "Puzzle Making Status");
  EXPECT_TRUE(status.isVisible());
  EXPECT_EQ(status.size(), QSize(631, 147));
  EXPECT_FALSE(status.BuildPuzzlePreview()->isHidden());
  EXPECT_FALSE(status.CancelUsePrevious()->isHidden());
  EXPECT_EQ(status.CancelButton()->geometry(), QRect(418, 113, 192, 20));
  EXPECT_EQ(status.ElapsedTimeText()->width(), 594);
  EXPECT_EQ(status.TimeLeftText()->text(), "Estimated Time Remaining (Worst Case): calculating...");
  EXPECT_EQ(status.CancelButton()->text(), "Use Best Match Yet");
  EXPECT_EQ(status.CancelUsePrevious()->text(), "Use Previous Match");
  // Closed, the details' rows, which the window's bottom edge would cut, are not shown.
  for (QLabel* row : {status.ElapsedTimeText(), status.CurrentMatchText(), status.StaticText2(), status.MissingWdz()})
    EXPECT_TRUE(row->isHidden()) << row->objectName().toStdString();
  status.DiscloseDetails()->click();
  // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the edge before
  // the margin of 13 from the sizing rule.
  EXPECT_EQ(status.height(), status.MissingWdz()->geometry().bottom() + 1 + 13);
  EXPECT_LE(status.MissingWdz()->height(), 88);
  for (QLabel* row : {status.ElapsedTimeText(), status.CurrentMatchText(), status.StaticText2(), status.MissingWdz()})
    EXPECT_FALSE(row->isHidden()) << row->objectName().toStdString();
  EXPECT_TRUE(PuzzleMakingStatusWindow::GetDiscloseDetails());
  status.DiscloseDetails()->click();
  EXPECT_EQ(status.height(), 147);
  EXPECT_FALSE(PuzzleMakingStatusWindow::GetDiscloseDetails());
}

TEST_F(PuzzleMakingStatusWindowTest, TheLibraryLayoutWhateverTheRun) {
  // The window picks its layout from this switch while it is built, so the switch must be set
  // first; no library run has to be under way.
  Globals::gUseNextGenPuzzleEngine = true;
  PuzzleMakingStatusWindow status(window);
  EXPECT_TRUE(status.BuildPuzzlePreview()->isHidden());
  EXPECT_TRUE(status.DiscloseDetails()->isHidden());
  EXPECT_TRUE(status.CancelUsePrevious()->isHidden());
  EXPECT_EQ(status.CancelButton()->geometry(), QRect(418, 82, 192, 20));
  // The elapsed time shares the button's row here: it ends at 13 + 393 = 406, short of the
  // button's left edge at 418. The standard layout gives it 594.
  EXPECT_EQ(status.ElapsedTimeText()->geometry(), QRect(13, 82, 393, 20));
  EXPECT_EQ(status.height(), 114);
  EXPECT_FALSE(status.ElapsedTimeText()->isHidden()) << "beside the button, the elapsed time is no detail";
}

TEST_F(PuzzleMakingStatusWindowTest, RememberedDetailsOpenEvenTheLibraryLayout) {
  Globals::gUseNextGenPuzzleEngine = true;
  PuzzleMakingStatusWindow::SetDiscloseDetails(true);
  PuzzleMakingStatusWindow status(window);
  EXPECT_EQ(status.height(), status.MissingWdz()->geometry().bottom() + 1 + 13);
  EXPECT_TRUE(status.DiscloseDetails()->isChecked());
}

TEST_F(PuzzleMakingStatusWindowTest, APositionIsRememberedOnlyWithBothEdgesSet) {
  {
    // The edges kept are those of the window's inside, whatever frame is drawn around it.
    PuzzleMakingStatusWindow status(window);
    status.setGeometry(QRect(QPoint(120, 80), status.size()));
    status.close();
  }
  EXPECT_EQ(Globals::gBuildPuzzleStatusWindowLeft, 120);
  EXPECT_EQ(Globals::gBuildPuzzleStatusWindowTop, 80);
  PuzzleMakingStatusWindow reopened(window);
  EXPECT_EQ(reopened.geometry().topLeft(), QPoint(120, 80));
  // An edge of -1 counts as unset. The valid top of 300 is then dropped along with it instead of
  // being combined with a default left edge.
  Globals::gBuildPuzzleStatusWindowLeft = -1;
  Globals::gBuildPuzzleStatusWindowTop = 300;
  PuzzleMakingStatusWindow placed(window);
  EXPECT_NE(placed.pos(), QPoint(-1, 300));
}

TEST_F(PuzzleMakingStatusWindowTest, ThePreviewBoxIsTheProgramWideSwitch) {
  Globals::gBuildPuzzlePreview = true;
  PuzzleMakingStatusWindow status(window);
  EXPECT_TRUE(status.BuildPuzzlePreview()->isChecked());
  status.BuildPuzzlePreview()->click();
  EXPECT_FALSE(Globals::gBuildPuzzlePreview);
}

TEST_F(PuzzleMakingStatusWindowTest, ButtonsEscapeAndQuitReachTheControllersCancel) {
  struct Case {
    const char* name;
    std::function<void(PuzzleMakingStatusWindow&)> press;
    int strategy;
  };
  const std::vector<Case> cases = {
      {"Use Best Match Yet", [](PuzzleMakingStatusWindow& s) { s.CancelButton()->click(); }, 0},
      {"Use Previous Match", [](PuzzleMakingStatusWindow& s) { s.CancelUsePrevious()->click(); }, -1},
      {"Escape", [](PuzzleMakingStatusWindow& s) { s.reject(); }, 0},
      {"Quit", [](PuzzleMakingStatusWindow& s) { EXPECT_TRUE(MenuHandlers::Of(&s).Handle("FileQuit")); }, 0},
  };
  for (const Case& c : cases) {
    // The strategy is seeded with 5, which no case expects, and the flag that Cancel sets is
    // cleared again. Both must therefore be written by the press itself.
    window.Manager().Cancel(5);
    window.Manager().mCancel = false;
    PuzzleMakingStatusWindow status(window);
    c.press(status);
    EXPECT_TRUE(window.Manager().mCancel) << c.name;
    EXPECT_EQ(window.Manager().mCancelStrategy, c.strategy) << c.name;
    EXPECT_TRUE(status.isVisible()) << "the controller closes the window when the run has ended";
  }
}

TEST_F(PuzzleMakingStatusWindowTest, TheDisplayShowsTheElapsedTimeOfTheRun) {
  Clock::ManualClock clock;
  Globals::gThreaded = true;
  PuzzleMakingStatusWindow status(window);
  const int32_t start = static_cast<int32_t>(Clock::Ticks());
  clock.AdvanceMilliseconds(1000);
  // This call, at 1 second, only sets the memory; the next comes at 62 seconds and changes the
  // text. Progress stays at 1, so no estimate is made and the starting text remains.
  status.UpdateTimingInfo(start, start, 1);
  clock.AdvanceMilliseconds(61000);
  status.UpdateTimingInfo(start, start, 1);
  EXPECT_EQ(status.ElapsedTimeText()->text(), "Elapsed Time: 1 minute 2 seconds ");
  EXPECT_EQ(status.TimeLeftText()->text(), "Estimated Time Remaining (Worst Case): calculating...");
}

}  // namespace
