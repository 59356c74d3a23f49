/*
 * Turns a code word into coarse grid points, and such a point into the cell where a start word
 * begins. The codes carry no grid size: the second function scales them by width and height, and a
 * negative code stays undecided until that call draws its cell.
 */
#include "Gridwell/PuzzleCreationTask/StartingPositions.h"

#include "Gridwell/PuzzleEngineCore/RandomNumbers.h"

namespace Gridwell {

std::vector<GridCoord> GetStartingPositionCodes(const std::string& description, bool randomize) {
  std::vector<GridCoord> codes;
  if (description == kPESPCenter) {
    codes = {{1, 1}};
  } else if (description == kPESPTopLeft) {
    codes = {{0, 0}};
  } else if (description == kPESPCornersAndCenter) {
    codes = {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}};
  } else if (description == kPESP9Positions) {
    codes = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
  } else if (description == kPESPRandomIn9) {
    // Drawn over all three values of each coordinate, as the in-process engine draws them.
    MyRandom random;
    const auto y = static_cast<int32_t>(random.InRange(0, 3));
    const auto x = static_cast<int32_t>(random.InRange(0, 3));
    codes = {{x, y}};
  } else if (description == kPESPRandomPickAny) {
    codes = {{-1, -1}};
  } else {
    codes = {{1, 1}};
  }
  if (randomize) shuffleVector(codes);
  return codes;
}

GridCoord GetStartingPositionFromCode(GridCoord code, int32_t direction, int32_t length, int32_t width,
                                      int32_t height) {
  int32_t sx = 0;
  int32_t sy = 0;
  if (code.x >= 0 && code.y >= 0) {
    // With width 15 and code 1, 7.5 truncates to 7; five letters across then give 7 - 2.5 = 4.5,
    // so column 4.
    sx = static_cast<int32_t>(static_cast<double>(code.x * width) * 0.5);
    sy = static_cast<int32_t>(static_cast<double>(code.y * height) * 0.5);
    if (direction == 0) sx = static_cast<int32_t>(sx - length * 0.5);
    if (direction == 1) sy = static_cast<int32_t>(sy - length * 0.5);
  } else {
    MyRandom random;
    sx = static_cast<int32_t>(random.InRange(0, width));
    sy = static_cast<int32_t>(random.InRange(0, height));
  }
  // Needed because code 2 scales to the width or height itself, one past the last cell, and the
  // half-word shift can go below zero.
  if (sx < 0) sx = 0;
  if (sx >= width) sx = width - 1;
  if (sy < 0) sy = 0;
  if (sy >= height) sy = height - 1;
  return {sx, sy};
}

}  // namespace Gridwell
