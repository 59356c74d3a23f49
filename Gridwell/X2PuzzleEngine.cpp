/*
 * Turns host calls into work on one puzzle-making task and turns its results back into host arrays
 * of dictionaries. The plug-in's entry point resolves the host services and registers the class
 * with its property and method tables, through which the host reaches the functions here. Making a
 * puzzle stops the earlier run, copies words and settings into the task and starts a new run; the
 * other methods then ask that task for progress or results. Because the task is shared by the
 * whole process, instances differ only in their property values, and a new run from one replaces
 * that of another.
 */
#include "Gridwell/X2PuzzleEngine.h"

#include "Gridwell/HostServices.h"
#include "Gridwell/PuzzleCreationTask/PuzzleCreationTask.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace Gridwell {

namespace {

std::shared_ptr<PuzzleCreationTask> sharedPuzzleCreationTask;
// Set once in PluginEntry, before any method can build a result; each new record is made from it.
WLClassRef sDictionaryClassRef = nullptr;

// All methods run on the host's main thread, so the first one to need the task makes it.
PuzzleCreationTask& SharedTask() {
  if (!sharedPuzzleCreationTask) sharedPuzzleCreationTask = std::make_shared<PuzzleCreationTask>();
  return *sharedPuzzleCreationTask;
}

PuzzleEngineX2Data* InstanceData(WLObject instance) {
  return static_cast<PuzzleEngineX2Data*>(gHost.GetInstanceData(instance, &PuzzleEngineX2ClassDefn));
}

// The host finds a word's methods by these texts, and the results are cast to the function types
// below. The compiler cannot check that text and type agree, so change them together.
constexpr const char* kLenDeclaration = "Len() as integer\n";
constexpr const char* kElDeclaration = "El(pos as integer) as string\n";
using LenFunction = int32_t (*)(WLObject);
using ElFunction = WLString (*)(WLObject, int32_t);

// The letters of one host word object. An object without the two methods gives no letters.
XString ReadWord(WLObject word) {
  XString result;
  auto len = reinterpret_cast<LenFunction>(gHost.LoadObjectMethod(word, kLenDeclaration));
  auto el = reinterpret_cast<ElFunction>(gHost.LoadObjectMethod(word, kElDeclaration));
  if (!len || !el) return result;
  const int32_t count = len(word);
  // A negative count would become a huge size_t, hence the floor of 0; the loop then runs no turn.
  result.letters.reserve(static_cast<size_t>(std::max(0, count)));
  // The word's positions count from 1, so a count of 3 asks for 1, 2 and 3.
  for (int32_t pos = 1; pos <= count; ++pos) {
    WLString letter = el(word, pos);
    // A null letter is skipped and an empty one is dropped by AppendXChar, so the word can end up
    // shorter than its own Len() says.
    if (!letter) continue;
    result.AppendXChar(gHost.Text(letter));
    gHost.Release(letter);
  }
  return result;
}

// The order matters: the old run is stopped before the task's fields change, and the new one
// starts only when words, counts and settings are all in place.
void ZER2MakeBestCPuzzle(WLObject instance, WLArray words, WLArray clueTypes, WLArray wordScores) {
  PuzzleCreationTask& task = SharedTask();
  // The earlier run's manager reads the word list while it builds attempts.
  task.StopManagerThread();
  task.mWords.clear();
  // Both are built up word by word below, so values left from the last run would spoil them.
  task.mCountableAnswers = 0;
  task.mBonusAnswerIndex = -1;

  // Upper bounds are last indices, not counts: 2 means three elements and -1 an empty array, for
  // which the loop does nothing.
  const int32_t wordsUBound = gHost.ArrayUBound(words);
  const int32_t typesUBound = gHost.ArrayUBound(clueTypes);
  const int32_t scoresUBound = gHost.ArrayUBound(wordScores);
  task.mWords.reserve(static_cast<size_t>(std::max(0, wordsUBound + 1)));
  for (int32_t i = 0; i <= wordsUBound; ++i) {
    // A missing word keeps its place (with no letters), so that the indices of the results
    // still match the host's list.
    WLObject wordObject = gHost.ArrayGetObject(words, i);
    XString word = wordObject ? ReadWord(wordObject) : XString();
    gHost.Release(wordObject);
    const int32_t length = word.LetterCount();
    // The score list may be shorter than the word list. With scores for indices 0 and 1 only, a
    // five-letter word at index 2 scores 5, its length; in the same way a missing clue type counts
    // as 0, normal.
    word.score = i <= scoresUBound ? gHost.ArrayGetInteger(wordScores, i) : length;
    word.clueType = i <= typesUBound ? gHost.ArrayGetInteger(clueTypes, i) : 0;
    // Comes after the host's type is read, so that it overrides it, and before the counting, so
    // that a word without letters is not counted as an answer.
    if (length <= 0) word.clueType = -1;
    // Decoys do not count: types 0, 1 and 2 followed by an empty word give a count of 2.
    if (word.clueType == 0 || word.clueType == 1) ++task.mCountableAnswers;
    // Taken before the word is appended, so the size is this word's own index. If several words
    // are marked as bonus, the last one wins.
    if (word.clueType == 1) task.mBonusAnswerIndex = static_cast<int32_t>(task.mWords.size());
    task.mWords.push_back(std::move(word));
  }

  // Without a data block the task keeps the settings it already has, and the run still starts.
  const PuzzleEngineX2Data* data = InstanceData(instance);
  if (data) {
    task.mWidth = data->width;
    task.mHeight = data->height;
    task.mAllowIslands = data->allowIslands ? 1 : 0;
    task.mIsLanguageRightToLeft = data->isLanguageRightToLeft;
    task.mTryToFitMinCount = data->tryToFitMinCount;
    task.mTryToFitMaxCount = data->tryToFitMaxCount;
    task.mTryToMakeDensePuzzles = data->tryToMakeDensePuzzles;
    task.mRandomizePuzzleMaking = data->randomizePuzzleMaking;
    task.mPerformanceGovernorOn = data->performanceGovernorOn;
    task.mStartingPositionDescription = gHost.Text(data->startingPositionDescription);
  }
  task.StartManagerThread();
}

// Replaces the mask as a whole, one string per array element in the host's order. Each text is
// taken before its host string is released.
void ZER2AssignPuzzleMask(WLObject, WLArray puzzleMaskValues) {
  std::vector<std::string> mask;
  const int32_t upperBound = gHost.ArrayUBound(puzzleMaskValues);
  for (int32_t i = 0; i <= upperBound; ++i) {
    WLString value = gHost.ArrayGetString(puzzleMaskValues, i);
    mask.push_back(gHost.Text(value));
    gHost.Release(value);
  }
  SharedTask().AssignPuzzleMask(std::move(mask));
}

// Gives 0 as well when the task cannot supply a state at this moment, so a 0 alone does not tell
// the two cases apart.
int32_t ZER2GetPuzzleMakingState(WLObject) {
  int32_t state = 0;
  return SharedTask().TryGetState(state) ? state : 0;
}

// An upper bound of -1 makes an empty array; the getters below then insert at 0, 1, 2 and so on.
WLArray NewResultArray() { return gHost.NewObjectArray(-1); }

// The keys and values of a result, each made into a host variant once: the largest grid's
// result sets the same few keys and values in a million dictionaries, which copy them.
class ResultVariants {
 public:
  ResultVariants() = default;
  // Copying is ruled out because the destructor releases each variant: a copy would release them a
  // second time.
  ResultVariants(const ResultVariants&) = delete;
  ResultVariants& operator=(const ResultVariants&) = delete;
  ~ResultVariants() {
    for (const auto& [text, variant] : mTexts) gHost.Release(variant);
    for (const auto& [value, variant] : mIntegers) gHost.Release(variant);
  }
  // The variant still belongs to this cache. Callers must not release it, nor use it after the
  // cache is gone.
  WLVariant Text(const std::string& text) {
    auto found = mTexts.find(text);
    if (found == mTexts.end()) found = mTexts.emplace(text, TextVariant(text)).first;
    return found->second;
  }
  WLVariant Integer(int32_t value) {
    auto found = mIntegers.find(value);
    if (found == mIntegers.end()) found = mIntegers.emplace(value, gHost.IntegerToVariant(value)).first;
    return found->second;
  }

