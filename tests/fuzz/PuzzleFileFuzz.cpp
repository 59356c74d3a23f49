// The outside puzzle formats' readers (ipuz, .puz, XD, the crossword-compiler XML, zipped or
// not): the first byte chooses the reader, the rest is the file.
#include "FuzzSupport.h"
#include "interchange/DocumentPlan.h"
#include "interchange/PuzzleReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::EnsureApplication();
  if (size < 1) return 0;
  using F = Interchange::PuzzleFormat;
  const F formats[] = {F::Ipuz, F::Puz, F::Xd, F::Jpz, F::CrosswordCompiler};
  const F format = formats[data[0] % 5];
  const Interchange::ReadPuzzleResult result = Interchange::ReadPuzzle(Fuzz::Bytes(data + 1, size - 1), format);
  if (!result.puzzle) {
    // A refusal always says why.
    if (result.error.isEmpty()) __builtin_trap();
    return 0;
  }
  const InterchangePuzzle& puzzle = *result.puzzle;
  if (puzzle.cells.size() != size_t(puzzle.width) * size_t(puzzle.height)) __builtin_trap();
  for (const InterchangeEntry& entry : puzzle.entries) {
    if (entry.answer.toUcs4().size() > qsizetype(entry.cells.size())) __builtin_trap();
    for (const InterchangeCoord& cell : entry.cells)
      if (cell.x < 0 || cell.y < 0 || cell.x >= puzzle.width || cell.y >= puzzle.height) __builtin_trap();
  }
  // The document it would open as places every answer on its grid.
  const Interchange::DocumentPlan plan = Interchange::PlanDocument(puzzle);
  for (const Interchange::DocumentEntryPlan& entry : plan.entries)
    if (entry.x < 0 || entry.y < 0 || entry.x > plan.maxX || entry.y > plan.maxY) __builtin_trap();
  return 0;
}
