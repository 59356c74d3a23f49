#include "Gridwell/PuzzleCreationTask/PuzzleCreationTask.h"

#include "GridwellTestSupport.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>

using namespace Gridwell;
using namespace GridwellTest;

namespace Gridwell {
class PuzzleCreationTaskProbe {
 public:
  static boost::shared_mutex& StateLock(PuzzleCreationTask& task) { return task.mStateLock; }
};
}  // namespace Gridwell

namespace {

const std::vector<std::string> kTwelveWords = {"PLANET", "ORANGE", "TIGER",  "LEMON",  "GARDEN", "ANCHOR",
                                               "PARROT", "WINTER", "TOMATO", "ISLAND", "CANDLE", "RABBIT"};

void Configure(PuzzleCreationTask& task, const std::vector<XString>& words, int32_t width, int32_t height,
               const std::string& codes = "CENTER") {
  task.mWords = words;
  task.mCountableAnswers = 0;
  task.mBonusAnswerIndex = -1;
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i].clueType == 0 || words[i].clueType == 1) ++task.mCountableAnswers;
    if (words[i].clueType == 1) task.mBonusAnswerIndex = static_cast<int32_t>(i);
  }
  task.mWidth = width;
  task.mHeight = height;
  task.mStartingPositionDescription = codes;
  task.mTryToMakeDensePuzzles = true;
}

int32_t StateOf(PuzzleCreationTask& task) {
  int32_t state = 0;
  while (!task.TryGetState(state)) std::this_thread::yield();
  return state;
}

void WaitUntilFinished(PuzzleCreationTask& task) {
  while (StateOf(task) != PuzzleCreationTask::kFinished) std::this_thread::yield();
}

// Words over an alphabet of six letters share so many letters that a single search of an
// attempt runs for minutes: a cancel must end the searches under way, not wait for them.
std::vector<XString> WordsOfFewLetters(size_t count) {
  std::mt19937 draw(7);
  std::set<std::string> words;
  while (words.size() < count) {
    std::string word(3 + draw() % 6, 'A');
    for (char& letter : word) letter = "AEIRST"[draw() % 6];
    words.insert(word);
  }
  std::vector<std::string> texts(words.begin(), words.end());
  std::shuffle(texts.begin(), texts.end(), draw);
  return Words(texts);
}

}  // namespace

TEST(PuzzleCreationTaskRun, AttemptEnumeration) {
  PuzzleCreationTask task(2);
  Configure(task, Words({"HOUSE", "GARDEN"}), 15, 11, "CORNERS+CENTER");
  task.StartManagerThread();
  WaitUntilFinished(task);
  EXPECT_EQ(task.GetWorstCaseMaxAttemptCount(), 20u);
  struct Case {
    uint64_t attempt;
    int32_t word;
    int32_t direction;
    GridCoord code;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, {0, 0}}, {1, 0, 1, {0, 0}}, {2, 0, 0, {2, 0}}, {9, 0, 1, {2, 2}}, {10, 1, 0, {0, 0}}, {19, 1, 1, {2, 2}},
  };
  for (const Case& c : cases) {
    const PuzzleCreationTask::AttemptStart start = task.GetAttemptStart(c.attempt);
    EXPECT_EQ(start.wordIndex, c.word) << c.attempt;
    EXPECT_EQ(start.direction, c.direction) << c.attempt;
    EXPECT_EQ(start.code, c.code) << c.attempt;
  }
}

