// Making, completing and updating crosswords, and re-adding answers from stored positions.
#include <gtest/gtest.h>

#include "tests/support/EngineFakes.h"
#include "tests/support/FixedRandom.h"

#include "framework/Clock.h"

namespace {

class Crossword : public ::testing::Test {
 protected:
  ScopedRandomizing randomizingOff{false};
  FixedRandom random{17};
  ScopedEngineRandom installed{random};
};

int Crossings(const FakeDocument& doc) {
  int crossings = 0;
  const WordGrid& grid = doc.state->mWordGrid;
  for (int x = 0; x <= grid.MaxX(); ++x)
    for (int y = 0; y <= grid.MaxY(); ++y)
      if (grid.At(x, y)->NumsCount() >= 2) ++crossings;
  return crossings;
}

TEST_F(Crossword, ASmallWordListIsLaidWholeWithCrossings) {
  FakeDocument doc(11, 9);
  for (const char* answer : {"SOFTWARE", "WINDOW", "EDITOR", "FILE", "ARRAY"}) doc.AddClue(answer);
  doc.SortForRun(4);
  doc.engine->MakeBestPuzzle(nullptr);
  for (const auto& clue : doc.state->mMasterClues) EXPECT_TRUE(clue->Positioned()) << clue->answer.toStdString();
  EXPECT_TRUE(doc.PlacementsAgreeWithGrid()) << doc.Rows().join("\n").toStdString();
  EXPECT_GE(Crossings(doc), 4) << doc.Rows().join("\n").toStdString();
  EXPECT_GT(doc.numberingCount, 0);
  // The first attempt placed everything: no progress report, no restore, the usual end.
  EXPECT_TRUE(doc.progressReports.isEmpty());
  EXPECT_EQ(doc.calls.filter("SuppressDrawing").join(","), "SuppressDrawing 1,SuppressDrawing 0");
  EXPECT_EQ(doc.calls.last(), "CleanupPuzzleMaking");
  EXPECT_TRUE(doc.calls.contains("CenterPuzzleInGrid"));
  EXPECT_FALSE(doc.calls.contains("QueueMakePuzzle"));
}

TEST_F(Crossword, AttemptsRunPerAnswerStartingPositionAndDirection) {
  struct Case {
    int columns, rows;
    bool masked;
    int attempts;
  };
  // Three answers with no letter in common: no attempt places more than one.
  for (const Case& c : {Case{15, 11, false, 6}, Case{11, 11, false, 3}, Case{11, 11, true, 6}}) {
    FakeDocument doc(c.columns, c.rows);
    for (const char* answer : {"ABC", "DEF", "GHI"}) doc.AddClue(answer);
    if (c.masked) doc.state->mGridMask->SetCoordValue(GridCoord(10, 10), "1");
    doc.SortForRun(4);
    doc.engine->MakeBestPuzzle(nullptr);
    EXPECT_EQ(doc.progressReports.size(), c.attempts) << c.columns << "x" << c.rows << (c.masked ? " masked" : "");
    // The progress bar runs to practical answers x starting positions x directions.
    EXPECT_TRUE(doc.calls.contains(QString("SetupStatusWindow %1").arg(c.attempts)));
  }
}

TEST_F(Crossword, TheFirstAttemptStartsHalfItsLengthLeftOfTheCentre) {
  FakeDocument doc(15, 11);
  doc.AddClue("ABCD");
  doc.AddClue("WXYZ");
  doc.SortForRun(5);
  doc.cancelAtReport = 1;  // stop after the first attempt and keep it
  doc.cancelChoice = -1;
  doc.engine->MakeBestPuzzle(nullptr);
  EXPECT_EQ(doc.state->mMasterClues[0]->mXStartPos, 5);
  EXPECT_EQ(doc.state->mMasterClues[0]->mYStartPos, 5);
  EXPECT_EQ(doc.state->mMasterClues[0]->mDirection, 0);
  EXPECT_EQ(doc.progressReports.size(), 1);
}

TEST_F(Crossword, CancelKeepsTheBestOrTheLatestAttempt) {
  // No attempt places more than one answer, and all are equally dense.
  for (int choice : {0, -1}) {
    FakeDocument doc(15, 11);
    doc.AddClue("ABC");
    doc.AddClue("DEF");
    doc.SortForRun(5);
    doc.cancelAtReport = 3;
    doc.cancelChoice = choice;
    doc.engine->MakeBestPuzzle(nullptr);
    // Attempts: ABC across, ABC down, DEF across; best is the first, latest the third.
    const auto& abc = doc.state->mMasterClues[0];
    const auto& def = doc.state->mMasterClues[1];
    if (choice == 0) {
      EXPECT_TRUE(abc->Positioned());
      EXPECT_EQ(abc->mDirection, 0);
      EXPECT_FALSE(def->Positioned());
    } else {
      EXPECT_TRUE(def->Positioned());
      EXPECT_FALSE(abc->Positioned());
    }
    EXPECT_TRUE(doc.PlacementsAgreeWithGrid());
  }
}

// A stop inside an attempt ends it at once and drops the pass it cut, yet the answers its
// finished passes laid stay: with no attempt weighed before it, the cut attempt is the best, and
// the run ends with it after weighing it, with no report. A stop in the first pass keeps the first
// answer alone: that pass searches every start afresh, so it takes most of the attempt's looks at
// the stop request.
TEST_F(Crossword, AStopInsideAnAttemptKeepsWhatItsFinishedPassesLaid) {
  const Clock::ManualClock clock;  // no time passes: no report from inside the attempt
  const auto make = [](int cancelAfterChecks, FakeDocument& doc) {
    for (const char* answer : {"SOFTWARE", "WINDOW", "EDITOR", "FILE", "ARRAY"}) doc.AddClue(answer);
    doc.SortForRun(4);
    doc.cancelAfterChecks = cancelAfterChecks;
    doc.cancelChoice = 0;
    doc.engine->MakeBestPuzzle(nullptr);
  };
  FakeDocument whole(11, 9);
  make(1 << 30, whole);
  ASSERT_EQ(whole.GetPositionedCount(), 5);
  ASSERT_TRUE(whole.progressReports.isEmpty());
  // The last two looks come after the attempt, before and after the scan that weighs it.
  const int looks = whole.cancelChecks - 2;

  for (int checks : {0, looks / 4, looks - 1}) {
    FakeDocument doc(11, 9);
    make(checks, doc);
    const int placed = doc.GetPositionedCount();
    if (checks == 0) {
      EXPECT_EQ(placed, 1);
    }
    if (checks == looks - 1) {
      EXPECT_GT(placed, 1);
      EXPECT_LT(placed, 5);
    }
    EXPECT_TRUE(doc.PlacementsAgreeWithGrid()) << checks << " of " << looks << " looks";
    // The attempt is weighed, but not reported.
    EXPECT_EQ(doc.densityCalls, 1u) << checks << " of " << looks << " looks";
    EXPECT_TRUE(doc.progressReports.isEmpty()) << checks << " of " << looks << " looks";
  }
}

// A long attempt reports its progress from inside, every half second, without changing what the
// run makes; a stop answered by such a report (Escape held then) ends the run with the attempt
// as it stands, nothing of a search left in the grid.
TEST_F(Crossword, ALongAttemptReportsFromInsideAndAStopAnsweredThereEndsTheRun) {
  const auto make = [](FakeDocument& doc, Clock::ManualClock& clock, int millisecondsPerLook, int cancelAtReport) {
    for (const char* answer : {"PLANET", "ORANGE", "TIGER", "LEMON", "GARDEN", "ANCHOR", "PARROT", "WINTER",
                               "TOMATO", "ISLAND", "CANDLE", "RABBIT"})
      doc.AddClue(answer);
    doc.SortForRun(4);
    doc.onLook = [&clock, millisecondsPerLook] { clock.AdvanceMilliseconds(millisecondsPerLook); };
    doc.cancelAtReport = cancelAtReport;
    doc.cancelChoice = 0;
    doc.engine->MakeBestPuzzle(nullptr);
  };
  QStringList unreported;
  {
    Clock::ManualClock clock;
    FakeDocument doc(15, 13);
    make(doc, clock, 0, -1);
    unreported = doc.Rows();
    for (const QString& report : doc.progressReports) EXPECT_FALSE(report.startsWith("0 ")) << "no time passed";
  }
  Clock::ManualClock clock;
  FakeDocument reported(15, 13);
  make(reported, clock, 20, -1);
  EXPECT_EQ(reported.Rows(), unreported);
  ASSERT_FALSE(reported.progressReports.isEmpty());
  EXPECT_TRUE(reported.progressReports[0].startsWith("0 ")) << "the first report comes from the first attempt";

  FakeDocument stopped(15, 13);
  make(stopped, clock, 20, 1);
  ASSERT_EQ(stopped.progressReports.size(), 1) << stopped.progressReports.join(", ").toStdString();
  EXPECT_TRUE(stopped.progressReports[0].startsWith("0 "));
  EXPECT_GE(stopped.GetPositionedCount(), 1);
  EXPECT_TRUE(stopped.PlacementsAgreeWithGrid()) << stopped.Rows().join("\n").toStdString();
}

// A stopped attempt is still weighed and may become the best; only a completed one is the latest
// attempt that "Use Previous Match" goes back to. The status window closes as soon as the stop is
// seen, before the attempt is weighed and the kept one put back and centred.
TEST_F(Crossword, AStoppedAttemptIsWeighedAndOnlyACompletedOneIsTheLatest) {
  struct Case {
    const char* name;
    bool inScan;    // the stop comes in the second attempt's density scan, else inside it
    int32_t choice;  // 0 keeps the best attempt, -1 the latest
    int keptDirection;
  };
  // Attempts: ABC across, ABC down, ...; the second is the denser, and the stop comes in it.
  const Case cases[] = {
      {"inside, best: the cut attempt", false, 0, 1},
      {"inside, latest: the attempt before it", false, -1, 0},
      {"in the scan, best: the stopped attempt", true, 0, 1},
      {"in the scan, latest: the stopped attempt, complete", true, -1, 1},
  };
  for (const Case& c : cases) {
    FakeDocument doc(15, 11);
    for (const char* answer : {"ABC", "DEF", "GHI"}) doc.AddClue(answer);
    doc.SortForRun(5);
    doc.scriptedMissing = {2, 2};
    doc.scriptedDensities = {0.1f, 0.2f};
    // The first look in the second attempt comes once its first answer is laid.
    if (!c.inScan) doc.onLook = [&doc] { doc.canceled = doc.canceled || doc.initGridCount == 2; };
    bool closedBeforeScan = false;
    doc.onDensity = [&doc, &c, &closedBeforeScan] {
      if (c.inScan && doc.densityCalls == 2) doc.canceled = true;
      if (doc.densityCalls == 2) closedBeforeScan = doc.calls.contains("CloseStatusWindow");
    };
    doc.cancelChoice = c.choice;
    doc.engine->MakeBestPuzzle(nullptr);
    EXPECT_EQ(doc.densityCalls, 2u) << c.name;
    EXPECT_EQ(doc.progressReports.size(), 1) << c.name << ": no report after the stop";
    const auto& abc = doc.state->mMasterClues[0];
    EXPECT_TRUE(abc->Positioned()) << c.name;
    EXPECT_EQ(abc->mDirection, c.keptDirection) << c.name;
    EXPECT_FALSE(doc.state->mMasterClues[1]->Positioned()) << c.name;
    EXPECT_TRUE(doc.PlacementsAgreeWithGrid()) << c.name;
    EXPECT_EQ(doc.calls.count("CloseStatusWindow"), 1) << c.name;
    EXPECT_EQ(closedBeforeScan, !c.inScan) << c.name;
    const qsizetype closed = doc.calls.indexOf("CloseStatusWindow");
    EXPECT_GT(doc.calls.lastIndexOf("RepaintPreview"), closed) << c.name << ": put back after the window closed";
    EXPECT_GT(doc.calls.indexOf("CenterPuzzleInGrid"), closed) << c.name;
  }
}

TEST_F(Crossword, TheBestAttemptByMissingCountOrByDensity) {
  // Three answers without a common letter on a grid that is not square: six attempts, ABC
  // across, ABC down, DEF across, DEF down, GHI across, GHI down, each placing one answer. The
  // missing counts and densities the run reads are scripted; the attempt kept shows in the grid.
  struct Case {
    const char* name;
    bool preferDensity;
    std::vector<int32_t> missing;
    std::vector<float> density;
    int kept;  // 1-based attempt
  };
  const Case cases[] = {
      {"equal counts: the densest, the first of equals", false, {2, 2, 2, 2, 2, 2}, {0.1f, 0.3f, 0.3f, 0.2f, 0.1f, 0.1f}, 2},
      {"fewer missing first, then denser at the same count", false, {2, 1, 1, 2, 1, 2}, {0.5f, 0.1f, 0.2f, 0.9f, 0.2f, 0.1f}, 3},
      {"density preferred: denser wins with more missing", true, {1, 2, 2, 2, 2, 2}, {0.1f, 0.3f, 0.3f, 0.2f, 0.1f, 0.1f}, 2},
      {"density preferred: equal density, fewer missing", true, {2, 2, 1, 2, 1, 2}, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.1f}, 3},
      {"nothing beats the start: the latest attempt stays", false, {3, 3, 3, 3, 3, 3}, {0.0f}, 6},
  };
  for (const Case& c : cases) {
    FakeDocument doc(15, 11);
    for (const char* answer : {"ABC", "DEF", "GHI"}) doc.AddClue(answer);
    doc.preferDensity = c.preferDensity;
    doc.SortForRun(5);
    doc.scriptedMissing = c.missing;
    doc.scriptedDensities = c.density;
    doc.engine->MakeBestPuzzle(nullptr);
    EXPECT_EQ(doc.progressReports.size(), 6) << c.name;
    const auto& kept = doc.state->mMasterClues[static_cast<size_t>((c.kept - 1) / 2)];
    for (const auto& clue : doc.state->mMasterClues)
      EXPECT_EQ(clue->Positioned(), clue == kept) << c.name << ": " << clue->answer.toStdString();
    EXPECT_EQ(kept->mDirection, (c.kept - 1) % 2) << c.name;
  }
}

