// Answer outlines of word-search answer keys and the marks of bonus clue letters.
#include "PreviewFakes.h"
#include "RecordingSubGraphics.h"

#include "core/MyRandom.h"
#include "prefs/SettingsGlobals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Sets the global answer style for one scope and puts the old one back on leaving it, also when a
// failed ASSERT returns early, so that later tests do not inherit the style.
class ScopedAnswerStyle {
 public:
  explicit ScopedAnswerStyle(int style) : mSaved(Globals::gWSAnswerStyle) { Globals::gWSAnswerStyle = style; }
  ~ScopedAnswerStyle() { Globals::gWSAnswerStyle = mSaved; }

 private:
  int mSaved;
};

class WordSearchAnswersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Created once and left in place for the tests that follow.
    if (!Globals::gRandom) Globals::gRandom = std::make_unique<MyRandom>();
    doc.state->mPuzzleType = PuzzleState::WordSearch;
    doc.Settings().mAnswersVisible = true;
    // The red that the outline tests look for as 0xFF0000.
    doc.styles[1].colour = QColor(255, 0, 0);
  }
  // Each call adds another clue to the same document, but the renderer is handed just the new one,
  // so earlier clues do not appear in the result. The style has to stay set until the drawing is
  // done, hence the scoped object at the top.
  RecordingSubGraphics Outline(const QString& answer, int x, int y, int direction, int style) {
    ScopedAnswerStyle scoped(style);
    FakePreviewDocument& d = doc;
    auto clue = d.AddClue(answer);
    clue->SetPosition(x, y, direction, false, false);
    RecordingSubGraphics g;
    d.renderer.ShowWordSearchAnswer(g, *clue, 0, 0);
    return g;
  }

  // Declared before the document, so it is constructed first and destroyed last.
  ScopedLanguageSet language;
  FakePreviewDocument doc{10, 10};
};

// Cells are 20 wide and the line stops 5 short at both ends. Across, three letters from px 20 run
// from 25 to 80 - 5 = 75, at the middle height 60 + 10. Direction 1 is down, 2 down-right and 3
// up-right, where the line climbs from y 75 in the first cell to 25 in the third.
TEST_F(WordSearchAnswersTest, StrikeThroughRunsAlongTheMiddleOfTheCells) {
  struct Case {
    int direction;
    QString line;
  };
  // Start cell (1, 3): px 20, py 60; three letters.
  const Case cases[] = {
      {0, "DrawLine 25 70 75 70"},
      {1, "DrawLine 30 65 30 115"},
      {2, "DrawLine 25 65 75 115"},
      {3, "DrawLine 25 75 75 25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    // The whole list is compared, so the line must be the one recorded call, without even a
    // ForeColor.
    EXPECT_EQ(Outline("ABC", 1, 3, c.direction, 1).calls, QStringList({c.line}));
  }
}

// Going up-right from cell (0, 2), each letter moves the ellipse 20 right and 20 up.
TEST_F(WordSearchAnswersTest, CircledLettersGetOneEllipseEach) {
  EXPECT_EQ(Outline("ABC", 0, 2, 3, 3).calls,
            QStringList({"DrawOval 0 40 20 20", "DrawOval 20 20 20 20", "DrawOval 40 0 20 20"}));
}

TEST_F(WordSearchAnswersTest, FramedShapesByDirection) {
  struct Case {
    const char* name;
    int style;
    int direction;
    int length;
    double width, height, x, y, rotation;
  };
  // Five cells span 100 each way; 5 less gives 95, and the diagonal of that square is about
  // 134.35.
  const double diagonal = 95 * std::sqrt(2.0);
  // Start cell (2, 4): px 40, py 80.
  const Case cases[] = {
      {"rounded across", 0, 0, 3, 59, 20, 40 + 30, 80 + 10.5, 0},
      {"rounded down", 0, 1, 3, 20, 59, 40 + 10.5, 80 + 32.5, 0},
      {"rectangle across", 2, 0, 4, 79, 20, 40 + 40, 80 + 10.5, 0},
      {"down-right", 2, 2, 5, diagonal, 16, 40 + 50, 80 + 50, 0.7853981635},
      {"up-right", 2, 3, 5, diagonal, 16, 40 + 50, 80 - 30, -0.7853981635},
  };
  // Across, the width is the cells less 1: 3 * 20 - 1 = 59. Up-right from row 4, five letters
  // reach row 0, so the centre lies at y 50, which is 80 - 30.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordingSubGraphics g = Outline(QString(c.length, QLatin1Char('A')), 2, 4, c.direction, c.style);
    // ASSERT, because the next line reads the first shape.
    ASSERT_EQ(g.shapes.size(), 1u);
    const auto& drawn = g.shapes[0];
    EXPECT_EQ(drawn.rounded, c.style == 0);
    EXPECT_NEAR(drawn.shape.Width, c.width, 1e-9);
    EXPECT_NEAR(drawn.shape.Height, c.height, 1e-9);
    EXPECT_NEAR(drawn.shape.X, c.x, 1e-9);
    EXPECT_NEAR(drawn.shape.Y, c.y, 1e-9);
    // The expected angle is pi / 4 rounded to ten digits. This comparison is tight enough to tell
    // the two apart, so a renderer using the exact value would fail here.
    EXPECT_DOUBLE_EQ(drawn.shape.Rotation, c.rotation);
    EXPECT_EQ(drawn.shape.Fill, 0);
    EXPECT_EQ(drawn.shape.BorderColor, 0xFF0000u);
    EXPECT_EQ(drawn.dx, 0);
    if (c.style == 0) {
      EXPECT_EQ(drawn.shape.CornerWidth, 12);
      EXPECT_EQ(drawn.shape.CornerHeight, 12);
      EXPECT_EQ(drawn.shape.Segments, 16);
    }
  }
}

