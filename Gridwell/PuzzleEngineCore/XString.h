// A word as the host sent it: a list of letters, each one user-perceived character held as the
// UTF-8 bytes the host returned for it. Letters compare byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Gridwell {

struct XString {
  std::vector<std::string> letters;
  int32_t clueType = 0;  // 0 normal, 1 bonus, 2 word-bank decoy, -1 a word without letters
  int32_t score = 0;

  // An empty string is no letter and is not appended.
  void AppendXChar(const std::string& letter) {
    if (!letter.empty()) letters.push_back(letter);
  }
  int32_t LetterCount() const { return static_cast<int32_t>(letters.size()); }
};

}  // namespace Gridwell