TEST_F(Crossword, EntriesThatCannotStartAreNeverTheFirstAnswer) {
  FakeDocument doc(15, 11);
  auto acrossOnly = doc.AddClue("ABCDEFGHIJKL");  // longer than the grid is high
  acrossOnly->answerTooLongForVertical = true;
  auto never = doc.AddClue("MNO");
  never->answerTooLongForHorizontal = never->answerTooLongForVertical = true;
  doc.AddClue("PQR", ClueAndAnswer::Bonus);
  doc.AddClue("STU", ClueAndAnswer::WordBankDecoy);
  doc.SortForRun(5);
  doc.engine->MakeBestPuzzle(nullptr);
  EXPECT_EQ(doc.progressReports.size(), 1);
  EXPECT_EQ(acrossOnly->mDirection, 0);
}

TEST_F(Crossword, AFirstAnswerThatDoesNotFitAtItsStartIsForcedInFromTheFirstColumn) {
  struct Case {
    int blockedX, blockedY;
    int x, y, direction;
  };
  // Without randomizing the cells go column by column from (0, 0), across before down.
  for (const Case& c : {Case{2, 2, 0, 0, 0}, Case{1, 0, 0, 0, 1}, Case{0, 0, 0, 1, 0}}) {
    FakeDocument doc(5, 5);
    auto abc = doc.AddClue("ABC");
    doc.state->mGridMask->SetCoordValue(GridCoord(c.blockedX, c.blockedY), "1");
    doc.state->mGridMask->SetCoordValue(GridCoord(2, 2), "1");
    doc.Synchronize();
    EXPECT_TRUE(doc.engine->MakeCPuzzle(1, 2, 0, 0));
    ASSERT_TRUE(abc->Positioned()) << c.blockedX << "," << c.blockedY;
    EXPECT_EQ(GridCoord(abc->mXStartPos, abc->mYStartPos), GridCoord(c.x, c.y)) << c.blockedX << "," << c.blockedY;
    EXPECT_EQ(abc->mDirection, c.direction) << c.blockedX << "," << c.blockedY;
  }
}