// The white copy has to come first so that the red outline lands on top of it. Its offset depends
// on the direction: (1, 1) across, but (-1, 1) for down-right, at right angles to the word, since
// (1, 1) would slide it along the word.
TEST_F(WordSearchAnswersTest, ASolidBackdropDrawsAWhiteCopyFirst) {
  doc.Settings().mBackdropHasSolidColorFill = true;
  const RecordingSubGraphics across = Outline("AB", 0, 0, 0, 2);
  ASSERT_EQ(across.shapes.size(), 2u);
  EXPECT_EQ(across.shapes[0].shape.BorderColor, kWhite);
  EXPECT_EQ(std::make_pair(across.shapes[0].dx, across.shapes[0].dy), std::make_pair(1, 1));
  EXPECT_EQ(across.shapes[1].shape.BorderColor, 0xFF0000u);
  const RecordingSubGraphics downRight = Outline("AB", 0, 0, 2, 0);
  EXPECT_EQ(std::make_pair(downRight.shapes[0].dx, downRight.shapes[0].dy), std::make_pair(-1, 1));
}

TEST_F(WordSearchAnswersTest, OnlyAWordSearchAnswerKeyGetsOutlines) {
  // Strike-through draws one line per answer, so counting DrawLine counts the outlined answers.
  ScopedAnswerStyle style(1);
  auto clue = doc.AddClue("ABC");
  clue->SetPosition(0, 0, 0, false, false);
  auto unplaced = doc.AddClue("XYZ");
  auto empty = doc.AddClue("");
  // Given a position, so that the missing text is the one reason to skip it.
  empty->SetPosition(0, 1, 0, false, false);

  RecordingSubGraphics key;
  doc.renderer.ShowWordSearchAnswersAll(key, doc.state->mMasterClues, doc.Settings(), 0, 0);
  EXPECT_EQ(key.Calls("DrawLine").size(), 1);  // neither the unplaced nor the empty answer

  doc.Settings().mAnswersVisible = false;
  RecordingSubGraphics puzzle;
  doc.renderer.ShowWordSearchAnswersAll(puzzle, doc.state->mMasterClues, doc.Settings(), 0, 0);
  EXPECT_TRUE(puzzle.calls.isEmpty());

  // Switched back on, so that the puzzle type alone accounts for the empty result.
  doc.Settings().mAnswersVisible = true;
  doc.state->mPuzzleType = PuzzleState::Crossword;
  RecordingSubGraphics crossword;
  doc.renderer.ShowWordSearchAnswersAll(crossword, doc.state->mMasterClues, doc.Settings(), 0, 0);
  EXPECT_TRUE(crossword.calls.isEmpty());
}

