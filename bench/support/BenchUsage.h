#pragma once
// How every benchmark answers --help: with its usage on standard output, having run nothing.
#include <cstdio>
#include <cstring>

namespace Bench {

// True, once the usage is printed, when an argument is "--help"; the caller then ends with status 0
// before it starts anything.
inline bool AnswersHelp(int argc, char** argv, const char* usage) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(usage, stdout);
      return true;
    }
  }
  return false;
}

}  // namespace Bench