TEST_F(Crossword, IslandsLayAnswersThatCrossNothing) {
  for (bool islands : {false, true}) {
    FakeDocument doc(15, 15);
    doc.allowIslands = islands;
    for (const char* answer : {"ABCDE", "BXB", "QQQ", "ZZZ"}) doc.AddClue(answer);
    doc.SortForRun(5);
    doc.engine->MakeBestPuzzle(nullptr);
    EXPECT_EQ(doc.state->mMasterClues[2]->Positioned(), islands);
    EXPECT_EQ(doc.state->mMasterClues[3]->Positioned(), islands);
    EXPECT_TRUE(doc.state->mMasterClues[1]->Positioned());
    EXPECT_TRUE(doc.PlacementsAgreeWithGrid());
  }
}

TEST_F(Crossword, UpdateAddsAnswersAroundThoseLaidAndHonoursTheMinimum) {
  FakeDocument doc(11, 11);
  auto cat = doc.AddClue("CAT");
  auto tax = doc.AddClue("TOP");  // down from the T
  auto axe = doc.AddClue("COD");  // down from the C
  doc.SortForRun(2);
  doc.engine->InitPuzzleBBox(GridCoord(4, 5));
  ASSERT_TRUE(doc.engine->AddWordToCPuzzleGrid(0, 4, 5, 0, false));
  doc.engine->InitMaxPuzzleBBox();
  EXPECT_TRUE(doc.engine->UpdateCPuzzle(GridCoord(5, 5)));
  EXPECT_TRUE(tax->Positioned());
  EXPECT_TRUE(axe->Positioned());
  EXPECT_TRUE(doc.PlacementsAgreeWithGrid());

  // Every answer placed: nothing found, nothing laid, still true.
  const QStringList before = doc.CellDump();
  EXPECT_TRUE(doc.engine->UpdateCPuzzle(GridCoord(5, 5)));
  EXPECT_EQ(doc.CellDump(), before);

  doc.InitGrid();
  doc.state->mPuzzleSettings->mMinAnswerCount = 2;
  ASSERT_TRUE(doc.engine->AddWordToCPuzzleGrid(0, 4, 5, 0, false));
  doc.engine->InitMaxPuzzleBBox();
  EXPECT_TRUE(doc.engine->UpdateCPuzzle(GridCoord(5, 5)));
  EXPECT_EQ(static_cast<int>(tax->Positioned()) + static_cast<int>(axe->Positioned()), 1);

  doc.canceled = true;
  EXPECT_FALSE(doc.engine->UpdateCPuzzle(GridCoord(5, 5)));
}