TEST(PuzzleCreationTaskRun, AllAttemptsWithoutAStopGiveTheSameBestOnAnySlotCount) {
  // Without randomizing the best does not depend on the order threads finish in. BUZZ can
  // never link, so no attempt reaches the target and every attempt runs.
  std::vector<std::vector<std::string>> bestRows;
  std::vector<std::string> words = kTwelveWords;
  words.push_back("BUZZ");
  struct Case {
    int32_t slots;
    bool oneProcessor;  // the attempts then run on the manager's thread
  };
  for (const Case& c : std::vector<Case>{{1, false}, {3, false}, {8, false}, {3, true}}) {
    SCOPED_TRACE(testing::Message() << c.slots << " slots" << (c.oneProcessor ? " on one processor" : ""));
    PuzzleCreationTask task(c.slots);
    Configure(task, Words(words), 9, 9, "CORNERS+CENTER");
    cpu_set_t processors;
    ASSERT_EQ(sched_getaffinity(0, sizeof processors, &processors), 0);
    if (c.oneProcessor) {
      // The run's threads take the processors of the thread that starts them.
      cpu_set_t one;
      CPU_ZERO(&one);
      for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &processors)) continue;
        CPU_SET(cpu, &one);
        break;
      }
      ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    }
    task.StartManagerThread();
    WaitUntilFinished(task);
    ASSERT_EQ(sched_setaffinity(0, sizeof processors, &processors), 0);
    EXPECT_EQ(task.GetNumberAttemptsStarted(), task.GetWorstCaseMaxAttemptCount());
    EXPECT_LE(task.GetNumberAttemptsCompleted(), task.GetNumberAttemptsStarted());
    task.ReadFinishedBest([&](const PuzzleCreationTry& best) {
      EXPECT_EQ(CrosswordFaults(*best.mCore), std::vector<std::string>());
      EXPECT_EQ(best.mWordsPositioned, task.GetBestWordsPositioned());
      bestRows.push_back(Rows(*best.mCore));
    });
  }
  ASSERT_EQ(bestRows.size(), 4u);
  for (size_t i = 1; i < bestRows.size(); ++i) EXPECT_EQ(bestRows[i], bestRows[0]) << i;
}

TEST(PuzzleCreationTaskRun, StopsOnceTheBestReachesTheTarget) {
  struct Case {
    const char* name;
    int32_t minimum;
    std::vector<XString> words;
    int32_t target;
  };
  std::vector<XString> withBonusAndDecoy = Words({"PLANET", "TIGER", "LEMON", "TOMATO"});
  withBonusAndDecoy.push_back(Word("PET", 1));
  withBonusAndDecoy.push_back(Word("ZZZZ", 2));
  withBonusAndDecoy.push_back(Word(""));
  const std::vector<Case> cases = {
      {"three words are enough", 3, Words(kTwelveWords), 3},
      {"all five countable words, the bonus answer among them", 0, withBonusAndDecoy, 5},
  };
  for (const Case& c : cases) {
    PuzzleCreationTask task(2);
    Configure(task, c.words, 15, 15, "9POS");
    task.mTryToFitMinCount = c.minimum;
    task.StartManagerThread();
    WaitUntilFinished(task);
    EXPECT_GE(task.GetBestWordsPositioned(), c.target) << c.name;
    EXPECT_LE(task.GetNumberAttemptsStarted(), 3u) << c.name << ": two slots, then the first result stops the run";
  }
}

TEST(PuzzleCreationTaskRun, NothingToPlace) {
  PuzzleCreationTask empty(2);
  Configure(empty, {}, 10, 10);
  empty.StartManagerThread();
  WaitUntilFinished(empty);
  EXPECT_EQ(empty.GetWorstCaseMaxAttemptCount(), 0u);
  EXPECT_EQ(empty.GetBestWordsPositioned(), 0);
  bool read = false;
  empty.ReadFinishedBest([&](const PuzzleCreationTry&) { read = true; });
  EXPECT_FALSE(read);

  PuzzleCreationTask decoys(2);
  Configure(decoys, {Word("ALPHA", 2), Word("BETA", 2), Word("GAMMA", 2)}, 10, 10);
  decoys.StartManagerThread();
  WaitUntilFinished(decoys);
  EXPECT_LE(decoys.GetNumberAttemptsStarted(), 3u) << "a target of 0 words is reached by the first attempt";
  EXPECT_EQ(decoys.GetBestWordsPositioned(), 0);
}

TEST(PuzzleCreationTaskState, BusyWhileAnotherThreadHoldsTheStateLock) {
  PuzzleCreationTask task(1);
  int32_t state = 0;
  ASSERT_TRUE(task.TryGetState(state));
  EXPECT_EQ(state, PuzzleCreationTask::kIdle);
  {
    boost::unique_lock<boost::shared_mutex> held(PuzzleCreationTaskProbe::StateLock(task));
    std::thread host([&] { EXPECT_FALSE(task.TryGetState(state)); });
    host.join();
  }
  EXPECT_TRUE(task.TryGetState(state));
}

