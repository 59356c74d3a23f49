// Gridwell as the host sees it: the built library loaded through the plug-in interface, its
// class bound by the twelve declaration strings alone, and crosswords run through them.
#include "framework/plugin/CodePointString.h"
#include "framework/plugin/PluginRuntime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace PluginHost;

namespace {

constexpr const char* kClass = "X2PuzzleEngine";

// Everything a host needs to know to run a crossword: the declaration strings.
struct X2PuzzleEngineMethods {
  // A declaration the library does not match, or one whose types disagree with Signature, gives a
  // method that tests as false. Nothing is reported at this point, so AllBound has to be asked
  // before the first call.
  template <class Signature>
  static PluginMethod<Signature> Bind(const char* declaration) {
    return PluginMethod<Signature>::Bind(kClass, declaration);
  }
  // Arrays cross the interface as WLArray whatever their elements are, so the signature check
  // cannot tell the three apart; their order here has to follow the declaration.
  PluginMethod<void(WLArray, WLArray, WLArray)> MakeBestCPuzzle = Bind<void(WLArray, WLArray, WLArray)>(
      "MakeBestCPuzzle(words() as object, clueTypes() as integer, wordScores() as integer)");
  PluginMethod<void(WLArray)> AssignPuzzleMask = Bind<void(WLArray)>("AssignPuzzleMask(puzzleMaskValues() as string)");
  PluginMethod<int32_t()> GetPuzzleMakingState = Bind<int32_t()>("GetPuzzleMakingState() as integer");
  PluginMethod<WLArray()> GetCompletedPuzzleGrid = Bind<WLArray()>("GetCompletedPuzzleGrid() as Dictionary()");
  PluginMethod<WLArray()> GetCompletedPuzzleWordList =
      Bind<WLArray()>("GetCompletedPuzzleWordList() as Dictionary()");
  PluginMethod<void()> ResetPuzzleEngine = Bind<void()>("ResetPuzzleEngine()");
  PluginMethod<void(int32_t)> Cancel = Bind<void(int32_t)>("Cancel(cancelStrategy as integer)");
  PluginMethod<uint64_t()> GetWorstCaseMaxAttemptCount = Bind<uint64_t()>("GetWorstCaseMaxAttemptCount() as UInt64");
  PluginMethod<uint64_t()> GetNumberAttemptsStarted = Bind<uint64_t()>("GetNumberAttemptsStarted() as UInt64");
  PluginMethod<uint64_t()> GetNumberAttemptsCompleted = Bind<uint64_t()>("GetNumberAttemptsCompleted() as UInt64");
  PluginMethod<int32_t()> GetBestWordsPositioned = Bind<int32_t()>("GetBestWordsPositioned() as integer");
  PluginMethod<double()> GetBestDensityRatio = Bind<double()>("GetBestDensityRatio() as double");