// An update lays an answer over a masked cell only where the mask holds the letter it puts there:
// TOP can go down only from the T of CAT, over the cell below it.
TEST_F(Crossword, AnUpdateKeepsToTheMask) {
  struct Case {
    const char* below;
    bool laid;
  };
  for (const Case& c : {Case{"1", false}, Case{"2", false}, Case{"3O", true}, Case{"3X", false}}) {
    FakeDocument doc(11, 11);
    doc.AddClue("CAT");
    auto top = doc.AddClue("TOP");
    doc.state->mGridMask->SetCoordValue(GridCoord(6, 6), c.below);
    doc.SortForRun(2);
    doc.engine->InitPuzzleBBox(GridCoord(4, 5));
    ASSERT_TRUE(doc.engine->AddWordToCPuzzleGrid(0, 4, 5, 0, false));
    doc.engine->InitMaxPuzzleBBox();
    EXPECT_TRUE(doc.engine->UpdateCPuzzle(GridCoord(5, 5)));
    EXPECT_EQ(top->Positioned(), c.laid) << c.below;
    EXPECT_TRUE(doc.PlacementsAgreeWithGrid()) << c.below;
  }
}

// A search's contingent letters are withdrawn by blanking the cells they stood in, so an update
// leaves every empty cell a search tried a letter in blank, and the cells it laid answers in too,
// while cells no search reached keep what they held.
TEST_F(Crossword, AnUpdateBlanksTheCellsItsSearchesTriedAndNoOthers) {
  FakeDocument doc(15, 15);
  doc.AddClue("CAT");
  auto top = doc.AddClue("TOP");
  auto cod = doc.AddClue("COD");
  doc.SortForRun(2);
  ASSERT_TRUE(doc.engine->AddWordToCPuzzleGrid(0, 6, 7, 0, false));
  for (int x = 0; x < 15; ++x)
    for (int y = 0; y < 15; ++y)
      if (GridClass& cell = doc.Cell(x, y); cell.c.isEmpty()) {
        cell.dNum = 9;
        cell.forcedBackColor = true;
      }
  doc.engine->InitMaxPuzzleBBox();
  EXPECT_TRUE(doc.engine->UpdateCPuzzle(GridCoord(7, 7)));
  ASSERT_TRUE(top->Positioned());
  ASSERT_TRUE(cod->Positioned());
  EXPECT_TRUE(doc.PlacementsAgreeWithGrid());
  for (const auto& laid : {top, cod})
    for (const GridCoord& at : laid->mPositions) {
      EXPECT_EQ(doc.Cell(at.mX, at.mY).dNum, 0) << at.mX << "," << at.mY;
      EXPECT_FALSE(doc.Cell(at.mX, at.mY).forcedBackColor) << at.mX << "," << at.mY;
    }
  // TOP across above CAT was tried: its O stood here for a moment.
  EXPECT_EQ(doc.Cell(7, 6).dNum, 0);
  EXPECT_FALSE(doc.Cell(7, 6).forcedBackColor);
  EXPECT_EQ(doc.Cell(0, 0).dNum, 9);
  EXPECT_TRUE(doc.Cell(0, 0).forcedBackColor);
  for (int x = 0; x < 15; ++x)
    for (int y = 0; y < 15; ++y) {
      const GridClass& cell = doc.Cell(x, y);
      EXPECT_EQ(cell.isContingent, 0) << x << "," << y;
      if (cell.c.isEmpty()) {
        EXPECT_EQ(cell.dNum == 9, cell.forcedBackColor) << x << "," << y;
      }
    }
}

