// Times whole crossword runs of Gridwell, loaded through the plug-in interface exactly as the
// application loads it, and prints one line per run:
//     words_placed total_words density seconds threads checksum peak_kib cpu_seconds
// The checksum covers every entry of the finished placement list, so two builds can be seen to
// make exactly the same puzzle; peak_kib is the run's peak resident memory; cpu_seconds is the
// processor time of all its threads, which on a busy machine varies far less than the seconds.
//
// Each thread count runs in a process of its own confined to that many processors, since the
// engine sizes its worker pool once per process. With -c the built library and an earlier build of
// it run in turns, RUNS times each (5 unless told), and a summary line gives the median times,
// their ratio and whether the checksums agree. Without -c but with -n, the thread counts run in turns RUNS
// times, and a summary line per count gives its median time and how many times faster than the
// first count it is.
//
// The large lists: data/dictionary.txt holds 400 dictionary words of 3 to 10 letters, e.g.
//     gridwell_bench data/dictionary.txt -k 200 -p CENTER -t 1 -s 600 -c EARLIER -n 3
//     gridwell_bench data/dictionary.txt -k 400 -p CENTER -t 1 -s 600 -c EARLIER -n 3
//     gridwell_bench data/dictionary.txt -k 300 -w 30 -h 30 -p CENTER -t 1,8 -s 1200 -c EARLIER -n 3

#include "bench/support/BenchUsage.h"
#include "framework/plugin/CodePointString.h"
#include "framework/plugin/PluginRuntime.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace PluginHost;