  // Calling a method that failed to bind would break the test far from the cause, so SetUp asks
  // this first.
  bool AllBound() const {
    return MakeBestCPuzzle && AssignPuzzleMask && GetPuzzleMakingState && GetCompletedPuzzleGrid &&
           GetCompletedPuzzleWordList && ResetPuzzleEngine && Cancel && GetWorstCaseMaxAttemptCount &&
           GetNumberAttemptsStarted && GetNumberAttemptsCompleted && GetBestWordsPositioned && GetBestDensityRatio;
  }
};

// Tests fill this by position, as in {15, 15, "9POS", true}. A new field belongs at the end, or
// those values shift to other settings.
struct Settings {
  int32_t width = 15;
  int32_t height = 15;
  std::string start = "CORNERS+CENTER";
  bool governor = false;
  int32_t minimum = 0;
};

HostRef<HostArray> Array(HostArray::ElementType type) { return MakeHostObject<HostArray>(type); }
// The handle is made from the raw pointer while the HostRef keeps its reference, so the array must
// stay in a variable until the call is over.
WLArray Handle(const HostRef<HostArray>& array) { return ToHandle<WLArray>(array.get()); }

class X2PuzzleEngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PluginRuntime& runtime = PluginRuntime::Instance();
    // The library is loaded once per process. A repeated run of the suite finds the class
    // registered and must not load it again.
    if (runtime.FindClass(kClass)) return;
    // The class of the word objects is added before the library is loaded, so it is already known
    // when library code first runs.
    runtime.AddHostClass(&CodePointString::StaticClass());
    std::string error;
    ASSERT_TRUE(runtime.LoadLibrary(GRIDWELL_LIBRARY_PATH, error)) << error;
  }

  void SetUp() override {
    ASSERT_TRUE(methods.AllBound());
    engine = PluginRuntime::Instance().NewPluginInstance(kClass);
    ASSERT_TRUE(engine);
    // One run manager serves the whole process: start every test from an idle engine.
    methods.Cancel(*engine, 0);
    // Cancel leaves a run in the finished state, and the reset takes it back to idle, state -1.
    // Without both, results or a mask from an earlier test could show up in the next one.
    methods.ResetPuzzleEngine(*engine);
  }

  // Sets all ten properties, so a second Apply on the same engine leaves nothing of the first. The
  // setters return false for a wrong name or type, which the assertions turn into a failure
  // instead of a run with other settings.
  void Apply(const Settings& settings) {
    ASSERT_TRUE(engine->SetInteger("width", settings.width));
    ASSERT_TRUE(engine->SetInteger("height", settings.height));
    ASSERT_TRUE(engine->SetBoolean("allowIslands", false));
    ASSERT_TRUE(engine->SetBoolean("isLanguageRightToLeft", false));
    ASSERT_TRUE(engine->SetInteger("tryToFitMinCount", settings.minimum));
    ASSERT_TRUE(engine->SetInteger("tryToFitMaxCount", 0));
    ASSERT_TRUE(engine->SetBoolean("tryToMakeDensePuzzles", true));
    // Keeps the search repeatable, as the tests expect particular words and cells.
    ASSERT_TRUE(engine->SetBoolean("randomizePuzzleMaking", false));
    ASSERT_TRUE(engine->SetString("startingPositionDescription", settings.start));
    ASSERT_TRUE(engine->SetBoolean("performanceGovernorOn", settings.governor));
  }

  // Null entries of `texts` become missing word objects.
  void Make(const std::vector<const char*>& texts, const std::vector<int32_t>& clueTypes = {}) {
    // The three lists run in parallel by word index. Clue types may be left out altogether, and
    // the words are then ordinary ones.
    auto words = Array(HostArray::ElementType::Object);
    auto types = Array(HostArray::ElementType::Integer);
    auto scores = Array(HostArray::ElementType::Integer);
    for (const char* text : texts) {
      // Adopt takes over the reference that new created. A null text still appends an empty
      // reference, because dropping it would shift the index of the words after it.
      words->Append(text ? HostRef<HostObject>::Adopt(new CodePointString(text)) : HostRef<HostObject>());
      // The score is the length in bytes, which equals the number of letters for the plain ASCII
      // words used here.
      scores->AppendInteger(text ? static_cast<int32_t>(std::strlen(text)) : 0);
    }
    for (int32_t type : clueTypes) types->AppendInteger(type);
    methods.MakeBestCPuzzle(*engine, Handle(words), Handle(types), Handle(scores));
  }

  void AssignMask(const std::vector<std::string>& values) {
    // The declaration says string, but the array holds HostString objects and therefore needs the
    // Object element type.
    auto mask = Array(HostArray::ElementType::Object);
    for (const std::string& value : values) mask->Append(HostRef<HostObject>::Adopt(new HostString(value)));
    methods.AssignPuzzleMask(*engine, Handle(mask));
  }

  int32_t WaitForState(int32_t wanted) {
    int32_t state = 0;
    do {
      state = methods.GetPuzzleMakingState(*engine);
      if (state != wanted) std::this_thread::yield();
    } while (state != wanted && state != 2);
    return state;
  }

  static HostRef<HostArray> Adopt(WLArray array) {
    // The returned array carries a reference that belongs to the caller. Adopting it releases it
    // at the end, where taking a further reference would leak it.
    return HostRef<HostArray>::Adopt(static_cast<HostArray*>(FromHandle(array)));
  }
  static const HostDictionary& At(const HostRef<HostArray>& array, int32_t index) {
    // The result points into the array, so the array's HostRef must outlive it. The cast is
    // unchecked and relies on the elements being dictionaries.
    return *static_cast<const HostDictionary*>(array->ObjectAt(index));
  }
  HostRef<HostArray> Grid() { return Adopt(methods.GetCompletedPuzzleGrid(*engine)); }
  HostRef<HostArray> WordList() { return Adopt(methods.GetCompletedPuzzleWordList(*engine)); }

  X2PuzzleEngineMethods methods;
  HostRef<PluginInstance> engine;
};

