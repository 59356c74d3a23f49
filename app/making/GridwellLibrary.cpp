#include "making/GridwellLibrary.h"

#include "framework/CooperativeThread.h"
#include "framework/plugin/PluginRuntime.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <memory>
#include <optional>

using namespace PluginHost;

namespace {

constexpr const char* kClassName = "X2PuzzleEngine";

// An answer as the library reads it: the class "xString" with Len and El counting
// user-perceived characters, exactly as the application places and counts them.
class WordObject : public HostObject {
 public:
  explicit WordObject(const xString& letters) : HostObject(&StaticClass()), mLetters(letters) {}

  static const HostClass& StaticClass() {
    static const HostClass wordClass = [] {
      HostClass made("xString");
      made.AddMethod("Len() as integer", reinterpret_cast<const void*>(&LenMethod));
      made.AddMethod("El(pos as integer) as string", reinterpret_cast<const void*>(&ElMethod));
      return made;
    }();
    return wordClass;
  }

 private:
  // The library reads a word list of 100,000 on the run's framework thread, a word at a time,
  // which took a third of a second: each word read gives the program its turn. No stop request
  // is thrown into the library; the run's next yield after the handover takes it.
  static int32_t LenMethod(WLObject self) {
    Threads::YieldInCallback();
    return static_cast<WordObject*>(FromHandle(self))->mLetters.Len();
  }
  // A position outside 1 to Len gives the empty text: the library must never make the host throw.
  static WLString ElMethod(WLObject self, int32_t position) {
    const xString& letters = static_cast<WordObject*>(FromHandle(self))->mLetters;
    if (position < 1 || position > letters.Len()) return ToHandle<WLString>(new HostString(std::string()));
    // The library reads every word of a list a letter at a time: most letters are one ASCII
    // unit, which goes without the conversion's buffer.
    const QString& letter = letters.El(position);
    if (letter.size() == 1 && letter.front().unicode() < 0x80)
      return ToHandle<WLString>(new HostString(std::string(1, static_cast<char>(letter.front().unicode()))));
    return ToHandle<WLString>(new HostString(letter.toStdString()));
  }

  xString mLetters;
};

// The twelve methods of the library's class, bound by their declaration strings alone.
struct X2PuzzleEngineMethods {
  template <class Signature>
  static PluginMethod<Signature> Bind(const char* declaration) {
    return PluginMethod<Signature>::Bind(kClassName, declaration);
  }
  PluginMethod<void(WLArray, WLArray, WLArray)> MakeBestCPuzzle = Bind<void(WLArray, WLArray, WLArray)>(
      "MakeBestCPuzzle(words() as object, clueTypes() as integer, wordScores() as integer)");
  PluginMethod<void(WLArray)> AssignPuzzleMask =
      Bind<void(WLArray)>("AssignPuzzleMask(puzzleMaskValues() as string)");
  PluginMethod<int32_t()> GetPuzzleMakingState = Bind<int32_t()>("GetPuzzleMakingState() as integer");
  PluginMethod<WLArray()> GetCompletedPuzzleGrid = Bind<WLArray()>("GetCompletedPuzzleGrid() as Dictionary()");
  PluginMethod<WLArray()> GetCompletedPuzzleWordList =
      Bind<WLArray()>("GetCompletedPuzzleWordList() as Dictionary()");
  PluginMethod<void()> ResetPuzzleEngine = Bind<void()>("ResetPuzzleEngine()");
  PluginMethod<void(int32_t)> Cancel = Bind<void(int32_t)>("Cancel(cancelStrategy as integer)");
  PluginMethod<uint64_t()> GetWorstCaseMaxAttemptCount =
      Bind<uint64_t()>("GetWorstCaseMaxAttemptCount() as UInt64");
  PluginMethod<uint64_t()> GetNumberAttemptsStarted = Bind<uint64_t()>("GetNumberAttemptsStarted() as UInt64");
  PluginMethod<uint64_t()> GetNumberAttemptsCompleted =
      Bind<uint64_t()>("GetNumberAttemptsCompleted() as UInt64");
  PluginMethod<int32_t()> GetBestWordsPositioned = Bind<int32_t()>("GetBestWordsPositioned() as integer");
  PluginMethod<double()> GetBestDensityRatio = Bind<double()>("GetBestDensityRatio() as double");