TEST_F(Crossword, UpdateNeverLaysAnAnswerBackWhereItLayBefore) {
  FakeDocument doc(11, 11);
  doc.AddClue("CAT");
  auto top = doc.AddClue("TOP");
  doc.SortForRun(2);
  ASSERT_TRUE(doc.engine->AddWordToCPuzzleGrid(0, 4, 5, 0, false));
  top->mLastStartX = 6;  // its only crossing: down from the T
  top->mLastStartY = 5;
  top->mLastDirection = 1;
  doc.engine->InitMaxPuzzleBBox();
  EXPECT_TRUE(doc.engine->UpdateCPuzzle(GridCoord(5, 5)));
  EXPECT_FALSE(top->Positioned());
}

TEST_F(Crossword, TheCandidateCapEndsCollectingInAPass) {
  // TEN (down from the T of CAT) is the first candidate found; ANT (down from the A) scores higher.
  for (int cap : {1, 2001}) {
    FakeDocument doc(11, 11);
    doc.AddClue("CAT");
    auto ten = doc.AddClue("TEN");
    auto ant = doc.AddClue("ANT");
    doc.maxAlternatives = cap;
    doc.Synchronize();
    ten->mLetterFrequencyScore = 1;
    ant->mLetterFrequencyScore = 5;
    ASSERT_TRUE(doc.engine->AddWordToCPuzzleGrid(0, 4, 5, 0, false));
    doc.engine->InitMaxPuzzleBBox();
    doc.state->mPuzzleSettings->mMinAnswerCount = 2;  // one pass
    EXPECT_TRUE(doc.engine->UpdateCPuzzle(GridCoord(5, 5)));
    EXPECT_EQ(ten->Positioned(), cap == 1) << "cap " << cap;
    EXPECT_EQ(ant->Positioned(), cap != 1) << "cap " << cap;
  }
}