 private:
  std::map<std::string, WLVariant> mTexts;
  std::unordered_map<int32_t, WLVariant> mIntegers;
};

// Records alike share one dictionary: the array keeps a reference per element, and the host
// only reads the records. Above all the empty cells of a large grid and the unplaced words of a
// long list are alike.
template <class Key>
class SharedRecords {
 public:
  SharedRecords() = default;
  SharedRecords(const SharedRecords&) = delete;
  SharedRecords& operator=(const SharedRecords&) = delete;
  // Gives up the reference held since NewInstance; the dictionaries live on through the array's
  // own references.
  ~SharedRecords() {
    for (const auto& [key, dictionary] : mRecords) gHost.Release(dictionary);
  }
  // Puts the record for the key at the array's index; `fill` sets the keys of a new one.
  template <class Fill>
  void Insert(WLArray array, int32_t index, const Key& key, Fill&& fill) {
    // `fill` runs only for the first record with a given key. The key must therefore hold every
    // value that `fill` writes, or records that differ would share one dictionary.
    auto found = mRecords.find(key);
    if (found == mRecords.end()) {
      WLObject dictionary = gHost.NewInstance(sDictionaryClassRef);
      fill(dictionary);
      found = mRecords.emplace(key, dictionary).first;
    }
    gHost.ArrayInsertObject(array, index, found->second);
  }