  // The library is the one this program knows only when every declaration binds.
  bool AllBound() const {
    return MakeBestCPuzzle && AssignPuzzleMask && GetPuzzleMakingState && GetCompletedPuzzleGrid &&
           GetCompletedPuzzleWordList && ResetPuzzleEngine && Cancel && GetWorstCaseMaxAttemptCount &&
           GetNumberAttemptsStarted && GetNumberAttemptsCompleted && GetBestWordsPositioned && GetBestDensityRatio;
  }
};

std::optional<X2PuzzleEngineMethods>& BoundMethods() {
  static std::optional<X2PuzzleEngineMethods> methods;
  return methods;
}

// Drops the host's last reference to a long array a stretch of elements at a time, in the turns
// of a framework thread of its own: freeing the 100,000 words of a list at once held the window.
// An array the library still holds is left to it whole.
void ReleaseInTurns(HostRef<HostArray> array) {
  const auto held = std::make_shared<HostRef<HostArray>>(std::move(array));
  std::make_shared<CooperativeThread>([held] {
    HostArray& elements = **held;
    while (elements.ReferenceCount() == 1 && elements.UBound() >= 0) {
      elements.Resize(std::max(-1, elements.UBound() - 256));
      Threads::Yield();
    }
  })->Run();
}

HostRef<HostArray> AdoptArray(WLArray array) {
  HostObject* object = FromHandle(array);
  if (!object || object->Class() != &HostArray::StaticClass()) {
    if (object) object->Release();
    return {};
  }
  return HostRef<HostArray>::Adopt(static_cast<HostArray*>(object));
}

const HostDictionary* DictionaryAt(const HostArray& array, int32_t index) {
  const HostObject* object = array.ObjectAt(index);
  if (!object || object->Class() != &HostDictionary::StaticClass()) return nullptr;
  return static_cast<const HostDictionary*>(object);
}

class PluginX2PuzzleEngine : public X2PuzzleEngine {
 public:
  PluginX2PuzzleEngine(const X2PuzzleEngineMethods& methods, HostRef<PluginInstance> instance)
      : mMethods(methods), mInstance(std::move(instance)) {}

  void SetProperties(const Properties& p) override {
    mInstance->SetInteger("width", p.width);
    mInstance->SetInteger("height", p.height);
    mInstance->SetBoolean("allowIslands", p.allowIslands);
    mInstance->SetBoolean("isLanguageRightToLeft", p.isLanguageRightToLeft);
    mInstance->SetInteger("tryToFitMinCount", p.tryToFitMinCount);
    mInstance->SetInteger("tryToFitMaxCount", p.tryToFitMaxCount);
    mInstance->SetString("startingPositionDescription", p.startingPositionDescription.toStdString());
    mInstance->SetBoolean("tryToMakeDensePuzzles", p.tryToMakeDensePuzzles);
    mInstance->SetBoolean("randomizePuzzleMaking", p.randomizePuzzleMaking);
    mInstance->SetBoolean("performanceGovernorOn", p.performanceGovernorOn);
  }
  int32_t Width() const override { return mInstance->Integer("width").value_or(0); }
  int32_t Height() const override { return mInstance->Integer("height").value_or(0); }