// An update keeps what its searches found, and skips the candidates refused for good, only while
// no answer limit is set; a limit too high to bind turns that off, and the puzzle made must be the
// same, over grids and word lists that give the search word parts, equal answers and both
// directions to try, for text read either way.
TEST_F(Crossword, KeptSearchOutcomesMakeThePuzzleThatFreshSearchesMake) {
  struct Case {
    int columns, rows;
    std::vector<const char*> answers;
  };
  const std::vector<Case> cases{
      {9, 9, {"SOFTWARE", "WINDOW", "EDITOR", "FILE", "ARRAY", "TREE", "NODE", "ROOT", "EDGE", "DOOR", "ODE"}},
      {11, 8, {"CAT", "TAX", "OAT", "ACT", "TACT", "ATTIC", "CAT", "TACO", "COAT", "OCTA", "TOT", "AXE"}},
      {7, 10, {"LEVEL", "EVE", "LEE", "VEE", "ELVE", "EEL", "LEVEE", "VELE"}},
  };
  for (const Case& c : cases) {
    for (bool rightToLeft : {false, true}) {
      QStringList made[2];
      for (int limit : {0, 1000}) {
        FixedRandom seeded{23};
        ScopedEngineRandom seededInstalled{seeded};
        ScopedRandomizing randomizing{true};
        FakeDocument doc(c.columns, c.rows);
        doc.rightToLeft = rightToLeft;
        for (const char* answer : c.answers) doc.AddClue(answer);
        doc.state->mPuzzleSettings->mMaxAnswerCount = limit;
        doc.SortForRun(4);
        doc.engine->MakeBestPuzzle(nullptr);
        made[limit == 0 ? 0 : 1] = doc.CellDump();
        for (const auto& clue : doc.state->mMasterClues)
          made[limit == 0 ? 0 : 1] << QString("%1 %2,%3 %4").arg(clue->answer).arg(clue->mXStartPos).arg(clue->mYStartPos).arg(clue->mDirection);
      }
      EXPECT_EQ(made[0], made[1]) << c.columns << "x" << c.rows << " " << c.answers.front() << (rightToLeft ? " right to left" : "");
    }
  }
}