 private:
  std::map<Key, WLObject> mRecords;
};

// One dictionary per cell, at the cell's index in the core's grid. The array stays empty if the
// callback is not run.
WLArray ZER2GetCompletedPuzzleGrid(WLObject) {
  WLArray cells = NewResultArray();
  SharedTask().ReadFinishedBest([&](const PuzzleCreationTry& best) {
    const PuzzleEngineCore& core = *best.mCore;
    const std::vector<GridSpotX2Data>& grid = core.Grid();
    ResultVariants variants;
    const WLVariant spotCharKey = variants.Text("SpotChar");
    const WLVariant directionKeys[4] = {variants.Text("0"), variants.Text("1"), variants.Text("2"),
                                        variants.Text("3")};
    // The letter and the four word indices are all that a record shows. A thousand cells that
    // agree in these five values cost one dictionary and a thousand references to it.
    SharedRecords<std::tuple<Letter, int32_t, int32_t, int32_t, int32_t>> records;
    for (size_t i = 0; i < grid.size(); ++i) {
      const GridSpotX2Data& spot = grid[i];
      records.Insert(cells, static_cast<int32_t>(i),
                     {spot.spotChar, spot.wordIndex[0], spot.wordIndex[1], spot.wordIndex[2], spot.wordIndex[3]},
                     [&](WLObject dictionary) {
                       SetDictionaryValue(dictionary, spotCharKey,
                                          variants.Text(core.Run().LetterText(spot.spotChar)));
                       // The keys "0" to "3" are the direction numbers, each holding the word
                       // index the cell has for that direction.
                       for (int32_t d = 0; d < 4; ++d)
                         SetDictionaryValue(dictionary, directionKeys[d], variants.Integer(spot.wordIndex[d]));
                     });
    }
  });
  return cells;
}

// One dictionary per word, in the order of the core's word list, so that an element's index
// identifies its word. Unplaced words are included, with Positioned 0.
WLArray ZER2GetCompletedPuzzleWordList(WLObject) {
  WLArray words = NewResultArray();
  SharedTask().ReadFinishedBest([&](const PuzzleCreationTry& best) {
    const std::vector<GridWordVector>& list = best.mCore->Words();
    ResultVariants variants;
    const WLVariant positionedKey = variants.Text("Positioned");
    const WLVariant startXKey = variants.Text("StartX");
    const WLVariant startYKey = variants.Text("StartY");
    const WLVariant directionKey = variants.Text("Direction");
    // Unplaced words share a record only if their start and direction agree too, since these are
    // written for them as well.
    SharedRecords<std::tuple<int32_t, int32_t, int32_t, int32_t>> records;
    for (size_t i = 0; i < list.size(); ++i) {
      const GridWordVector& word = list[i];
      const int32_t positioned = word.positioned ? 1 : 0;
      records.Insert(words, static_cast<int32_t>(i), {positioned, word.start.x, word.start.y, word.direction},
                     [&](WLObject dictionary) {
                       SetDictionaryValue(dictionary, positionedKey, variants.Integer(positioned));
                       SetDictionaryValue(dictionary, startXKey, variants.Integer(word.start.x));
                       SetDictionaryValue(dictionary, startYKey, variants.Integer(word.start.y));
                       SetDictionaryValue(dictionary, directionKey, variants.Integer(word.direction));
                     });
    }
  });
  return words;
}

void ZER2ResetPuzzleCreationTask(WLObject) { SharedTask().ResetPuzzleCreation(); }

void ZER2CancelPuzzleCreationTask(WLObject, int32_t cancelStrategy) {
  SharedTask().CancelPuzzleCreation(cancelStrategy);
}

// These counters and ratings come straight from the shared task, so every instance reports the
// same figures.
uint64_t ZER2GetWorstCaseMaxAttemptCount(WLObject) { return SharedTask().GetWorstCaseMaxAttemptCount(); }
uint64_t ZER2GetNumberAttemptsStarted(WLObject) { return SharedTask().GetNumberAttemptsStarted(); }
uint64_t ZER2GetNumberAttemptsCompleted(WLObject) { return SharedTask().GetNumberAttemptsCompleted(); }
int32_t ZER2GetBestWordsPositioned(WLObject) { return SharedTask().GetBestWordsPositioned(); }
double ZER2GetBestDensityRatio(WLObject) { return SharedTask().GetBestDensityRatio(); }

void PuzzleEngineX2Initializer(WLObject) {}
void PuzzleEngineX2Finalizer(WLObject) {}

// The field's name is also the property's name for the host, so renaming a field renames the
// property. The host reads and writes the field directly at its offset, and no code here learns of
// a change; values take effect when the next run copies them.
#define PROPERTY(field, type)                                                                      \
  WLPropertyDefinition {                                                                           \
    "", #field, type, WL_PROPERTY_FLAGS_PLAIN, WL_DIRECT_FIELD_GETTER, WL_DIRECT_FIELD_SETTER,     \
        offsetof(PuzzleEngineX2Data, field)                                                        \
  }

// Each type must fit the field's C++ type, which the offset checks in the header do not cover. The
// order is free, because offsets are taken by field name: performanceGovernorOn stands last here
// but not in the struct.
const WLPropertyDefinition PuzzleEngineX2Properties[] = {
    PROPERTY(width, WL_TYPE_INTEGER),
    PROPERTY(height, WL_TYPE_INTEGER),
    PROPERTY(allowIslands, WL_TYPE_BOOLEAN),
    PROPERTY(isLanguageRightToLeft, WL_TYPE_BOOLEAN),
    PROPERTY(tryToFitMinCount, WL_TYPE_INTEGER),
    PROPERTY(tryToFitMaxCount, WL_TYPE_INTEGER),
    PROPERTY(tryToMakeDensePuzzles, WL_TYPE_BOOLEAN),
    PROPERTY(randomizePuzzleMaking, WL_TYPE_BOOLEAN),
    PROPERTY(startingPositionDescription, WL_TYPE_STRING),
    PROPERTY(performanceGovernorOn, WL_TYPE_BOOLEAN),
};
#undef PROPERTY

// Drops the function's type so that functions of different signatures fit one table.
template <class F>
const void* Method(F function) {
  return reinterpret_cast<const void*>(function);
}

// Each declaration must match its function's parameters and result by hand. The instance is passed
// first and does not appear in the text, so Cancel declares one parameter where its function takes
// two. Names may differ: ResetPuzzleEngine calls ZER2ResetPuzzleCreationTask.
const WLMethodDefinition PuzzleEngineX2Methods[] = {
    {Method(&ZER2MakeBestCPuzzle), nullptr,
     "MakeBestCPuzzle(words() as object, clueTypes() as integer, wordScores() as integer)", 0},
    {Method(&ZER2AssignPuzzleMask), nullptr, "AssignPuzzleMask(puzzleMaskValues() as string)", 0},
    {Method(&ZER2GetPuzzleMakingState), nullptr, "GetPuzzleMakingState() as integer", 0},
    {Method(&ZER2GetCompletedPuzzleGrid), nullptr, "GetCompletedPuzzleGrid() as Dictionary()", 0},
    {Method(&ZER2GetCompletedPuzzleWordList), nullptr, "GetCompletedPuzzleWordList() as Dictionary()", 0},
    {Method(&ZER2ResetPuzzleCreationTask), nullptr, "ResetPuzzleEngine()", 0},
    {Method(&ZER2CancelPuzzleCreationTask), nullptr, "Cancel(cancelStrategy as integer)", 0},
    {Method(&ZER2GetWorstCaseMaxAttemptCount), nullptr, "GetWorstCaseMaxAttemptCount() as UInt64", 0},
    {Method(&ZER2GetNumberAttemptsStarted), nullptr, "GetNumberAttemptsStarted() as UInt64", 0},
    {Method(&ZER2GetNumberAttemptsCompleted), nullptr, "GetNumberAttemptsCompleted() as UInt64", 0},
    {Method(&ZER2GetBestWordsPositioned), nullptr, "GetBestWordsPositioned() as integer", 0},
    {Method(&ZER2GetBestDensityRatio), nullptr, "GetBestDensityRatio() as double", 0},
};

void PluginEntry() {
  gHost.RegisterClass(&PuzzleEngineX2ClassDefn);
  sDictionaryClassRef = gHost.GetClassReference("Dictionary");
}

}  // namespace

// Lies outside the unnamed namespace because the header declares it extern. The table lengths are
// computed, so a new property or method needs only its own table entry.
const WLClassDefinition PuzzleEngineX2ClassDefn = {
    WL_CLASS_DEFINITION_VERSION,
    "X2PuzzleEngine",
    nullptr,
    sizeof(PuzzleEngineX2Data),
    &PuzzleEngineX2Initializer,
    &PuzzleEngineX2Finalizer,
    PuzzleEngineX2Properties,
    sizeof PuzzleEngineX2Properties / sizeof PuzzleEngineX2Properties[0],
    PuzzleEngineX2Methods,
    sizeof PuzzleEngineX2Methods / sizeof PuzzleEngineX2Methods[0],
};

}  // namespace Gridwell

// Nothing may use gHost's services before Resolve succeeds, so registration comes last; on an
// early return the host sees no class.
extern "C" void WLPluginMain(WLServiceResolver resolver) {
  Gridwell::gResolver = resolver;
  // A host without the services the class needs gets no class rather than one that crashes.
  if (!resolver || !Gridwell::gHost.Resolve(resolver)) return;
  Gridwell::gHost.RegisterPluginVersion(WL_PLUGIN_INTERFACE_VERSION);
  Gridwell::PluginEntry();
}