TEST_F(X2PuzzleEngineTest, RegistersItsClassWithTenPropertiesInOrder) {
  EXPECT_EQ(PluginRuntime::Instance().AnnouncedVersions().front(), 9);
  const WLClassDefinition* definition = PluginRuntime::Instance().FindClass(kClass)->Definition();
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->version, 9u);
  EXPECT_EQ(definition->superName, nullptr);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"width", "Integer"},
      {"height", "Integer"},
      {"allowIslands", "Boolean"},
      {"isLanguageRightToLeft", "Boolean"},
      {"tryToFitMinCount", "Integer"},
      {"tryToFitMaxCount", "Integer"},
      {"tryToMakeDensePuzzles", "Boolean"},
      {"randomizePuzzleMaking", "Boolean"},
      {"startingPositionDescription", "String"},
      {"performanceGovernorOn", "Boolean"},
  };
  // Has to hold before the loop, which uses the expected size to index the library's own property
  // table.
  ASSERT_EQ(definition->propertyCount, expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // The expected side is a std::string, so the text is compared and not the two addresses.
    EXPECT_EQ(definition->properties[i].name, expected[i].first) << i;
    EXPECT_EQ(definition->properties[i].type, expected[i].second) << i;
    EXPECT_EQ(definition->properties[i].flags, 4u) << i;
  }
  EXPECT_EQ(definition->methodCount, 12u);

  EXPECT_TRUE(engine->SetString("startingPositionDescription", "9POS"));
  EXPECT_EQ(engine->String("startingPositionDescription"), "9POS");
  EXPECT_TRUE(engine->SetInteger("tryToFitMaxCount", 7));
  EXPECT_EQ(engine->Integer("tryToFitMaxCount"), 7);
  EXPECT_FALSE(engine->SetInteger("allowIslands", 1)) << "a Boolean property is not set as an Integer";
  // An unknown property name is refused in the same way as a wrong type, by false and not by an
  // error.
  EXPECT_FALSE(engine->SetInteger("depth", 1));
}

TEST_F(X2PuzzleEngineTest, BindsByDeclarationAndChecksTheSignature) {
  // Spaces and line breaks around a declaration do not matter. The text inside does: another
  // parameter name already makes it a different declaration, and the right text with the wrong C++
  // types is refused as well.
  EXPECT_TRUE(X2PuzzleEngineMethods::Bind<void()>("  ResetPuzzleEngine()\n"));
  EXPECT_FALSE(X2PuzzleEngineMethods::Bind<int32_t()>("ResetPuzzleEngine()")) << "wrong result type";
  EXPECT_FALSE(X2PuzzleEngineMethods::Bind<void(WLArray)>("Cancel(cancelStrategy as integer)")) << "wrong parameter";
  EXPECT_FALSE(X2PuzzleEngineMethods::Bind<void(int32_t)>("Cancel(strategy as integer)")) << "another declaration";
  EXPECT_FALSE(X2PuzzleEngineMethods::Bind<int32_t()>("GetBestWordsPositioned() as UInt64"));
}