// An update refuses a placement with a word part that no answer holds before it lays the placement
// or searches its other parts, and keeps what its part searches found while nothing is laid for
// good. A cell that a withdrawal would blank turns both off, as laying and withdrawing then leave
// something behind; the update must lay the same answers in the same places either way. Letters
// set in the grid beforehand give CAT two word parts, OC and ET, each held by an answer: the
// cluster of three wins the first pass, which is the only one when one answer is enough, while
// CAP's second part, EP, is held by none. On the smallest grid the answer through CAT's part OC
// ends on the grid's last row.
TEST_F(Crossword, RefusingDeadWordPartsEarlyLaysWhatFullSearchesLay) {
  struct Case {
    int size;
    std::vector<const char*> answers;
    QStringList letters;  // set before the update; none: the first answer is laid across the middle row
    int minimum;          // the answers that end the update, 0 for all
    int placed;           // answers the update must place at least
  };
  const std::vector<Case> cases{
      {9, {"SOFTWARE", "WINDOW", "EDITOR", "FILE", "ARRAY", "TREE", "NODE", "ROOT", "EDGE", "DOOR", "ODE"}, {}, 0, 2},
      {15,
       {"DRIEST", "FIRETRAPS", "LAMPREY", "ANTIMATTER", "DISCOUNTED", "ELAPSED", "LIBELS", "TRIFLED", "REDUCE",
        "ACES", "SNARLED", "FESTIVELY", "STRAYS", "INFLEXIBLY", "THIRST", "DEIFYING", "APHELIA", "GIBLETS",
        "STOPOVERS", "BOILING", "IODIZING", "ADJOINED", "CAVIL", "MEDIATE", "IMPALES", "WOT", "UPPERCUTS",
        "CAMBIA", "LECTERNS", "PLATINUM", "REVAMPS", "GOBLETS", "TIP", "RESTROOM"},
       {},
       0,
       8},
      {9, {"CAP", "CAT", "DOC", "BET"}, {".........", ".........", ".........", "..O.E...."}, 1, 3},
      {5, {"CAT", "DOC"}, {".....", ".....", ".....", "..O..", "...A."}, 1, 2},
  };
  for (const Case& c : cases) {
    QStringList made[2];
    for (int blankable = 0; blankable < 2; ++blankable) {
      FixedRandom seeded{31};
      ScopedEngineRandom seededInstalled{seeded};
      ScopedRandomizing randomizing{true};
      FakeDocument doc(c.size, c.size);
      for (const char* answer : c.answers) doc.AddClue(answer);
      doc.SortForRun(4);
      doc.state->mPuzzleSettings->mMinAnswerCount = c.minimum;
      const int middle = c.size / 2;
      if (c.letters.isEmpty())
        ASSERT_TRUE(doc.engine->AddWordToCPuzzleGrid((*doc.order)[0], 0, middle, 0, false));
      else
        doc.SetLetters(c.letters);
      if (blankable) doc.Cell(c.size - 1, c.size - 1).dNum = 9;
      doc.engine->InitMaxPuzzleBBox();
      ASSERT_TRUE(doc.engine->UpdateCPuzzle(GridCoord(middle, middle)));
      EXPECT_TRUE(doc.PlacementsAgreeWithGrid());
      EXPECT_GE(doc.GetPositionedCount(), c.placed) << c.answers.front();
      made[blankable] = doc.Rows();
      for (const auto& clue : doc.state->mMasterClues)
        made[blankable] << QString("%1 %2 %3,%4 %5").arg(clue->answer).arg(clue->Positioned()).arg(clue->mXStartPos)
                               .arg(clue->mYStartPos).arg(clue->mDirection);
    }
    EXPECT_EQ(made[0], made[1]) << c.size << " " << c.answers.front();
  }
}

