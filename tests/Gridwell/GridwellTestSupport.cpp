/*
 * Builds word lists and prepared runs from plain text for the tests, and reads a core's grid back
 * as rows of text or as a list of faults. Grid cells lie row by row, so the cell at x, y has index
 * y * width + x. The crossword check makes two passes: the first compares each placed word with
 * the grid and notes which cells it covers and where it starts, and the second walks the grid
 * against those notes. Both passes are needed, since the first can't see letters that no word
 * accounts for.
 */
#include "GridwellTestSupport.h"

using namespace Gridwell;

namespace GridwellTest {

XString Word(const std::string& text, int32_t clueType) {
  XString word;
  for (size_t i = 0; i < text.size();) {
    // Bytes of the form 10xxxxxx continue a code point, so C3 A9 at i = 0 moves end from 1 to 2
    // and becomes one letter. Since end starts at i + 1, the loop advances even on a stray
    // continuation byte.
    size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    word.AppendXChar(text.substr(i, end - i));
    i = end;
  }
  // A word without letters gets clue type -1 whatever type the caller passed.
  word.clueType = word.LetterCount() == 0 ? -1 : clueType;
  word.score = word.LetterCount();
  return word;
}

std::vector<XString> Words(const std::vector<std::string>& texts) {
  std::vector<XString> words;
  for (const std::string& text : texts) words.push_back(Word(text));
  return words;
}

std::shared_ptr<const PreparedRun> Run(const std::vector<XString>& words, int32_t width, int32_t height,
                                       const std::vector<std::string>& mask) {
  return std::make_shared<const PreparedRun>(words, mask, width, height);
}

std::vector<std::string> Rows(const PuzzleEngineCore& core) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < core.Height(); ++y) {
    std::string row;
    for (int32_t x = 0; x < core.Width(); ++x) {
      const Letter letter = core.Grid()[static_cast<size_t>(y * core.Width() + x)].spotChar;
      // A letter's text may take several bytes, so a row can be longer than the grid is wide.
      row += letter == kNoLetter ? std::string(".") : core.Run().LetterText(letter);
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> CrosswordFaults(const PuzzleEngineCore& core) {
  std::vector<std::string> faults;
  const int32_t width = core.Width();
  const int32_t height = core.Height();
  // Cells outside the grid read as empty, so the border ends a word or a run just as an empty cell
  // does.
  const auto letterAt = [&](int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return kNoLetter;
    return core.Grid()[static_cast<size_t>(y * width + x)].spotChar;
  };
  std::vector<int> covered(static_cast<size_t>(width * height), 0);
  // Length of the placed word starting at each cell, -1 for none. Across and down are kept apart
  // because one cell can start a word in both directions.
  std::vector<int> startsAcross(static_cast<size_t>(width * height), -1);
  std::vector<int> startsDown(static_cast<size_t>(width * height), -1);

  for (const GridWordVector& entry : core.Words()) {
    if (!entry.positioned) continue;
    const Letter* letters = core.Run().LettersOf(entry);
    const GridCoord step = StepForDirection(entry.direction);
    for (int32_t i = 0; i < entry.letterCount; ++i) {
      const int32_t x = entry.start.x + i * step.x;
      const int32_t y = entry.start.y + i * step.y;
      if (letterAt(x, y) != letters[i]) faults.push_back("word " + std::to_string(entry.clueIndex) + " is not in its cells");
      if (x >= 0 && y >= 0 && x < width && y < height) covered[static_cast<size_t>(y * width + x)] = 1;
    }
    if (letterAt(entry.start.x - step.x, entry.start.y - step.y) != kNoLetter ||
        letterAt(entry.start.x + entry.letterCount * step.x, entry.start.y + entry.letterCount * step.y) != kNoLetter)
      faults.push_back("word " + std::to_string(entry.clueIndex) + " runs on into other letters");
    auto& starts = entry.direction == 0 ? startsAcross : startsDown;
    if (entry.start.x >= 0 && entry.start.y >= 0 && entry.start.x < width && entry.start.y < height)
      starts[static_cast<size_t>(entry.start.y * width + entry.start.x)] = entry.letterCount;
  }
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (letterAt(x, y) == kNoLetter) continue;
      const size_t cell = static_cast<size_t>(y * width + x);
      if (!covered[cell]) faults.push_back("a letter at " + std::to_string(x) + "," + std::to_string(y) + " belongs to no word");
      for (int32_t direction = 0; direction < 2; ++direction) {
        const GridCoord step = StepForDirection(direction);
        if (letterAt(x - step.x, y - step.y) != kNoLetter) continue;  // not the start of a run
        int32_t length = 0;
        while (letterAt(x + length * step.x, y + length * step.y) != kNoLetter) ++length;
        if (length < 2) continue;
        const auto& starts = direction == 0 ? startsAcross : startsDown;
        // A three-letter word inside a run of four leaves 3 here against a length of 4, which is a
        // fault.
        if (starts[cell] != length)
          faults.push_back("the run of " + std::to_string(length) + " letters at " + std::to_string(x) + "," +
                           std::to_string(y) + (direction == 0 ? " across" : " down") + " is no placed word");
      }
    }
  }
  return faults;
}

}  // namespace GridwellTest