TEST(PuzzleCreationTaskState, RunningUntilCancelledAndTheGovernorPauseWakes) {
  for (int32_t strategy : {0, -1}) {
    // With eight slots the governor pauses 2300 ms before the first slot search, so the run is
    // certainly still going when the cancel comes; the cancel ends the pause at once.
    PuzzleCreationTask task(8);
    Configure(task, Words(kTwelveWords), 15, 15, "9POS");
    task.mPerformanceGovernorOn = true;
    task.StartManagerThread();
    EXPECT_EQ(StateOf(task), PuzzleCreationTask::kRunning);
    task.CancelPuzzleCreation(strategy);
    EXPECT_EQ(StateOf(task), PuzzleCreationTask::kFinished) << strategy;
    EXPECT_EQ(task.GetNumberAttemptsStarted(), 0u) << strategy;
    EXPECT_EQ(task.GetNumberAttemptsCompleted(), 0u) << strategy;
    EXPECT_EQ(task.GetBestWordsPositioned(), 0) << strategy;
  }
}

TEST(PuzzleCreationTaskState, ACancelEndsTheSearchesUnderWayAndKeepsAProperBest) {
  PuzzleCreationTask task(4);
  Configure(task, WordsOfFewLetters(300), 30, 30);
  task.StartManagerThread();
  // The attempts' searches grow long only as their grids fill, which takes real time on the
  // workers' own threads.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ASSERT_EQ(StateOf(task), PuzzleCreationTask::kRunning);
  task.CancelPuzzleCreation(0);
  // A sanity bound only: the searches stop within a step, where waiting for them took minutes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (StateOf(task) != PuzzleCreationTask::kFinished && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  ASSERT_EQ(StateOf(task), PuzzleCreationTask::kFinished);
  // The cancelled attempts still took part: the best is one of them, and whole.
  EXPECT_GT(task.GetBestWordsPositioned(), 0);
  bool read = false;
  task.ReadFinishedBest([&read](const PuzzleCreationTry& best) {
    read = true;
    EXPECT_EQ(CrosswordFaults(*best.mCore), std::vector<std::string>());
  });
  EXPECT_TRUE(read);
}

TEST(PuzzleCreationTaskState, GovernorUsesOneWorkerAndFindsTheSameBest) {
  std::vector<std::vector<std::string>> bestRows;
  for (bool governor : {false, true}) {
    PuzzleCreationTask task(24);  // the shortest pause, 1 ms
    // BUZZ shares no letter with the others, so no attempt stops the run early and the best is
    // the best of all attempts.
    Configure(task, Words({"PLANET", "ORANGE", "TIGER", "LEMON", "BUZZ"}), 9, 9, "CENTER");
    task.mPerformanceGovernorOn = governor;
    task.StartManagerThread();
    WaitUntilFinished(task);
    task.ReadFinishedBest([&](const PuzzleCreationTry& best) { bestRows.push_back(Rows(*best.mCore)); });
  }
  ASSERT_EQ(bestRows.size(), 2u);
  EXPECT_EQ(bestRows[0], bestRows[1]);
}

TEST(PuzzleCreationTaskState, GovernorPauseBySlotCount) {
  const std::vector<std::pair<int32_t, int32_t>> cases = {{1, 3350}, {2, 3200}, {4, 2900}, {8, 2300},
                                                          {16, 1100}, {23, 50}, {24, 1},   {64, 1}};
  for (auto [slots, pause] : cases) EXPECT_EQ(PuzzleCreationTask::GovernorPauseMilliseconds(slots), pause) << slots;
}

