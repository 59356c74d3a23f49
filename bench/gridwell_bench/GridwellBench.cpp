// Times whole crossword runs of Gridwell, loaded through the plug-in interface exactly as the
// application loads it, and prints one line per run:
//     words_placed total_words density seconds threads
//
// gridwell_bench [WORDLIST] [-w WIDTH] [-h HEIGHT] [-t THREADS[,THREADS...]] [-s SECONDS]
//                [-p STARTCODE] [-r]
// WORDLIST has one answer per line. Each thread count runs in a process of its own confined to
// that many processors, since the engine sizes its worker pool once per process.

#include "framework/plugin/CodePointString.h"
#include "framework/plugin/PluginRuntime.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace PluginHost;

namespace {

struct Options {
  std::string wordList = GRIDWELL_BENCH_WORDS;
  int width = 15;
  int height = 15;
  std::vector<int> threads;
  double seconds = 60;
  std::string startCode = "CORNERS+CENTER";
  bool randomize = false;
};

constexpr const char* kClass = "X2PuzzleEngine";

// The methods a host binds, by their declaration strings alone.
struct EngineMethods {
  PluginMethod<void(WLArray, WLArray, WLArray)> makeBestCPuzzle = PluginMethod<void(WLArray, WLArray, WLArray)>::Bind(
      kClass, "MakeBestCPuzzle(words() as object, clueTypes() as integer, wordScores() as integer)");
  PluginMethod<int32_t()> getPuzzleMakingState =
      PluginMethod<int32_t()>::Bind(kClass, "GetPuzzleMakingState() as integer");
  PluginMethod<WLArray()> getCompletedPuzzleWordList =
      PluginMethod<WLArray()>::Bind(kClass, "GetCompletedPuzzleWordList() as Dictionary()");
  PluginMethod<void(int32_t)> cancel = PluginMethod<void(int32_t)>::Bind(kClass, "Cancel(cancelStrategy as integer)");
  PluginMethod<void()> resetPuzzleEngine = PluginMethod<void()>::Bind(kClass, "ResetPuzzleEngine()");
  PluginMethod<double()> getBestDensityRatio = PluginMethod<double()>::Bind(kClass, "GetBestDensityRatio() as double");

  bool AllBound() const {
    return makeBestCPuzzle && getPuzzleMakingState && getCompletedPuzzleWordList && cancel && resetPuzzleEngine &&
           getBestDensityRatio;
  }
};

std::vector<std::string> ReadWords(const std::string& path) {
  std::vector<std::string> words;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) words.push_back(line);
  }
  return words;
}

void ConfineToProcessors(int count) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  cpu_set_t chosen;
  CPU_ZERO(&chosen);
  int taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &chosen);
      ++taken;
    }
  }
  sched_setaffinity(0, sizeof chosen, &chosen);
}

int RunOnce(const Options& options, int threads) {
  ConfineToProcessors(threads);
  std::string error;
  PluginRuntime& runtime = PluginRuntime::Instance();
  runtime.AddHostClass(&CodePointString::StaticClass());
  if (!runtime.LoadLibrary(GRIDWELL_LIBRARY_PATH, error)) {
    std::fprintf(stderr, "gridwell_bench: %s\n", error.c_str());
    return 1;
  }
  const EngineMethods engine;
  HostRef<PluginInstance> instance = runtime.NewPluginInstance(kClass);
  if (!instance || !engine.AllBound()) {
    std::fprintf(stderr, "gridwell_bench: the library does not offer X2PuzzleEngine as expected\n");
    return 1;
  }
  instance->SetInteger("width", options.width);
  instance->SetInteger("height", options.height);
  instance->SetBoolean("allowIslands", false);
  instance->SetBoolean("isLanguageRightToLeft", false);
  instance->SetInteger("tryToFitMinCount", 0);
  instance->SetInteger("tryToFitMaxCount", 0);
  instance->SetBoolean("tryToMakeDensePuzzles", true);
  instance->SetBoolean("randomizePuzzleMaking", options.randomize);
  instance->SetString("startingPositionDescription", options.startCode);
  instance->SetBoolean("performanceGovernorOn", false);

  const std::vector<std::string> words = ReadWords(options.wordList);
  auto wordArray = MakeHostObject<HostArray>(HostArray::ElementType::Object);
  auto clueTypes = MakeHostObject<HostArray>(HostArray::ElementType::Integer);
  auto scores = MakeHostObject<HostArray>(HostArray::ElementType::Integer);
  for (const std::string& word : words) {
    wordArray->Append(HostRef<HostObject>::Adopt(new CodePointString(word)));
    clueTypes->AppendInteger(0);
    scores->AppendInteger(static_cast<int32_t>(word.size()));
  }

  const auto started = std::chrono::steady_clock::now();
  const auto deadline = started + std::chrono::duration<double>(options.seconds);
  engine.makeBestCPuzzle(*instance, ToHandle<WLArray>(wordArray.get()), ToHandle<WLArray>(clueTypes.get()),
                         ToHandle<WLArray>(scores.get()));
  while (engine.getPuzzleMakingState(*instance) != 2) {
    if (std::chrono::steady_clock::now() >= deadline) {
      engine.cancel(*instance, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  auto wordList = HostRef<HostArray>::Adopt(static_cast<HostArray*>(FromHandle(engine.getCompletedPuzzleWordList(*instance))));
  int placed = 0;
  for (int32_t i = 0; i <= wordList->UBound(); ++i) {
    const auto* entry = static_cast<const HostDictionary*>(wordList->ObjectAt(i));
    placed += entry->IntegerValue("Positioned").value_or(0);
  }
  const double density = engine.getBestDensityRatio(*instance);
  engine.resetPuzzleEngine(*instance);
  std::printf("%d %zu %.4f %.3f %d\n", placed, words.size(), density, seconds, threads);
  std::fflush(stdout);
  return 0;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "-w" && hasValue) {
      options.width = std::atoi(argv[++i]);
    } else if (argument == "-h" && hasValue) {
      options.height = std::atoi(argv[++i]);
    } else if (argument == "-s" && hasValue) {
      options.seconds = std::atof(argv[++i]);
    } else if (argument == "-p" && hasValue) {
      options.startCode = argv[++i];
    } else if (argument == "-r") {
      options.randomize = true;
    } else if (argument == "-t" && hasValue) {
      std::stringstream list(argv[++i]);
      std::string count;
      while (std::getline(list, count, ',')) options.threads.push_back(std::atoi(count.c_str()));
    } else if (!argument.empty() && argument[0] != '-') {
      options.wordList = argument;
    } else {
      return false;
    }
  }
  if (options.threads.empty()) {
    const int processors = static_cast<int>(std::thread::hardware_concurrency());
    for (int count = 1; count < processors; count *= 2) options.threads.push_back(count);
    options.threads.push_back(processors > 0 ? processors : 1);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: gridwell_bench [WORDLIST] [-w WIDTH] [-h HEIGHT] [-t THREADS[,THREADS...]] [-s SECONDS] "
                 "[-p STARTCODE] [-r]\n");
    return 2;
  }
  int status = 0;
  for (int threads : options.threads) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) _exit(RunOnce(options, threads));
    int childStatus = 0;
    if (child < 0 || waitpid(child, &childStatus, 0) < 0 || !WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0)
      status = 1;
  }
  return status;
}