TEST_F(Crossword, ReAddingAnswersFromTheirStoredPositions) {
  FakeDocument doc(9, 9);
  auto cat = doc.AddClue("CAT");
  auto tax = doc.AddClue("TAX");
  doc.Synchronize();
  cat->SetPosition(6, 1, 0, false, true);
  tax->SetPosition(1, 1, 1, false, true);
  EXPECT_FALSE(doc.engine->ReAddAllWordsToGrid());
  EXPECT_TRUE(doc.PlacementsAgreeWithGrid());
  EXPECT_EQ(cat->number, 0);

  // A smaller grid: CAT now reaches outside it and is unplaced with its last position.
  doc.ResizePuzzle(7, 7, false);
  doc.Synchronize();
  EXPECT_TRUE(doc.engine->ReAddAllWordsToGrid());
  EXPECT_FALSE(cat->Positioned());
  EXPECT_EQ(cat->mLastStartX, -1);
  EXPECT_TRUE(tax->Positioned());
  EXPECT_EQ(doc.Rows()[1], ".T......");

  // The language set changed the letter case: the answers are laid in the new case.
  doc.ResizePuzzle(8, 8, false);
  tax->answer = "tax";
  doc.upperCase = false;
  doc.Synchronize();
  EXPECT_FALSE(doc.engine->ReAddAllWordsToGrid());
  EXPECT_EQ(doc.Rows()[3], ".x.......");

  tax->SetPositioned(false, true);
  EXPECT_FALSE(doc.engine->ReAddAllWordsToGrid());
  EXPECT_EQ(doc.Rows().join("").count('.'), 81);
}

TEST_F(Crossword, ReAddingWritesWordSearchBonusLettersInsideTheGridOnly) {
  FakeDocument doc(5, 5);
  auto bonus = doc.AddClue("HEY", ClueAndAnswer::Bonus);
  bonus->mBonusPositions = {GridCoord(0, 0), GridCoord(9, 9), GridCoord(2, 4)};
  doc.Synchronize();
  doc.state->mPuzzleType = PuzzleState::Crossword;
  doc.engine->ReAddAllWordsToGrid();
  EXPECT_EQ(doc.Rows().join("").count('.'), 25) << "a crossword keeps its bonus letters in its answers";
  doc.state->mPuzzleType = PuzzleState::WordSearch;
  EXPECT_FALSE(doc.engine->ReAddAllWordsToGrid());
  EXPECT_EQ(doc.Rows()[0], "H....");
  EXPECT_EQ(doc.Rows()[4], "..Y..");
  EXPECT_EQ(bonus->mBonusPositions.size(), 3u);
}

TEST(CrosswordHelpers, PracticalCountAndClueNumberOrder) {
  FakeDocument doc(5, 5);
  auto a = doc.AddClue("ONE");
  auto b = doc.AddClue("TWO");
  auto c = doc.AddClue("SIX", ClueAndAnswer::Bonus);
  b->answerTooShort = true;
  c->answerTooLongForHorizontal = c->answerTooLongForVertical = true;
  EXPECT_EQ(PuzzleEngine::GetPracticalAnswerCount(doc.state->mMasterClues), 1);
  a->number = 3;
  b->number = 1;
  c->number = 2;
  doc.Synchronize();
  EXPECT_EQ(doc.engine->SortCluesForGrid(), (ClueList{b, c, a}));
  doc.state->mPuzzleType = PuzzleState::WordSearch;
  EXPECT_EQ(doc.engine->SortCluesForGrid(), (ClueList{a, b, c}));
}

}  // namespace