TEST_F(X2PuzzleEngineTest, IdleEngineAnswersEmpty) {
  EXPECT_EQ(methods.GetPuzzleMakingState(*engine), -1);
  // UBound is the highest index, so -1 means an empty array. The host gets an array object even
  // when there is nothing to report.
  EXPECT_EQ(Grid()->UBound(), -1);
  EXPECT_EQ(WordList()->UBound(), -1);
  EXPECT_EQ(methods.GetBestWordsPositioned(*engine), 0);
  EXPECT_EQ(methods.GetBestDensityRatio(*engine), 0.0);
}

TEST_F(X2PuzzleEngineTest, WholeCrosswordThroughTheTwelveMethods) {
  const std::vector<const char*> words = {"PLANET", "ORANGE", "TIGER",  "LEMON",  "GARDEN", "ANCHOR",
                                          "PARROT", "WINTER", "TOMATO", "ISLAND", "CANDLE", "RABBIT"};
  Apply({15, 10});
  Make(words);
  // 12 words, 2 directions and the 5 start positions of CORNERS+CENTER make 120. The grid size
  // plays no part.
  EXPECT_EQ(methods.GetWorstCaseMaxAttemptCount(*engine), 12u * 2 * 5);
  ASSERT_EQ(WaitForState(2), 2);
  // Read after the run has finished, when neither counter moves any more.
  EXPECT_LE(methods.GetNumberAttemptsCompleted(*engine), methods.GetNumberAttemptsStarted(*engine));

  const HostRef<HostArray> grid = Grid();
  const HostRef<HostArray> list = WordList();
  ASSERT_EQ(grid->UBound(), 149) << "one dictionary per cell of 15 x 10";
  ASSERT_EQ(list->UBound(), 11);
  int32_t positioned = 0;
  for (int32_t w = 0; w < 12; ++w) {
    const HostDictionary& entry = At(list, w);
    // Words left out keep their entry in the list, so they are skipped here before their
    // coordinates are read.
    if (entry.IntegerValue("Positioned") != 1) continue;
    ++positioned;
    const int32_t x = *entry.IntegerValue("StartX");
    const int32_t y = *entry.IntegerValue("StartY");
    const int32_t direction = *entry.IntegerValue("Direction");
    const std::string text = words[static_cast<size_t>(w)];
    for (int32_t i = 0; i < static_cast<int32_t>(text.size()); ++i) {
      // Cells are numbered row by row. The second letter of a down word from (3, 2) is at (2 + 1)
      // * 15 + 3 = 48; across, the letter index is added to the column instead.
      const int32_t cell = (y + (direction == 1 ? i : 0)) * 15 + x + (direction == 0 ? i : 0);
      EXPECT_EQ(At(grid, cell).StringValue("SpotChar"), text.substr(static_cast<size_t>(i), 1)) << text;
      // A cell holds one word index per direction under the keys "0" and "1". A crossing cell
      // therefore names both words, and this check looks at the one for the current direction.
      EXPECT_EQ(At(grid, cell).IntegerValue(std::to_string(direction)), w) << text;
    }
  }
  // Counting the list again ties the engine's own figure to the words that were really laid.
  EXPECT_EQ(positioned, methods.GetBestWordsPositioned(*engine));
  EXPECT_GT(methods.GetBestDensityRatio(*engine), 0.0);
  for (int32_t cell = 0; cell <= grid->UBound(); ++cell)
    EXPECT_EQ(At(grid, cell).IntegerValue("3"), -1) << "the search lays no diagonal words";
  // The empty cells, most of a large grid, are one shared record.
  const HostDictionary* emptyRecord = nullptr;
  for (int32_t cell = 0; cell <= grid->UBound(); ++cell) {
    if (At(grid, cell).StringValue("SpotChar") != "") continue;
    if (!emptyRecord) emptyRecord = &At(grid, cell);
    // The addresses are compared, not the contents: equal but separate dictionaries would fail.
    EXPECT_EQ(&At(grid, cell), emptyRecord) << "cell " << cell;
  }
  // Without an empty cell the loop above would have compared nothing and passed.
  EXPECT_NE(emptyRecord, nullptr);

  methods.ResetPuzzleEngine(*engine);
  EXPECT_EQ(methods.GetPuzzleMakingState(*engine), -1);
  EXPECT_EQ(Grid()->UBound(), -1);
}