  void MakeBestCPuzzle(const std::vector<xString>& words, const std::vector<int32_t>& clueTypes,
                       const std::vector<int32_t>& wordScores) override {
    auto wordArray = MakeHostObject<HostArray>(HostArray::ElementType::Object);
    auto typeArray = MakeHostObject<HostArray>(HostArray::ElementType::Integer);
    auto scoreArray = MakeHostObject<HostArray>(HostArray::ElementType::Integer);
    for (const xString& word : words) {
      wordArray->Append(MakeHostObject<WordObject>(word));
      Threads::Yield();
    }
    for (int32_t type : clueTypes) typeArray->AppendInteger(type);
    for (int32_t score : wordScores) scoreArray->AppendInteger(score);
    mMethods.MakeBestCPuzzle(*mInstance, ToHandle<WLArray>(wordArray.get()), ToHandle<WLArray>(typeArray.get()),
                             ToHandle<WLArray>(scoreArray.get()));
    ReleaseInTurns(std::move(wordArray));
  }
  void AssignPuzzleMask(const QStringList& values) override {
    auto mask = MakeHostObject<HostArray>(HostArray::ElementType::Object);
    for (const QString& value : values) mask->Append(MakeHostObject<HostString>(value.toUtf8().toStdString()));
    mMethods.AssignPuzzleMask(*mInstance, ToHandle<WLArray>(mask.get()));
  }
  int32_t GetPuzzleMakingState() override { return mMethods.GetPuzzleMakingState(*mInstance); }
  std::vector<Cell> GetCompletedPuzzleGrid() override {
    std::vector<Cell> cells;
    const HostRef<HostArray> records = AdoptArray(mMethods.GetCompletedPuzzleGrid(*mInstance));
    if (!records) return cells;
    cells.reserve(static_cast<size_t>(records->UBound() + 1));
    // The library may give cells alike one shared record; its letter is read once. A million
    // cells take a while: a cancelled run's result is read in turns.
    const HostDictionary* lastRecord = nullptr;
    for (int32_t i = 0; i <= records->UBound(); ++i) {
      Threads::Yield();
      const HostDictionary* record = DictionaryAt(*records, i);
      if (record && record == lastRecord) {
        cells.push_back(cells.back());
        continue;
      }
      lastRecord = record;
      const std::string letter = record ? record->StringValue("SpotChar").value_or(std::string()) : std::string();
      cells.push_back({QString::fromStdString(letter)});
    }
    return cells;
  }
  std::vector<Word> GetCompletedPuzzleWordList() override {
    std::vector<Word> words;
    const HostRef<HostArray> records = AdoptArray(mMethods.GetCompletedPuzzleWordList(*mInstance));
    if (!records) return words;
    words.reserve(static_cast<size_t>(records->UBound() + 1));
    // Words alike (the unplaced ones of a long list) may share one record; it is read once.
    const HostDictionary* lastRecord = nullptr;
    for (int32_t i = 0; i <= records->UBound(); ++i) {
      Threads::Yield();
      const HostDictionary* record = DictionaryAt(*records, i);
      if (record && record == lastRecord) {
        words.push_back(words.back());
        continue;
      }
      lastRecord = record;
      Word word;
      if (record) {
        word.positioned = record->IntegerValue("Positioned").value_or(0) != 0;
        word.startX = record->IntegerValue("StartX").value_or(0);
        word.startY = record->IntegerValue("StartY").value_or(0);
        word.direction = record->IntegerValue("Direction").value_or(0);
      }
      words.push_back(word);
    }
    return words;
  }
  void ResetPuzzleEngine() override { mMethods.ResetPuzzleEngine(*mInstance); }
  void Cancel(int32_t cancelStrategy) override { mMethods.Cancel(*mInstance, cancelStrategy); }
  uint64_t GetWorstCaseMaxAttemptCount() override { return mMethods.GetWorstCaseMaxAttemptCount(*mInstance); }
  uint64_t GetNumberAttemptsCompleted() override { return mMethods.GetNumberAttemptsCompleted(*mInstance); }
  int32_t GetBestWordsPositioned() override { return mMethods.GetBestWordsPositioned(*mInstance); }
  double GetBestDensityRatio() override { return mMethods.GetBestDensityRatio(*mInstance); }

 private:
  const X2PuzzleEngineMethods& mMethods;
  HostRef<PluginInstance> mInstance;
};

}  // namespace

namespace GridwellLibrary {

QStringList DefaultLocations() {
  QStringList locations;
  if (QCoreApplication::instance()) {
    // Beside the program in the build tree, in the program's own library folder once installed.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    locations << programFolder.filePath(QStringLiteral("libGridwell.so"))
              << programFolder.filePath(QStringLiteral("../lib/wordloom/libGridwell.so"));
  }
  locations << QStringLiteral("libGridwell.so");
  return locations;
}

bool Load(const QStringList& locations, QString& error) {
  if (IsLoaded()) return true;
  PluginRuntime& runtime = PluginRuntime::Instance();
  static const bool wordClassAdded = [&runtime] {
    runtime.AddHostClass(&WordObject::StaticClass());
    return true;
  }();
  (void)wordClassAdded;
  QStringList failures;
  for (const QString& location : locations) {
    if (!runtime.FindClass(kClassName)) {
      std::string why;
      if (!runtime.LoadLibrary(location.toStdString(), why)) {
        failures << QString::fromStdString(why);
        continue;
      }
    }
    X2PuzzleEngineMethods methods;
    if (methods.AllBound()) {
      BoundMethods().emplace(methods);
      return true;
    }
    failures << location + QStringLiteral(": the class X2PuzzleEngine lacks methods this program calls");
    break;
  }
  error = failures.isEmpty() ? QStringLiteral("no place to look for the engine library") : failures.join('\n');
  return false;
}

bool IsLoaded() { return BoundMethods().has_value(); }

std::unique_ptr<X2PuzzleEngine> NewX2PuzzleEngine() {
  if (!IsLoaded()) return nullptr;
  HostRef<PluginInstance> instance = PluginRuntime::Instance().NewPluginInstance(kClassName);
  if (!instance) return nullptr;
  return std::make_unique<PluginX2PuzzleEngine>(*BoundMethods(), std::move(instance));
}

}  // namespace GridwellLibrary
