// Starting-position code words and the seed cell of a start word. A code's x and y are 0, 1 or
// 2 for the left edge, middle and right edge (top, middle, bottom); a negative one means a
// random cell anywhere.
#pragma once

#include "Gridwell/PuzzleEngineCore/GridTypes.h"

#include <string>
#include <vector>

namespace Gridwell {

inline const std::string kPESPCenter = "CENTER";
inline const std::string kPESPTopLeft = "TOPLEFT";
inline const std::string kPESPCornersAndCenter = "CORNERS+CENTER";
inline const std::string kPESP9Positions = "9POS";
inline const std::string kPESPRandomIn9 = "1RANDOM9POS";
inline const std::string kPESPRandomPickAny = "1RANDOMALL";

// The run's codes for a code word (compared exactly); any other text gives the centre.
std::vector<GridCoord> GetStartingPositionCodes(const std::string& description, bool randomize);

// The seed cell of a start word of `length` letters: the code's point moved back by half the
// word along its direction, kept inside the grid.
GridCoord GetStartingPositionFromCode(GridCoord code, int32_t direction, int32_t length, int32_t width,
                                      int32_t height);

}  // namespace Gridwell