// Cores of small grids run on every slot; on the largest grids the cores running side by side
// and the best kept beside them stay within the run's share of memory, one slot at the least.
TEST(PuzzleCreationTaskState, SlotsARunUsesByTheSizeOfItsCores) {
  constexpr size_t kMiB = size_t{1} << 20;
  struct Case {
    int32_t slots;
    size_t coreBytes;
    int32_t used;
  };
  const std::vector<Case> cases = {{8, 0, 8},       {8, 100 * 1024, 8}, {8, 30 * kMiB, 3}, {8, 43 * kMiB, 1},
                                   {8, 64 * kMiB, 1}, {8, 500 * kMiB, 1}, {2, 10 * kMiB, 2}, {1, 100 * kMiB, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(PuzzleCreationTask::SlotsForCoreBytes(c.slots, c.coreBytes), c.used) << c.slots << " " << c.coreBytes;
  const std::vector<XString> words = Words(kTwelveWords);
  EXPECT_LT(PuzzleEngineCore::GridBytes(*GridwellTest::Run(words, 15, 15)), 64 * 1024u);
  EXPECT_GT(PuzzleEngineCore::GridBytes(*GridwellTest::Run(words, 1000, 1000)), PuzzleCreationTask::kCoreBytesOfARun / 4)
      << "the largest grid's cores are counted whole: its cells alone take 32 MB";
}

TEST(PuzzleCreationTaskState, MaskOnlyWhileIdleAndResetStopsARun) {
  PuzzleCreationTask task(2);
  EXPECT_TRUE(task.AssignPuzzleMask({"1", "1"}));
  EXPECT_TRUE(task.AssignPuzzleMask({"2"}));
  EXPECT_EQ(task.mPuzzleMask, std::vector<std::string>{"2"}) << "a second mask replaces the first";

  Configure(task, Words(kTwelveWords), 15, 15, "9POS");
  task.mPerformanceGovernorOn = true;  // long pauses: the run is still going at the reset
  task.StartManagerThread();
  EXPECT_FALSE(task.AssignPuzzleMask({}));
  task.ResetPuzzleCreation();
  EXPECT_EQ(StateOf(task), PuzzleCreationTask::kIdle);
  EXPECT_TRUE(task.mPuzzleMask.empty());
  EXPECT_EQ(task.GetBestWordsPositioned(), 0);
}

TEST(PuzzleCreationTryTest, WhichAttemptIsBetter) {
  PuzzleCreationTask task(1);
  const auto attempt = [&](uint64_t index, int32_t words, double density) {
    std::shared_ptr<PuzzleCreationTry> made = PuzzleCreationTry::Construct(&task, index);
    made->mWordsPositioned = words;
    made->mDensityRatio = density;
    return made;
  };
  struct Case {
    const char* name;
    bool randomize;
    std::shared_ptr<PuzzleCreationTry> candidate;
    std::shared_ptr<PuzzleCreationTry> best;
    bool better;
  };
  const std::vector<Case> cases = {
      {"no best yet", false, attempt(5, 1, 0.1), nullptr, true},
      {"more words", false, attempt(5, 4, 0.1), attempt(1, 3, 0.9), true},
      {"fewer words", false, attempt(1, 2, 0.9), attempt(5, 3, 0.1), false},
      {"denser", false, attempt(9, 3, 0.45), attempt(4, 3, 0.40), true},
      {"less dense though earlier", false, attempt(4, 3, 0.40), attempt(9, 3, 0.45), false},
      {"a tie goes to the lower index", false, attempt(2, 3, 0.5), attempt(7, 3, 0.5), true},
      {"a tie keeps the lower index", false, attempt(7, 3, 0.5), attempt(2, 3, 0.5), false},
      {"randomizing: a tie keeps the one stored first", true, attempt(2, 3, 0.5), attempt(7, 3, 0.5), false},
  };
  for (const Case& c : cases) {
    c.candidate->mRandomizePuzzleMaking = c.randomize;
    EXPECT_EQ(c.candidate->IsThisTryBetterThan(c.best.get()), c.better) << c.name;
  }
}

// Many short runs driven the way the host drives them, from its own thread, while the workers
// finish: polls, cancels, new input and restarts over a going run, resets. Under ThreadSanitizer any
// unguarded access between the host, the manager and the workers shows up here.
TEST(PuzzleCreationTaskStress, HostDrivesRunsWhileWorkersFinish) {
  PuzzleCreationTask task(4);
  std::mt19937 choose(12345);
  for (int run = 0; run < 24; ++run) {
    Configure(task, Words(kTwelveWords), 11, 11, run % 3 == 0 ? "1RANDOMALL" : "CORNERS+CENTER");
    task.mRandomizePuzzleMaking = run % 2 == 0;
    task.mTryToFitMinCount = run % 4 == 0 ? 5 : 0;
    task.AssignPuzzleMask(run % 5 == 0 ? std::vector<std::string>{"1", "", "3A"} : std::vector<std::string>{});
    task.StartManagerThread();
    const int polls = static_cast<int>(choose() % 40);
    for (int poll = 0; poll < polls; ++poll) {
      int32_t state = 0;
      task.TryGetState(state);
      (void)task.GetNumberAttemptsStarted();
      (void)task.GetNumberAttemptsCompleted();
      (void)task.GetBestWordsPositioned();
      (void)task.GetBestDensityRatio();
      std::this_thread::yield();
    }
    switch (choose() % 3) {
      case 0: task.CancelPuzzleCreation(run % 2 == 0 ? 0 : -1); break;
      case 1: WaitUntilFinished(task); break;
      default: continue;  // the next start stops this run
    }
    task.ReadFinishedBest([](const PuzzleCreationTry& best) {
      EXPECT_EQ(CrosswordFaults(*best.mCore), std::vector<std::string>());
    });
    task.ResetPuzzleCreation();
  }
}