TEST_F(X2PuzzleEngineTest, CellIndexIsRowByRowAndTheLastMaskCounts) {
  // Every cell blocked but row 2, so HOUSE can only lie across from (0, 2). The first mask
  // would block row 2 too; the second call replaces it.
  std::vector<std::string> blockedAll(150, "1");
  std::vector<std::string> openRowTwo = blockedAll;
  // Row 2 starts at index 30, so this opens 30 to 44. Were the index counted column by column, the
  // open cells would be scattered and HOUSE would have no place.
  for (int32_t x = 0; x < 15; ++x) openRowTwo[static_cast<size_t>(2 * 15 + x)] = "";
  Apply({15, 10, "CENTER"});
  AssignMask(blockedAll);
  AssignMask(openRowTwo);
  Make({"HOUSE"});
  ASSERT_EQ(WaitForState(2), 2);
  const HostRef<HostArray> grid = Grid();
  ASSERT_EQ(grid->UBound(), 149);
  // HOUSE starts in column 0, the lowest column where it fits, because the centre it was aimed at
  // is blocked. Its S is the fourth letter, at 2 * 15 + 3 = 33.
  EXPECT_EQ(At(grid, 33).StringValue("SpotChar"), "S") << "column 3, row 2";
  EXPECT_EQ(At(grid, 33).IntegerValue("0"), 0);
  // No down word passes through this cell, and -1 says so; 0 would mean HOUSE.
  EXPECT_EQ(At(grid, 33).IntegerValue("1"), -1);
  EXPECT_EQ(At(grid, 34).StringValue("SpotChar"), "E");
  // Column 5 is open but lies past the last letter, so it has to stay empty.
  EXPECT_EQ(At(grid, 35).StringValue("SpotChar"), "");
}

TEST_F(X2PuzzleEngineTest, MissingAndEmptyWordsKeepTheirPlaces) {
  Apply({12, 12});
  Make({"PLANET", nullptr, "", "TIGER"});
  ASSERT_EQ(WaitForState(2), 2);
  const HostRef<HostArray> list = WordList();
  ASSERT_EQ(list->UBound(), 3) << "results stay aligned with the host's list";
  EXPECT_EQ(At(list, 0).IntegerValue("Positioned"), 1);
  // Index 1 is the missing object and index 2 the empty text. They differ for the host but end
  // alike, as entries that were not positioned.
  EXPECT_EQ(At(list, 1).IntegerValue("Positioned"), 0);
  EXPECT_EQ(At(list, 2).IntegerValue("Positioned"), 0);
  EXPECT_EQ(At(list, 3).IntegerValue("Positioned"), 1) << "TIGER crosses PLANET at its T or E";
  EXPECT_EQ(methods.GetBestWordsPositioned(*engine), 2);
}

TEST_F(X2PuzzleEngineTest, TheLaterOfTwoBonusWordsIsTheBonusAnswer) {
  // "PL" can be read from PLANET, "ZZ" cannot; only the later one counts as the bonus answer.
  Apply({12, 12});
  Make({"PLANET", "PL", "ZZ"}, {0, 1, 1});
  ASSERT_EQ(WaitForState(2), 2);
  // PLANET alone. If PL were taken as the bonus answer it would be found in PLANET and make this
  // 2, and so would laying either bonus word as an ordinary one.
  EXPECT_EQ(methods.GetBestWordsPositioned(*engine), 1);
}