TEST_F(WordSearchAnswersTest, AStyleOutsideTheKnownOnesDrawsNothing) {
  EXPECT_TRUE(Outline("ABC", 0, 0, 0, 7).calls.isEmpty());
}

// GOLD fills the single row of four cells, and the bonus answer GLD takes its letters from cells
// 0, 2 and 3.
class BonusLettersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Globals::gRandom) Globals::gRandom = std::make_unique<MyRandom>();
    doc.Settings().mBackdropColor = QColor(0, 0, 255);
    doc.styles[1].colour = QColor(255, 0, 0);
    doc.Place("GOLD", 0, 0, 0);
    bonus = doc.AddClue("GLD");
    bonus->mClueType = ClueAndAnswer::Bonus;
  }
  RecordingSubGraphics Draw() {
    RecordingSubGraphics g;
    doc.Settings().mExportLayout = 1;  // grid at x 0
    doc.renderer.DrawGrid(doc.state->mMasterClues, g, doc.Settings(), 0, 0);
    return g;
  }

  ScopedLanguageSet language;
  FakePreviewDocument doc{4, 1};
  std::shared_ptr<ClueAndAnswer> bonus;
};

// Circles start at the cell's left edge, 20 per column, and are 21 wide. A digit is 6 wide in the
// recorder's metrics, which leaves 7 on both sides of a 20-wide cell: x 7, 47 and 67. The digits
// follow the order of the bonus positions.
TEST_F(BonusLettersTest, CrosswordBlankPuzzleShowsGreyNumbersInCircles) {
  bonus->mBonusPositions = {GridCoord(0, 0), GridCoord(2, 0), GridCoord(3, 0)};
  doc.Settings().mAnswersVisible = false;
  const RecordingSubGraphics g = Draw();
  EXPECT_EQ(g.Calls("DrawOval"), QStringList({"DrawOval 0 0 21 21", "DrawOval 40 0 21 21", "DrawOval 60 0 21 21"}));
  const QStringList grey = g.Calls("DrawString");
  EXPECT_TRUE(grey.contains("DrawString '1' 7 14 0"));
  EXPECT_TRUE(grey.contains("DrawString '2' 47 14 0"));
  EXPECT_TRUE(grey.contains("DrawString '3' 67 14 0"));
  // Fore colour changes are entries of their own, so the entry just before a drawing call shows
  // the colour set for it: the backdrop's blue for the circle, grey for the number.
  const int ovalAt = int(g.calls.indexOf("DrawOval 0 0 21 21"));
  EXPECT_EQ(g.calls[ovalAt - 1], "ForeColor #0000ff");
  EXPECT_EQ(g.calls[g.calls.indexOf("DrawString '1' 7 14 0") - 1], "ForeColor #cccccc");

  // The answer key keeps the circles and draws the letters over them, without numbers.
  doc.Settings().mAnswersVisible = true;
  const RecordingSubGraphics key = Draw();
  EXPECT_EQ(key.Calls("DrawOval").size(), 3);
  EXPECT_FALSE(key.DrawnTexts().contains("2"));
}

TEST_F(BonusLettersTest, WordSearchShowsItsCirclesOnlyInTheAnswerKey) {
  doc.state->mPuzzleType = PuzzleState::WordSearch;
  bonus->mBonusPositions = {GridCoord(1, 0)};
  doc.Settings().mAnswersVisible = false;
  EXPECT_TRUE(Draw().Calls("DrawOval").isEmpty());
  doc.Settings().mAnswersVisible = true;
  const RecordingSubGraphics key = Draw();
  // One marked cell gives two ovals, the second one pixel up and left of the first.
  EXPECT_EQ(key.Calls("DrawOval"), QStringList({"DrawOval 22 2 18 18", "DrawOval 21 1 18 18"}));
}

TEST_F(BonusLettersTest, PositionsOutOfVisitingOrderStopTheMarking) {
  // Cells are visited from left to right and the positions are taken in turn. After cell 2 is
  // marked the next one wanted is cell 0, already passed, so cell 3 gets no circle either.
  bonus->mBonusPositions = {GridCoord(2, 0), GridCoord(0, 0), GridCoord(3, 0)};
  doc.Settings().mAnswersVisible = false;
  EXPECT_EQ(Draw().Calls("DrawOval"), QStringList({"DrawOval 40 0 21 21"}));
}

}  // namespace