namespace {

constexpr char kUsage[] =
    "usage: gridwell_bench [WORDLIST] [-k COUNT] [-w WIDTH] [-h HEIGHT] [-t THREADS[,THREADS...]] [-s SECONDS]\n"
    "                      [-p STARTCODE] [-r] [-c EARLIER_LIBRARY] [-n RUNS]\n"
    "  WORDLIST  one answer per line (the bench's own list unless told); -k takes only its first\n"
    "            COUNT answers\n"
    "  -w, -h    the grid's width and height (15 unless told)\n"
    "  -t        the thread counts, each run in a process of its own (1, 2, 4, ... and all the\n"
    "            processors unless told)\n"
    "  -s        the run's time limit in seconds (60 unless told)\n"
    "  -p        the starting-position code (CORNERS+CENTER unless told); -r randomizes the making\n"
    "  -c        runs the built library and EARLIER_LIBRARY in turns and compares them\n"
    "  -n        the number of runs of each (5 with -c unless told)\n";

struct Options {
  std::string wordList = GRIDWELL_BENCH_WORDS;
  int wordCount = 0;  // 0 or below: the whole list
  int width = 15;
  int height = 15;
  std::vector<int> threads;
  double seconds = 60;
  std::string startCode = "CORNERS+CENTER";
  bool randomize = false;
  std::string earlierLibrary;  // empty: no comparison
  int runs = 5;
  bool runsGiven = false;
};

// What one run reports back to the process that started it.
struct RunResult {
  double seconds = 0;
  double cpuSeconds = 0;
  uint32_t checksum = 0;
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

// Idle time so far per processor, from /proc/stat; empty when it cannot be read.
std::vector<long long> IdleTicks() {
  std::vector<long long> idle;
  std::ifstream stat("/proc/stat");
  std::string line;
  while (std::getline(stat, line)) {
    if (line.rfind("cpu", 0) != 0 || line.size() < 4 || line[3] < '0' || line[3] > '9') continue;
    std::istringstream fields(line.substr(3));
    size_t cpu = 0;
    long long user = 0, nice = 0, system = 0, idleTicks = 0;
    fields >> cpu >> user >> nice >> system >> idleTicks;
    if (idle.size() <= cpu) idle.resize(cpu + 1, 0);
    idle[cpu] = idleTicks;
  }
  return idle;
}

// On a shared machine the first processors are often the busy ones (and every one-thread run
// would land on processor 0), so the run takes the processors that were idle longest over a
// short look.
void ConfineToProcessors(int count) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  const std::vector<long long> before = IdleTicks();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::vector<long long> after = IdleTicks();
  std::vector<std::pair<long long, int>> candidates;  // (idle ticks over the look, processor)
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    const auto at = static_cast<size_t>(cpu);
    candidates.emplace_back(at < before.size() && at < after.size() ? after[at] - before[at] : 0, cpu);
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  cpu_set_t chosen;
  CPU_ZERO(&chosen);
  for (int i = 0; i < count && i < static_cast<int>(candidates.size()); ++i) CPU_SET(candidates[static_cast<size_t>(i)].second, &chosen);
  sched_setaffinity(0, sizeof chosen, &chosen);
}

// FNV-1a over the placement list: each entry's placed flag, start and direction.
uint32_t PlacementChecksum(const HostArray& wordList) {
  uint32_t hash = 2166136261u;
  auto mix = [&hash](int32_t value) {
    hash ^= static_cast<uint32_t>(value);
    hash *= 16777619u;
  };
  for (int32_t i = 0; i <= wordList.UBound(); ++i) {
    const auto* entry = static_cast<const HostDictionary*>(wordList.ObjectAt(i));
    for (const char* key : {"Positioned", "StartX", "StartY", "Direction"}) mix(entry->IntegerValue(key).value_or(-1));
  }
  return hash;
}

double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int RunOnce(const Options& options, int threads, const std::string& library, RunResult& result) {
  ConfineToProcessors(threads);
  std::string error;
  PluginRuntime& runtime = PluginRuntime::Instance();
  runtime.AddHostClass(&CodePointString::StaticClass());
  if (!runtime.LoadLibrary(library, error)) {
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

  std::vector<std::string> words = ReadWords(options.wordList);
  if (options.wordCount > 0 && static_cast<size_t>(options.wordCount) < words.size())
    words.resize(static_cast<size_t>(options.wordCount));
  auto wordArray = MakeHostObject<HostArray>(HostArray::ElementType::Object);
  auto clueTypes = MakeHostObject<HostArray>(HostArray::ElementType::Integer);
  auto scores = MakeHostObject<HostArray>(HostArray::ElementType::Integer);
  for (const std::string& word : words) {
    wordArray->Append(HostRef<HostObject>::Adopt(new CodePointString(word)));
    clueTypes->AppendInteger(0);
    scores->AppendInteger(static_cast<int32_t>(word.size()));
  }

  const double cpuStarted = ProcessorSeconds();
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
  result.cpuSeconds = ProcessorSeconds() - cpuStarted;

  auto wordList = HostRef<HostArray>::Adopt(static_cast<HostArray*>(FromHandle(engine.getCompletedPuzzleWordList(*instance))));
  int placed = 0;
  for (int32_t i = 0; i <= wordList->UBound(); ++i) {
    const auto* entry = static_cast<const HostDictionary*>(wordList->ObjectAt(i));
    placed += entry->IntegerValue("Positioned").value_or(0);
  }
  const double density = engine.getBestDensityRatio(*instance);
  result.seconds = seconds;
  result.checksum = PlacementChecksum(*wordList);
  engine.resetPuzzleEngine(*instance);
  std::printf("%d %zu %.4f %.3f %d %08x %ld %.3f\n", placed, words.size(), density, seconds, threads, result.checksum,
              PeakResidentKiB(), result.cpuSeconds);
  std::fflush(stdout);
  return 0;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "-w" && hasValue) {
      options.width = std::atoi(argv[++i]);
    } else if (argument == "-k" && hasValue) {
      options.wordCount = std::atoi(argv[++i]);
    } else if (argument == "-h" && hasValue) {
      options.height = std::atoi(argv[++i]);
    } else if (argument == "-s" && hasValue) {
      options.seconds = std::atof(argv[++i]);
    } else if (argument == "-p" && hasValue) {
      options.startCode = argv[++i];
    } else if (argument == "-c" && hasValue) {
      options.earlierLibrary = argv[++i];
    } else if (argument == "-n" && hasValue) {
      options.runs = std::max(1, std::atoi(argv[++i]));
      options.runsGiven = true;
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

// Runs one build in a child process and reads its result back through a pipe; false when the
// run failed.
bool RunInChild(const Options& options, int threads, const std::string& library, RunResult& result) {
  std::fflush(stdout);
  int channel[2];
  if (pipe(channel) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    RunResult own;
    const int status = RunOnce(options, threads, library, own);
    const ssize_t written = write(channel[1], &own, sizeof own);
    _exit(status == 0 && written == static_cast<ssize_t>(sizeof own) ? 0 : 1);
  }
  close(channel[1]);
  bool ok = child > 0 && read(channel[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
  close(channel[0]);
  int childStatus = 0;
  if (child < 0 || waitpid(child, &childStatus, 0) < 0 || !WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0)
    ok = false;
  return ok;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The thread counts in turns, so that a change of load falls on each alike; with several runs,
// each count's median and its speed-up over the first count.
int Scale(const Options& options) {
  const int runs = options.runsGiven ? options.runs : 1;
  std::vector<std::vector<double>> seconds(options.threads.size());
  for (int run = 0; run < runs; ++run) {
    for (size_t t = 0; t < options.threads.size(); ++t) {
      RunResult result;
      if (!RunInChild(options, options.threads[t], GRIDWELL_LIBRARY_PATH, result)) return 1;
      seconds[t].push_back(result.seconds);
    }
  }
  if (runs == 1) return 0;
  const double first = Median(seconds.front());
  for (size_t t = 0; t < options.threads.size(); ++t) {
    const double median = Median(seconds[t]);
    std::printf("scale %d threads: %.3f s, %.2f times as fast as %d\n", options.threads[t], median,
                median > 0 ? first / median : 0.0, options.threads.front());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (Bench::AnswersHelp(argc, argv, kUsage)) return 0;
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  int status = 0;
  if (options.earlierLibrary.empty()) return Scale(options);
  for (int threads : options.threads) {
    // Turn about, so that a change of load on a shared machine falls on both builds alike.
    std::vector<double> current, earlier, currentCpu, earlierCpu;
    bool same = true;
    uint32_t currentChecksum = 0;
    for (int run = 0; run < options.runs; ++run) {
      RunResult mine, theirs;
      if (!RunInChild(options, threads, GRIDWELL_LIBRARY_PATH, mine) ||
          !RunInChild(options, threads, options.earlierLibrary, theirs)) {
        status = 1;
        break;
      }
      current.push_back(mine.seconds);
      earlier.push_back(theirs.seconds);
      currentCpu.push_back(mine.cpuSeconds);
      earlierCpu.push_back(theirs.cpuSeconds);
      if (run == 0) currentChecksum = mine.checksum;
      same = same && mine.checksum == theirs.checksum && mine.checksum == currentChecksum;
    }
    if (current.empty()) continue;
    const double now = Median(current);
    const double before = Median(earlier);
    const double cpuNow = Median(currentCpu);
    const double cpuBefore = Median(earlierCpu);
    std::printf("compare %d threads: earlier %.3f s, current %.3f s, ratio %.2f; processor time earlier %.3f s, "
                "current %.3f s, ratio %.2f; checksums %s\n",
                threads, before, now, now > 0 ? before / now : 0.0, cpuBefore, cpuNow,
                cpuNow > 0 ? cpuBefore / cpuNow : 0.0, same ? "equal" : "DIFFER");
    // Several workers or randomising may lawfully make another puzzle; one thread in order may not.
    if (!same && threads == 1 && !options.randomize) status = 1;
  }
  return status;
}