TEST_F(X2PuzzleEngineTest, EmptyWordListFinishesAtOnce) {
  Apply({10, 10});
  Make({});
  // There is no attempt to wait for, yet the engine still reports finished and not idle, so a host
  // that polls for 2 gets its answer.
  ASSERT_EQ(WaitForState(2), 2);
  EXPECT_EQ(methods.GetWorstCaseMaxAttemptCount(*engine), 0u);
  EXPECT_EQ(methods.GetNumberAttemptsStarted(*engine), 0u);
  EXPECT_EQ(Grid()->UBound(), -1);
  EXPECT_EQ(WordList()->UBound(), -1);
  // With no best puzzle to measure, the ratio is a plain 0.
  EXPECT_EQ(methods.GetBestDensityRatio(*engine), 0.0);
}

TEST_F(X2PuzzleEngineTest, CancelStrategiesLeaveTheSameState) {
  for (int32_t strategy : {0, -1}) {
    methods.ResetPuzzleEngine(*engine);
    // The governor's pause keeps the run from starting any attempt before the cancel.
    Apply({15, 15, "9POS", true});
    Make({"PLANET", "ORANGE", "TIGER"});
    // The run counts as running from the moment MakeBestCPuzzle returns, even though no attempt
    // has started yet.
    EXPECT_EQ(methods.GetPuzzleMakingState(*engine), 1);
    EXPECT_EQ(Grid()->UBound(), -1) << "no results while running";
    EXPECT_EQ(methods.GetNumberAttemptsStarted(*engine), 0u);
    methods.Cancel(*engine, strategy);
    // Read straight after Cancel without waiting, so Cancel may return only once the run has
    // ended.
    EXPECT_EQ(methods.GetPuzzleMakingState(*engine), 2) << strategy;
    EXPECT_EQ(methods.GetNumberAttemptsCompleted(*engine), 0u) << strategy;
    EXPECT_EQ(methods.GetBestWordsPositioned(*engine), 0) << strategy;
    // Finished does not imply results: no attempt was completed, so even the word list is empty
    // instead of holding three unpositioned entries.
    EXPECT_EQ(WordList()->UBound(), -1) << strategy;
  }
}

TEST_F(X2PuzzleEngineTest, MakeDuringARunStartsAfresh) {
  Apply({15, 15, "9POS", true});
  Make({"PLANET", "ORANGE", "TIGER"});
  EXPECT_EQ(methods.GetPuzzleMakingState(*engine), 1);
  Apply({12, 12, "CENTER"});
  // Called without Cancel or Reset in between. The running job has to be given up, and the
  // settings applied just before it must take effect.
  Make({"PLANET", "TIGER"});
  ASSERT_EQ(WaitForState(2), 2);
  EXPECT_EQ(WordList()->UBound(), 1);
  // 2 words, 2 directions and 1 start position give 4. The abandoned run, with 3 words and 9
  // positions, would have given 54.
  EXPECT_EQ(methods.GetWorstCaseMaxAttemptCount(*engine), 4u);
}

TEST_F(X2PuzzleEngineTest, AMaskSentAfterARunWaitsForTheReset) {
  Apply({12, 12, "CENTER"});
  Make({"PLANET"});
  ASSERT_EQ(WaitForState(2), 2);
  AssignMask(std::vector<std::string>(144, "1"));  // ignored: not idle
  Make({"PLANET"});
  ASSERT_EQ(WaitForState(2), 2);
  // Had the mask been accepted, all 144 cells of the 12 x 12 grid would be blocked and the count
  // would be 0.
  EXPECT_EQ(methods.GetBestWordsPositioned(*engine), 1);
}

}  // namespace
